/*
 * Builds a grid of accounting entries with a navigator and four buttons, fills it once from the
 * request held in the session, and switches it between a narrow and a wide state. The constructor
 * makes the widgets and ends with Form_Load, which settles the captions, sets the narrow state and
 * then reads the entries. The width buttons, the load and the first show all go through
 * setWidthState, so the grid, buttons and frame change together. That method moves the frame only
 * once m_placed is set, which showEvent does when the window first appears.
 */
#include "views/ui/frmExplain.h"

#include "budget/ui/BudgetWidgets.h"
#include "data/DbError.h"
#include "data/Session.h"
#include "platform/Desktop.h"
#include "platform/ui/AmountFit.h"
#include "platform/ui/GridPrinter.h"
#include "platform/ui/PrinterService.h"
#include "common/InterfaceTexts.h"
#include "platform/ui/WindowService.h"
#include "platform/ui/WorkWindows.h"
#include "views/ViewAmounts.h"
#include "views/ui/AccountPanels.h"
#include "views/ui/ViewWidgets.h"
#include "platform/ui/DialogKeys.h"
#include "platform/ui/GridNavigator.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace orv {

namespace {
// Sizes in twips of the narrow (history hidden) and the wide state.
constexpr int NarrowWidth = 7455, NarrowLeft = 7700, NarrowGrid = 7360;
constexpr int WideWidth = 12765, WideLeft = 2000, WideGrid = 12660;
// The left and top values go to placeWindow in twips as they stand; widths are divided by Twips
// first, because Qt sizes are in pixels.
constexpr int Top = 1800;
// Twips to one pixel. The division is whole: 7360 / 15 gives 490.
constexpr int Twips = 15;
// Zero-based index of the Description column, the one hidden in the narrow state.
constexpr int HistoryColumn = 5;
} // namespace

frmExplain::frmExplain(QWidget* parent) : QWidget(parent)
{
    setObjectName("frmExplain");
    // Closing deletes the window, so a pointer returned by open() must not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("Explain");
    auto* root = new QVBoxLayout(this);
    const views::CaptionedGrid g = views::makeCaptionedGrid(
        this, "SSDBGrid1", {"Voucher", "Month", "Day", "Amount ( C$ )", "Amount ( B$)", "Description"}, QString());
    SSDBGrid1 = g.grid;
    views::setColumnFormat(SSDBGrid1, 3, "CURRENCY");
    views::setColumnFormat(SSDBGrid1, 4, "CURRENCY");
    // Design widths in twips, one for each column in header order: 1100 becomes 73 pixels, 5300
    // becomes 353.
    const int widths[] = {1100, 700, 600, 2000, 2000, 5300};
    for (int c = 0; c < 6; ++c) SSDBGrid1->setColumnWidth(c, widths[c] / Twips);
    // One accounting entry in each currency.
    ui::fitAmountColumns(SSDBGrid1, {3, 4}, ui::AmountRange::Month);
    root->addWidget(g.box, 1);
    SSDBData1 = new ui::GridNavigator(SSDBGrid1, "Accounting Entries", this);
    SSDBData1->setObjectName("SSDBData1");
    root->addWidget(SSDBData1);
    auto* buttons = new QHBoxLayout;
    const auto make = [&](QPushButton*& b, const char* name, const char* text) {
        b = new QPushButton(QString::fromLatin1(text), this);
        b->setObjectName(QString::fromLatin1(name));
        buttons->addWidget(b);
    };
    make(Cmdshow, "Cmdshow", "Show history");
    make(Cmdhide, "Cmdhide", "Hide history");
    make(cmdprint, "cmdprint", "&Print");
    make(Cmdclose, "Cmdclose", "&Close");
    root->addLayout(buttons);
    connect(Cmdshow, &QPushButton::clicked, this, &frmExplain::Cmdshow_Click);
    connect(Cmdhide, &QPushButton::clicked, this, &frmExplain::Cmdhide_Click);
    connect(cmdprint, &QPushButton::clicked, this, &frmExplain::cmdprint_Click);
    connect(Cmdclose, &QPushButton::clicked, this, &QWidget::close);
    ui::setDialogKeys(this, nullptr, Cmdclose);
    // Must stay last: loading uses the grid, the navigator and the buttons made above.
    Form_Load();
}

