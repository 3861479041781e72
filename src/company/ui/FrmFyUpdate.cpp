/*
 * Loads the open fiscal year's option row into a shared option panel and writes the edited options
 * back on request. The constructor stamps the window with the session's year, fills the panel and
 * keeps a snapshot of its fields, and later edits are found by comparing the panel with that
 * snapshot. Update and the store step offered on leaving both go through saveYearSettings. A
 * success renews the snapshot and clears the kept refusal, while a failure records the refusal
 * together with the options it was given for.
 */
#include "company/ui/FrmFyUpdate.h"

#include "company/OperationFailure.h"
#include "company/YearSettingsUpdate.h"
#include "company/ui/CompanyWidgets.h"
#include "company/ui/FyOptionPanel.h"
#include "data/Session.h"
#include "common/InterfaceTexts.h"
#include "platform/Desktop.h"
#include "platform/ui/WorkWindows.h"
#include "platform/ui/TabChain.h"
#include "platform/ui/DialogKeys.h"
#include "platform/ui/YearOfWindow.h"
#include "platform/ui/ShowRunMessages.h"
#include "platform/ui/TextBoxHeight.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace orv {

// Builds the controls first, then loads. A failed help text leaves a blank, and a failed year read
// is reported in a message, so the window opens in both cases, in the second with Update disabled.
FrmFyUpdate::FrmFyUpdate(QWidget* parent) : QWidget(parent)
{
    setObjectName("FrmFyUpdate");
    setWindowTitle("Fiscal Year Update");
    Session& s = session();

    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName("Text1");
    Text1->setReadOnly(true);
    Text1->setStyleSheet("background: #e0ffff");
    ui::fitHeightToText(Text1);
    m_options = new FyOptionPanel(this, false);
    Label9 = new QLabel("Last update", this);
    Label9->setObjectName("Label9");
    Label3 = new QLabel(this);
    Label3->setObjectName("Label3");
    Image1 = new QLabel(this);
    Image1->setObjectName("Image1");
    Cmdfinish = new QPushButton("&Update Fiscal Year", this);
    Cmdfinish->setObjectName("Cmdfinish");
    Cmdcancel = new QPushButton("&Cancel", this);
    Cmdcancel->setObjectName("Cmdcancel");
    Command4 = new QPushButton("&Help", this);
    Command4->setObjectName("Command4");
    connect(Cmdfinish, &QPushButton::clicked, this, [this] { Cmdfinish_Click(); });
    connect(Cmdcancel, &QPushButton::clicked, this, &QWidget::close);
    // The year's options are those of the new-year window: its help page tells them.
    connect(Command4, &QPushButton::clicked, this, [] { desktop().showHelp(session().helpFile, 1500); });

    auto* layout = new QGridLayout(this);
    layout->addWidget(Text1, 0, 0, 1, 2);
    layout->addWidget(m_options->Frame4, 1, 0, 1, 2);
    layout->addWidget(Label9, 2, 0);
    layout->addWidget(Label3, 2, 1);
    layout->addWidget(m_options->Frame1, 3, 0, 1, 2);
    layout->addWidget(m_options->Frame2, 4, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Command4);
    buttons->addStretch();
    buttons->addWidget(Cmdcancel);
    buttons->addWidget(Cmdfinish);
    layout->addLayout(buttons, 5, 0, 1, 2);
    ui::chainTabOrder({Command4, Cmdcancel, Cmdfinish});
    ui::setDialogKeys(this, Cmdfinish, Cmdcancel);

    // Load: the settings are those of the year open now, the only year the window stores into.
    ui::stampYearOfWindow(this);
    FyOptionPanel& o = *m_options;
    try {
        Text1->setPlainText(helpText("HF009001"));
    } catch (const std::exception&) {
        Text1->setPlainText(" ");
    }
    // Session values go in before the row is read, so the year, its status and the salary account
    // still show when the read fails or finds no row.
    o.setAccountLength(s.accountSize);
    o.Txtyear->setText(s.openFiscalYear);
    o.form().salaryAccount = s.salaryAccount.trimmed();
    o.txtstatus->setText(fyStatusWord(s.fyStatus));
    YearForUpdateRead read;
    try {
        read = loadYearForUpdate();
    } catch (const std::exception& e) {
        // When the load throws, nothing was assigned to read: its year stays empty, and the
        // failure joins the messages shown next.
        reportFailure(read.messages, "Fiscal year update", "The fiscal year could not be read.", e);
    }
    ui::showRunMessages(read.messages);
    if (const std::optional<YearForUpdate>& row = read.year) {
        m_loaded = true;
        o.form().load(row->fields, s.salaryAccount.trimmed());
        Label3->setText(row->lastUpdated);
        if (s.language == 1 && loadCaptionBlock("HF033001")) applyCaptions();
    }
    // Without its row the year cannot be updated: the window stays open to be closed.
    Cmdfinish->setEnabled(m_loaded);
    o.sync();
    // The snapshot comes from the form after the load and not from the row, so a value the form
    // itself alters while loading does not count as a user's change.
    m_stored = o.form().fields(true);
}

