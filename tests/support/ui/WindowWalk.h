#pragma once
// Every window of the program, found by the program's own commands: each command of the
// catalogue that shows a window, then every window those windows open when their buttons, check
// boxes and tools are pressed or the first entry of a list is double- or right-clicked (with the
// first entry of each list chosen first; with the last entries too where they turn on more, and
// with each entry of a short list where its press opened a window), and the windows those open in
// turn. A window added later is found without anyone naming it. The sweeps over windows (leaving,
// held files, runs, keys, lists) follow the ways found here.
#include "shell/ui/MDIbudget.h"
#include "support/RecordingDesktop.h"
#include "support/TestAppFolder.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

namespace orv::test {

// The way to one window from the main window.
struct WindowWay {
    QString command;       // the command of the catalogue ("ID_CostCenter")
    // Then, in turn, the controls pressed in the windows shown ("frmaddCcenter/CmdMerge");
    // "window/*" clicks the second entry of each of its lists, "window/list@doubleclick" and
    // "window/list@rightclick" act on the entry chosen in a list, "window/list#3" chooses the
    // fourth entry of a list and "window/(last entries)" the last entry of each list before the
    // press that follows.
    QStringList presses;
    QString window;        // the objectName of the window reached
    bool revised = false;  // in the revised year (else the current one)

    // "ID_CostCenter > frmaddCcenter/CmdMerge > frmMergeRpt".
    QString describe() const;
};

// The commands of the catalogue that show no window of the program: they end it or reach outside.
bool showsNoWindow(const QString& commandId);

// Who is logged in while the walk goes: the built-in administrator, or a user who is not the
// administrator (the clerk CLERKONE, holding every right the security manager gives, stored in the
// application folder through the program's own user store), who sees windows of his own (his own
// password instead of the security manager).
enum class WalkUser { Administrator, Clerk };

// A main window over a fresh tutorial application folder (1992 Current open, 1992 Revised beside
// it), from which windows are found and reached. Questions are answered as though their boxes were
// closed (Cancel, No), dialogs cancelled, so that finding windows deletes or replaces nothing.
class WindowWalk {
public:
    // The main window takes a screen of this size, its texts in this language (1 Portuguese,
    // 2 English; 0 as the fresh session has it).
    // prepare, when given, changes the application folder before the walk takes it as its start
    // (restoreFiles puts that back).
    // user: who logs in (WalkUser).
    explicit WindowWalk(QSize screen = QSize(1280, 1024), int language = 0, const std::function<void()>& prepare = {},
                        WalkUser user = WalkUser::Administrator);
    ~WindowWalk();
    WindowWalk(const WindowWalk&) = delete;
    WindowWalk& operator=(const WindowWalk&) = delete;

    MDIbudget* main() const { return m_main.data(); }
    // Every window taken away, the main window and the screen the program sees take this size.
    void setScreen(QSize screen);
    WalkUser user() const { return m_user; }
    RecordingDesktop& desk() { return m_desk; }
    const TestAppFolder& app() const { return m_app; }

    // The ways to every window: the command windows of the menus given (all when empty), then the
    // windows opened from them, down to depth presses.
    QList<WindowWay> findWindows(const QStringList& menus = {}, int depth = 2);
    // Called by findWindows with each window found, as it shows when first reached (before any
    // other press in it), so that a sweep may look at it without reaching it again.
    void onFound(std::function<void(const WindowWay&, QWidget*)> look) { m_look = std::move(look); }
    // The windows the last findWindows put in a mode by a press that turned on controls or lists
    // that were off (Merge, Identify wrong entries), with the second entry of each of their lists clicked
    // then (as a member is added to a merge): the way ends in the window itself.
    const QList<WindowWay>& modes() const { return m_modes; }
    // The ways the last findWindows found to windows it had already reached another way (the notes
    // window from a second window that offers notes); their windows are not pressed in again.
    const QList<WindowWay>& reopened() const { return m_reopened; }
    // The states the last findWindows left windows in by a press that opened no window and kept
    // its window shown (after New, after a run, in a mode): the way ends in the window itself.
    const QList<WindowWay>& states() const { return m_states; }
    // Called by findWindows with each state as the press left its window, so that a sweep may look
    // at it without reaching it again.
    void onState(std::function<void(const WindowWay&, QWidget*)> look) { m_lookState = std::move(look); }

    // Follows a way with every window closed first; the window reached, or nullptr (a failure
    // added) when it did not show.
    QWidget* open(const WindowWay& way);
    // A sweep that follows ways the walk found in another input order (on a real X server) leaves
    // a way that no longer leads to its window to the offscreen sweeps: open then returns nullptr
    // without a failure, and counts it here.
    bool missesAllowed = false;
    int missed = 0;

    // Shows the command's window(s) in the current or the revised year (opened through File >
    // Open when the other one is open).
    void runCommand(const QString& id, bool revised = false);
    // Opens the tutorial company's current or revised year 1992 unless it is open, every window
    // taken away first.
    void useYear(bool revised);
    // Puts the application folder's files back as they were when the walk began (what presses
    // stored, replaced or deleted undone), every window taken away first.
    void restoreFiles();
    // The application folder's files as they are now become those restoreFiles puts back (rows a
    // sweep adds before it walks, so that every way finds them).
    void keepFiles();
    // File > Open of the tutorial company's year of that list text ("1992 Revised"), as a person
    // does it with the windows shown: they close first, each through the close path. True when
    // the year was opened (the open window gone).
    bool openYear(const QString& yearText);
    // Takes away every window but the main window without asking them anything (the state between
    // two ways), once any run has ended.
    void clearWindows();
    // Lets the runs going on end, and deleted windows go.
    static void settle();

    // The visible windows of the program other than the main window: the windows in the area and
    // those of their own.
    QList<QWidget*> openWindows() const;

    // The controls of the window that the walk presses (buttons, check boxes, tools, and
    // "list@doubleclick" and "list@rightclick" of its lists), by name.
    QStringList pressable(QWidget* window) const;
    // Presses one of them as the walk does, then lets the runs it started end (settle).
    void press(QWidget* window, const QString& control);

private:
    TestAppFolder m_app;
    RecordingDesktop m_desk;
    WalkUser m_user = WalkUser::Administrator;
    QPointer<MDIbudget> m_main;
    QString m_status;
    int m_months = 0;
    bool m_revised = false;
    bool m_yearOpen = false;
    QString m_yearFile;
    QHash<QString, QByteArray> m_snapshot;   // the application folder's files as the walk began
    int m_rateDirection = 0;   // the direction of exchange rates the program read from them at its start
    QList<WindowWay> m_modes;
    QList<WindowWay> m_reopened;
    QList<WindowWay> m_states;
    std::function<void(const WindowWay&, QWidget*)> m_look;
    std::function<void(const WindowWay&, QWidget*)> m_lookState;
};

// Both users of the walk, as the sweeps that walk as each take them, and their names in a test's name.
inline const WalkUser kWalkUsers[] = {WalkUser::Administrator, WalkUser::Clerk};
inline std::string nameOf(WalkUser user) { return user == WalkUser::Clerk ? "AsClerk" : ""; }

// Chooses the first entry of every list, tree and grid of the window (down to the first leaf of a
// tree), as a person picks something before pressing a button that acts on it.
void chooseFirstEntries(QWidget* window);
// Chooses the last entry of every list, tree and grid of the window (down to the last leaf of a
// tree): where the first entry is a total, the last is an item of its own.
void chooseLastEntries(QWidget* window);
// Clicks the second entry of every list, tree and grid of the window that has one.
void clickSecondEntries(QWidget* window);

} // namespace orv::test
