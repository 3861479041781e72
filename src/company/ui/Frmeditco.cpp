#include "company/ui/Frmeditco.h"

#include "company/CompanyEditor.h"
#include "company/ui/CompanySettingsPanel.h"
#include "company/ui/CompanyWidgets.h"
#include "data/DbError.h"
#include "data/Files.h"
#include "data/Session.h"
#include "data/Values.h"
#include "platform/Desktop.h"
#include "platform/Progress.h"
#include "common/InterfaceTexts.h"
#include "platform/ui/WorkWindows.h"
#include "platform/ui/DialogKeys.h"
#include "platform/ui/Leaving.h"
#include "platform/ui/ShowRunMessages.h"
#include "platform/ui/YearOfWindow.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace orv {

Frmeditco::Frmeditco(QWidget* parent) : QWidget(parent)
{
    setObjectName("Frmeditco");
    setWindowTitle("Company update");
    Session& s = session();
    m_panel = new CompanySettingsPanel(this, false);
    CompanySettingsPanel& p = *m_panel;

    Label2 = new QLabel("Unique ID #:", this);
    Label2->setObjectName("Label2");
    LblCo = new QLabel(this);
    LblCo->setObjectName("LblCo");
    Cmdchange = new QPushButton("&Update", this);
    Cmdchange->setObjectName("Cmdchange");
    Cmddel = new QPushButton("&Delete", this);
    Cmddel->setObjectName("Cmddel");
    Cmdcancel = new QPushButton("&Cancel", this);
    Cmdcancel->setObjectName("Cmdcancel");
    Cmdhelp = new QPushButton("&Help", this);
    Cmdhelp->setObjectName("Cmdhelp");
    connect(Cmdchange, &QPushButton::clicked, this, [this] { Cmdchange_Click(); });
    connect(Cmddel, &QPushButton::clicked, this, [this] { Cmddel_Click(); });
    connect(Cmdcancel, &QPushButton::clicked, this, &QWidget::close);
    connect(Cmdhelp, &QPushButton::clicked, this, [] { desktop().showHelp(session().helpFile, 0); });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Cmdhelp);
    buttons->addStretch();
    buttons->addWidget(Cmddel);
    buttons->addWidget(Cmdcancel);
    buttons->addWidget(Cmdchange);
    p.arrange(this, Label2, LblCo, nullptr, buttons);
    ui::setDialogKeys(this, Cmdchange, Cmdcancel);

    // Load: the settings are those of the company open now, the only company the window stores into.
    ui::stampYearOfWindow(this);
    if (s.language == 1 && loadCaptionBlock("HF052001")) applyCaptions();
    if (!fileExists(s.appPath + s.logoFile)) s.logoFile = blank();
    if (s.logoFile == blank() || !p.showPicture(s.appPath + s.logoFile)) p.clearPicture();
    p.logoFileTitle = s.logoFile;
    p.logoFilePath = blank();

    QString name;
    try {
        const std::optional<QString> listed = companyListName(s.companyNumber);
        m_found = listed.has_value();
        name = listed.value_or(QString());
    } catch (const std::exception&) {
        m_found = false;
    }
    LblCo->setText(s.companyNumber);
    p.voucher.load(s.dateFormat, s.dayLoc, 2);
    p.movement.load(s.monthFormat, s.monthLoc, 0);
    p.Txtname->setReadOnly(s.companyNumber == "001");
    if (m_found) {
        p.Txtname->setText(name);
        CompanySettingsPanel::setCurrencyText(p.SSDBCombo1, s.budgetCurrency);
        CompanySettingsPanel::setCurrencyText(p.SSDBCombo2, s.countryCurrency);
        p.Lblcenter->setText(QString::number(s.centerSize));
        p.LblAcc->setText(QString::number(s.accountSize));
        p.LblVoucher->setText(QString::number(s.voucherSize));
        p.translation.setTranslation(s.transFlag);
        p.translation.setAverageRate(s.avgRateFlag);
        p.translation.setDailyRate(s.dailyRateFlag);
        p.syncTranslation();
    } else {
        p.Txtname->setText("Company not Found");
        p.voucher.load("MM/DD/YY", s.dayLoc, 2);
        p.movement.load("MM/DD/YY", s.monthLoc, 0);
    }
    p.syncFormats();
    p.ChkMask->setChecked(s.maskDefinition[0][0] == 1);
    p.ChkMask_Click();
    p.mask.setAccountSizeText(p.LblAcc->text());
    p.mask.load(s.maskDefinition);
    p.syncMask();
    m_stored = editOnScreen();
    // Without its row the company can be neither updated nor deleted here.
    Cmdchange->setEnabled(m_found);
    Cmddel->setEnabled(m_found);
}