// The position in the list is the entry number in the caption block: 0 is the window title, 9 to
// 16 are the first group of boxes, 27 to 29 the buttons and 32 the last box. Inserting or moving
// an entry shifts the captions of all that follow.
void FrmFyUpdate::applyCaptions()
{
    FyOptionPanel& o = *m_options;
    QList<std::function<void(const QString&)>> set{
        [this](const QString& t) { setWindowTitle(t); },      [&o](const QString& t) { o.Frame4->setTitle(t); },
        [&o](const QString& t) { o.Label1->setText(t); },      [&o](const QString& t) { o.Label8->setText(t); },
        [&o](const QString& t) { o.Label2->setText(t); },      [this](const QString& t) { Label9->setText(t); },
        [&o](const QString& t) { o.Frame1->setTitle(t); },     [&o](const QString& t) { o.Label6->setText(t); },
        [&o](const QString& t) { o.Label7->setText(t); },
    };
    for (FyBox b : {FyBox::SCFY, FyBox::Sacfy, FyBox::SALFY, FyBox::Pay, FyBox::Merit, FyBox::SBonus,
                    FyBox::SuseActual, FyBox::SuseBudget})
        set << [&o, b](const QString& t) { o.box(b)->setText(t); };
    set << [&o](const QString& t) { o.Frame2->setTitle(t); };
    for (FyBox b : {FyBox::Hcfy, FyBox::Hlfy}) set << [&o, b](const QString& t) { o.box(b)->setText(t); };
    set << [&o](const QString& t) { o.Label10->setText(t); };
    for (FyBox b : {FyBox::Manual, FyBox::UseAct, FyBox::UseBud}) set << [&o, b](const QString& t) { o.box(b)->setText(t); };
    set << [&o](const QString& t) { o.Frmbonus->setTitle(t); };
    set << [&o](const QString& t) { o.Label4->setText(t); };
    set << [&o](const QString& t) { o.Label5->setText(t); };
    for (QPushButton* b : {Cmdcancel, Cmdfinish, Command4}) set << [b](const QString& t) { b->setText(t); };
    set << [&o](const QString& t) { o.Label11->setText(t); };
    for (FyBox b : {FyBox::Con, FyBox::Sub}) set << [&o, b](const QString& t) { o.box(b)->setText(t); };
    for (int k = 0; k < set.size(); ++k) applyFormText(k, set[k]);
}

// Saves in a fixed order: the year check, the write, then the new snapshot before close(). With
// the old snapshot, unsaved() would report the options just saved as still unsaved.
void FrmFyUpdate::Cmdfinish_Click()
{
    if (!m_loaded) return;
    // The settings shown are those of the year the window loaded: never written into another.
    if (const QString gone = ui::yearGoneFrom(this); !gone.isEmpty()) {
        m_refusal.refused(notSaved() + "\r\n" + gone + "\r\nNothing was stored; close the window and open it again.",
                          shownKey());
        msgBox(m_refusal.message(), MsgButtons::Ok, MsgIcon::Exclamation, windowTitle());
        return;
    }
    const FyOptionFields fields = m_options->form().fields(true);
    const YearSettingsSave result = saveYearSettings(fields);
    ui::showRunMessages(result.messages);
    if (!result.saved) {
        // The window stays open with the user's options. The refusal is kept with the held file
        // and the options, so that a later close can repeat the reason.
        m_refusal.refusedOnFile(refusalText(result.messages), result.messages.heldFile, shownKey());
        return;
    }
    m_stored = fields;
    m_refusal.clear();
    // The argument lets the fiscal-year window show the settings the save has just loaded without
    // reading them again.
    showPropertyWindows(true);
    close();
}

// Joins the message texts one per line. An empty list gives a general sentence, so a refusal is
// never without a reason.
QString FrmFyUpdate::refusalText(const RunMessages& messages)
{
    QStringList texts;
    for (const RunMessage& m : messages.list) texts << m.text;
    return texts.isEmpty() ? QStringLiteral("The settings of the fiscal year were not saved.") : texts.join("\r\n");
}

// The separator keeps neighbouring values apart: a base month "1" with a start "12" and "11" with
// "2" would otherwise both read "112". An option left out of this list could change without ending
// the refusal kept for the earlier options.
QString FrmFyUpdate::shownKey() const
{
    const FyOptionFields f = m_options->form().fields(true);
    return QStringList{f.begins, f.ends, f.salaryAccount, f.baseMonth, f.hstStart, QString::number(f.avgLast),
                       QString::number(f.avgCurrent), QString::number(f.current), QString::number(f.import), f.bonus1,
                       f.bonus2, QString::number(f.merit), QString::number(f.hstAvgCfy), QString::number(f.hstAvgLfy),
                       QString::number(f.hstYears), QString::number(f.allowContracts), QString::number(f.allowSubjects),
                       QString::number(f.manual), f.baseHistory, f.baseSalary}
        .join(QChar(0x1f));
}

// Names the year stamped on the window at load, which stays right when the session has since moved
// to another year.
QString FrmFyUpdate::notSaved() const
{
    const ui::YearOfWindow year = ui::yearOfWindow(this);
    return QStringLiteral("The changed settings of fiscal year %1 %2 are not saved.")
        .arg(year.openFiscalYear.trimmed(), year.fyStatusText.trimmed());
}

// Returns an empty result when no row was loaded or the form equals the snapshot, so an option
// changed and then set back raises no question.
ui::Unsaved FrmFyUpdate::unsaved()
{
    if (!m_loaded || m_options->form().fields(true) == m_stored) return {};
    return {notSaved(), m_refusal.now(shownKey()), true};
}

// Returns an empty text once stored, else the refusal. Unlike Update it shows no messages itself
// and leaves the window open, as the caller gets the text.
QString FrmFyUpdate::storeUnsaved()
{
    const FyOptionFields fields = m_options->form().fields(true);
    const YearSettingsSave result = saveYearSettings(fields);
    if (!result.saved) {
        m_refusal.refusedOnFile(refusalText(result.messages), result.messages.heldFile, shownKey());
        return m_refusal.message();
    }
    m_stored = fields;
    m_refusal.clear();
    return {};
}

} // namespace orv
