/*
 * Builds and runs the company settings controls for two uses told apart by m_wizard: making a new
 * company and editing an existing one. The rules of the translation choices, the mask and the two
 * date formats live in plain objects, not in the widgets. A user's action on one of these goes to
 * its object first, and a sync method then writes the object's state back to the widgets, with
 * m_syncing set where those writes would set off the handlers again. The constructor creates the
 * frames; arrange later places them in a window's layout.
 */
#include "company/ui/CompanySettingsPanel.h"

#include "common/StoredKeys.h"
#include "company/ui/CompanyWidgets.h"
#include "data/Session.h"
#include "data/FailureMessage.h"
#include "platform/Desktop.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/PopupWidth.h"
#include "platform/ui/ShowRunMessages.h"
#include "platform/ui/TabChain.h"
#include "platform/ui/TableDropDown.h"
#include "reference/ExchangeRates.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTableWidget>

namespace orv {

namespace {

// Fills the list with the whole numbers between the two bounds, both included: 3 to 10 gives eight
// entries. The initial text has to be one of them, since a list that can't be edited ignores an
// unknown text and would stay on its first entry.
QComboBox* sizeList(const QString& name, int from, int to, const QString& initial, QWidget* parent)
{
    auto* c = named(new QComboBox(parent), name);
    ui::fitPopupToEntries(c);
    for (int i = from; i <= to; ++i) c->addItem(QString::number(i));
    c->setCurrentText(initial);
    ui::takeNoKeys(c, ui::Shortcuts::Act);
    return c;
}

// The editor of a Start cell: digits only; each change recalculates the row, and a start of two
// characters moves on to the next cell.
class StartDelegate : public QStyledItemDelegate {
public:
    StartDelegate(CompanySettingsPanel* panel, QObject* parent) : QStyledItemDelegate(parent), m_panel(panel) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        auto* e = new QLineEdit(parent);
        e->setObjectName("SSDBGrid1Editor");
        ui::filterTypedKeys(e, ui::acceptWhen([](QChar c, const QString&) { return MaskGrid::acceptChar(c); }), kCompanyKeys);
        const int row = index.row();
        // createEditor is const in Qt's interface, while emitting commitData and closeEditor needs
        // a delegate that isn't; the handlers below emit through this pointer.
        auto* self = const_cast<StartDelegate*>(this);
        // textEdited comes from the user's typing and not from setText, so the correction made
        // below doesn't run this handler a second time.
        QObject::connect(e, &QLineEdit::textEdited, e, [self, e, row](const QString& text) {
            MaskGrid& g = self->m_panel->mask;
            g.setCell(row, MaskGrid::Start, text);
            g.recalculate(row, MaskGrid::Start);
            // The recalculation may have changed the start that was typed, and the editor then has
            // to show what the mask kept. Setting an equal text is avoided because setText moves
            // the cursor to the end.
            if (g.cell(row, MaskGrid::Start) != text) e->setText(g.cell(row, MaskGrid::Start));
            self->m_panel->syncMask();
            if (g.startHops(row)) {
                // The commit has to come before the close: it makes the view store the text
                // through setModelData while the editor still exists. EditNextItem then asks the
                // view to go on to the next cell.
                Q_EMIT self->commitData(e);
                Q_EMIT self->closeEditor(e, QAbstractItemDelegate::EditNextItem);
            }
        });
        // Escape closes the cell taking back what its typing changed: the mask as the cell opened.
        QObject::connect(self, &QAbstractItemDelegate::closeEditor, e,
                         [self, e, opened = m_panel->mask](QWidget* closed, QAbstractItemDelegate::EndEditHint hint) {
                             // The delegate serves all the rows and its signal carries whichever
                             // editor is closing, so this one is picked out first.
                             // RevertModelCache is the hint that comes with Escape; a close with
                             // another hint keeps the typed start.
                             if (closed != e || hint != QAbstractItemDelegate::RevertModelCache) return;
                             // The copy holds the whole mask and not just the Start cell, because
                             // each keystroke also recalculated cells that depend on it.
                             self->m_panel->mask = opened;
                             self->m_panel->syncMask();
                         });
        return e;
    }

