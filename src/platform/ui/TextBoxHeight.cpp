#include "platform/ui/TextBoxHeight.h"

#include "platform/ui/WindowFit.h"

#include <QEvent>
#include <QPlainTextEdit>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace orv::ui {

namespace {

// Keeps a box's height at what its text needs: refitted as the box's width, font or text change.
class TextHeightFollower : public QObject {
public:
    static constexpr const char* Name = "orvTextHeightFollower";

    TextHeightFollower(QPlainTextEdit* box, int leastLines) : QObject(box), m_box(box), m_leastLines(std::max(1, leastLines))
    {
        setObjectName(Name);
        box->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        // Its lines wrap at its width: nothing lies beside them. A sideways bar, shown for a turn
        // while the box is resized and its lines not yet wrapped anew, would take a line's height.
        if (box->lineWrapMode() != QPlainTextEdit::NoWrap) box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        QSizePolicy policy = box->sizePolicy();
        policy.setVerticalPolicy(QSizePolicy::Preferred);
        box->setSizePolicy(policy);
        box->installEventFilter(this);
        connect(box, &QPlainTextEdit::textChanged, this, [this] { refit(); });
        refit();
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_box && (event->type() == QEvent::Resize || event->type() == QEvent::FontChange ||
                                 event->type() == QEvent::StyleChange || event->type() == QEvent::Show))
            refit();
        return false;
    }

    void refit()
    {
        // Before its window lays it out the box has no width of its own yet: it will take about
        // the width of its window.
        int width = m_box->width();
        if (!m_box->isVisible()) width = std::max(width, m_box->window()->width() - 40);
        int need = heightOfText(m_box, width);
        for (const QString& text : texts) need = std::max(need, heightOfText(m_box, text, width));
        const int lines = m_box->fontMetrics().lineSpacing() * m_leastLines + heightOfText(m_box, -1);
        const int least = std::min(need, lines);
        // As tall as its text, the box shows no vertical bar: a bar left from a moment it was
        // narrower (restored from maximised) would take the width its lines were measured at and
        // wrap them onto one more, which the bar would then scroll to.
        if (m_box->isVisible())
            m_box->setVerticalScrollBarPolicy(m_box->height() >= need ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
        if (least == m_box->minimumHeight() && need == m_box->maximumHeight()) return;
        const bool grows = least > m_box->minimumHeight() || need > m_box->maximumHeight();
        m_box->setMinimumHeight(least);
        m_box->setMaximumHeight(need);
        if (grows && m_box->isVisible()) refitWindowOf(m_box);
    }

public:
    // The texts the box shows in turn: it keeps the height of the tallest.
    QStringList texts;

private:
    QPlainTextEdit* m_box;
    int m_leastLines;
};

} // namespace

int heightOfText(const QPlainTextEdit* box, int width) { return heightOfText(box, box->toPlainText(), width); }

int heightOfText(const QPlainTextEdit* box, QString text, int width)
{
    const qreal margin = box->document()->documentMargin();
    const int around = int(std::ceil(2 * margin)) + 2 * box->frameWidth();
    if (width < 0) return around;   // the frame and margins alone
    if (text.isEmpty()) text = QStringLiteral(" ");
    text.replace('\n', QChar::LineSeparator);
    QTextLayout layout(text, box->font());
    QTextOption option = box->document()->defaultTextOption();
    option.setWrapMode(box->wordWrapMode());
    layout.setTextOption(option);
    const qreal room = width - 2 * box->frameWidth() - 2 * margin - box->cursorWidth();
    qreal height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(std::max<qreal>(1, room));
        height += line.height();
    }
    layout.endLayout();
    return int(std::ceil(height)) + around + 1;
}

void fitHeightToText(QPlainTextEdit* box, int leastLines) { new TextHeightFollower(box, leastLines); }

void fitHeightToTexts(QPlainTextEdit* box, const QStringList& texts, int leastLines)
{
    auto* follower = static_cast<TextHeightFollower*>(
        box->findChild<QObject*>(TextHeightFollower::Name, Qt::FindDirectChildrenOnly));
    if (!follower) follower = new TextHeightFollower(box, leastLines);
    follower->texts = texts;
    follower->refit();
}

} // namespace orv::ui