void Frmeditco::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_placed) return;
    m_placed = true;
    centreWindow(this);
}

void Frmeditco::applyCaptions()
{
    CompanySettingsPanel& p = *m_panel;
    QList<std::function<void(const QString&)>> set{
        [this](const QString& t) { setWindowTitle(t); },
        [this](const QString& t) { Label2->setText(t); },
        [&p](const QString& t) { p.Label1->setText(t); },
        [&p](const QString& t) { p.Frame2->setTitle(t); },
        [&p](const QString& t) { p.Label3->setText(t); },
        [&p](const QString& t) { p.Label4->setText(t); },
        [&p](const QString& t) { p.Label5->setText(t); },
        [&p](const QString& t) { p.Frame4->setTitle(t); },
        [&p](const QString& t) { p.setDateButtonText(0, t); },
        [&p](const QString& t) { p.setDateButtonText(1, t); },
        [&p](const QString& t) { p.setDateButtonText(2, t); },
        [&p](const QString& t) { p.setDateButtonText(3, t); },
        [&p](const QString& t) { p.setDateButtonText(4, t); },
        [&p](const QString& t) { p.Frame1->setTitle(t); },
        [&p](const QString& t) { p.Label6->setText(t); },
        [&p](const QString& t) { p.Label7->setText(t); },
        [&p](const QString& t) { p.Chktrans->setText(t); },
        [&p](const QString& t) { p.Chkavg->setText(t); },
        [&p](const QString& t) { p.Chkdaily->setText(t); },
        [this](const QString& t) { Cmddel->setText(t); },
        [this](const QString& t) { Cmdchange->setText(t); },
        [this](const QString& t) { Cmdhelp->setText(t); },
        [this](const QString& t) { Cmdcancel->setText(t); },
        [&p](const QString& t) { p.setDateButtonText(5, t); },
        [&p](const QString& t) { p.Frame5->setTitle(t); },
        [&p](const QString& t) { p.Cmdlogo->setText(t); },
        [&p](const QString& t) { p.Cmdclearlogo->setText(t); },
        [&p](const QString& t) { p.ChkMask->setText(t); },
        [&p](const QString& t) { p.Label10->setText(t); },
        [&p](const QString& t) { p.setGridCaption(t); },
    };
    for (int c = 1; c <= 4; ++c) set << [&p, c](const QString& t) { p.SSDBGrid1->horizontalHeaderItem(c)->setText(t); };
    set << [&p](const QString& t) { p.Cmdsum->setText(t); };
    for (int k = 0; k < set.size(); ++k) applyFormText(k, set[k]);
}

CompanyEdit Frmeditco::editOnScreen() const
{
    const CompanySettingsPanel& p = *m_panel;
    CompanyEdit e;
    e.name = p.Txtname->text();
    e.budgetCurrency = p.SSDBCombo1->currentText();
    e.countryCurrency = p.SSDBCombo2->currentText();
    e.translation = p.Chktrans->isChecked();
    e.dailyRate = p.Chkdaily->isChecked();
    e.dateFormat = p.voucher.text();
    e.dayLoc = p.voucher.position();
    e.monthFormat = p.movement.text();
    e.monthLoc = p.movement.position();
    e.logoTitle = p.logoFileTitle;
    e.logoSource = p.logoFilePath;
    e.hasPicture = p.hasPicture();
    e.maskSupport = p.ChkMask->isChecked() ? 1 : 0;
    e.segments = p.mask.segments();
    return e;
}

namespace {

// The settings as one text: two settings are the same when their texts are.
QString keyOf(const CompanyEdit& e)
{
    QStringList parts{e.name,
                      e.budgetCurrency,
                      e.countryCurrency,
                      QString::number(e.translation),
                      QString::number(e.dailyRate),
                      e.dateFormat,
                      QString::number(e.dayLoc),
                      e.monthFormat,
                      QString::number(e.monthLoc),
                      e.logoTitle,
                      e.logoSource,
                      QString::number(e.hasPicture),
                      QString::number(e.maskSupport)};
    for (const MaskSegment& m : e.segments)
        parts << QStringLiteral("%1/%2/%3/%4").arg(m.use).arg(m.start).arg(m.length).arg(m.size);
    return parts.join(QChar(0x1f));
}

QString textOf(const RunMessages& messages)
{
    QStringList texts;
    for (const RunMessage& m : messages.list) texts << m.text;
    return texts.join(QStringLiteral("\r\n\r\n"));
}

// The question before a new mask definition rebuilds the mask table, naming the rows replaced.
QString maskRowsQuestion(qint64 rows)
{
    return "The new mask definition rebuilds the mask table of the open year: its " + QString::number(rows) +
           (rows == 1 ? " row is" : " rows are") + " replaced, with the names given to them.";
}

} // namespace

