#include "company/ui/FrmCloseFy.h"

#include "company/YearExchange.h"
#include "company/ui/CompanyWidgets.h"
#include "data/Session.h"
#include "common/InterfaceTexts.h"
#include "platform/Desktop.h"
#include "platform/ui/WorkWindows.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/WindowProgress.h"
#include "platform/ui/DialogKeys.h"
#include "platform/ui/NotStored.h"
#include "platform/ui/ShowRunMessages.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace orv {

FrmCloseFy::FrmCloseFy(QWidget* parent) : QWidget(parent)
{
    setObjectName("FrmCloseFy");
    setWindowTitle("Close Current Fiscal Year");
    const Session& s = session();

    Text2 = new QPlainTextEdit(this);
    Text2->setObjectName("Text2");
    Text2->setReadOnly(true);
    Frame1 = new QGroupBox(this);
    Frame1->setObjectName("Frame1");
    Label1 = new QLabel("Required conditions", Frame1);
    Label1->setObjectName("Label1");
    Check1 = checkBox(Frame1, "Check1", "There is a database for the new fiscal year");
    Check2 = checkBox(Frame1, "Check2", "12 months of the current fiscal year are processed.");
    auto* f1 = new QVBoxLayout(Frame1);
    f1->addWidget(Label1);
    f1->addWidget(Check1);
    f1->addWidget(Check2);
    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName("Text1");
    Text1->setReadOnly(true);
    Frame2 = new QGroupBox(this);
    Frame2->setObjectName("Frame2");
    Check3 = checkBox(Frame2, "Check3", "Saving a backup copy of current fiscal year");
    Check4 = checkBox(Frame2, "Check4", "Building History");
    Check5 = checkBox(Frame2, "Check5", "Closing Current fiscal year");
    Check6 = checkBox(Frame2, "Check6", "Updating database for the new current fiscal year");
    Check7 = checkBox(Frame2, "Check7", "Updating contracts database");
    ProgressBar1 = new QProgressBar(Frame2);
    ProgressBar1->setObjectName("ProgressBar1");
    ProgressBar2 = new QProgressBar(Frame2);
    ProgressBar2->setObjectName("ProgressBar2");
    auto* f2 = new QVBoxLayout(Frame2);
    for (QWidget* w : std::initializer_list<QWidget*>{Check3, Check4, Check5, Check6, Check7, ProgressBar1, ProgressBar2})
        f2->addWidget(w);
    // The boxes tell the conditions of the close and its steps as the run goes: no stored data.
    ui::markNotStored(Frame1);
    ui::markNotStored(Frame2);
    Cmdcontinue = new QPushButton("Continue and Close Fiscal Year", this);
    Cmdcontinue->setObjectName("Cmdcontinue");
    Cmdcancel = new QPushButton("&Cancel", this);
    Cmdcancel->setObjectName("Cmdcancel");
    Cmdhelp = new QPushButton("&Help", this);
    Cmdhelp->setObjectName("Cmdhelp");
    Image1 = new QLabel(this);
    Image1->setObjectName("Image1");
    connect(Cmdcontinue, &QPushButton::clicked, this, [this] { Cmdcontinue_Click(); });
    connect(Cmdcancel, &QPushButton::clicked, this, &QWidget::close);
    connect(Cmdhelp, &QPushButton::clicked, this, [] { desktop().showHelp(session().helpFile, 0); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Text2);
    layout->addWidget(Frame1);
    layout->addWidget(Text1);
    layout->addWidget(Frame2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Cmdhelp);
    buttons->addStretch();
    buttons->addWidget(Cmdcancel);
    buttons->addWidget(Cmdcontinue);
    layout->addLayout(buttons);
    // Closing the year can not be undone: Enter presses only the button the user moved to,
    // never Continue by default.
    ui::setDialogKeys(this, nullptr, Cmdcancel);

    m_bar1 = std::make_unique<ui::WindowProgress>(ProgressBar1);
    m_bar2 = std::make_unique<ui::WindowProgress>(ProgressBar2);

    // Load
    QString refusal = " ", consent = " ";
    try {
        refusal = lookupText("HF020001").value_or(" ");
        consent = lookupText("HF020002").value_or(" ");
        Text2->setPlainText(lookupText("HF020004").value_or(" "));
    } catch (const std::exception&) {
        Text2->setPlainText(" ");
    }
    if (s.language == 1 && loadCaptionBlock("HF020003")) applyCaptions();
    const CloseConditions c = closeConditions();
    Check1->setChecked(c.nextYearFile);
    Check2->setChecked(c.twelveMonths);
    Cmdcontinue->setEnabled(c.met());
    Text1->setPlainText(c.met() ? consent : refusal);
    const QString nextYear = s.nextYear.isEmpty() ? Session::nextYearOf(s.openFiscalYear) : s.nextYear;
    for (QCheckBox* b : {Check1, Check6}) b->setText(b->text() + " " + nextYear);
    for (QCheckBox* b : {Check3, Check4, Check5}) b->setText(b->text() + " " + s.openFiscalYear);
}

FrmCloseFy::~FrmCloseFy() = default;

void FrmCloseFy::applyCaptions()
{
    const QList<std::function<void(const QString&)>> set{
        [this](const QString& t) { setWindowTitle(t); },
        [this](const QString& t) { Label1->setText(t); },
        [this](const QString& t) { Check1->setText(t); }, [this](const QString& t) { Check2->setText(t); },
        [this](const QString& t) { Check3->setText(t); }, [this](const QString& t) { Check4->setText(t); },
        [this](const QString& t) { Check5->setText(t); }, [this](const QString& t) { Check6->setText(t); },
        [this](const QString& t) { Check7->setText(t); }, [this](const QString& t) { Cmdcancel->setText(t); },
        [this](const QString& t) { Cmdhelp->setText(t); }, [this](const QString& t) { Cmdcontinue->setText(t); },
    };
    for (int k = 0; k < set.size(); ++k) applyFormText(k, set[k]);
}

void FrmCloseFy::Cmdcontinue_Click()
{
    const QString what = QStringLiteral("The close of the current year");
    if (!m_run.mayStart(what)) return;
    if (const RunMessages refusal = refuseYearClose(); !refusal.isEmpty()) {
        ui::showRunMessages(refusal);
        return;
    }
    if (!closeOtherWindows(windowTitle())) return;   // a window kept open has said why
    Cmdcontinue->setEnabled(false);
    YearCloseOptions options;
    options.bars = {m_bar1.get(), m_bar2.get()};
    options.ask = ui::askRunQuestion;
    options.stepStarted = [this](int k) {
        m_run.post([this, k] {
            QCheckBox* steps[] = {Check3, Check4, Check5, Check6, Check7};
            steps[k - 1]->setChecked(true);
        });
    };
    // The run takes the open year as a value and hands back the year it leaves, which the
    // session takes here once the run has ended.
    auto result = std::make_shared<YearRunResult>();
    Cmdcancel->setEnabled(false);
    // What the close has to say is said while it still counts as running.
    m_run.start(
        what, [year = OpenYear::ofSession(), options, result] { *result = runYearClose(year, options); },
        [this, result](std::exception_ptr failure) {
            ui::WindowRun::showFailure(failure, windowTitle());
            ui::showRunMessages(openYearLeft(*result));
            runEnded(result->done);
        },
        [result] { ui::showRunMessages(result->messages); });
}

void FrmCloseFy::runEnded(bool closed)
{
    if (!closed) {
        // A close that stopped kept nothing: none of its steps shows as done, its bars start over.
        for (QCheckBox* step : {Check3, Check4, Check5, Check6, Check7}) step->setChecked(false);
        m_bar1->setValue(0);
        m_bar2->setValue(0);
    }
    m_bar1->flush();
    m_bar2->flush();
    // The commands the run turned off are back: Continue was on, as the conditions held.
    Cmdcontinue->setEnabled(true);
    Cmdcancel->setEnabled(true);
    // The caption and tools follow the year left open before the property windows come back:
    // the tools' change closes the other windows, which must not take the property windows.
    if (closed) setToolbar(windowTitle());
    // The property windows closed for the run come back whatever its end: after a close with
    // the year it read, else with the year that stayed open.
    showPropertyWindows(closed);
    Q_EMIT runFinished();
    if (closed) closeWithFrame(this);
}

} // namespace orv