    // Every commit of a start recomputes its row, also when the text stays as it was shown
    // while typing (a clamped start, a start typed again).
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        // The base class writes the text into the cell, which reaches onGridItemChanged when the
        // text differs from the one there. The lines below put the start into the mask without
        // depending on that.
        QStyledItemDelegate::setModelData(editor, model, index);
        auto* e = qobject_cast<QLineEdit*>(editor);
        if (!e) return;
        MaskGrid& g = m_panel->mask;
        g.setCell(index.row(), MaskGrid::Start, e->text());
        g.recalculate(index.row(), MaskGrid::Start);
        m_panel->syncMask();
    }

private:
    // Not owned. The delegate works directly on the panel's mask, so the panel has to live as long
    // as the grid can be edited.
    CompanySettingsPanel* m_panel;
};

} // namespace

CompanySettingsPanel::CompanySettingsPanel(QWidget* parent, bool wizard) : QObject(parent), m_wizard(wizard)
{
    Label1 = label(parent, "Label1", "Name:");
    Txtname = new QLineEdit(parent);
    Txtname->setObjectName("Txtname");
    fitForName(Txtname);   // a company name of the stored length shows whole

    // Currency
    Frame1 = new QGroupBox("Currency", parent);
    Frame1->setObjectName("Frame1");
    Label6 = label(Frame1, "Label6", "Budget currency:");
    Label7 = label(Frame1, "Label7", "Country currency:");
    SSDBCombo1 = new QComboBox(Frame1);
    ui::fitPopupToEntries(SSDBCombo1);
    SSDBCombo1->setObjectName("SSDBCombo1");
    SSDBCombo2 = new QComboBox(Frame1);
    ui::fitPopupToEntries(SSDBCombo2);
    SSDBCombo2->setObjectName("SSDBCombo2");
    Chktrans = checkBox(Frame1, "Chktrans", "Translation from country currency to budget currency");
    Chkavg = checkBox(Frame1, "Chkavg", "Use monthly average rate in translation ");
    Chkdaily = checkBox(Frame1, "Chkdaily", "Use daily rate in translation");
    // toggled is emitted for setChecked as well as for a click, so the three handlers return while
    // syncTranslation is writing. After a real click the whole group is written back, which shows
    // whatever the translation object changed in the other two boxes.
    connect(Chktrans, &QCheckBox::toggled, this, [this](bool on) {
        if (m_syncing) return;
        translation.setTranslation(on);
        syncTranslation();
    });
    connect(Chkavg, &QCheckBox::toggled, this, [this](bool on) {
        if (m_syncing) return;
        translation.setAverageRate(on);
        syncTranslation();
    });
    connect(Chkdaily, &QCheckBox::toggled, this, [this](bool on) {
        if (m_syncing) return;
        translation.setDailyRate(on);
        syncTranslation();
    });
    auto* g1 = new QGridLayout(Frame1);
    g1->addWidget(Label6, 0, 0);
    g1->addWidget(SSDBCombo1, 0, 1);
    g1->addWidget(Label7, 1, 0);
    g1->addWidget(SSDBCombo2, 1, 1);
    g1->addWidget(Chktrans, 2, 0, 1, 2);
    g1->addWidget(Chkavg, 3, 0, 1, 2);
    g1->addWidget(Chkdaily, 4, 0, 1, 2);
    fillCurrencies();
    syncTranslation();

    // Accounting
    Frame2 = new QGroupBox("Accounting", parent);
    Frame2->setObjectName("Frame2");
    Label3 = label(Frame2, "Label3", "Cost center size (number of digits):");
    Label4 = label(Frame2, "Label4", "Account size (number of digits):");
    Label5 = label(Frame2, "Label5", "Voucher size (number of digits):");
    QWidget *size1, *size2, *size3;
    // The three sizes are lists in the wizard and plain labels otherwise. size1 to size3 hold
    // whichever kind was made, so the layout below is written once. The members of the other
    // branch get no widget here; code that reads a size has to choose by m_wizard, as
    // accountSizeText does.
    if (wizard) {
        size1 = Combo1 = sizeList("Combo1", 3, 10, "3", Frame2);
        size2 = Combo2 = sizeList("Combo2", 3, 15, "6", Frame2);
        size3 = Combo3 = sizeList("Combo3", 3, 12, "8", Frame2);
        connect(Combo2, &QComboBox::currentTextChanged, this, [this](const QString& t) { mask.setAccountSizeText(t); });
    } else {
        size1 = Lblcenter = label(Frame2, "Lblcenter", "");
        size2 = LblAcc = label(Frame2, "LblAcc", "");
        size3 = LblVoucher = label(Frame2, "LblVoucher", "");
    }
    ChkMask = checkBox(Frame2, "ChkMask", "Support to summarization by mask");
    Label10 = label(Frame2, "Label10",
                    "Most accounting systems use a concept called masking in the accounts numbering. Part of the "
                    "account number will represent a department, a location or a group.");
    Label10->setWordWrap(true);
    SSDBGrid1 = new QTableWidget(MaskGrid::rowCount, MaskGrid::columnCount, Frame2);
    SSDBGrid1->setObjectName("SSDBGrid1");
    SSDBGrid1Caption = label(Frame2, "SSDBGrid1Caption", QString());
    SSDBGrid1Caption->setAlignment(Qt::AlignCenter);
    SSDBGrid1Caption->setStyleSheet("background: palette(dark); color: palette(bright-text)");
    setGridCaption("Masking definition ( start from the right)");
    SSDBGrid1->setHorizontalHeaderLabels({"ID", "Use", "Start", "Length", "Summarization schema", "Size"});
    markStoredKeys(*SSDBGrid1->model(), {MaskGrid::Id});
    SSDBGrid1->verticalHeader()->hide();
    // Hidden but kept in the table, so that the table's column numbers stay equal to MaskGrid's
    // and syncMask can copy column by column.
    SSDBGrid1->setColumnHidden(MaskGrid::Size, true);
    // Narrow number columns and the schema taking the rest, compact rows: the five columns and the
    // eight rows of the mask show whole without scrolling.
    {
        const QFontMetrics fm = SSDBGrid1->fontMetrics();
        QHeaderView* header = SSDBGrid1->horizontalHeader();
        for (int c : {int(MaskGrid::Id), int(MaskGrid::Use), int(MaskGrid::Start), int(MaskGrid::Length)})
            SSDBGrid1->setColumnWidth(c, header->sectionSizeHint(c) + fm.horizontalAdvance("00"));
        SSDBGrid1->setColumnWidth(MaskGrid::Schema, header->sectionSizeHint(MaskGrid::Schema));
        // The stretch goes to the last visible column, which is the schema because Size is hidden.
        header->setStretchLastSection(true);
        SSDBGrid1->verticalHeader()->setDefaultSectionSize(fm.height() + 8);
    }
    // A view doesn't take ownership of its delegate; the grid given as parent is what deletes it.
    SSDBGrid1->setItemDelegateForColumn(MaskGrid::Start, new StartDelegate(this, SSDBGrid1));
    // Moving to a cell is among these triggers, so a Start cell opens its editor as soon as it
    // becomes current. The item flags set below keep the other columns from opening one.
    SSDBGrid1->setEditTriggers(QAbstractItemView::AllEditTriggers);
    for (int r = 0; r < MaskGrid::rowCount; ++r)
        for (int c = 0; c < MaskGrid::columnCount; ++c) {
            auto* item = new QTableWidgetItem;
            Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
            if (c == MaskGrid::Use) {
                f |= Qt::ItemIsUserCheckable;
                item->setCheckState(Qt::Unchecked);
            }
            if (c == MaskGrid::Start) f |= Qt::ItemIsEditable;
            item->setFlags(f);
            SSDBGrid1->setItem(r, c, item);
        }
    // Connected once the cells are in place, so that filling the table can't be taken for a user's
    // change.
    connect(SSDBGrid1, &QTableWidget::cellChanged, this, &CompanySettingsPanel::onGridItemChanged);
    SSDBGrid1->setEnabled(false);
    Cmdsum = button(Frame2, "Cmdsum", "Verify Summarization Schema");
    Cmdsum->setEnabled(false);
    connect(ChkMask, &QCheckBox::toggled, this, [this] { ChkMask_Click(); });
    connect(Cmdsum, &QPushButton::clicked, this, [this] { Cmdsum_Click(); });
    auto* g2 = new QGridLayout(Frame2);
    g2->addWidget(Label3, 0, 0);
    g2->addWidget(size1, 0, 1);
    g2->addWidget(Label4, 1, 0);
    g2->addWidget(size2, 1, 1);
    g2->addWidget(Label5, 2, 0);
    g2->addWidget(size3, 2, 1);
    // Close rows, and the grid taking the height left: its eight rows show whole in a font of
    // tall lines on a small screen.
    g2->setVerticalSpacing(2);
    g2->addWidget(ChkMask, 3, 0, 1, 2);
    g2->addWidget(Label10, 4, 0, 1, 2);
    g2->addWidget(SSDBGrid1Caption, 5, 0, 1, 2);
    g2->addWidget(SSDBGrid1, 6, 0, 1, 2);
    g2->addWidget(Cmdsum, 7, 0, 1, 2);
    g2->setRowStretch(6, 1);
    // sizeList chose the wizard's first account size before Combo2 was connected, so no signal
    // carried it to the mask; it is handed over here. Later choices arrive through the connection.
    mask.setAccountSizeText(wizard ? Combo2->currentText() : QString());

    // Import file: the two builders
    Frame6 = new QGroupBox("Import File", parent);
    Frame6->setObjectName("Frame6");
    Frame4 = new QGroupBox("Format of voucher date", Frame6);
    Frame4->setObjectName("Frame4");
    Frame5 = new QGroupBox("Format of movement date", Frame6);
    Frame5->setObjectName("Frame5");
    // Builds one date format frame, used once for the voucher date and once for the movement date.
    // The order month, day, two-digit year, four-digit year, separator, clear ties everything
    // together: names, buttons and actions are paired by index, and the callers unpack the
    // returned list by the same index. A new button has to take the same place in all of them, and
    // the loops' count of 6 has to follow.
    auto makeBuilder = [this](QGroupBox* frame, DateFormatBuilder* b, const QString& suffix, QLineEdit** text,
                              const QStringList& names) -> QList<QPushButton*> {
        *text = new QLineEdit("MM/DD/YY", frame);
        (*text)->setObjectName(suffix.isEmpty() ? "TxtFormat" : "txtformat1");
        (*text)->setReadOnly(true);
        ui::takeNoKeys(*text, ui::Shortcuts::Act);
        QList<QPushButton*> buttons{
            button(frame, names[0], "Month", "Month of the year"), button(frame, names[1], "Day", "Day of the month"),
            button(frame, names[2], "Year-2", "Year with 2 digits"), button(frame, names[3], "Year-4", "Year with 4 digits"),
            button(frame, names[4], "Sep", "Date format separator"), button(frame, names[5], "Clear", "Clears the selected format ")};
        const std::function<void()> actions[] = {[b] { b->month(); }, [b] { b->day(); },   [b] { b->year2(); },
                                                 [b] { b->year4(); }, [b] { b->sep(); },   [b] { b->clear(); }};
        // The array of actions ends with this call, so each connection keeps its own copy of its
        // function. The b inside points at a member of the panel, and the panel is the
        // connection's context, so a click can't reach a builder that is gone.
        for (int i = 0; i < 6; ++i)
            connect(buttons[i], &QPushButton::clicked, this, [this, a = actions[i]] {
                a();
                syncFormats();
            });
        auto* g = new QGridLayout(frame);
        g->addWidget(*text, 0, 0, 1, 6);
        for (int i = 0; i < 6; ++i) g->addWidget(buttons[i], 1, i);
        return buttons;
    };
    const auto vb = makeBuilder(Frame4, &voucher, "", &TxtFormat, {"CmdMonth", "CmdDay", "CmdYear2", "cmdYear4", "CmdSep", "Cmdclear"});
    CmdMonth = vb[0], CmdDay = vb[1], CmdYear2 = vb[2], cmdYear4 = vb[3], CmdSep = vb[4], Cmdclear = vb[5];
    const auto mb = makeBuilder(Frame5, &movement, "1", &txtformat1,
                                {"CmdMonth1", "Cmdday1", "Cmdyear21", "CmdYear41", "CmdSep1", "Cmdclear1"});
    CmdMonth1 = mb[0], Cmdday1 = mb[1], Cmdyear21 = mb[2], CmdYear41 = mb[3], CmdSep1 = mb[4], Cmdclear1 = mb[5];
    auto* g6 = new QVBoxLayout(Frame6);
    g6->addWidget(Frame4);
    g6->addWidget(Frame5);
    // Both builders are loaded before the first syncFormats, which reads the two of them together
    // and touches the buttons of both frames. It can't run before the button members above are
    // assigned.
    voucher.load("MM/DD/YY", 0, 0);
    movement.load("MM/DD/YY", 0, 0);
    syncFormats();

    // Logo
    Frame3 = new QGroupBox("Logo", parent);
    Frame3->setObjectName("Frame3");
    Image1 = label(Frame3, "Image1", "");
    Image1->setFixedSize(96, 96);
    Image1->setFrameShape(QFrame::Box);
    Image1->setScaledContents(true);
    Image2 = label(Frame3, "Image2", "");
    Image2->setFixedSize(32, 32);
    Image2->setFrameShape(QFrame::Box);
    Image2->setScaledContents(true);
    Cmdlogo = button(Frame3, "Cmdlogo", "&Select Logo");
    Cmdclearlogo = button(Frame3, "Cmdclearlogo", "Clear &Logo");
    connect(Cmdlogo, &QPushButton::clicked, this, [this] { Cmdlogo_Click(); });
    connect(Cmdclearlogo, &QPushButton::clicked, this, [this] { Cmdclearlogo_Click(); });
    // The picture, and beside it the small picture over the two buttons: the frame is as tall as
    // the picture, and the left column of frames fits a desktop's area under its title bar.
    auto* g3 = new QGridLayout(Frame3);
    g3->addWidget(Image1, 0, 0, 3, 1);
    g3->addWidget(Image2, 0, 1);
    g3->addWidget(Cmdlogo, 1, 1);
    g3->addWidget(Cmdclearlogo, 2, 1);
    g3->setColumnStretch(2, 1);
}