QString Frmeditco::companyGone() const
{
    const QString gone = ui::yearGoneFrom(this);
    if (gone.isEmpty()) return {};
    return "The company " + ui::yearOfWindow(this).companyNumber.trimmed() + " was not updated nor deleted.\r\n" + gone +
           "\r\nNothing was stored; close the window and open it again.";
}

QString Frmeditco::shownKey() const { return keyOf(editOnScreen()); }

bool Frmeditco::maskRefused() const { return m_panel->ChkMask->isChecked() && !m_panel->mask.check(); }

QString Frmeditco::refusalBeforeSave()
{
    if (const QString gone = companyGone(); !gone.isEmpty()) return gone;
    if (maskRefused()) return "The company was not updated: " + MaskGrid::schemaWrongText();
    return textOf(refuseCompanyUpdate());
}

void Frmeditco::Cmdchange_Click()
{
    const QString what = QStringLiteral("The update of the company");
    if (!m_run.mayStart(what)) return;   // one run at a time
    if (const QString gone = companyGone(); !gone.isEmpty()) {
        m_refusal.refused(gone, shownKey());
        msgBox(gone, MsgButtons::Ok, MsgIcon::Exclamation, windowTitle());
        return;
    }
    CompanySettingsPanel& p = *m_panel;
    if (p.ChkMask->isChecked()) {
        const bool correct = p.mask.check();
        ui::showRunMessages(MaskGrid::schemaMessage(correct));
        if (!correct) return;
    }
    const CompanyEdit e = editOnScreen();
    if (const RunMessages refusal = refuseCompanyUpdate(); !refusal.isEmpty()) {
        ui::showRunMessages(refusal);
        return;
    }
    // A changed mask definition rebuilds the mask table: the user says so first, knowing how
    // many rows, with the names given to them, are replaced.
    qint64 maskRows = 0;
    try {
        maskRows = maskRowsReplaced(e.maskSupport, e.segments);
    } catch (const DbError& ex) {
        m_refusal.refused(ex.message(QStringLiteral("The company was not updated."),
                                     QStringLiteral("Nothing was changed; your changes stay in the window.")),
                          ex, shownKey());
        msgBox(m_refusal.message(), MsgButtons::Ok, MsgIcon::Exclamation, windowTitle());
        return;
    }
    if (maskRows > 0 &&
        msgBox(maskRowsQuestion(maskRows) + "\r\nSave the new mask definition?", MsgButtons::YesNo,
               MsgIcon::Question, windowTitle()) != MsgResult::Yes) {
        // Nothing is saved, and the user is told so: the changes stay to be saved or dropped.
        m_refusal.refused("The company was not updated: you did not save the new mask definition.\r\n" +
                              maskRowsQuestion(maskRows) + "\r\nYour changes stay in the window; Update saves them.",
                          shownKey());
        msgBox(m_refusal.message(), MsgButtons::Ok, MsgIcon::Information, windowTitle());
        return;
    }
    if (!closeOtherWindows(windowTitle())) return;   // a window kept open has said why
    // The run takes the open year as a value; the session takes what it saved here once the run
    // has ended.
    auto update = std::make_shared<CompanyUpdate>();
    setCommandsEnabled(false);
    m_run.start(
        what, [e, update, year = OpenYear::ofSession()] {
            // The window has no bar: the mask rebuild drives none of another window's either.
            const ProgressScope noBars(RunBars{});
            *update = runCompanyUpdate(e, year);
        },
        [this, e, update](std::exception_ptr failure) {
            ui::WindowRun::showFailure(failure, windowTitle());
            takeCompanyUpdate(e, *update);
            setCommandsEnabled(true);
            // The property windows closed for the run come back whatever its end, showing what
            // the session holds now.
            showPropertyWindows();
            Q_EMIT runFinished();
            if (!update->saved) {
                const QString why = failure ? QString() : textOf(update->messages);
                m_refusal.refusedOnFile(why.isEmpty() ? QStringLiteral("The company was not updated.") : why,
                                        update->messages.heldFile, keyOf(e));
                return;
            }
            m_refusal.clear();
            m_stored = e;
            const Session& s = session();
            if (ui::WindowService* main = ui::WindowService::instance())
                main->window()->setWindowTitle("Orvanta (" + s.companyName + "-" + s.openFiscalYear + " " +
                                               s.fyStatusText + ")");
            close();
        },
        // What the save has to say, said while it still counts as running.
        [update] { ui::showRunMessages(update->messages); });
}

