#pragma once
#include "platform/ui/WindowService.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <functional>

class QAction;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QToolBar;

namespace orv {

// The main window: a multiple-document frame with the menu bar and the tool bar, inside which the
// work windows open as child windows. Every menu, menu entry and tool-bar button is a QAction
// whose objectName is its tool ID ("ID_…"); one dispatcher runs them all.
//
// Work windows exist at most once: showing a window that is open brings it to the front. Windows
// are known by their objectName, which is their class name:
//
//     main->showChild<FrmbudCalc>();          // create and show, or raise the open one
//     main->closeChild("FrmFiscalYear");
class MDIbudget : public QMainWindow {
    Q_OBJECT
public:
    // Runs the load step: Portuguese menus when the language is Portuguese, the documentation
    // tool hidden, the login window made (asked for once this window is on the screen).
    explicit MDIbudget(QWidget* parent = nullptr);
    ~MDIbudget() override;

    // The main window of the run, or nullptr when there is none.
    static MDIbudget* instance();

    QMdiArea* mdiArea() const { return m_mdiArea; }
    QToolBar* toolBar() const { return m_toolBar; }

    // A tool by its ID, found without regard to case (menus, entries and buttons); nullptr when
    // there is none.
    QAction* tool(const QString& id) const;
    // The menu whose tool has this ID (case ignored), or nullptr.
    QMenu* menu(const QString& id) const;

    // What a click on a tool does: the login gate, then the command whose ID equals toolId
    // exactly (case included).
    void dispatch(const QString& toolId);

    // ---- child windows (the typed forms are the window service's, WindowService.h)
    // The open child window of this name, or nullptr.
    QWidget* childWindow(const QString& name) const;
    // Shows the child window of this name: brings the open one to the front, or creates it with
    // create() and shows it modeless in the frame. create() may return nullptr (nothing shown).
    QWidget* showChildWindow(const QString& name, const std::function<QWidget*()>& create);
    // Shows a window of the catalogue of work windows by name (see MDIbudget.cpp); a window that
    // is not built yet shows nothing. Returns the window, or nullptr.
    QWidget* showWindow(const QString& name);
    // Closes the child window of this name if it is open; false when it refused to close.
    bool closeChild(const QString& name);

    // ---- tool enabling and caption
    // After a change of the open company or year, of its status or of the months processed:
    // the caption, the tools allowed by status, rights and months processed, and (from the second
    // such call of the run on) every other visible window closed but those captioned keepCaption.
    void setToolbar(const QString& keepCaption);

    // ---- login
    // The login window made by the load step and asked for, as this window's modal dialog, once
    // this window is mapped (nullptr when it could not be made).
    QWidget* loginWindow() const { return m_login; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenus();
    void buildToolBar();
    void buildCommands();
    void setMenuLanguage();
    void makeLoginWindow();
    void askLoginOnceMapped();
    bool loginGate();
    void bringLoginToFront();
    void runCommand(const QString& toolId);
    QMdiSubWindow* subWindowOf(const QString& name) const;
    // The quit agreed to during a run could not close every window: it waits for the work a
    // window started as it was asked, or the user is told that the program goes on.
    void quitNotDone();

    QMdiArea* m_mdiArea = nullptr;
    QToolBar* m_toolBar = nullptr;
    QList<QMenu*> m_menus;                        // in menu-bar order
    QHash<QString, QAction*> m_tools;             // by lower-case ID
    QHash<QString, std::function<void()>> m_commands;   // by exact ID
    QPointer<QWidget> m_login;
    bool m_loginAsked = false;      // the login was opened over this window
    bool m_loginAnswered = false;   // the login ended: a success, a Cancel or the third failure
    bool m_closing = false;    // the close box's closing steps are under way
};

} // namespace orv