void CompanySettingsPanel::fillCurrencies()
{
    // The two lists share this one model, so a currency that setCurrencyText adds for one of them
    // can be chosen in the other too.
    auto* model = new QStandardItemModel(0, 3, this);
    model->setHorizontalHeaderLabels({"Currency ID", "Currency Name", "Currency Country"});
    try {
        for (const QStringList& c : rates::currencyList())
            model->appendRow({new QStandardItem(c.value(0)), new QStandardItem(c.value(1)), new QStandardItem(c.value(2))});
    } catch (const std::exception& e) {
        // Takes away any rows added before the failure, so that the lists are as empty as the
        // message says.
        model->removeRows(0, model->rowCount());
        msgBox(failureMessage(e, "The currencies can not be read.", "The lists of currencies are left empty."),
               MsgButtons::Ok, MsgIcon::Critical, m_wizard ? "New company" : "Edit company");
    }
    for (QComboBox* box : {SSDBCombo1, SSDBCombo2}) {
        box->setModel(model);
        ui::tableDropDown(box);
        box->setModelColumn(0);
        // A combo box may choose the first row when it gets its model; -1 leaves both without a
        // currency until one is set or picked.
        box->setCurrentIndex(-1);
    }
}

// Chooses the currency by its id, the model's first column. An id that isn't listed gets a row of
// its own with no name or country, so that it can still be shown: with USD and EUR listed and GBP
// given, the first search finds -1, a third row is added and the second search finds 2. An empty
// id adds no row, and without a match the box ends with no choice.
void CompanySettingsPanel::setCurrencyText(QComboBox* box, const QString& id)
{
    int i = box->findText(id);
    if (i < 0 && !id.isEmpty()) {
        if (auto* model = qobject_cast<QStandardItemModel*>(box->model())) {
            model->appendRow({new QStandardItem(id), new QStandardItem(), new QStandardItem()});
            i = box->findText(id);
        }
    }
    box->setCurrentIndex(i);
}

