#pragma once
#include <QList>
#include <QtGlobal>
#include <QString>

class QCloseEvent;
class QWidget;

namespace orv::ui {

// What a work window holds that leaving it would lose, as it tells the close path.
struct Unsaved {
    // The sentence that names what is held, as the question to the user says it ("The changes to
    // cost center 100 have not been stored."); empty when the window holds nothing.
    QString what;
    // The message of the last refusal of it (by the database, or by the window's own checks of a
    // row), shown with the question; empty when it was not refused yet.
    QString refusal;
    // Ask before storing it even when it was not refused (a note being written, a row half
    // typed); otherwise a held value nobody refused yet is stored as leaving its row stores it.
    bool askFirst = false;
    // Why the window's own checks would refuse it as it stands ("The group number must have 3
    // digits."), said with the first question so that the user hears it before answering; empty
    // when they would pass.
    QString checks{};
    // What Yes and No do when what is held is not a change to store (a rebuild refused, a table
    // to update): "Rebuild them now", "leave them as they were"; empty for a change ("Store the
    // change now", "discard it").
    QString yes{};
    QString no{};
    // The title of the question when it is not the window's caption.
    QString title{};

    bool holdsNothing() const { return what.isEmpty() && refusal.isEmpty(); }
};

// How a work window answers the one close path (mayLeave). The window tells what it holds and
// stores or drops it when told; it writes no closing rules of its own.
class Leavable {
public:
    virtual ~Leavable() = default;
    // The windows that go with this one (its notes, its detail windows, null when closed): each is
    // asked before this window (what a companion stores may go into this window), and they close
    // with it once every answer agreed. A companion its user stays in keeps this window open too.
    virtual QList<QWidget*> companions() const { return {}; }
    // What the window holds that is not stored (the value being typed included).
    virtual Unsaved unsaved() { return {}; }
    // Stores what it holds. Empty when stored; otherwise the message of the refusal (what was not
    // stored, why, what is kept), which the close path shows with its question. The window shows
    // no message of its own here.
    virtual QString storeUnsaved() { return {}; }
    // Drops what it holds: the stored values stand as they are.
    virtual void dropUnsaved() {}
    // What the window stores into: the databases of the year it was made for (YearOfWindow.h), as
    // most windows do; those of its company alone (its settings, its vendors), whatever year of it
    // is open; or the program's own files (users, currencies, indexes), whatever is open. Once the
    // year (company) it was made for is no longer open, what it holds is not stored but said and
    // dropped.
    enum class StoresInto { Year, Company, Program };
    virtual StoresInto storesInto() const { return StoresInto::Year; }
    // Work the window owes before it may go (the rebuild its stored changes call for), asked by a
    // command that closes it among other windows once every answer agreed (forCommand), or by
    // the window's own close: the window says so (what the command was for is not done, when a
    // command asked), starts the work as its run and returns true; it closes itself once the run
    // has ended well, and the command closes nothing. False when it owes nothing.
    virtual bool startClosingWork(bool forCommand)
    {
        Q_UNUSED(forCommand);
        return false;
    }
};

// The one close path of every work window: every way of leaving it (its close box, its
// Close/Exit/Cancel button, Escape, File > Open of another year, a new company, the program's
// end) closes it, and every close comes here before the window's own closing steps. True when
// the window may go:
//  - while a run of the window goes on, the user is told so, the run named, and it stays;
//  - what the window holds (Leavable) is stored when nobody refused it yet and the window does not
//    ask first; otherwise the user is asked, naming it, with the refusal's message: store it now
//    (Yes, asked again when refused again), discard it (No), or stay in the window (Cancel).
// The windows that go with it (companions) are asked first and closed with it once it may go.
// Nothing is dropped without a word. The program sends every close event here by itself (an
// application-wide filter installed with the widgets library); windows need not call it.
bool mayLeave(QWidget* window);

// Ask all, then act: asks every window of the list, the companions of each first, as its close
// would (a run going on refuses, naming the run; what a window holds is stored or asked about),
// each brought to the front and made active before its question. Closes nothing. False at the
// first window that stays (its run goes on, or its user answered Cancel): it is left in front
// and nothing more is asked; what was stored or discarded before stays so.
bool askToLeave(const QList<QWidget*>& windows);

// A command that closes windows (Open, a new company, Delete company, the year operations, the
// program's end): asks them all (askToLeave), then closes them, each with its frame, none asked
// again (a window answered No still shows what its user discarded). False, with every window
// still open, when one stayed. A window of a year that is no longer open (made while a run
// changed the year) goes first and whatever the others answer: what it holds is said and dropped.
bool leaveWindows(const QList<QWidget*>& windows);

// For the closeEvent of a window that owes work before it may go (startClosingWork): a close
// that comes while the work is owed is refused, and the work started once that close is over
// (once, however many closes came meanwhile). True when the close was refused.
bool refuseCloseForOwedWork(QCloseEvent* event, QWidget* window, Leavable& leavable, bool owed);

// What a window that owes work before it may go tells when it starts that work: the work ("The
// budget totals are rebuilt after the new budgets"), that the window closes once it has ended, and,
// when a command closing windows asked (forCommand), that the command is not done and is chosen
// again then (the program's end agreed to during a run is kept: it comes then); when the user
// closed the window, nothing more.
QString closingWorkNotice(const QString& work, bool forCommand);

// Brings a window to the front and makes it the active one: its frame in the main window's area,
// or the window of its own (shown normal when it was minimised).
void bringToFront(QWidget* window);

// Sends every close event of the application through mayLeave; done once as the application
// starts (by the window service, which every window program links).
void installClosePath();

// The one rule for what a window holds, also where the window stays but leaves what it shows (a
// record switched for another): stored when nobody refused it and the window does not ask first,
// otherwise asked about naming it (Yes store, asked again when refused again; No discard and
// then; Cancel stay). True when nothing is held any more; false when the user stays. What a
// window holds for a year or company no longer open is not stored: the user is told what and why,
// and it is dropped.
bool settleUnsaved(Leavable& leavable, const QString& title, const QString& then);

// The question asked for what a window holds, then what No does ("close the window"); the text
// the tests look for.
QString leaveQuestion(const Unsaved& held, const QString& then = QStringLiteral("close the window"));

} // namespace orv::ui
