#include "shell/ui/MDIbudget.h"

#include "access/ui/RequireCommand.h"
#include "analysis/ui/FrmContrib.h"
#include "analysis/ui/FrmTop20.h"
#include "analysis/ui/Frmscoreboard.h"
#include "analysis/ui/Frmvariance.h"
#include "analysis/ui/Frmwhatif.h"
#include "budget/ui/FrmMerit.h"
#include "budget/ui/Frmbonus.h"
#include "budget/ui/FrmbudCalc.h"
#include "budget/ui/frmBdrules.h"
#include "company/ui/FrmCloseFy.h"
#include "company/ui/FrmFyUpdate.h"
#include "company/ui/FrmNewFy.h"
#include "company/ui/Frmeditco.h"
#include "company/ui/frmNewCo1.h"
#include "company/ui/frmReplacefy.h"
#include "contracts/ui/Frmcontmaint.h"
#include "contracts/ui/frmcontracts.h"
#include "contracts/ui/FrmEditVendor.h"
#include "contracts/ui/FrmViewVendor.h"
#include "contracts/ui/Frmquery1.h"
#include "reference/ui/FrmCurrRates.h"
#include "reference/ui/FrmInPayroll.h"
#include "reference/ui/FrmUpdtpay.h"
#include "reference/ui/Frmecorates1.h"
#include "reference/ui/frmCurrency.h"
#include "reference/ui/frmecoIndex.h"
#include "data/DbError.h"
#include "data/FailureMessage.h"
#include "exchange/ui/Dlgupload.h"
#include "exchange/ui/FrmExportBudget.h"
#include "exchange/ui/frmimport.h"
#include "organisation/ui/FrmeditMask.h"
#include "organisation/ui/frmCgroup.h"
#include "organisation/ui/frmPgroup.h"
#include "organisation/ui/frmaddCcenter.h"
#include "subjects/ui/FrmMinput.h"
#include "subjects/ui/FrmNewSubject.h"
#include "data/Session.h"
#include "data/Settings.h"
#include "platform/Desktop.h"
#include "platform/ui/Leaving.h"
#include "platform/ui/TabChain.h"
#include "platform/ui/WindowFit.h"
#include "platform/ui/RunPhrases.h"
#include "platform/ui/WindowRun.h"
#include "shell/CommandCatalogue.h"
#include "shell/CommandChecks.h"
#include "shell/MenuLanguage.h"
#include "shell/OpenFiscalYear.h"
#include "shell/ToolEnabling.h"
#include "shell/ui/DlgLanguage.h"
#include "shell/ui/Dlgsecadmin.h"
#include "shell/ui/Dlgsecuser.h"
#include "shell/ui/Dlgsupport.h"
#include "shell/ui/FrmAuditTrack.h"
#include "company/ui/FrmFiscalYear.h"
#include "shell/ui/FrmRepair.h"
#include "platform/ui/WorkWindows.h"
#include "platform/ui/ToolIcons.h"
#include "shell/ui/frmAbout.h"
#include "company/ui/frmCompany.h"
#include "shell/ui/frmLogin.h"
#include "shell/ui/openFY1.h"
#include "reports/ui/FrmRptmanager.h"
#include "views/ui/Frmcashflow.h"
#include "views/ui/FrmViewCorp2.h"
#include "views/ui/bdtree.h"
#include "views/ui/frmExplain.h"
#include "views/ui/GroupViewWindow.h"
#include "views/ui/frmViewCenterTots.h"
#include "views/ui/frmViewsum.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QMenuBar>
#include <QScopeGuard>
#include <QToolBar>
#include <QShowEvent>
#include <QUrl>
#include <QWindow>

