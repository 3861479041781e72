/*
 * Builds the window that writes the budget to a text file and, if asked, hands that file to the
 * mail program. The constructor creates the controls, connects them and then sets the starting
 * choices, in that order, because the handlers of the two lists copy the choices into the session.
 * finish() reads the controls, gets all lines, writes the file and then mails it. A step that
 * fails or yields no lines tells the user and leaves the window open for another try.
 */
#include "exchange/ui/FrmExportBudget.h"

#include "data/DbError.h"
#include "data/Session.h"
#include "data/Values.h"
#include "exchange/BudgetExport.h"
#include "exchange/ui/ExchangeWidgets.h"
#include "platform/Desktop.h"
#include "common/InterfaceTexts.h"
#include "platform/ui/WorkWindows.h"
#include "platform/ui/DialogKeys.h"
#include "platform/ui/NotStored.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace orv {

using namespace exchange;

namespace {

const QString exportTitle = QStringLiteral("Exporting Budget");

// Null when nothing is selected, so callers must test the result. A list can have a current row
// without a selected item.
QListWidgetItem* chosen(QListWidget* list)
{
    const QList<QListWidgetItem*> items = list->selectedItems();
    return items.isEmpty() ? nullptr : items.first();
}

} // namespace

FrmExportBudget::FrmExportBudget(QWidget* parent) : QWidget(parent)
{
    setObjectName("FrmExportBudget");
    setWindowTitle("Export Budget");
    setAttribute(Qt::WA_DeleteOnClose);

    m_text1 = new QTextEdit(this);
    m_text1->setObjectName("Text1");
    m_text1->setReadOnly(true);
    m_frame1 = frame(this, "Frame1", "Export options");
    m_chkCenter = new QCheckBox("Cost centers", m_frame1);
    m_chkCenter->setObjectName("Chkcenter");
    m_chkGroup = new QCheckBox("Corporate Groups", m_frame1);
    m_chkGroup->setObjectName("Chkgroup");
    m_check5 = new QCheckBox("Include default groups", m_frame1);
    m_check5->setObjectName("Check5");
    m_label13 = label(m_frame1, "Label13", "Field separator");
    m_lstSep = new QListWidget(m_frame1);
    m_lstSep->setObjectName("Lstsep");
    // The entry texts are also the values: the selection handler below stores the text itself as
    // the separator, except "TAB", which becomes a tab character.
    m_lstSep->addItems({",", ";", ":", "TAB"});
    m_label5 = label(m_frame1, "Label5", "Type of accounts");
    m_lstType = new QListWidget(m_frame1);
    m_lstType->setObjectName("Lsttype");
    // The position counts here, not the text: rows 0, 1 and 2 stand for "E", "R" and "C" in the
    // selection handler and again in chosenType(). A change of order must be made in all three
    // places.
    m_lstType->addItems({"Expenses", "Renevues", "Capital"});
    auto* options = new QGridLayout(m_frame1);
    options->addWidget(m_chkCenter, 0, 0);
    options->addWidget(m_chkGroup, 1, 0);
    options->addWidget(m_check5, 2, 0);
    options->addWidget(m_label13, 0, 1);
    options->addWidget(m_lstSep, 1, 1, 3, 1);
    options->addWidget(m_label5, 0, 2);
    options->addWidget(m_lstType, 1, 2, 3, 1);

    m_label1 = label(this, "Label1", "File name");
    m_txtFile = lineEdit(this, "Txtfile");
    m_cmdBrowse = button(this, "Cmdbrowse", "&Browse");
    m_chkEmail = new QCheckBox("email to", this);
    m_chkEmail->setObjectName("Chkemail");
    m_txtEmail = lineEdit(this, "Txtemail");
    m_label2 = label(this, "Label2", "Subject");
    m_lblSubject = label(this, "LblSubject", " ");
    m_cmdHelp = button(this, "Cmdhelp", "&Help");
    m_cmdFinish = button(this, "Cmdfinish", "Finish");
    m_cmdCancel = button(this, "CmdCancel", "&Close");

    auto* fileRow = new QGridLayout;
    fileRow->addWidget(m_label1, 0, 0);
    fileRow->addWidget(m_txtFile, 0, 1);
    fileRow->addWidget(m_cmdBrowse, 0, 2);
    fileRow->addWidget(m_chkEmail, 1, 0);
    fileRow->addWidget(m_txtEmail, 1, 1, 1, 2);
    fileRow->addWidget(m_label2, 2, 0);
    fileRow->addWidget(m_lblSubject, 2, 1, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cmdHelp);
    buttons->addWidget(m_cmdFinish);
    buttons->addWidget(m_cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_text1);
    layout->addWidget(m_frame1);
    layout->addLayout(fileRow);
    layout->addLayout(buttons);

    // The two boxes work as a pair. Clicking a ticked box unticks it and ticks the other:
    // unticking "Corporate Groups" passes false, which becomes centers = true. The signal is
    // clicked and not toggled because setChecked() in setByCenters() emits toggled, and the
    // handlers would then call each other.
    connect(m_chkCenter, &QCheckBox::clicked, this, [this](bool ticked) { setByCenters(ticked); });
    connect(m_chkGroup, &QCheckBox::clicked, this, [this](bool ticked) { setByCenters(!ticked); });
    connect(m_check5, &QCheckBox::toggled, this, [](bool ticked) { session().exportDefaultGroups = ticked; });
    connect(m_lstSep, &QListWidget::itemSelectionChanged, this, [this] {
        if (QListWidgetItem* item = chosen(m_lstSep))
            session().fieldSeparator = item->text() == QLatin1String("TAB") ? QStringLiteral("\t") : item->text();
    });
    connect(m_lstType, &QListWidget::itemSelectionChanged, this, [this] {
        if (QListWidgetItem* item = chosen(m_lstType)) session().rptAccType = QStringList{"E", "R", "C"}.value(m_lstType->row(item));
    });
    connect(m_chkEmail, &QCheckBox::clicked, this, [this] { emailClicked(); });
    connect(m_cmdBrowse, &QPushButton::clicked, this, [this] { browse(); });
    connect(m_cmdFinish, &QPushButton::clicked, this, [this] { finish(); });
    connect(m_cmdHelp, &QPushButton::clicked, this, [] { desktop().showHelp(session().helpFile, 0); });
    connect(m_cmdCancel, &QPushButton::clicked, this, &QWidget::close);
    ui::setDialogKeys(this, m_cmdFinish, m_cmdCancel);
    ui::markNotStored(this);   // the file, the address and the options of an export run

    // Load.
    try {
        // A help text that can not be read leaves the box empty; the window still opens.
        m_text1->setPlainText(helpText("HF016001"));
    } catch (const std::exception&) {
        m_text1->setPlainText(QString());
    }
    m_txtFile->setText(BudgetExport::defaultFileName());
    setByCenters(true);
    // Row 3 is "TAB". The handler is connected by now, so this selection also puts the tab
    // character into the session; made before the connect, it would leave the separator of an
    // earlier export there.
    m_lstSep->setCurrentRow(3);
    m_lstType->setCurrentRow(0);
    // The box starts unticked and no toggled signal has come from it, so the session is set by
    // hand. Otherwise a true left by an earlier window would stand against the unticked box.
    session().exportDefaultGroups = false;
    // The built-in captions stay unless the language is 1 and the texts were loaded with result 0.
    if (session().language == 1 && loadFormTexts("HF016002") == 0) applyFormTexts();
}

