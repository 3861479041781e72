#include "organisation/ui/CenterEditorControls.h"

#include "data/Session.h"
#include "organisation/ui/OrgWidgets.h"
#include "organisation/ui/VacationPlanGrid.h"
#include "platform/ui/GridRows.h"
#include "platform/ui/ColumnFit.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/NotStored.h"
#include "platform/ui/TextBoxHeight.h"
#include "platform/ui/PopupWidth.h"
#include "platform/ui/ScrollPanel.h"
#include "platform/ui/WindowFit.h"
#include "platform/ui/WrappedEntries.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScreen>
#include <QScrollBar>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QTextDocument>
#include <QResizeEvent>
#include <QVBoxLayout>
#include <functional>

namespace orv {

namespace {

// A list's least width changed after its window showed: the window refits.
void setLeastWidth(QListWidget* list, int width)
{
    if (list->minimumWidth() == width) return;
    list->setMinimumWidth(width);
    ui::refitWindowOf(list);
}

// A list of a few short entries (kinds, separators), at least as wide as its widest entry, kept so
// once the entries of a moment are in.
QListWidget* listBox(QWidget* parent, const char* name)
{
    auto* list = named(new QListWidget(parent), name);
    ui::fitWhenContentChanges(list, [list] {
        int widest = 0;
        for (int i = 0; i < list->count(); ++i)
            widest = std::max(widest, list->fontMetrics().horizontalAdvance(list->item(i)->text()));
        setLeastWidth(list, widest + 6 + 2 * list->frameWidth() +
                                list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list));
    });
    return list;
}

// A list of centers or currencies, each a number and a name of up to kNameLength letters: a name
// longer than the list is wide wraps onto more lines, so that the lists of the chart stand side
// by side with the center's fields on a small screen.
QListWidget* nameList(QWidget* parent, const char* name)
{
    auto* list = named(new QListWidget(parent), name);
    ui::wrapEntries(list, 18);
    // Three lines in view at least: the lists scroll, and the chart's column fits a small screen's height.
    list->setMinimumHeight(3 * list->fontMetrics().lineSpacing() + 2 * list->frameWidth() + 4);
    return list;
}

// Runs `fit` for a list as the width its entries wrap in changes: its viewport's, which changes
// with the list's own width and also as its scroll bar shows or hides at the same width. The
// measure is taken at once, from the entries' heights at the new width, so that the layout that
// gave the width (a window maximised, widened or refitted) is given the new height in the same
// step rather than a turn of the event loop later.
class WidthFollower : public QObject {
public:
    WidthFollower(QListWidget* list, std::function<void()> fit) : QObject(list), m_list(list), m_fit(std::move(fit))
    {
        list->viewport()->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_list->viewport() && event->type() == QEvent::Resize &&
            static_cast<QResizeEvent*>(event)->oldSize().width() != static_cast<QResizeEvent*>(event)->size().width())
            m_fit();
        return false;
    }

private:
    QListWidget* m_list;
    std::function<void()> m_fit;
};

// A list of the chart, at least as tall as its first three entries are at its width (three lines
// while it holds fewer, or its entries where they take more), at most as tall as all of them: a center's name wraps over several lines
// in the chart's column, a list scrolled to show fewer whole entries cannot be chosen among, and
// room under its last entry is room another list of the column lacks. The height follows the
// entries as they come and go and as the list's width changes (the entries wrap anew, and the
// scroll bar's range moves).
void keepThreeEntriesInView(QListWidget* list)
{
    const auto fit = [list] {
        // Entries are measured up to the screen's height: a list no window could show whole is
        // not measured entry by entry beyond it.
        const int screen = list->screen() ? list->screen()->availableGeometry().height() : 2000;
        int need = 0, all = 0, rows = 0;
        // Each entry as tall as it wraps at the list's present width: the entries laid out may
        // still be those of an older width (the list lays them out anew a moment after a resize).
        for (; rows < list->count() && (rows < 3 || all <= screen); ++rows) {
            const int entry = list->sizeHintForRow(rows);
            if (rows < 3) need += entry;
            all += entry;
        }
        // Fewer than three entries: three lines, or the entries where they take more (a name
        // wrapped over two lines), with no empty line under them.
        if (rows < 3) need = std::max(need, 3 * list->fontMetrics().lineSpacing());
        if (rows < list->count()) all = std::max(all, screen);
        const int around = 2 * list->frameWidth() + 4;
        const int least = need + around, most = std::max(least, all + around);
        if (least == list->minimumHeight() && most == list->maximumHeight()) return;
        list->setMinimumHeight(least);
        list->setMaximumHeight(most);
        ui::refitWindowOf(list);
    };
    ui::fitWhenContentChanges(list, fit);
    QObject::connect(list->verticalScrollBar(), &QScrollBar::rangeChanged, list, fit);
    // A new width wraps the names anew, also in a list that shows them all (its scroll bar's range
    // stays nought): its entries are measured again at that width as it comes.
    new WidthFollower(list, fit);
    fit();   // a list that stays empty keeps the height of three lines, no more
}