namespace orv {

namespace {

MDIbudget* s_instance = nullptr;

// What a command that failed did not do, named as the user reached it: its menu and entry
// ("View > Company Totals could not be opened.").
QString commandNotDone(const QAction* action, const QList<QMenu*>& menus)
{
    if (!action) return QStringLiteral("The command could not be completed.");
    QString name = action->iconText();   // the caption without its access key and dots
    for (const QMenu* m : menus)
        if (m->actions().contains(const_cast<QAction*>(action))) {
            name = m->menuAction()->iconText() + " > " + name;
            break;
        }
    return name + " could not be opened.";
}

// The work windows that the commands show, by name. A command whose window is not listed here
// is not built yet and does nothing visible; a window joins the program with one line here.
const QHash<QString, std::function<QWidget*()>>& windowCatalogue()
{
    static const QHash<QString, std::function<QWidget*()>> windows{
        {"DlgLanguage", []() -> QWidget* { return new DlgLanguage; }},
        {"Dlgsecadmin", []() -> QWidget* { return new Dlgsecadmin; }},
        {"Dlgsecuser", []() -> QWidget* { return new Dlgsecuser; }},
        {"Dlgsupport", []() -> QWidget* { return new Dlgsupport; }},
        {"FrmAuditTrack", []() -> QWidget* { return new FrmAuditTrack; }},
        {"FrmFiscalYear", []() -> QWidget* { return new FrmFiscalYear; }},
        {"FrmRepair", []() -> QWidget* { return new FrmRepair; }},
        {"frmAbout", []() -> QWidget* { return new frmAbout; }},
        {"frmCompany", []() -> QWidget* { return new frmCompany; }},
        {"openFY1", []() -> QWidget* { return new openFY1; }},
        {"FrmCloseFy", []() -> QWidget* { return new FrmCloseFy; }},
        {"FrmFyUpdate", []() -> QWidget* { return new FrmFyUpdate; }},
        {"FrmNewFy", []() -> QWidget* { return new FrmNewFy; }},
        {"Frmeditco", []() -> QWidget* { return new Frmeditco; }},
        {"frmNewCo1", []() -> QWidget* { return new frmNewCo1; }},
        {"frmReplacefy", []() -> QWidget* { return new frmReplacefy; }},
        {"frmaddCcenter", []() -> QWidget* { return new frmaddCcenter; }},
        {"frmCgroup", []() -> QWidget* { return new frmCgroup; }},
        {"frmPgroup", []() -> QWidget* { return new frmPgroup; }},
        {"FrmeditMask", []() -> QWidget* { return new FrmeditMask; }},
        {"FrmbudCalc", []() -> QWidget* { return new FrmbudCalc; }},
        {"frmBdrules", []() -> QWidget* { return new frmBdrules; }},
        {"Frmbonus", []() -> QWidget* { return new Frmbonus; }},
        {"FrmMerit", []() -> QWidget* { return new FrmMerit; }},
        {"frmimport", []() -> QWidget* { return new frmimport; }},
        {"FrmExportBudget", []() -> QWidget* { return new FrmExportBudget; }},
        {"Dlgupload", []() -> QWidget* { return new Dlgupload; }},
        {"Frmvariance", []() -> QWidget* { return new Frmvariance; }},
        {"Frmwhatif", []() -> QWidget* { return new Frmwhatif; }},
        {"Frmscoreboard", []() -> QWidget* { return new Frmscoreboard; }},
        {"FrmTop20", []() -> QWidget* { return new FrmTop20; }},
        {"FrmContrib", []() -> QWidget* { return new FrmContrib; }},
        {"frmcontracts", []() -> QWidget* { return new frmcontracts; }},
        {"Frmcontmaint", []() -> QWidget* { return new Frmcontmaint; }},
        {"FrmMinput", []() -> QWidget* { return new FrmMinput; }},
        {"FrmNewSubject", []() -> QWidget* { return new FrmNewSubject; }},
        {"FrmRptmanager", []() -> QWidget* { return new FrmRptmanager; }},
        {"frmViewsum", []() -> QWidget* { return new frmViewsum; }},
        {"frmViewCgroup", []() -> QWidget* { return new frmViewCgroup; }},
        {"frmViewPgroup", []() -> QWidget* { return new frmViewPgroup; }},
        {"frmViewCenterTots", []() -> QWidget* { return new frmViewCenterTots; }},
        {"Frmcashflow", []() -> QWidget* { return new Frmcashflow; }},
        {"bdtree", []() -> QWidget* { return new bdtree; }},
        {"FrmViewCorp2", []() -> QWidget* { return new FrmViewCorp2; }},
        {"frmExplain", []() -> QWidget* { return new frmExplain; }},
        {"FrmEditVendor", []() -> QWidget* { return new FrmEditVendor; }},
        {"FrmViewVendor", []() -> QWidget* { return new FrmViewVendor; }},
        {"Frmquery1", []() -> QWidget* { return new Frmquery1; }},
        {"frmCurrency", []() -> QWidget* { return new frmCurrency; }},
        {"FrmCurrRates", []() -> QWidget* { return new FrmCurrRates; }},
        {"frmecoIndex", []() -> QWidget* { return new frmecoIndex; }},
        {"Frmecorates1", []() -> QWidget* { return new Frmecorates1; }},
        {"FrmInPayroll", []() -> QWidget* { return new FrmInPayroll; }},
        {"FrmUpdtpay", []() -> QWidget* { return new FrmUpdtpay; }},
    };
    return windows;
}

// The commands that would leave or change the open year or company: while a run goes on they are
// refused with a message that names the run. File > Exit and the close box ask instead
// (closeEvent).
QString whenRunHasEnded(const QString& toolId) { return windowClosingCommand(toolId); }

// The documents of the Help menu on the product's web site.
QString webDocument(const QString& path)
{
    const QUrl site(Settings::webSite());
    return path.isEmpty() ? site.toString() : site.resolved(QUrl(path)).toString();
}

} // namespace

MDIbudget::MDIbudget(QWidget* parent) : QMainWindow(parent)
{
    setObjectName("MDIbudget");
    setWindowTitle("Orvanta");
    setAttribute(Qt::WA_DeleteOnClose);
    m_mdiArea = new QMdiArea(this);
    m_mdiArea->setObjectName("mdiArea");
    m_mdiArea->setBackground(QColor(0x8a, 0x99, 0xa6));
    setCentralWidget(m_mdiArea);
    if (QApplication::windowIcon().isNull()) QApplication::setWindowIcon(programIcon());
    resize(1024, 740);
    s_instance = this;
    ui::keepTabOutOfGrids();
    ui::WindowService::registerMainWindow(
        this, m_mdiArea,
        {[this](const QString& name) { return childWindow(name); },
         [this](const QString& name, const std::function<QWidget*()>& create) { return showChildWindow(name, create); },
         [this](const QString& name) { return showWindow(name); },
         [this](const QString& name) { return closeChild(name); },
         [this](const QString& id) { return tool(id); },
         [this](const QString& keepCaption) { setToolbar(keepCaption); }});

    buildMenus();
    buildToolBar();
    buildCommands();

    // Load step.
    if (session().language == 1) setMenuLanguage();
    tool("ID_doc")->setVisible(false);
    makeLoginWindow();
}

MDIbudget::~MDIbudget()
{
    if (s_instance == this) s_instance = nullptr;
    ui::WindowService::unregisterMainWindow(this);
}

MDIbudget* MDIbudget::instance() { return s_instance; }

// ---- menus and tools

void MDIbudget::buildMenus()
{
    menuBar()->setObjectName("BudgetMenu");
    useIconTheme();
    for (const MenuDef& def : menuCatalogue()) {
        QMenu* m = menuBar()->addMenu(def.caption);
        m->setObjectName(def.id + "_menu");
        m->setToolTipsVisible(true);
        QAction* header = m->menuAction();
        header->setObjectName(def.id);
        header->setEnabled(def.enabledAtStart);
        m_tools.insert(def.id.toLower(), header);
        m_menus << m;
        for (const CommandDef& c : menuEntries(def.id)) {
            if (c.isSeparator()) {
                m->addSeparator();
                continue;
            }
            auto* a = new QAction(c.caption, this);
            a->setObjectName(c.id);
            a->setToolTip(c.toolTip);
            a->setEnabled(c.enabledAtStart);
            // Entries of tools show the tool's picture; the others a theme icon where one fits.
            const QString iconName = themeIconName(c.id);
            if (c.toolBarPosition > 0) a->setIcon(toolIcon(c.id));
            else if (!iconName.isEmpty() && QIcon::hasThemeIcon(iconName)) a->setIcon(QIcon::fromTheme(iconName));
            m->addAction(a);
            m_tools.insert(c.id.toLower(), a);
            connect(a, &QAction::triggered, this, [this, a] { dispatch(a->objectName()); });
        }
    }
}

void MDIbudget::buildToolBar()
{
    m_toolBar = addToolBar("MainMenu");
    m_toolBar->setObjectName("MainMenu");
    m_toolBar->setMovable(false);
    m_toolBar->setIconSize(QSize(20, 20));
    m_toolBar->setStyleSheet("QToolBar { spacing: 1px; }");
    for (const CommandDef& c : toolBarButtons()) {
        QAction* a = tool(c.id);
        m_toolBar->addAction(a);
        if (toolBarSeparatorAfter(c.toolBarPosition)) m_toolBar->addSeparator();
    }
}

QAction* MDIbudget::tool(const QString& id) const { return m_tools.value(id.toLower()); }

QMenu* MDIbudget::menu(const QString& id) const
{
    QAction* header = tool(id);
    for (QMenu* m : m_menus)
        if (m->menuAction() == header) return m;
    return nullptr;
}

// Portuguese captions of the menus and their entries, addressed by position (separators
// counted), and Portuguese tool tips, addressed by tool ID.
void MDIbudget::setMenuLanguage()
{
    setUpdatesEnabled(false);
    for (const MenuCaptionText& t : portugueseMenuCaptions()) {
        if (t.menu == 0) {
            m_menus.at(t.position - 1)->menuAction()->setText(t.caption);
        } else {
            const QList<QAction*> items = m_menus.at(t.menu - 1)->actions();
            items.at(t.position - 1)->setText(t.caption);
        }
    }
    for (const ToolTipText& t : portugueseToolTips()) tool(t.toolId)->setToolTip(t.toolTip);
    setUpdatesEnabled(true);
}

// ---- commands

void MDIbudget::buildCommands()
{
    auto show = [this](const QString& name) { return [this, name] { showWindow(name); }; };
    // A command that shows its window only when its data exist.
    auto checked = [this](const QString& name, std::function<CheckOutcome()> check) {
        return [this, name, check] {
            const CheckOutcome outcome = check();
            if (!outcome.pass) {
                msgBox(outcome.message, MsgButtons::Ok, MsgIcon::Exclamation, outcome.title);
                return;
            }
            showWindow(name);
        };
    };
    auto help = [](int context) { return [context] { desktop().showHelp(session().helpFile, context); }; };
    auto web = [](const QString& path) { return [path] { desktop().openUrl(webDocument(path)); }; };

    m_commands = {
        // File
        {"ID_NewCo", show("frmNewCo1")},
        {"ID_Open", show("openFY1")},
        {"ID_NewFiscalYear", show("FrmNewFy")},
        {"ID_ImportExpenses", show("frmimport")},
        {"ID_Exit", [this] { close(); }},
        // Edit
        {"ID_CostCenter", show("frmaddCcenter")},
        {"ID_UpdateFy", show("FrmFyUpdate")},
        {"ID_updateco", show("Frmeditco")},
        // View
        {"ID_FiscalYear", show("FrmFiscalYear")},
        {"ID_Company", show("frmCompany")},
        {"ID_variance", show("Frmvariance")},
        {"ID_ViewCorp", checked("FrmViewCorp2", [] { return checkCorporate("ID_ViewCorp"); })},
        {"ID_ViewCostCenter", checked("frmViewCenterTots", [] { return checkCostCenterTotals(); })},
        {"ID_Accounts", show("bdtree")},
        {"ID_ViewSummary",
         [this] {
             // The view is made anew with the filter of this moment; a view that stays (its user
             // kept it) stays as it is.
             if (!closeChild("frmViewsum")) return;
             QString filter;
             const CheckOutcome outcome = checkSummaryView(&filter);
             if (!outcome.pass) {
                 msgBox(outcome.message, MsgButtons::Ok, MsgIcon::Exclamation, outcome.title);
                 return;
             }
             session().summaryFilter = filter;
             showWindow("frmViewsum");
         }},
        {"ID_ViewVirtual",
         [this] {
             // The summary view listing the virtual centers alone.
             if (!closeChild("frmViewsum")) return;
             session().summaryFilter = "V";
             showWindow("frmViewsum");
         }},
        {"ID_ViewCgroup", show("frmViewCgroup")},
        {"ID_ViewPgroup", show("frmViewPgroup")},
        {"ID_Contrib", checked("FrmContrib", [] { return checkCorporate("ID_Contrib"); })},
        {"ID_Top20", checked("FrmTop20", [] { return checkCorporate("ID_Top20"); })},
        // Budget
        {"ID_BudgetCalc",
         [this] {
             closeChild("FrmFiscalYear");
             closeChild("frmCompany");
             showWindow("FrmbudCalc");
         }},
        {"ID_PayrollImport", show("FrmInPayroll")},
        {"ID_Export", show("FrmExportBudget")},
        {"ID_Manual", show("FrmMinput")},
        {"ID_WhatIf", show("Frmwhatif")},
        // Tables
        {"ID_BudgetRules", show("frmBdrules")},
        {"ID_CorporateGroups", show("frmCgroup")},
        {"ID_PersonalGroups", show("frmPgroup")},
        {"ID_Subject", show("FrmNewSubject")},
        {"ID_Mask", show("FrmeditMask")},
        {"ID_Payroll", show("FrmUpdtpay")},
        {"ID_Bonus", show("Frmbonus")},
        {"ID_Merit", show("FrmMerit")},
        // Contracts
        {"ID_addcontracts", show("frmcontracts")},
        {"ID_contmaint", checked("Frmcontmaint", [] { return checkContracts(); })},
        {"ID_VendorBudget", show("FrmViewVendor")},
        {"ID_QueryManager", show("Frmquery1")},
        {"ID_EditVendor", show("FrmEditVendor")},
        {"ID_Auditflags", show("FrmAuditTrack")},
        // Finance
        {"ID_Score", show("Frmscoreboard")},
        {"ID_Currency", show("frmCurrency")},
        {"ID_CurrencyRates", show("FrmCurrRates")},
        {"ID_EconomicIndexes", show("frmecoIndex")},
        {"ID_IndexRates", show("Frmecorates1")},
        // Tools
        {"ID_ReportManager", show("FrmRptmanager")},
        {"ID_CloseCFY", show("FrmCloseFy")},
        {"ID_ReplaceCFY", show("frmReplacefy")},
        {"ID_Security",
         [this] { showWindow(session().userId == "ADMINIST" ? "Dlgsecadmin" : "Dlgsecuser"); }},
        {"ID_Repair", show("FrmRepair")},
        {"ID_Upload", show("Dlgupload")},
        // Help
        {"ID_Language", show("DlgLanguage")},
        {"ID_Contents", [] { desktop().showHelpFinder(session().helpFile); }},
        {"ID_Howtostart", help(850)},
        {"ID_Quick", help(550)},
        {"ID_UserManual", web("docs/users-manual.pdf")},
        {"ID_Practical", web("docs/practical-guide.pdf")},
        {"ID_Support", show("Dlgsupport")},
        {"ID_Web", web({})},
        {"ID_About", show("frmAbout")},
    };
}

void MDIbudget::dispatch(const QString& toolId)
{
    if (!loginGate()) return;
    if (const QString then = whenRunHasEnded(toolId);
        !then.isEmpty() && ui::WindowRun::refuseWhileRunning(then, QStringLiteral("Orvanta")))
        return;
    try {
        runCommand(toolId);
    } catch (const DbError& e) {
        // A database a command needs can not be read: reported, the command does not run.
        msgBox(e.message(commandNotDone(tool(toolId), m_menus)), MsgButtons::Ok, MsgIcon::Critical, "Orvanta");
    } catch (const std::exception& e) {
        msgBox(failureMessage(e, commandNotDone(tool(toolId), m_menus)), MsgButtons::Ok, MsgIcon::Critical, "Orvanta");
    }
}

void MDIbudget::runCommand(const QString& toolId)
{
    const auto it = m_commands.constFind(toolId);
    if (it != m_commands.constEnd()) it.value()();
}

// Commands act only for a logged-in user. While the login is asked for they do nothing; once it
// has been answered without a successful login, the first command ends the program.
bool MDIbudget::loginGate()
{
    if (session().loggedIn) return true;
    if (m_login && !m_loginAnswered) {
        // A command given while the login is asked for brings it to the front.
        bringLoginToFront();
        return false;
    }
    msgBox("Login was not successful!\r\n", MsgButtons::Ok, MsgIcon::Exclamation, "Login");
    close();
    return false;
}

void MDIbudget::makeLoginWindow()
{
    auto* login = new frmLogin(this);
    m_login = login;
    connect(login, &frmLogin::loginFinished, this, [this] { m_loginAnswered = true; });
}

void MDIbudget::bringLoginToFront()
{
    if (!m_login || !m_login->isVisible()) return;
    m_login->raise();
    m_login->activateWindow();
}

// The login is asked for once, as this window's modal dialog, and only once this window is on
// the screen: a dialog shown before its parent is mapped is taken by the window manager for a
// window of its own, which this window then covers and which keeps no keys; shown over its mapped
// parent it stays in front of it, and a click on this window leaves the keys in it. It is never
// hidden and shown again to get in front: a window manager may act on the unmap after the map
// and leave it unmapped.
void MDIbudget::askLoginOnceMapped()
{
    if (m_loginAsked || m_loginAnswered || !m_login || session().loggedIn) return;
    QWindow* own = windowHandle();
    if (!own || !own->isExposed()) return;
    m_loginAsked = true;
    own->removeEventFilter(this);
    static_cast<frmLogin*>(m_login.data())->open();
}

void MDIbudget::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (m_loginAsked) return;
    // The native window is made by now; it is mapped later, when the window system says so.
    if (QWindow* own = windowHandle()) {
        own->removeEventFilter(this);
        own->installEventFilter(this);
    }
    askLoginOnceMapped();
}

