#include "company/ui/frmReplacefy.h"

#include "company/YearExchange.h"
#include "company/ui/CompanyWidgets.h"
#include "data/Session.h"
#include "platform/Desktop.h"
#include "common/InterfaceTexts.h"
#include "platform/ui/WorkWindows.h"
#include "platform/ui/TabChain.h"
#include "platform/ui/DialogKeys.h"
#include "platform/ui/ShowRunMessages.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orv {

frmReplacefy::frmReplacefy(QWidget* parent) : QWidget(parent)
{
    setObjectName("frmReplacefy");
    setWindowTitle("Replace current year");
    Label2 = new QLabel("Please read", this);
    Label2->setObjectName("Label2");
    Text6 = new QPlainTextEdit(this);
    Text6->setObjectName("Text6");
    Text6->setReadOnly(true);
    Label1 = new QLabel("Current Fiscal Year will be replaced by revised Fiscal Year!", this);
    Label1->setObjectName("Label1");
    CmdCont = new QPushButton("Continue", this);
    CmdCont->setObjectName("CmdCont");
    Cmdcancel = new QPushButton("Cancel", this);
    Cmdcancel->setObjectName("Cmdcancel");
    connect(CmdCont, &QPushButton::clicked, this, [this] { CmdCont_Click(); });
    connect(Cmdcancel, &QPushButton::clicked, this, &QWidget::close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label2);
    layout->addWidget(Text6);
    layout->addWidget(Label1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Cmdcancel);
    buttons->addWidget(CmdCont);
    ui::chainTabOrder({Cmdcancel, CmdCont});
    // Replacing the current year can not be undone: Enter presses only the button the user
    // moved to, never Continue by default.
    ui::setDialogKeys(this, nullptr, Cmdcancel);
    layout->addLayout(buttons);
    resize(420, 260);

    // Load
    try {
        Text6->setPlainText(helpText("HF013001"));
    } catch (const std::exception&) {
        Text6->setPlainText(" ");
    }
}

void frmReplacefy::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_placed) return;
    m_placed = true;
    centreWindowAcross(this, 250 / 15);
}

void frmReplacefy::setCommandsEnabled(bool enabled)
{
    CmdCont->setEnabled(enabled);
    Cmdcancel->setEnabled(enabled);
}

void frmReplacefy::CmdCont_Click()
{
    const QString what = QStringLiteral("The replacement of the current year");
    if (!m_run.mayStart(what)) return;
    if (const RunMessages refusal = refuseYearReplacement(); !refusal.isEmpty()) {
        ui::showRunMessages(refusal);
        return;
    }
    if (!closeOtherWindows(windowTitle())) return;   // a window kept open has said why
    // The run takes the open year as a value and hands back the year it leaves, which the
    // session takes here once the run has ended.
    auto result = std::make_shared<YearRunResult>();
    setCommandsEnabled(false);
    m_run.start(
        what, [year = OpenYear::ofSession(), result] { *result = runYearReplacement(year); },
        [this, result](std::exception_ptr failure) {
            ui::WindowRun::showFailure(failure, windowTitle());
            ui::showRunMessages(openYearLeft(*result));
            setCommandsEnabled(true);
            // The caption and tools follow the year left open before the property windows come
            // back: the tools' change closes the other windows, which must not take them.
            if (result->done) setToolbar(windowTitle());
            // The property windows closed for the run come back whatever its end: after a
            // replacement with the year it read, else with the year that stayed open.
            showPropertyWindows(result->done);
            Q_EMIT runFinished();
            if (result->done) closeWithFrame(this);
        },
        // What the replacement has to say, said while it still counts as running.
        [result] { ui::showRunMessages(result->messages); });
}

} // namespace orv