void FrmExportBudget::applyFormTexts()
{
    // The numbers tie the controls to the texts of the form loaded in the constructor; a shifted
    // number puts a caption on the wrong control.
    applyFormText(0, [this](const QString& t) { setWindowTitle(t); });
    applyFormText(1, [this](const QString& t) { m_frame1->setTitle(t); });
    applyFormText(2, [this](const QString& t) { m_chkCenter->setText(t); });
    applyFormText(3, [this](const QString& t) { m_label5->setText(t); });
    applyFormText(4, [this](const QString& t) { m_label13->setText(t); });
    applyFormText(5, [this](const QString& t) { m_chkGroup->setText(t); });
    applyFormText(6, [this](const QString& t) { m_check5->setText(t); });
    applyFormText(7, [this](const QString& t) { m_label1->setText(t); });
    applyFormText(8, [this](const QString& t) { m_cmdBrowse->setText(t); });
    applyFormText(9, [this](const QString& t) { m_chkEmail->setText(t); });
    applyFormText(10, [this](const QString& t) { m_label2->setText(t); });
    applyFormText(11, [this](const QString& t) { m_cmdHelp->setText(t); });
    applyFormText(12, [this](const QString& t) { m_cmdFinish->setText(t); });
    applyFormText(13, [this](const QString& t) { m_cmdCancel->setText(t); });
}

