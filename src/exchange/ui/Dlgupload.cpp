#include "exchange/ui/Dlgupload.h"

#include "data/DbError.h"
#include "data/Session.h"
#include "exchange/DatabaseUpload.h"
#include "exchange/ui/ExchangeWidgets.h"
#include "platform/Desktop.h"
#include "platform/ui/ShowRunMessages.h"
#include "platform/ui/WorkWindows.h"
#include "platform/ui/DialogKeys.h"
#include "platform/ui/GridRows.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTextCursor>
#include <QVBoxLayout>
#include <memory>
#include <utility>

namespace orv {

using namespace exchange;

Dlgupload::Dlgupload(QWidget* parent) : QWidget(parent)
{
    setObjectName("Dlgupload");
    setWindowTitle("Uploading Files");
    setAttribute(Qt::WA_DeleteOnClose);

    m_label1 = label(this, "Label1", "Label1");
    QLabel* fixedCaption = label(this, "SSDBGrid2Caption", "All files from this list will be uploaded");
    m_grid2 = listGrid(this, "SSDBGrid2", {"File", "Contents", "Size KB", "Name for uploading"});
    QLabel* yearCaption = label(this, "SSDBGrid1Caption", "Select at least one file from this list");
    m_grid1 = listGrid(this, "SSDBGrid1", {"Sel", "Fiscal Year", "Status", "Database name", "Size KB", "Name for uploading"});
    m_text1 = new QPlainTextEdit(this);
    m_text1->setObjectName("Text1");
    m_text1->setReadOnly(true);
    m_label2 = label(this, "Label2", QString());
    // Said before anything is sent: the settings allow plain FTP, so nothing is encrypted.
    QLabel* plain = label(this, "lblPlainFtp", "The transfer is not encrypted: plain FTP is allowed in the settings.");
    plain->setStyleSheet("color: rgb(255, 0, 0);");
    plain->setVisible(FtpEndpoint::fromSettings().allowPlain);
    m_ok = button(this, "OKButton", "Upload");
    m_cancel = button(this, "CancelButton", "Cancel");

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_label2, 1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_label1);
    layout->addWidget(fixedCaption);
    layout->addWidget(m_grid2);
    layout->addWidget(yearCaption);
    layout->addWidget(m_grid1);
    layout->addWidget(m_text1);
    layout->addWidget(plain);
    layout->addLayout(buttons);
    resize(620, 520);

    connect(m_ok, &QPushButton::clicked, this, [this] { upload(); });
    connect(m_cancel, &QPushButton::clicked, this, &QWidget::close);
    ui::setDialogKeys(this, m_ok, m_cancel);

    // Load: the company, the three fixed files and the company's years.
    const Session& s = session();
    m_label1->setText(s.companyNumber + " " + s.companyName);
    m_uploadFolder = DatabaseUpload::folderFromSettings();
    for (const UploadFile& f : DatabaseUpload::fixedFiles()) {
        ui::addGridRow(m_grid2, {f.file, f.contents, QString::number(f.sizeKb), f.uploadName});
        ++m_listedFiles;
    }
    try {
        for (const UploadYear& y : DatabaseUpload::years()) {
            ui::addGridRow(m_grid1, {QString(), y.year, y.status, y.databaseName, QString::number(y.sizeKb), y.uploadName});
            auto* sel = new QTableWidgetItem;
            sel->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
            sel->setCheckState(y.selected ? Qt::Checked : Qt::Unchecked);
            m_grid1->setItem(m_grid1->rowCount() - 1, 0, sel);
            ++m_listedFiles;
        }
    } catch (const DbError& e) {
        // Years read before the failure are not listed: a part of the list could be taken for all of it.
        m_listedFiles -= m_grid1->rowCount();
        m_grid1->setRowCount(0);
        msgBox(e.message("The list of years to upload can not be read.", "Only the company's own files are listed."),
               MsgButtons::Ok, MsgIcon::Exclamation, "Orvanta uploading");
    }
}

void Dlgupload::setStatus(const QString& text, bool green)
{
    m_label2->setText(text);
    m_label2->setStyleSheet(green ? "color: rgb(0, 255, 0);" : "color: rgb(255, 0, 0);");
    m_label2->setProperty("statusColour", green ? 65280 : 255);
}

void Dlgupload::addLogLine(const QString& line)
{
    m_text1->moveCursor(QTextCursor::End);
    m_text1->insertPlainText(line);
}

void Dlgupload::upload()
{
    const QString what = QStringLiteral("The upload of the databases");
    if (!m_run.mayStart(what)) return;
    // Other windows close first: their databases are about to be copied. One that stays (its
    // user answered Cancel) keeps the upload from starting.
    if (!closeOtherWindows(windowTitle())) return;
    QList<UploadYear> years;
    for (int r = 0; r < m_grid1->rowCount(); ++r) {
        UploadYear y;
        y.selected = m_grid1->item(r, 0)->checkState() == Qt::Checked;
        y.year = m_grid1->item(r, 1)->text();
        y.status = m_grid1->item(r, 2)->text();
        y.databaseName = m_grid1->item(r, 3)->text();
        y.uploadName = m_grid1->item(r, 5)->text();
        years << y;
    }
    for (QWidget* c : {static_cast<QWidget*>(m_ok), static_cast<QWidget*>(m_cancel), static_cast<QWidget*>(m_grid1)})
        if (c->isEnabled()) {
            c->setEnabled(false);
            m_offDuringRun << c;
        }

    // The copies are made and sent on the run's thread; the status line and the log follow on
    // the window's thread, in the order the run tells them.
    auto run = std::make_shared<DatabaseUpload>();   // takes the open company as it stands now
    auto outcome = std::make_shared<DatabaseUpload::Outcome>(DatabaseUpload::Outcome::Failed);
    DatabaseUpload::Report report;
    report.status = [this](const QString& text, bool green) { m_run.post([this, text, green] { setStatus(text, green); }); };
    report.log = [this](const QString& line) { m_run.post([this, line] { addLogLine(line); }); };
    // The outcome's line follows the messages of the run, once they are answered.
    report.outcomeToStatus = false;
    m_run.start(
        what,
        [run, outcome, years, report, folder = m_uploadFolder, endpoint = FtpEndpoint::fromSettings()] {
            *outcome = run->upload(years, folder, endpoint, report);
        },
        [this, outcome](std::exception_ptr failure) {
            ui::WindowRun::showFailure(failure, windowTitle());
            if (!failure) {
                const auto [text, green] = DatabaseUpload::outcomeStatus(*outcome);
                setStatus(text, green);
            }
            uploadEnded(!failure && *outcome == DatabaseUpload::Outcome::NothingSelected);
        },
        [run] { ui::showRunMessages(run->messages()); });
}

void Dlgupload::uploadEnded(bool nothingSelected)
{
    for (const QPointer<QWidget>& c : std::exchange(m_offDuringRun, {}))
        if (c) c->setEnabled(true);
    // After a refusal the user may choose again; after a run the dialog must be opened anew.
    m_ok->setEnabled(nothingSelected);
}

} // namespace orv