// Shows the state of the translation object in the three check boxes; the two rate boxes can be
// used when the object allows rates. m_syncing is a plain flag shared with syncMask and is cleared
// at the end, so neither method may be called in the middle of the other: the inner one would lift
// the guard too early.
void CompanySettingsPanel::syncTranslation()
{
    m_syncing = true;
    Chktrans->setChecked(translation.translation());
    Chkavg->setChecked(translation.averageRate());
    Chkdaily->setChecked(translation.dailyRate());
    Chkavg->setEnabled(translation.ratesEnabled());
    Chkdaily->setEnabled(translation.ratesEnabled());
    m_syncing = false;
}

QString CompanySettingsPanel::accountSizeText() const { return m_wizard ? Combo2->currentText() : LblAcc->text(); }

// Copies the whole mask into the grid, since recalculating one cell can change others. The Use
// column is kept as text in the mask, where a number other than 0 means checked. Texts that are
// already right are left alone, which spares the view needless updates.
void CompanySettingsPanel::syncMask()
{
    m_syncing = true;
    for (int r = 0; r < MaskGrid::rowCount; ++r)
        for (int c = 0; c < MaskGrid::columnCount; ++c) {
            QTableWidgetItem* item = SSDBGrid1->item(r, c);
            if (c == MaskGrid::Use) {
                item->setCheckState(MaskGrid::numericValue(mask.cell(r, c)) != 0 ? Qt::Checked : Qt::Unchecked);
            } else if (item->text() != mask.cell(r, c)) {
                item->setText(mask.cell(r, c));
            }
        }
    m_syncing = false;
}

