#include "platform/ui/WidgetDesktop.h"

#include "platform/ui/HelpWindow.h"
#include "platform/ui/WaitInput.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QMessageBox>
#include <QScreen>
#include <QUrl>
#include <QWindow>
#include <memory>
#include <utility>

namespace orv {

namespace {

// The window a dialog belongs to: the modal dialog on top, else the active window.
QWidget* dialogParent()
{
    if (QWidget* w = QApplication::activeModalWidget()) return w;
    return QApplication::activeWindow();
}

QMessageBox::StandardButtons standardButtons(MsgButtons b)
{
    switch (b) {
    case MsgButtons::Ok: return QMessageBox::Ok;
    case MsgButtons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case MsgButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case MsgButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MsgButtons::RetryCancel: return QMessageBox::Retry | QMessageBox::Cancel;
    case MsgButtons::AbortRetryIgnore: return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
    }
    return QMessageBox::Ok;
}


QMessageBox::Icon boxIcon(MsgIcon i)
{
    switch (i) {
    case MsgIcon::None: return QMessageBox::NoIcon;
    case MsgIcon::Critical: return QMessageBox::Critical;
    case MsgIcon::Question: return QMessageBox::Question;
    case MsgIcon::Exclamation: return QMessageBox::Warning;
    case MsgIcon::Information: return QMessageBox::Information;
    }
    return QMessageBox::NoIcon;
}

// Holds back the keys and clicks that reach a box in its first moments: input given for a box
// taken back just before it showed, which would answer this one unread. The release of a press
// held back is held back too, whenever it comes.
class InputHeldBack : public QObject {
public:
    InputHeldBack(QMessageBox* box, int ms) : m_box(box)
    {
        box->setProperty("orvTakesInput", false);
        QCoreApplication::instance()->installEventFilter(this);
        QTimer::singleShot(ms, this, [this] {
            m_holding = false;
            if (m_box) m_box->setProperty("orvTakesInput", true);
        });
    }
    ~InputHeldBack() override { QCoreApplication::instance()->removeEventFilter(this); }
    InputHeldBack(const InputHeldBack&) = delete;
    InputHeldBack& operator=(const InputHeldBack&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!m_box) return false;
        const QEvent::Type type = event->type();
        const bool key = type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::ShortcutOverride;
        const bool mouse = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
                           type == QEvent::MouseButtonDblClick;
        if (!key && !mouse) return false;
        QWidget* to = ui::inputReceiver(watched, event);
        if (watched != static_cast<QObject*>(m_box->windowHandle()) && (!to || (to != m_box && !m_box->isAncestorOf(to)))) return false;
        if (key) {
            const int k = static_cast<QKeyEvent*>(event)->key();
            if (type == QEvent::KeyRelease) return m_keys.remove(k);
            if (!m_holding) return false;
            if (type == QEvent::KeyPress) m_keys.insert(k);
            return true;
        }
        if (type == QEvent::MouseButtonRelease) return std::exchange(m_buttonHeld, false);
        if (!m_holding) return false;
        m_buttonHeld = true;
        return true;
    }

private:
    QPointer<QMessageBox> m_box;
    bool m_holding = true;
    bool m_buttonHeld = false;
    QSet<int> m_keys;
};

// The window manager prints a box's title in its title bar, beside the frame's icon and buttons:
// a box narrower than that has its title cut ("Impor… nters"), so a box with a short text is
// made as wide as its title needs. The title is measured in the box's font made bold, as title
// bars print, with room for an icon and three buttons.
void fitTitle(QMessageBox& box)
{
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid) return;
    QFont bold = box.font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    // the icon and the buttons: squares about a line of the title high, with their margins
    const int width = metrics.horizontalAdvance(box.windowTitle()) + 4 * (metrics.height() + 10);
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

// Where the keys were before a box showed: the widget that had the focus and its ancestors up to
// its window in the main window's area (or its own window).
QList<QPointer<QWidget>> focusChain()
{
    QList<QPointer<QWidget>> chain;
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget()) {
        chain << w;
        if (w->isWindow() || qobject_cast<QMdiSubWindow*>(w)) break;
    }
    return chain;
}

// Gives the keys back to the window they were in before a box showed, when the widget that had
// them went while the box was open or as it closed: a cell's editor closes after the store it
// ended was refused with a box, and the desktop gives the focus back to the main window only after
// that, which Qt then hands to the first widget of the main window that takes it (another window
// of the area, in front of the one the user typed in). The nearest ancestor still shown that
// takes the focus has it instead (the grid of the cell); nothing is done when the widget is still
// there (the focus comes back to it) or its window went (what the answer did decides).
void keepFocusIn(const QList<QPointer<QWidget>>& chain)
{
    if (chain.isEmpty()) return;
    QTimer::singleShot(0, qApp, [chain] {
        if (chain.first() && chain.first()->isVisible()) return;
        for (const QPointer<QWidget>& w : chain) {
            if (!w || !w->isVisible()) continue;
            if (w->isWindow() || qobject_cast<QMdiSubWindow*>(w)) return;
            if (!w->isEnabled() || w->focusPolicy() == Qt::NoFocus) continue;
            QWidget* now = QApplication::focusWidget();
            if (now && now != w && now->window() == w->window() && !now->isAncestorOf(w) &&
                chain.last() && chain.last()->isAncestorOf(now))
                return;   // the window gave the keys to another of its own widgets
            if (auto* frame = qobject_cast<QMdiSubWindow*>(chain.last().data()); frame && frame->mdiArea())
                frame->mdiArea()->setActiveSubWindow(frame);
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
    });
}

} // namespace