frmExplain* frmExplain::open()
{
    // The drill-down is made for the period and account chosen now: one open for others goes
    // first, and when it stays (its user kept it) nothing is shown for these.
    if (!closeWindowNamed("frmExplain")) return nullptr;
    if (ui::WindowService* main = ui::WindowService::instance()) {
        // The drill-down opens as a normal window over its caller, also over a maximised one:
        // the frame would otherwise pass the caller's maximised state on to the drill-down (no
        // title bar, no buttons of its own) and show the caller normal.
        QMdiArea* area = main->mdiArea();
        const bool dontMaximize = area->testOption(QMdiArea::DontMaximizeSubWindowOnActivation);
        area->setOption(QMdiArea::DontMaximizeSubWindowOnActivation, true);
        auto* w = main->showChild<frmExplain>();
        // The area's option is shared by its other windows, so its earlier value is put back as
        // soon as this one is shown.
        area->setOption(QMdiArea::DontMaximizeSubWindowOnActivation, dontMaximize);
        return w;
    }
    auto* w = new frmExplain;
    w->show();
    return w;
}

void frmExplain::Form_Load()
{
    const Session& s = session();
    m_texts = views::EntriesTexts();
    // The texts are loaded only for language 1, and applied only when the load returns 0;
    // otherwise the captions set in the constructor stay. This comes before entriesCaptions, which
    // builds the titles from m_texts.
    if (s.language == 1 && loadFormTexts("HF091001") == 0) applyExplainCaptions();
    setWidthState(false);

    const views::EntriesRequest request = views::EntriesRequest::fromSession();
    const views::EntriesCaptions captions = views::entriesCaptions(request, m_texts);
    if (captions.known) {
        setWindowTitle(captions.window);
        findChild<QLabel*>("SSDBGrid1Caption")->setText(captions.grid);
    }
    // Declared outside the try so that a failed read leaves it empty: the message is shown, the
    // loop below adds nothing and the window still opens.
    std::vector<views::EntryRow> rows;
    try {
        rows = views::loadEntries(request);
    } catch (const DbError& e) {
        msgBox(e.message("The entries can not be read.", "The list of entries is left empty."), MsgButtons::Ok,
               MsgIcon::Critical, windowTitle());
    }
    for (const views::EntryRow& r : rows)
        views::addPlainRow(SSDBGrid1, {r.voucher, r.month, r.day, views::plainAmount(r.amount),
                                       views::plainAmount(r.dollars), r.description});
}

void frmExplain::applyExplainCaptions()
{
    // The returned function holds its own copy of c, since column() has already returned when it
    // is called.
    auto column = [this](int c) {
        return [this, c](const QString& t) { SSDBGrid1->horizontalHeaderItem(c)->setText(t); };
    };
    // Texts 0 to 3 change no widget here; they are kept in m_texts for the titles made later in
    // Form_Load.
    applyFormText(0, [this](const QString& t) { m_texts.titlePrefix = t; });
    applyFormText(1, [this](const QString& t) { m_texts.accountLabel = t; });
    applyFormText(2, [this](const QString& t) { m_texts.centerLabel = t; });
    applyFormText(3, [this](const QString& t) { m_texts.monthLabel = t; });
    applyFormText(4, column(0));
    // The text numbers do not follow the column order: 14 heads column 1 and 13 heads column 5.
    applyFormText(14, column(1));
    applyFormText(5, column(2));
    applyFormText(6, column(3));
    applyFormText(7, column(4));
    applyFormText(8, [this](const QString& t) { cmdprint->setText(t); });
    applyFormText(9, [this](const QString& t) { Cmdclose->setText(t); });
    applyFormText(10, [this](const QString& t) { SSDBData1->setCaption(t); });
    applyFormText(11, [this](const QString& t) { Cmdshow->setText(t); });
    applyFormText(12, [this](const QString& t) { Cmdhide->setText(t); });
    applyFormText(13, column(5));
}