// Takes a change made in the grid into the mask. Ticking Use in row 2 stores "1" there,
// recalculates that row from Use and redraws the grid. The other columns, apart from Start, are
// results of the mask and aren't read back. Without the test of m_syncing, each cell written by
// syncMask would come back here as an edit.
void CompanySettingsPanel::onGridItemChanged(int row, int column)
{
    if (m_syncing) return;
    QTableWidgetItem* item = SSDBGrid1->item(row, column);
    if (column == MaskGrid::Use)
        mask.setCell(row, column, item->checkState() == Qt::Checked ? "1" : "0");
    else if (column == MaskGrid::Start)
        mask.setCell(row, column, item->text());
    else
        return;
    mask.recalculate(row, column);
    syncMask();
}

// Gives the same text to one button in both date frames. The number follows the order used when
// they were built: 0 month, 1 day, 2 two-digit year, 3 four-digit year, 4 separator, 5 clear.
// Another number is ignored, and the test has to stay ahead of the array access.
void CompanySettingsPanel::setDateButtonText(int button, const QString& text)
{
    QPushButton* const voucherButtons[] = {CmdMonth, CmdDay, CmdYear2, cmdYear4, CmdSep, Cmdclear};
    QPushButton* const movementButtons[] = {CmdMonth1, Cmdday1, Cmdyear21, CmdYear41, CmdSep1, Cmdclear1};
    if (button < 0 || button > 5) return;
    voucherButtons[button]->setText(text);
    movementButtons[button]->setText(text);
}