QMessageBox::StandardButton standardButton(MsgResult r)
{
    switch (r) {
    case MsgResult::Ok: return QMessageBox::Ok;
    case MsgResult::Cancel: return QMessageBox::Cancel;
    case MsgResult::Yes: return QMessageBox::Yes;
    case MsgResult::No: return QMessageBox::No;
    case MsgResult::Retry: return QMessageBox::Retry;
    case MsgResult::Abort: return QMessageBox::Abort;
    case MsgResult::Ignore: return QMessageBox::Ignore;
    }
    return QMessageBox::Ok;
}

WidgetDesktop::WidgetDesktop() = default;

WidgetDesktop::~WidgetDesktop() { delete m_help.data(); }

MsgResult WidgetDesktop::message(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title)
{
    // A box without a title of its own carries the program's title.
    QMessageBox box(boxIcon(icon), title.isEmpty() ? QStringLiteral("Orvanta") : title,
                    QString(text).replace("\r\n", "\n"), standardButtons(buttons), dialogParent());
    box.setDefaultButton(standardButton(defaultAnswer(buttons)));
    fitTitle(box);
    m_open.append({&box, text, buttons});
    std::unique_ptr<InputHeldBack> heldBack;
    if (m_withdrawn.isValid() && m_withdrawn.elapsed() < WithdrawnWithinMs)
        heldBack = std::make_unique<InputHeldBack>(&box, HeldBackMs);
    const QList<QPointer<QWidget>> focused = focusChain();
    const int pressed = box.exec();   // Event pump: the message seam's modal box
    keepFocusIn(focused);
    m_open.removeIf([&box](const OpenBox& b) { return b.box == &box; });
    switch (pressed) {
    case QMessageBox::Ok: return MsgResult::Ok;
    case QMessageBox::Cancel: return MsgResult::Cancel;
    case QMessageBox::Yes: return MsgResult::Yes;
    case QMessageBox::No: return MsgResult::No;
    case QMessageBox::Retry: return MsgResult::Retry;
    case QMessageBox::Abort: return MsgResult::Abort;
    case QMessageBox::Ignore: return MsgResult::Ignore;
    default: return escapeAnswer(buttons);
    }
}

void WidgetDesktop::withdrawMessage(const QString& text)
{
    for (const OpenBox& b : m_open)
        if (b.box && b.text == text) {
            m_withdrawn.start();
            b.box->done(standardButton(escapeAnswer(b.buttons)));
        }
}

QString WidgetDesktop::inputBox(const QString& prompt, const QString& title, const QString& defaultText, bool* ok)
{
    bool accepted = false;
    const QString answer = QInputDialog::getText(dialogParent(), title, prompt,   // Event pump: the input seam
                                                 QLineEdit::Normal, defaultText, &accepted);
    if (ok) *ok = accepted;
    return accepted ? answer : QString();
}

QString WidgetDesktop::openFileName(const QString& title, const QString& folder, const QString& filter)
{
    return QFileDialog::getOpenFileName(dialogParent(), title, folder, filter);   // Event pump: the file seam
}

QString WidgetDesktop::saveFileName(const QString& title, const QString& suggested, const QString& filter)
{
    return QFileDialog::getSaveFileName(dialogParent(), title, suggested, filter);   // Event pump: the file seam
}

QString WidgetDesktop::browseFolder(const QString& title, const QString& startFolder)
{
    return QFileDialog::getExistingDirectory(dialogParent(), title, startFolder);   // Event pump: the folder seam
}

bool WidgetDesktop::openUrl(const QString& urlOrPath)
{
    if (urlOrPath.trimmed().isEmpty()) return false;
    const QUrl url = QUrl::fromUserInput(urlOrPath.trimmed(), QDir::currentPath(), QUrl::AssumeLocalFile);
    return url.isValid() && QDesktopServices::openUrl(url);
}

void WidgetDesktop::showHelp(const QString& helpFile, int contextId)
{
    const QString page = HelpWindow::pageFor(helpFile, contextId);
    if (!QFileInfo(page).isFile()) {
        message("The help page " + QDir::toNativeSeparators(page) + " is not installed.", MsgButtons::Ok,
                MsgIcon::Exclamation, "Orvanta - Help");
        return;
    }
    if (!m_help) m_help = new HelpWindow;
    m_help->showPage(page);
}

void WidgetDesktop::showHelpFinder(const QString& helpFile) { showHelp(helpFile, 0); }

QSize WidgetDesktop::screenSize()
{
    if (const QScreen* s = QGuiApplication::primaryScreen()) return s->size();
    return HeadlessDesktop::screenSize();
}

} // namespace orv
