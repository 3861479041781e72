#include "support/desktop/ShownBoxes.h"

#include "support/desktop/RealInput.h"

#include "platform/ui/WidgetDesktop.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWindow>

namespace orv::test {

namespace {

QList<QMessageBox*> boxesNow()
{
    QList<QMessageBox*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w)) out << box;
    return out;
}

// The box shown for this message (none of those open before it), once it is on the screen and on
// top (a box shown over it is answered first).
QMessageBox* shownBox(const QList<QMessageBox*>& before)
{
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || before.contains(box) || !box->isVisible()) return nullptr;
    if (!box->windowHandle() || !box->windowHandle()->isExposed()) return nullptr;
    // A box shown right after another was taken back takes input a moment later, as a person
    // who reads it first gives it.
    if (const QVariant takes = box->property("orvTakesInput"); takes.isValid() && !takes.toBool()) return nullptr;
    return box;
}

} // namespace

ShownBoxes::ShownBoxes(RecordingDesktop& recording) : m_recording(recording), m_previous(setDesktop(this)) {}

ShownBoxes::~ShownBoxes() { setDesktop(m_previous); }

void ShownBoxes::reset()
{
    deepest = 0;
    m_asked.clear();
}

MsgResult ShownBoxes::message(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title)
{
    // The recording desktop records it and gives the answer its script holds (onMessage first).
    const MsgResult wanted = m_recording.message(text, buttons, icon, title);
    if (!showing) return wanted;
    m_asked << text;
    if (m_asked.count(text) > 3) return MsgResult::Cancel;
    const AnswerBy by = answerBy;
    // The answer given once the box is on the screen; the box closed as though by its close box
    // when it took no input within two seconds.
    QTimer answering;
    QDeadlineTimer given;
    bool sent = false;
    const QList<QMessageBox*> before = boxesNow();
    QObject::connect(&answering, &QTimer::timeout, [&] {
        QMessageBox* box = shownBox(before);
        if (!box) return;
        if (!sent) {
            sent = true;
            given = QDeadlineTimer(2000);
            switch (by) {
            case AnswerBy::Click:
                if (QAbstractButton* b = box->button(standardButton(wanted))) realinput::click(b);
                break;
            case AnswerBy::Enter: realinput::key(Qt::Key_Return); break;
            case AnswerBy::Escape: realinput::key(Qt::Key_Escape); break;
            }
            return;
        }
        if (given.hasExpired()) {
            unanswered << text;
            box->done(standardButton(escapeAnswer(buttons)));
        }
    });
    answering.start(10);
    ++m_open;
    deepest = std::max(deepest, m_open);
    const MsgResult answer = m_boxes.message(text, buttons, icon, title);
    --m_open;
    return answer;
}

void ShownBoxes::withdrawMessage(const QString& text)
{
    m_recording.withdrawMessage(text);
    m_boxes.withdrawMessage(text);
}

} // namespace orv::test