// The caption is also the grid's tooltip, so a change of the text goes through here to keep the
// two alike.
void CompanySettingsPanel::setGridCaption(const QString& text)
{
    SSDBGrid1Caption->setText(text);
    SSDBGrid1->setToolTip(text);
}

// Switches the grid and its check button on or off and leaves the mask's content alone, so
// unticking and ticking again brings back the same definition.
void CompanySettingsPanel::ChkMask_Click()
{
    const bool on = ChkMask->isChecked();
    SSDBGrid1->setEnabled(on);
    Cmdsum->setEnabled(on);
}

void CompanySettingsPanel::Cmdsum_Click()
{
    // The check reads the mask and not the table. That works because typing in a cell reaches the
    // mask at once, even before the cell is committed.
    ui::showRunMessages(MaskGrid::schemaMessage(mask.check()));
}

// Shows both formats and enables the parts that each builder still accepts in its present state.
// The two frames are refreshed together although a click changes one of them. Clear has no entry
// here, as it stays enabled whatever the format.
void CompanySettingsPanel::syncFormats()
{
    const struct {
        DateFormatBuilder* b;
        QLineEdit* text;
        QPushButton *month, *day, *y2, *y4, *sep;
    } sets[] = {{&voucher, TxtFormat, CmdMonth, CmdDay, CmdYear2, cmdYear4, CmdSep},
                {&movement, txtformat1, CmdMonth1, Cmdday1, Cmdyear21, CmdYear41, CmdSep1}};
    for (const auto& s : sets) {
        s.text->setText(s.b->text());
        s.month->setEnabled(s.b->monthEnabled());
        s.day->setEnabled(s.b->dayEnabled());
        s.y2->setEnabled(s.b->year2Enabled());
        s.y4->setEnabled(s.b->year4Enabled());
        s.sep->setEnabled(s.b->sepEnabled());
    }
}