void MDIbudget::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // A click on this window while the login is asked for makes this window active (the window
    // manager gives it the focus, and may refuse the login the focus Qt hands on to it as the
    // click arrives): the login, in front of it, takes the activation back, so that what is typed
    // next goes into the login.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_login && m_login->isVisible() &&
        !m_loginAnswered)
        bringLoginToFront();
}

// ---- child windows

QMdiSubWindow* MDIbudget::subWindowOf(const QString& name) const
{
    for (QMdiSubWindow* sub : m_mdiArea->subWindowList()) {
        QWidget* w = sub->widget();
        // A closed window waits for its deletion without WA_DeleteOnClose (Qt clears it on close).
        if (w && w->objectName() == name && w->testAttribute(Qt::WA_DeleteOnClose)) return sub;
    }
    return nullptr;
}

QWidget* MDIbudget::childWindow(const QString& name) const
{
    QMdiSubWindow* sub = subWindowOf(name);
    return sub ? sub->widget() : nullptr;
}

QWidget* MDIbudget::showChildWindow(const QString& name, const std::function<QWidget*()>& create)
{
    if (QMdiSubWindow* sub = subWindowOf(name)) {
        if (sub->isMinimized()) sub->showNormal();
        if (sub->isHidden()) sub->show();
        if (sub->widget()->isHidden()) sub->widget()->show();
        m_mdiArea->setActiveSubWindow(sub);
        sub->raise();
        return sub->widget();
    }
    // A window that serves a command opens only for a user and a year that may run it, however
    // it is reached (tool bar, menu or another window).
    if (const QString command = commandOfWindow(name); !command.isEmpty() && !requireCommand(command)) return nullptr;
    QWidget* w = create ? create() : nullptr;
    if (!w) return nullptr;
    if (w->objectName().isEmpty()) w->setObjectName(name);
    w->setAttribute(Qt::WA_DeleteOnClose);
    // The size the window asked for is its design size; the frame opens at least that large.
    const QSize design = w->testAttribute(Qt::WA_Resized) ? w->size() : QSize();
    QMdiSubWindow* sub = m_mdiArea->addSubWindow(w);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    // The frame follows its window: hidden when the window hides or closes itself, gone when the
    // window is deleted.
    w->installEventFilter(this);
    connect(w, &QObject::destroyed, sub, &QObject::deleteLater);
    ui::sizeNewSubWindow(sub, design);
    sub->show();
    ui::fitShownSubWindow(sub);
    m_mdiArea->setActiveSubWindow(sub);
    ui::focusFirstControl(w);
    return w;
}