// A field wide enough for the numbers it holds (an account number, a count of employees).
QLineEdit* numberEdit(QWidget* parent, const char* name)
{
    auto* edit = named(new QLineEdit(parent), name);
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QString(5, '0')) + 8);
    return edit;
}

} // namespace

void CenterEditorControls::buildControls(QWidget* window)
{
    auto* root = new QGridLayout(window);
    root->setContentsMargins(6, 6, 6, 6);

    // Cost center: number, name, type and the working-center fields.
    Frame11 = frame(window, "Frame11", "Cost center");
    auto* center = new QGridLayout(Frame11);
    center->setContentsMargins(6, 2, 6, 4);
    // Close rows in the frames of the center: with a font of tall lines the fields, the vacation
    // plan and the chart still fit a small screen's height.
    center->setVerticalSpacing(2);
    // The number, and the kinds beside it and the type; the name under them across the frame: a
    // name of the stored length shows whole in a window that fits a small screen. Tab goes from
    // the number to the kinds and on to the name.
    center->addWidget(new QLabel("ID #:", Frame11), 0, 0);
    txtCenter = lineEdit(Frame11, "txtCenter");
    center->addWidget(txtCenter, 0, 1);
    Frame10 = frame(Frame11, "Frame10", "Center Type");
    auto* typeBox = new QVBoxLayout(Frame10);
    typeBox->setContentsMargins(6, 2, 6, 4);
    LstCcenterType = listBox(Frame10, "LstCcenterType");
    LstCcenterType->addItems({"Working", "Summary", "Virtual"});
    LstCcenterType->setMaximumHeight(3 * LstCcenterType->sizeHintForRow(0) + 2 * LstCcenterType->frameWidth());
    typeBox->addWidget(LstCcenterType);
    center->addWidget(Frame10, 0, 2, 2, 1);
    center->setColumnStretch(2, 1);
    Label2 = label(Frame11, "Label2", "Name:");
    center->addWidget(Label2, 2, 0, 1, 3);
    Txtname = lineEdit(Frame11, "Txtname");
    fitForName(Txtname);
    center->addWidget(Txtname, 3, 0, 1, 3);
    Label7 = label(Frame11, "Label7", "Type:");
    center->addWidget(Label7, 1, 0);
    txtType = lineEdit(Frame11, "txtType");
    txtType->setReadOnly(true);
    txtType->setFocusPolicy(Qt::ClickFocus);   // it only shows the kind chosen: Tab passes it by
    center->addWidget(txtType, 1, 1);

    FraCenters = frame(Frame11, "FraCenters", "Working Cost Centers");
    auto* work = new QGridLayout(FraCenters);
    work->setContentsMargins(6, 2, 6, 4);
    work->setVerticalSpacing(2);
    Label4 = named(new ui::WrappedLabel("Add this cost center to a summary cost center", FraCenters), "Label4");
    txtSum = numberEdit(FraCenters, "txtSum");
    txtSum->setEnabled(false);
    Label1 = named(new ui::WrappedLabel("Add this cost center to a virtual cost center", FraCenters), "Label1");
    txtVirtual = numberEdit(FraCenters, "txtVirtual");
    txtVirtual->setEnabled(false);
    Label3 = named(new ui::WrappedLabel("Select a local currency for this cost center", FraCenters), "Label3");
    Txtcurrency = numberEdit(FraCenters, "Txtcurrency");
    Txtcurrency->setEnabled(false);
    Chktrans = checkBox(FraCenters, "Chktrans", "Translate local currency ");
    Chkavg = checkBox(FraCenters, "Chkavg", "Use average monthly rate");
    Chkdaily = checkBox(FraCenters, "Chkdaily", "Use daily rate");
    // The long captions wrap (WrappedLabel), so that the window fits a small screen beside the chart.
    work->addWidget(Label4, 0, 0);
    work->addWidget(txtSum, 0, 1);
    work->addWidget(Label1, 1, 0);
    work->addWidget(txtVirtual, 1, 1);
    work->addWidget(Label3, 2, 0);
    work->addWidget(Txtcurrency, 2, 1);
    // The two rates of a translation side by side under it.
    work->addWidget(Chktrans, 3, 0, 1, 2);
    auto* rates = new QHBoxLayout;
    rates->addWidget(Chkavg);
    rates->addWidget(Chkdaily);
    rates->addStretch();
    work->addLayout(rates, 4, 0, 1, 2);

    Fravac = frame(FraCenters, "Fravac", QString());
    auto* vac = new QGridLayout(Fravac);
    // Narrow margins inside the nested frames leave the width to the fields and the plan.
    vac->setContentsMargins(4, 4, 4, 4);
    vac->setVerticalSpacing(2);
    Label8 = label(Fravac, "Label8", "Number of employees");
    txtemployees = numberEdit(Fravac, "txtemployees");
    Label10 = label(Fravac, "Label10", "Employees on vacation");
    Txtonvacation = numberEdit(Fravac, "Txtonvacation");
    Txtonvacation->setReadOnly(true);
    Label11 = label(Fravac, "Label11", "Difference");
    Txtdif = numberEdit(Fravac, "Txtdif");
    Txtdif->setReadOnly(true);
    Label12 = label(Fravac, "Label12", "Salary Account");
    Txtsal = numberEdit(Fravac, "Txtsal");
    vac->addWidget(Label8, 0, 0);
    vac->addWidget(txtemployees, 0, 1);
    vac->addWidget(Label10, 1, 0);
    vac->addWidget(Txtonvacation, 1, 1);
    vac->addWidget(Label11, 2, 0);
    vac->addWidget(Txtdif, 2, 1);
    vac->addWidget(Label12, 3, 0);
    vac->addWidget(Txtsal, 3, 1);
    // The vacation fields under the options, the vacation plan beside them all.
    work->addWidget(Fravac, 5, 0, 1, 2);

    SSDBGrid1 = new VacationPlanGrid(FraCenters);
    work->addWidget(SSDBGrid1, 0, 2, 6, 1);
    work->setColumnStretch(2, 1);
    center->addWidget(FraCenters, 4, 0, 1, 3);

    Frame2 = frame(Frame11, "Frame2", "Currencies");
    auto* cur = new QVBoxLayout(Frame2);
    // Close margins, as in the frames of the center and the main center's: in Portuguese, its
    // captions wrapped, the column fits a desktop's area under its title bar (1024x747).
    cur->setContentsMargins(6, 2, 6, 4);
    Lstcurrency = nameList(Frame2, "Lstcurrency");
    // No scroll bar: the width its names wrap in stays the list's own, so that names that fit it
    // keep to one line each instead of wrapping beside a bar their wrapping called up. The
    // entries beyond those in view are reached with the keys and the wheel.
    Lstcurrency->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // As wide as its longest entry, within the width the center's name takes: the names stay on
    // one line each where the window has the room.
    ui::fitWhenContentChanges(Lstcurrency, [list = Lstcurrency] {
        int widest = 0;
        for (int r = 0; r < list->count(); ++r)
            widest = std::max(widest, list->fontMetrics().horizontalAdvance(list->item(r)->text()));
        const int most = list->fontMetrics().horizontalAdvance(QString(kNameLength, 'W'));
        setLeastWidth(list, std::min(widest, most) + 2 * list->frameWidth() + 12);
    });
    cur->addWidget(Lstcurrency);
    center->addWidget(Frame2, 5, 0, 1, 3);
    // The working center's fields and its vacation plan take the frame's height; the currencies
    // list asks for the height of its entries (three lines at least), not for room it would leave
    // empty: as the lists of the chart, its greatest height is that of its entries, since a list's
    // own least size (its scroll bar's arrows over a sideways bar) would keep a line empty under
    // three currencies.
    keepThreeEntriesInView(Lstcurrency);
    Lstcurrency->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    Lstcurrency->setSizePolicy(Lstcurrency->sizePolicy().horizontalPolicy(), QSizePolicy::Maximum);
    center->setRowStretch(4, 1);

    // The chart: the main center over the center's fields, the centers by kind in a column beside them.
    Frame3 = frame(window, "Frame3", "MainCostCenter");
    auto* mainBox = new QVBoxLayout(Frame3);
    TxtmainCenter = lineEdit(Frame3, "TxtmainCenter");
    TxtmainCenter->setReadOnly(true);
    TxtmainCenter->setFocusPolicy(Qt::ClickFocus);   // it only shows: Tab passes it by
    fitForName(TxtmainCenter);
    mainBox->addWidget(TxtmainCenter);
    // A list alone in its frame.
    const auto framedList = [window](QGroupBox*& box, const char* boxName, const char* title, const char* name) {
        box = frame(window, boxName, title);
        QListWidget* list = nameList(box, name);
        (new QVBoxLayout(box))->addWidget(list);
        return list;
    };
    LstSumCenters = framedList(Frame4, "Frame4", "SummaryCostCenters", "LstSumCenters");
    LstVirtualCenters = framedList(Frame5, "Frame5", "VirtualCostCenters", "LstVirtualCenters");
    lstWorkCenters = framedList(Frame6, "Frame6", "WorkingCostCenters", "lstWorkCenters");
    lstaddlinks = framedList(Frame9, "Frame9", "Add links", "lstaddlinks");
    Lstdeleted = framedList(Frame13, "Frame13", "DeletedCostCenters", "Lstdeleted");
    Frame12 = frame(window, "Frame12", "MergingCostCenters");
    auto* mergeBox = new QVBoxLayout(Frame12);
    Lstmergecenters = nameList(Frame12, "Lstmergecenters");
    mergeBox->addWidget(Lstmergecenters);
    Label9 = label(Frame12, "Label9", "Rules from:");
    Combo1 = new QComboBox(Frame12);
    ui::fitPopupToEntries(Combo1);
    Combo1->setObjectName("Combo1");
    Combo1->setEditable(true);
    mergeBox->addWidget(Label9);
    mergeBox->addWidget(Combo1);
    // The rules-from center is an option of the merge run, read by the merge as it starts: it is
    // no stored data, and it is shown only while a merge is prepared.
    ui::markNotStored(Combo1);
    Label9->hide();
    Combo1->hide();
    LstWorkCopy = nameList(window, "LstWorkCopy");
    LstWorkCopy->hide();
    // Narrow margins around the lists leave their width to the centers' names.
    // Narrower still beside the lists of the chart, whose column leaves room for its scroll bar.
    Frame3->layout()->setContentsMargins(6, 2, 6, 4);
    for (QGroupBox* f : {Frame4, Frame5, Frame6, Frame9, Frame13, Frame12}) f->layout()->setContentsMargins(2, 6, 2, 6);
    auto* fields = new QVBoxLayout;
    fields->addWidget(Frame3);
    fields->addWidget(Frame11, 1);
    root->addLayout(fields, 0, 0);
    // Each list of the chart as tall as its first entries; the column scrolls up and down when the
    // screen is too low for them all (long names over several lines on a small screen). Each list
    // asks for the height of all its entries and no more: the lists of the centers take the height
    // the empty ones would leave unused.
    for (QListWidget* list : {LstSumCenters, LstVirtualCenters, lstWorkCenters, lstaddlinks, Lstdeleted, Lstmergecenters}) {
        keepThreeEntriesInView(list);
        list->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
        list->setSizePolicy(list->sizePolicy().horizontalPolicy(), QSizePolicy::Maximum);
        // Its frame as high as the list and its caption: no frame stands taller than its list
        // while another list of the column scrolls.
        QWidget* box = list->parentWidget();
        box->setSizePolicy(box->sizePolicy().horizontalPolicy(), QSizePolicy::Maximum);
    }
    auto* chartPanel = named(new ui::ScrollPanel(window), "ChartPanel");
    auto* chart = new QVBoxLayout(chartPanel->panel());
    chart->setContentsMargins(0, 0, 0, 0);
    for (QGroupBox* f : {Frame4, Frame5, Frame6}) chart->addWidget(f, 1);
    for (QGroupBox* f : {Frame9, Frame13, Frame12}) chart->addWidget(f);
    root->addWidget(chartPanel, 0, 1);

    // Options, messages, help, import and progress.
    Frame1 = frame(window, "Frame1", "Options");
    // Close rows of buttons and short message boxes: the options, actions, import and messages fit
    // a small screen's height with a font of tall lines.
    auto* opts = new QVBoxLayout(Frame1);
    opts->setSpacing(2);
    CmdaddCcenter = button(Frame1, "CmdaddCcenter", "&Add new", "Add new cost center");
    CmdchgCCenter = button(Frame1, "CmdchgCCenter", "&Update", "Change cost center properties");
    CmdDelCcenter = button(Frame1, "CmdDelCcenter", "&Delete", "Delete Cost center");
    CmdMerCcenter = button(Frame1, "CmdMerCcenter", "&Merge", "Merge one or more cost centers");
    CmdfndCcenter = button(Frame1, "CmdfndCcenter", "&Properties", "Display cost center properties");
    for (QPushButton* b : {CmdaddCcenter, CmdchgCCenter, CmdDelCcenter, CmdMerCcenter, CmdfndCcenter}) opts->addWidget(b);
    Actions = frame(window, "Actions", "Actions");
    auto* acts = new QVBoxLayout(Actions);
    acts->setSpacing(2);
    CmdSubCCenter = button(Actions, "CmdSubCCenter", "&Submit", "Submit input for selected option");
    CmdCnlCcenter = button(Actions, "CmdCnlCcenter", "&Reset Options", "Reset options and clear input fields");
    Cmdexit = button(Actions, "Cmdexit", "&Close", "Exit Organization Chart Manager");
    Cmdcancel = button(Actions, "Cmdcancel", "&Help", "Display Help");
    for (QPushButton* b : {CmdSubCCenter, CmdCnlCcenter, Cmdexit, Cmdcancel}) acts->addWidget(b);
    auto* importBox = frame(window, "FraImport", "Import cost center");
    auto* imp = new QVBoxLayout(importBox);
    imp->addWidget(new QLabel("Field separator", importBox));
    Lstsep = listBox(importBox, "Lstsep");
    Lstsep->addItems({",", ";", ":", "TAB"});
    // As high as its few entries, no higher.
    ui::askHeightOfRowsHeld(Lstsep, 4);
    Lstsep->setSizePolicy(Lstsep->sizePolicy().horizontalPolicy(), QSizePolicy::Maximum);
    imp->addWidget(Lstsep);
    Cmdimport = button(importBox, "Cmdimport", "&Import", "Import Cost Center definition ");
    imp->addWidget(Cmdimport);
    TxtErros = new QPlainTextEdit(window);
    TxtErros->setObjectName("TxtErros");
    TxtErros->setReadOnly(true);
    Label6 = label(window, "Label6", "Message(s)");
    Text7 = new QPlainTextEdit(window);
    Text7->setObjectName("Text7");
    Text7->setReadOnly(true);
    // Two lines of each in view at least; the messages as high as they are, the help taking the
    // height the side has left.
    for (QPlainTextEdit* text : {TxtErros, Text7})
        text->setMinimumHeight(2 * text->fontMetrics().lineSpacing() + 2 * text->frameWidth() +
                               2 * int(text->document()->documentMargin()));
    ui::fitHeightToText(TxtErros, 2);
    Pbar1 = new QProgressBar(window);
    Pbar1->setObjectName("Pbar1");
    Pbar1->setValue(0);
    for (QGroupBox* f : {Frame1, Actions, importBox}) f->layout()->setContentsMargins(6, 6, 6, 6);
    auto* side = new QVBoxLayout;
    side->addWidget(Frame1);
    side->addWidget(Actions);
    side->addWidget(importBox);
    side->addWidget(Label6);
    side->addWidget(TxtErros);
    side->addWidget(Text7, 1);
    root->addLayout(side, 0, 2);
    root->addWidget(Pbar1, 1, 0, 1, 3);

    // Key filters and automatic advance.
    ui::filterTypedKeys(txtCenter, ui::acceptWhen([](QChar c, const QString&) { return c != ' '; }), {org::kOrgShortcuts});
    ui::filterTypedKeys(txtemployees,
                        ui::acceptWhen([](QChar c, const QString&) { return (c >= '0' && c <= '9') || c == QChar(8); }),
                        {org::kOrgShortcuts});
    ui::filterTypedKeys(
        Txtsal, ui::acceptWhen([](QChar c, const QString&) { return (c >= '0' && c <= '9') || c == '.' || c == QChar(8); }),
        {org::kOrgShortcuts});
    org::advanceWhenFull(txtCenter, [] { return session().centerSize; });
    org::advanceWhenFull(Txtsal, [] { return session().accountSize; });
}