// Places the panel's frames in a window, together with the widgets that the window brings along.
// The window must not have a layout yet, and the buttons layout must not belong to another one,
// because the right column takes it over. belowAccounting may be null, and the buttons then follow
// the accounting frame directly.
void CompanySettingsPanel::arrange(QWidget* window, QWidget* idLabel, QWidget* idField, QWidget* belowAccounting,
                                   QLayout* buttons)
{
    auto* top = new QGridLayout;
    top->addWidget(idLabel, 0, 0);
    top->addWidget(idField, 0, 1);
    top->addWidget(Label1, 0, 2);
    top->addWidget(Txtname, 0, 3);
    top->setColumnStretch(3, 1);
    auto* left = new QVBoxLayout;
    left->addWidget(Frame1);
    left->addWidget(Frame6);
    left->addWidget(Frame3);
    auto* right = new QVBoxLayout;
    right->addWidget(Frame2);
    if (belowAccounting) right->addWidget(belowAccounting);
    right->addLayout(buttons);
    // The number and the name on one line across the window (a name of the stored length is wider
    // than the left column's frames), the two columns of frames under them: the columns keep the
    // height of a desktop's area under its title bar (1024x747) for the frames and the mask's rows.
    auto* columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addLayout(right);
    auto* layout = new QVBoxLayout(window);
    layout->addLayout(top);
    layout->addLayout(columns);

    // Tab follows reading order: the number and the name, the left column's frames, then the
    // right column's and its buttons.
    QList<QWidget*> order{idField, Txtname, Frame1, Frame6, Frame3, Frame2, belowAccounting};
    // The list can hold null entries: belowAccounting when there is none, and one for each item of
    // the buttons layout that is a spacer and not a widget.
    for (int i = 0; i < buttons->count(); ++i) order << buttons->itemAt(i)->widget();
    ui::chainTabOrder(order);
}

// Image1 can speak for both labels because showPicture and clearPicture set the two together.
bool CompanySettingsPanel::hasPicture() const { return !Image1->pixmap().isNull(); }

bool CompanySettingsPanel::showPicture(const QString& path)
{
    const QPixmap p(path);
    // A pixmap is null when the file is missing or isn't a picture Qt can read. The former picture
    // is then cleared as well, so a failed load doesn't leave the old logo on view as if it were
    // the chosen one.
    if (p.isNull()) {
        clearPicture();
        return false;
    }
    // Both labels get the picture in its full size; their scaled contents fit it to 96 by 96 and
    // to 32 by 32 pixels.
    Image1->setPixmap(p);
    Image2->setPixmap(p);
    return true;
}

void CompanySettingsPanel::clearPicture()
{
    Image1->setPixmap(QPixmap());
    Image2->setPixmap(QPixmap());
}

void CompanySettingsPanel::Cmdlogo_Click()
{
    const QString path = desktop().openFileName("Select Logo file", session().appPath, logoDialogFilter());
    if (path.isEmpty()) return;   // cancelled: the logo stays as it was
    if (!showPicture(path)) {
        msgBox("Error loading this picture file!", MsgButtons::Ok, MsgIcon::Information,
               m_wizard ? "New company" : "Edit company");
        // showPicture has already cleared the labels at this point, so the title is set to the
        // same single space that Cmdclearlogo_Click leaves.
        if (!m_wizard) logoFileTitle = " ";
        return;
    }
    // Path and title are taken once the picture has loaded, so a file that can't be shown doesn't
    // replace them. The title is the file's name without its folder: for "C:/pics/logo.png" it is
    // "logo.png".
    logoFilePath = path;
    logoFileTitle = QFileInfo(path).fileName();
}

void CompanySettingsPanel::Cmdclearlogo_Click()
{
    clearPicture();
    // In the wizard the title stays as it was, so hasPicture, and not the title, tells there
    // whether a logo is shown.
    if (!m_wizard) logoFileTitle = " ";
}

} // namespace orv