bool MDIbudget::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Expose && watched == windowHandle()) {
        askLoginOnceMapped();
        return QMainWindow::eventFilter(watched, event);
    }
    // HideToParent: the window itself was hidden (closed, or hidden by its own code), not merely
    // with its frame (a minimized frame hides its window too).
    if (event->type() == QEvent::HideToParent) {
        auto* sub = qobject_cast<QMdiSubWindow*>(static_cast<QWidget*>(watched)->parentWidget());
        if (sub && !sub->isMinimized() && !sub->isHidden()) sub->hide();
    }
    return QMainWindow::eventFilter(watched, event);
}

QWidget* MDIbudget::showWindow(const QString& name)
{
    const auto& catalogue = windowCatalogue();
    const auto it = catalogue.constFind(name);
    if (it == catalogue.constEnd()) return nullptr;
    // Through the window service, which keeps the way back to the window in front until now.
    if (ui::WindowService* service = ui::WindowService::instance()) return service->showChildWindow(name, it.value());
    return showChildWindow(name, it.value());
}

bool MDIbudget::closeChild(const QString& name)
{
    QMdiSubWindow* sub = subWindowOf(name);
    if (!sub) return true;
    return sub->close();
}

// ---- tool enabling and caption

void MDIbudget::setToolbar(const QString& keepCaption)
{
    Session& s = session();
    const ToolbarPlan plan = planToolbar(s.companyName, s.openFiscalYear, s.fyStatusText, s.fyStatus, s.userRights,
                                         s.monthsProcessed, s.fyOpened);
    setWindowTitle(plan.caption);
    // Each tool's state is worked out first and set once: switching a tool off and on again
    // would have every menu and the tool bar update for it twice.
    QList<QAction*> order;
    QHash<QAction*, bool> wanted;
    auto want = [&](const QString& id, bool enabled) {
        QAction* a = tool(id);
        if (!wanted.contains(a)) order << a;
        wanted.insert(a, enabled);
    };
    if (plan.resetTools)
        for (const QString& id : resetTools()) want(id, false);
    if (s.fyStatus == "X") {
        // The open company was deleted: every menu and tool is enabled as with no company open.
        for (const MenuDef& def : menuCatalogue()) {
            want(def.id, def.enabledAtStart);
            for (const CommandDef& c : menuEntries(def.id))
                if (!c.isSeparator()) want(c.id, c.enabledAtStart);
        }
    }
    for (const QString& id : plan.enable) want(id, true);
    for (QAction* a : order)
        if (a->isEnabled() != wanted.value(a)) a->setEnabled(wanted.value(a));
    if (plan.closeOtherWindows) orv::closeOtherWindows(keepCaption);
    if (plan.markYearOpened) s.fyOpened = true;
}