ui::Unsaved Frmeditco::unsaved()
{
    ui::Unsaved held;
    if (!m_found) return held;
    const CompanyEdit e = editOnScreen();
    if (e == m_stored) return held;
    held.what = "The changes to the settings of company " + ui::yearOfWindow(this).companyNumber + " are not saved.";
    // Saving them at close rebuilds the mask table as Update would: the question says so (unless
    // Update refuses the mask definition, which the question says instead).
    const bool maskWrong = maskRefused();
    try {
        if (const qint64 rows = maskWrong ? 0 : maskRowsReplaced(e.maskSupport, e.segments); rows > 0)
            held.what += "\r\n" + maskRowsQuestion(rows);
    } catch (const DbError&) {
        // the save says it when it is tried
    }
    held.refusal = m_refusal.now(shownKey());
    // Why Update would refuse them as they stand, said before the user answers.
    if (maskWrong)
        held.checks = "Update refuses them as they stand: " + MaskGrid::schemaWrongText();
    else
        held.checks = textOf(refuseCompanyUpdate());
    // The company is updated only when the user says so.
    held.askFirst = true;
    return held;
}

QString Frmeditco::storeUnsaved()
{
    const CompanyEdit e = editOnScreen();
    if (const QString refusal = refusalBeforeSave(); !refusal.isEmpty()) {
        m_refusal.refused(refusal, keyOf(e));
        return refusal;
    }
    CompanyUpdate update;
    try {
        update = runCompanyUpdate(e, OpenYear::ofSession());
    } catch (const DbError& ex) {
        m_refusal.refused(ex.message(QStringLiteral("The company was not updated."),
                                     QStringLiteral("Your changes stay in the window.")),
                          ex, keyOf(e));
        return m_refusal.message();
    }
    takeCompanyUpdate(e, update);
    if (!update.saved) {
        const QString why = textOf(update.messages);
        m_refusal.refusedOnFile(why.isEmpty() ? QStringLiteral("The company was not updated.") : why,
                                update.messages.heldFile, keyOf(e));
        return m_refusal.message();
    }
    m_refusal.clear();
    m_stored = e;
    // What the save has to say besides (a logo not copied) is said.
    ui::showRunMessages(update.messages);
    return {};
}

void Frmeditco::dropUnsaved() { m_refusal.clear(); }

void Frmeditco::setCommandsEnabled(bool enabled)
{
    const CompanySettingsPanel& p = *m_panel;
    for (QWidget* w : {static_cast<QWidget*>(p.Frame1), static_cast<QWidget*>(p.Frame2), static_cast<QWidget*>(p.Frame3),
                       static_cast<QWidget*>(p.Frame4), static_cast<QWidget*>(p.Frame5), static_cast<QWidget*>(p.Frame6),
                       static_cast<QWidget*>(Cmdcancel)})
        w->setEnabled(enabled);
    // Without the company's row there is nothing to update or delete.
    Cmdchange->setEnabled(enabled && m_found);
    Cmddel->setEnabled(enabled && m_found);
}

void Frmeditco::Cmddel_Click()
{
    if (m_run.running() || ui::WindowRun::refuseWhileRunning("Delete the company", windowTitle())) return;
    if (const QString gone = companyGone(); !gone.isEmpty()) {
        msgBox(gone, MsgButtons::Ok, MsgIcon::Exclamation, windowTitle());
        return;
    }
    if (const RunMessages refusal = refuseCompanyDeletion(); !refusal.isEmpty()) {
        ui::showRunMessages(refusal);
        return;
    }
    if (msgBox(companyDeletionQuestion(), MsgButtons::OkCancel, MsgIcon::None, companyDeletionTitle()) != MsgResult::Ok)
        return;
    // The property windows of the open year close with the others for the deletion.
    const bool propertyWindows = session().fyOpened;
    if (!closeOtherWindows(windowTitle())) return;   // a window kept open has said why
    const CompanyDeletion deletion = deleteCompany();
    ui::showRunMessages(deletion.messages);
    if (!deletion.deleted) {
        // The company stays open: the property windows closed for the deletion show it again,
        // and the editor the user was in stays in front.
        if (propertyWindows) {
            showPropertyWindows();
            ui::bringToFront(this);
        }
        return;
    }
    m_found = false;   // nothing of the company is left to save
    setToolbar(windowTitle());
    close();
}

} // namespace orv