// Both boxes are set from one value, so exactly one is ticked afterwards.
void FrmExportBudget::setByCenters(bool centers)
{
    m_chkCenter->setChecked(centers);
    m_chkGroup->setChecked(!centers);
}

void FrmExportBudget::emailClicked()
{
    // The subject is made from the time of this call and is not renewed by finish(), so the mail
    // carries the subject the window shows.
    m_lblSubject->setText(m_chkEmail->isChecked() ? BudgetExport::subject(desktop().now()) : QStringLiteral(" "));
}

void FrmExportBudget::browse()
{
    const QString name = desktop().saveFileName("", m_txtFile->text(), "Text Document (*.txt)");
    // An empty answer keeps the name already in the field.
    if (!name.isEmpty()) m_txtFile->setText(name);
    if (m_chkEmail->isChecked()) emailClicked();
}

QString FrmExportBudget::chosenType() const
{
    // The type the list shows; an export never takes a type left in the session by another
    // export or window.
    const QListWidgetItem* item = chosen(m_lstType);
    // Without a selected item the current row decides. If there is none either, currentRow() is
    // -1, which lies outside the list, and value() falls back to "E". With row 1 the result is
    // "R".
    const int row = item ? m_lstType->row(item) : m_lstType->currentRow();
    return QStringList{"E", "R", "C"}.value(row, QStringLiteral("E"));
}

void FrmExportBudget::finish()
{
    const bool centers = m_chkCenter->isChecked();
    const QString file = m_txtFile->text();
    // Checked before anything is read or written, so a missing address does not leave a file
    // behind with no mail sent.
    if (m_chkEmail->isChecked() && isBlank(m_txtEmail->text())) {
        msgBox("Enter the e-mail address to send the export to, or clear \"email to\".", MsgButtons::Ok,
               MsgIcon::Exclamation, exportTitle);
        m_txtEmail->setFocus();
        return;
    }
    const QString type = chosenType();
    try {
        // The type goes in as an argument and is taken from the list, not from
        // session().rptAccType. All lines are collected before writeFile() is called, so a
        // database failure while reading leaves no half-written file.
        const QStringList lines = centers ? BudgetExport::centerLines(type) : BudgetExport::groupLines(type);
        // With no lines the file is not touched: one of the same name from an earlier export keeps
        // its contents.
        if (lines.isEmpty()) {
            msgBox("Zero records were exported!", MsgButtons::Ok, MsgIcon::None, exportTitle);
            return;
        }
        BudgetExport::writeFile(file, lines);
    } catch (const DbError& e) {
        msgBox(e.message("The budget was not exported.", "No file was written."), MsgButtons::Ok, MsgIcon::Critical,
               exportTitle);
        return;
    } catch (const ExportFileError& e) {
        msgBox(QString::fromStdString(e.what()), MsgButtons::Ok, MsgIcon::Critical, exportTitle);
        return;
    }
    if (m_chkEmail->isChecked()) {
        QString why;
        // The file is already written at this point and stays when mailing fails, which is why the
        // message names it. The window remains open, and another Finish writes the file again
        // before mailing.
        if (!desktop().sendMail(BudgetExport::mail(m_txtEmail->text(), m_lblSubject->text(), file, centers), &why)) {
            msgBox("The budget was exported to " + file + ", but the e-mail was not sent:\r\n" + why, MsgButtons::Ok,
                   MsgIcon::Exclamation, exportTitle);
            return;
        }
        // The mail program has the message; whether it goes out is up to it and the user.
        msgBox("Export was successful and the email was handed to the mail program.", MsgButtons::Ok, MsgIcon::None,
               exportTitle);
    } else {
        msgBox("Export was successful.", MsgButtons::Ok, MsgIcon::None, exportTitle);
    }
    // Reached only after the file is written and, if asked for, the mail handed over. The window
    // deletes itself on close, so code that uses it must not be added after this call.
    close();
}

} // namespace orv