void CenterEditorControls::applyCaptions(QWidget* window, const QStringList& t)
{
    const auto text = [&](int n, const std::function<void(const QString&)>& apply) {
        if (n < t.size() && !t[n].isEmpty()) apply(t[n]);
    };
    text(0, [window](const QString& s) { window->setWindowTitle(s); });
    QPushButton* buttons[] = {CmdaddCcenter, CmdchgCCenter, CmdDelCcenter, CmdMerCcenter, CmdfndCcenter,
                              Cmdimport,     CmdSubCCenter, CmdCnlCcenter, Cmdexit,       Cmdcancel};
    for (int i = 0; i < 10; ++i) {
        text(1 + i, [&](const QString& s) { buttons[i]->setText(s); });
        text(11 + i, [&](const QString& s) { buttons[i]->setToolTip(s); });
    }
    text(21, [this](const QString& s) { Frame11->setTitle(s); });
    text(22, [this](const QString& s) { Label9->setText(s); });
    text(23, [this](const QString& s) { Label2->setText(s); });
    text(24, [this](const QString& s) { Label7->setText(s); });
    text(25, [this](const QString& s) { Frame1->setTitle(s); });
    text(26, [this](const QString& s) { Actions->setTitle(s); });
    text(27, [this](const QString& s) { Frame2->setTitle(s); });
    text(28, [this](const QString& s) { FraCenters->setTitle(s); });
    text(29, [this](const QString& s) { Label4->setText(s); });
    text(30, [this](const QString& s) { Label1->setText(s); });
    text(31, [this](const QString& s) { Label3->setText(s); });
    text(32, [this](const QString& s) { Chktrans->setText(s); });
    text(33, [this](const QString& s) { Chkavg->setText(s); });
    text(34, [this](const QString& s) { Chkdaily->setText(s); });
    text(35, [this](const QString& s) { Label12->setText(s); });
    text(36, [this](const QString& s) { Label8->setText(s); });
    text(37, [this](const QString& s) { Label10->setText(s); });
    text(38, [this](const QString& s) { Label11->setText(s); });
    text(39, [this](const QString& s) { SSDBGrid1->setToolTip(s); });
    text(40, [this](const QString& s) { SSDBGrid1->horizontalHeaderItem(1)->setText(s); });
    text(41, [this](const QString& s) { Frame3->setTitle(s); });
    text(42, [this](const QString& s) { Frame10->setTitle(s); });
    text(43, [this](const QString& s) { Frame4->setTitle(s); });
    text(44, [this](const QString& s) { Frame5->setTitle(s); });
    text(45, [this](const QString& s) { Frame6->setTitle(s); });
    text(46, [this](const QString& s) { Frame9->setTitle(s); });
    text(47, [this](const QString& s) { Frame12->setTitle(s); });
    text(48, [this](const QString& s) { Frame13->setTitle(s); });
}

} // namespace orv