void frmExplain::setWidthState(bool wide)
{
    m_wide = wide;
    // Done before the widths are added up, because the sum skips hidden columns.
    SSDBGrid1->setColumnHidden(HistoryColumn, !wide);
    // The grid is as wide as its shown columns with the scroll bar, at least its design width.
    int columns = 0;
    for (int c = 0; c < SSDBGrid1->columnCount(); ++c)
        if (!SSDBGrid1->isColumnHidden(c)) columns += SSDBGrid1->columnWidth(c);
    const int needed = columns + SSDBGrid1->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2 * SSDBGrid1->frameWidth() + 4;
    // With shown columns of 500 pixels, a scroll bar of 16 and a frame of 1, needed is 500 + 16 +
    // 2 + 4 = 522, which wins over the narrow 490.
    const int gridWidth = std::max((wide ? WideGrid : NarrowGrid) / Twips, needed);
    SSDBGrid1->setFixedWidth(gridWidth);
    Cmdshow->setEnabled(!wide);
    Cmdhide->setEnabled(wide);
    QWidget* frame = windowFrame(this);
    // The frame holds the window's layout with the grid's new width, its borders around it.
    const int borders = frame != this ? frame->width() - frame->contentsRect().width() : 0;
    const QMargins margins = layout() ? layout()->contentsMargins() : QMargins();
    const int width = std::max((wide ? WideWidth : NarrowWidth) / Twips, gridWidth + margins.left() + margins.right() + borders);
    // A height of 100 or less is replaced by 420; a greater one is kept when the width changes.
    frame->resize(width, frame->height() > 100 ? frame->height() : 420);
    // Until the first show only the sizes are set.
    if (!m_placed) return;
    placeWindow(this, wide ? WideLeft : NarrowLeft, Top);
    // Inside the main window's frame the window stays within the frame's visible area.
    if (frame != this && frame->parentWidget()) {
        const QSize area = frame->parentWidget()->size();
        // The upper limit is applied first and zero last, so a frame larger than the area keeps
        // its left and top edges visible: 851 wide in an area of 800 gives a limit of -51, and x
        // becomes 0.
        frame->move(std::max(0, std::min(frame->x(), area.width() - frame->width())),
                    std::max(0, std::min(frame->y(), area.height() - frame->height())));
    }
}

void frmExplain::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Later shows leave the window where its user has put it.
    if (m_placed) return;
    // The frame exists once the window is shown in it.
    m_placed = true;
    // Runs after m_placed is set, or it would return before placing; it repeats the current state,
    // now against the real frame and its borders.
    setWidthState(m_wide);
}

void frmExplain::Cmdshow_Click() { setWidthState(true); }

void frmExplain::Cmdhide_Click() { setWidthState(false); }

void frmExplain::cmdprint_Click()
{
    const Session& s = session();
    ui::GridPrintInfo info;
    info.pageHeader = "Accounting Entries " + s.openFiscalYear + " " + s.fyStatusText;
    info.pageFooter = ui::GridPrinter::footer("Orvanta Printed on ");
    ui::PrinterService& printer = ui::PrinterService::instance();
    report::PageSetup setup = printer.pageSetup();
    // Follows the state on screen: landscape while the description column is shown. Only this
    // local copy of the page setup is changed.
    setup.orientation = m_wide ? QPageLayout::Landscape : QPageLayout::Portrait;
    const report::Document doc = ui::GridPrinter::layout(*SSDBGrid1, info, setup, desktop().now());
    printer.printDocument(doc, this);
}

} // namespace orv