// ---- shut-down

void MDIbudget::quitNotDone()
{
    // A window asked started the work it owes before it goes (a rebuild): the quit agreed to waits
    // for that work, as for the run it waited for.
    if (ui::WindowRun::current()) {
        ui::WindowRun::agreeToQuit(this, [this] { close(); });
        return;
    }
    // A window stayed (its user kept what it holds, or its work failed and it stays for it): the
    // user is told that the program goes on, and the next Exit asks again.
    ui::WindowRun::dropQuit();
    QMdiSubWindow* front = m_mdiArea->activeSubWindow();
    const QString stayed = front && front->widget() ? front->widget()->windowTitle() : QString();
    msgBox("The program was not ended: " +
               (stayed.isEmpty() ? QStringLiteral("a window stays open with what it holds.")
                                 : "the window \"" + stayed + "\" stays open with what it holds.") +
               "\r\nChoose File > Exit again to end the program.",
           MsgButtons::Ok, MsgIcon::Exclamation, QStringLiteral("Orvanta"));
}

void MDIbudget::closeEvent(QCloseEvent* event)
{
    // While a run goes on the program ends only once it has ended, when the user wants that; a
    // run that the closing itself started (a window's closing steps) is part of this close.
    if (const ui::WindowRun* run = ui::WindowRun::current(); run && !m_closing) {
        event->ignore();
        // A quit agreed to waits for the runs' end already.
        if (ui::WindowRun::quitAgreed()) return;
        bool withdrawn = false;
        const MsgResult answer = ui::WindowRun::askAboutRun(ui::quitWhenEndedText(run->what()), MsgButtons::YesNo,
                                                            MsgIcon::Question, QStringLiteral("Orvanta"), &withdrawn);
        // A question taken back because the run ended leaves the Exit asked for: it is done now
        // that nothing runs, as an Exit is.
        if (answer != MsgResult::Yes && !withdrawn) return;
        ui::WindowRun::agreeToQuit(this, [this] { close(); });
        return;
    }
    if (m_closing) {
        event->ignore();
        return;
    }
    m_closing = true;
    const auto closing = qScopeGuard([this] { m_closing = false; });
    // Every child window is asked before any closes; the first one that stays (its user answered
    // Cancel) keeps the main window and every other window open, and nothing more is asked.
    QList<QWidget*> windows;
    for (QMdiSubWindow* sub : m_mdiArea->subWindowList())
        if (sub->isVisible() && sub->widget()) windows << sub->widget();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != this && w->isVisible() && w->windowType() != Qt::Popup && w->windowType() != Qt::ToolTip) windows << w;
    // Then they all close, none asked again.
    if (!ui::leaveWindows(windows)) {
        event->ignore();
        if (ui::WindowRun::quitAgreed()) quitNotDone();
        return;
    }
    ui::WindowRun::dropQuit();

    Session& s = session();
    s.companyInUse = s.companyNumber;
    if (!s.companyInUse.isEmpty()) {
        try {
            releaseCompany();
        } catch (const DbError& e) {
            msgBox(e.message("The company could not be marked available in the company list."),
                   MsgButtons::Ok, MsgIcon::Critical, "Orvanta");
        }
    }
    event->accept();
}

} // namespace orv
