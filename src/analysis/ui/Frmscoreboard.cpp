#include "analysis/ui/Frmscoreboard.h"
#include "platform/ui/ColumnFit.h"

#include "analysis/Variance.h"
#include "analysis/ui/AnalysisWidgets.h"
#include "analysis/ui/ScoreboardModel.h"
#include "budget/ui/BudgetWidgets.h"
#include "data/DbError.h"
#include "data/Format.h"
#include "data/Session.h"
#include "platform/ui/DialogKeys.h"
#include "platform/Desktop.h"
#include "platform/ui/GridPrinter.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/PopupWidth.h"
#include "platform/ui/TypedText.h"
#include "common/InterfaceTexts.h"
#include "platform/ui/TabChain.h"
#include "platform/ui/WorkWindows.h"

#include <QComboBox>
#include <QHash>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QStyle>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTextLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace orv {

using namespace analysisui;
using Col = ScoreboardModel::Column;

namespace {

// The captions of the three column groups, drawn over the columns they span.
class GroupHeader : public QWidget {
public:
    GroupHeader(QTableView* grid, const QStringList* captions, QWidget* parent)
        : QWidget(parent), m_grid(grid), m_captions(captions)
    {
        setObjectName("SSDBGrid1Groups");
        setFixedHeight(fontMetrics().height() + 8);
        QHeaderView* h = grid->horizontalHeader();
        connect(h, &QHeaderView::sectionResized, this, [this] { update(); });
        connect(grid->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { update(); });
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const QHeaderView* h = m_grid->horizontalHeader();
        const int offset = m_grid->frameWidth() + (m_grid->verticalHeader()->isVisible() ? m_grid->verticalHeader()->width() : 0);
        const int spans[3][2] = {{0, 6}, {7, 11}, {12, 14}};
        for (int g = 0; g < 3; ++g) {
            const int x0 = offset + h->sectionViewportPosition(spans[g][0]);
            const int x1 = offset + h->sectionViewportPosition(spans[g][1]) + h->sectionSize(spans[g][1]);
            const QRect r(x0, 0, x1 - x0 - 1, height() - 1);
            p.fillRect(r, palette().button());
            p.setPen(palette().color(QPalette::Mid));
            p.drawRect(r);
            p.setPen(palette().color(QPalette::ButtonText));
            p.drawText(r, Qt::AlignCenter, m_captions->value(g));
        }
    }

private:
    QTableView* m_grid;
    const QStringList* m_captions;
};

// The most lines a row of the grid takes where its width runs short: long names and list texts
// break into as many, so that the fifteen columns fit the width of a small screen.
constexpr int RowLines = 3;

// The least width at which a text wraps at its blanks into at most `lines` lines, as a cell lays
// it out (a word is never broken).
int searchLinesWidth(const QString& text, const QFont& font, int lines)
{
    const auto linesAt = [&](int width) {
        QTextLayout layout(text, font);
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        int count = 0;
        qreal widest = 0;
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            widest = std::max(widest, line.naturalTextWidth());
            ++count;
        }
        layout.endLayout();
        return widest <= width ? count : lines + 1;   // a word wider than the line does not fit it
    };
    int low = 1, high = QFontMetrics(font).horizontalAdvance(text) + 1;
    while (low < high) {
        const int mid = (low + high) / 2;
        if (linesAt(mid) <= lines) high = mid;
        else low = mid + 1;
    }
    return high;
}

// searchLinesWidth, each text's width kept once found: the grid is fitted at every change of its
// size and the texts seldom change, while each search lays the text out a dozen times.
int linesWidth(const QString& text, const QFont& font, int lines)
{
    static QHash<QString, int> known;
    const QString key = font.key() + QChar(0) + QString::number(lines) + QChar(0) + text;
    if (const auto found = known.constFind(key); found != known.cend()) return *found;
    if (known.size() > 4096) known.clear();   // texts typed and replaced over a long session
    const int width = searchLinesWidth(text, font, lines);
    known.insert(key, width);
    return width;
}

// The lines a text takes wrapped at its blanks in lines of `width` pixels, as a cell lays it out.
int linesAt(const QString& text, const QFont& font, int width)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    int count = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(std::max(1, width));
        ++count;
    }
    layout.endLayout();
    return std::max(1, count);
}

// Column captions break at their blanks where their column is narrower than they are on one line,
// into at most the lines of a row: the header as high as its longest caption's lines at the
// widths its columns have.
class CaptionLinesHeader : public QHeaderView {
public:
    explicit CaptionLinesHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent)
    {
        setDefaultAlignment(Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));
        setTextElideMode(Qt::ElideNone);
    }

    // The width a caption needs on one line.
    int oneLineWidth(int logicalIndex) const { return QHeaderView::sectionSizeFromContents(logicalIndex).width(); }

protected:
    // The least width: the caption broken into the lines of a row.
    QSize sectionSizeFromContents(int logicalIndex) const override
    {
        QSize size = QHeaderView::sectionSizeFromContents(logicalIndex);
        if (!model()) return size;
        // measured in bold, as the header measures its sections
        QFont bold = font();
        bold.setBold(true);
        const QFontMetrics fm(bold);
        const QString caption = model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString();
        const int margins = size.width() - fm.horizontalAdvance(caption);
        const int lines = linesAt(caption, bold, sectionSize(logicalIndex) - margins);
        size.rwidth() -= fm.horizontalAdvance(caption) - linesWidth(caption, bold, RowLines);
        size.rheight() += (lines - 1) * fm.lineSpacing();
        return size;
    }
};

// The grid asks its layout for the width that shows its columns on one line (wantedWidth).
class ScoreboardGrid : public QTableView {
public:
    using QTableView::QTableView;
    int wantedWidth = 0;
    // The options the grid gives its delegate to measure a cell (as sizeHintForIndex does).
    QStyleOptionViewItem itemOption() const
    {
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        return option;
    }
    QSize sizeHint() const override
    {
        QSize size = QTableView::sizeHint();
        if (wantedWidth > 0) size.setWidth(wantedWidth);
        return size;
    }
};

// A key that types into a cell (a character, Backspace, Delete) rather than moving between cells
// or confirming, and that is no shortcut.
bool typesIntoCell(const QKeyEvent* key)
{
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    return !ui::typedCharacter(key).isNull() || key->key() == Qt::Key_Delete;
}

QString decimalSep() { return session().decimalSep.isEmpty() ? QStringLiteral(".") : session().decimalSep.left(1); }

// The number filter of the factor and the standards: "-" only into an empty cell, one
// decimal separator at most.
bool numberCellKey(QChar c, const QString& text)
{
    if (c == '-' && !text.isEmpty()) return false;
    if (c.isDigit() || c == QChar(8) || c == '-') return true;
    return QString(c) == decimalSep() && !text.contains(decimalSep());
}

class ScoreboardDelegate : public QStyledItemDelegate {
public:
    ScoreboardDelegate(Frmscoreboard* window, ScoreboardModel* model)
        : QStyledItemDelegate(window), m_window(window), m_model(model)
    {
    }

    // The lines a cell's text is broken into at its column's least width: a row's lines, or more
    // where the grid has not the room for the columns at a row's lines.
    int cellLines = RowLines;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const int row = index.row();
        auto combo = [&](const QStringList& items, bool editable) {
            auto* c = new QComboBox(parent);
            c->setSizeAdjustPolicy(QComboBox::AdjustToContents);   // its width hint: its longest entry's
            ui::fitPopupToEntries(c);
            c->setEditable(editable);
            c->addItems(items);
            return c;
        };
        switch (index.column()) {
        case Col::Reference: {
            QComboBox* c = combo(m_window->referenceTexts(), false);
            c->setObjectName("ReferenceList");
            ui::takeNoKeys(c);
            return c;
        }
        case Col::AB: return combo({"A", "B"}, true);
        case Col::YT: return combo({"Y", "T"}, true);
        case Col::Objective: {
            QComboBox* c = combo(m_window->objectiveTexts(), true);
            c->setObjectName("ObjectiveList");
            // A new objective mode counts at once.
            connect(c, &QComboBox::activated, this, [this, c] { Q_EMIT const_cast<ScoreboardDelegate*>(this)->commitData(c); });
            return c;
        }
        case Col::Direction:
            if (m_window->dropDownAttached()) {
                auto* c = new QComboBox(parent);
                c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
                ui::fitPopupToEntries(c);
                c->setObjectName("SSDBDropDown1");
                c->setEditable(true);
                for (const QString& t : m_window->directionTexts())
                    c->addItem(QIcon(scoreboardPicture(t.startsWith('0') ? "GreenUpRedDown" : "GreenDownRedUp")), t);
                return c;
            }
            break;
        default: break;
        }
        QWidget* w = QStyledItemDelegate::createEditor(parent, option, index);
        auto* edit = qobject_cast<QLineEdit*>(w);
        if (!edit) return w;
        const Session& s = session();
        switch (index.column()) {
        case Col::Factor:
        case Col::Worst:
        case Col::Average:
        case Col::Best: ui::filterTypedKeys(edit, ui::acceptWhen(numberCellKey)); break;
        case Col::Name:
            ui::filterTypedKeys(edit, ui::acceptWhen([](QChar, const QString& text) { return text.size() < 55; }));
            break;
        case Col::Constant:
            ui::filterTypedKeys(edit, ui::acceptWhen([model = m_model, row, &s](QChar, const QString& text) {
                const QString ref = model->cell(row, Col::Reference);
                const QChar code = ref.isEmpty() ? QChar() : ref.at(0);
                if (code < '3') return false;
                if (code == '3') return text.size() < s.accountSize;
                if (code == '6' || code == '7') return text.size() < s.centerSize;
                if (code == '8') return text.size() < s.centerSize + s.accountSize;
                if (code == '4' || code == '5') return text.size() < 3;
                return true;
            }));
            break;
        default: break;
        }
        return w;
    }

    // The width a cell needs on one line.
    int oneLineWidth(const QModelIndex& index) const
    {
        QStyleOptionViewItem option;
        option.initFrom(m_window->grid());
        option.rect = QRect();
        return QStyledItemDelegate::sizeHint(option, index).width();
    }

    // A text needs the width that shows it in the lines of a row, and the height of the lines it
    // takes at its column's width.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return measure(option, index, true);
    }

    // The width alone of sizeHint: the text is not laid out at its column's width.
    int leastWidth(const QStyleOptionViewItem& option, const QModelIndex& index) const
    {
        return measure(option, index, false).width();
    }

    // A list cell shows its text on two lines, its editor on one: the editor takes the width
    // its longest entry needs (over the cells beside it, within the grid), so that the text
    // being chosen shows whole rather than its tail.
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::updateEditorGeometry(editor, option, index);
        auto* c = qobject_cast<QComboBox*>(editor);
        if (!c || !editor->parentWidget()) return;
        QRect r = editor->geometry();
        const int room = editor->parentWidget()->width();
        r.setWidth(qMin(room, qMax(r.width(), c->sizeHint().width())));
        if (r.right() >= room) r.moveRight(room - 1);
        if (r.left() < 0) r.moveLeft(0);
        editor->setGeometry(r);
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        if (auto* c = qobject_cast<QComboBox*>(editor)) {
            const QString text = index.data(Qt::DisplayRole).toString();
            const int i = c->findText(text);
            if (i >= 0) c->setCurrentIndex(i);
            else if (c->isEditable()) c->setEditText(text);
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        if (auto* c = qobject_cast<QComboBox*>(editor)) {
            model->setData(index, c->currentText(), Qt::EditRole);
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }

private:
    QSize measure(const QStyleOptionViewItem& option, const QModelIndex& index, bool withHeight) const
    {
        // Measured on one line (not wrapped at the column's width), then broken into the lines.
        QStyleOptionViewItem oneLine = option;
        oneLine.rect = QRect();
        QSize size = QStyledItemDelegate::sizeHint(oneLine, index);
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        if (opt.text.isEmpty()) return size;
        const QFontMetrics fm(opt.font);
        const int whole = fm.horizontalAdvance(opt.text), wrapped = linesWidth(opt.text, opt.font, cellLines);
        if (withHeight) {
            // the margins and the picture beside the text
            const int beside = size.width() - whole;
            const int lines = linesAt(opt.text, opt.font, m_window->grid()->columnWidth(index.column()) - 1 - beside);
            size.rheight() += (lines - 1) * fm.lineSpacing();
        }
        if (wrapped < whole) size.rwidth() -= whole - wrapped;
        return size;
    }

    Frmscoreboard* m_window;
    ScoreboardModel* m_model;
};

} // namespace

Frmscoreboard::Frmscoreboard(QWidget* parent) : QWidget(parent)
{
    setObjectName("Frmscoreboard");
    setWindowTitle("Orvanta Scoreborad");
    m_groupCaptions = {"Build Benchmarks", "Industry Standards", "See Results"};
    m_references = analysis::referenceTexts();
    m_objectives = analysis::objectiveTexts();
    m_directions = analysis::directionTexts();

    m_model = new ScoreboardModel(this);
    m_grid = new ScoreboardGrid(this);
    m_grid->setObjectName("SSDBGrid1");
    m_grid->setHorizontalHeader(new CaptionLinesHeader(m_grid));
    m_grid->setModel(m_model);
    m_grid->setItemDelegate(new ScoreboardDelegate(this, m_model));
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    m_grid->verticalHeader()->hide();
    // Where the width runs short, long names, list texts and captions break into the lines of a
    // row (RowLines), and the rows take the lines their texts need.
    m_grid->setWordWrap(true);
    m_grid->setIconSize(QSize(38, 25));
    m_groups = new GroupHeader(m_grid, &m_groupCaptions, this);

    m_title = new QLabel("SCOREBOARD", this);
    m_title->setObjectName("Label2");
    QFont big = m_title->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    m_title->setFont(big);
    m_legend = new QLabel("Legend:  A/B = Actual/Budget       Y/T = Year to Date/Total of the Year", this);
    m_legend->setObjectName("Label1");
    m_cmdPrint = button(this, "cmdprint", "&Print");
    m_cmdExit = button(this, "Cmdexit", "&Close");
    ui::setDialogKeys(this, nullptr, nullptr, m_cmdExit);   // Escape closes the window
    m_cmdHelp = button(this, "Cmdhelp", "&Help");

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_legend, 1);
    for (QPushButton* b : {m_cmdPrint, m_cmdExit, m_cmdHelp}) buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    // The grid reaches to the window's sides, as in the view windows: its fifteen columns take the
    // width.
    const QMargins margins = layout->contentsMargins();
    layout->setContentsMargins(2, margins.top(), 2, margins.bottom());
    layout->addWidget(m_title, 0, Qt::AlignHCenter);
    layout->setSpacing(0);
    layout->addWidget(m_groups);
    layout->addWidget(m_grid, 1);
    layout->addSpacing(6);
    layout->addLayout(buttons);
    resize(twips(14265), twips(9060));

    // Load.
    if (session().language == 1 && loadFormTexts("HF070001") == 0) applyFormTexts();
    m_model->setListTexts(m_references, m_objectives, m_directions);
    {
        const analysis::ScoreboardData data = analysis::loadScoreboard();
        m_model->load(data.indicators);
        m_totals = data.totals;
    }
    for (int r = 0; r < m_model->rowCount(); ++r) recompute(r, false);
    // The columns take the width the grid has, up to what their captions and texts need on one
    // line, and follow what is typed.
    fitColumns();
    // once per turn of the event loop: a row's recompute changes several of its cells
    ui::fitWhenContentChanges(m_grid, [this] { fitColumns(); });

    m_model->onEdited = [this](int row, int column) {
        if (column == Col::Objective) recompute(row, true);
    };
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current, const QModelIndex& previous) { currentCellMoved(current, previous); });
    m_grid->installEventFilter(this);
    m_grid->viewport()->installEventFilter(this);
    connect(m_cmdPrint, &QPushButton::clicked, this, [this] {
        // the indicator's number and name begin every page
        ui::GridPrinter::print(*m_grid, {ui::GridPrinter::header("Scoreboard "), ui::GridPrinter::footer("Orvanta Printed on "), 2},
                               this);
    });
    connect(m_cmdExit, &QPushButton::clicked, this, &QWidget::close);
    connect(m_cmdHelp, &QPushButton::clicked, this, [] { desktop().showHelp(session().helpFile, 5000); });
}

void Frmscoreboard::fitColumns()
{
    auto* delegate = static_cast<ScoreboardDelegate*>(m_grid->itemDelegate());
    auto* header = static_cast<CaptionLinesHeader*>(m_grid->horizontalHeader());
    const QAbstractItemView* view = m_grid;
    const int grid = m_grid->showGrid() ? 1 : 0;
    const QStyleOptionViewItem option = static_cast<const ScoreboardGrid*>(m_grid)->itemOption();
    // a cell's width on one line does not change with the lines a row takes
    QList<int> oneLineNeed;
    for (int c = 0; c < ScoreboardModel::ColumnCount; ++c) {
        int one = header->oneLineWidth(c);
        for (int r = 0; r < m_model->rowCount(); ++r)
            one = std::max(one, delegate->oneLineWidth(m_model->index(r, c)) + grid);
        oneLineNeed << one;
    }
    QList<int> least, oneLine;
    int leastSum = 0, oneLineSum = 0;
    const auto measure = [&] {
        least.clear();
        oneLine.clear();
        leastSum = oneLineSum = 0;
        for (int c = 0; c < ScoreboardModel::ColumnCount; ++c) {
            int one = oneLineNeed[c], low = header->sectionSizeHint(c);
            for (int r = 0; r < m_model->rowCount(); ++r)
                low = std::max(low, delegate->leastWidth(option, m_model->index(r, c)) + grid);
            // no column narrower than the header lets it be, nor than its least (a text's width on
            // one line is rounded where its least is not)
            low = std::max(low, header->minimumSectionSize());
            one = std::max(one, low);
            least << low;
            oneLine << one;
            leastSum += low;
            oneLineSum += one;
        }
    };
    delegate->cellLines = RowLines;
    measure();
    // In a font of wide letters, or with long names, the columns at a row's lines can be wider than
    // a small screen: their texts then take a line more, rather than the grid scrolling sideways.
    // The room is taken with the vertical scroll bar shown: rows broken into more lines may bring it.
    const int room = m_grid->viewport()->width() -
                     (m_grid->verticalScrollBar()->isVisible()
                          ? 0
                          : m_grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_grid));
    while (leastSum > room && delegate->cellLines < RowLines + 9) {
        ++delegate->cellLines;
        measure();
    }
    // The layout is asked for the width of the columns on one line, beside the grid's frame and
    // its scroll bar.
    const int frame = 2 * m_grid->frameWidth() + m_grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_grid);
    if (auto* wanting = static_cast<ScoreboardGrid*>(m_grid); wanting->wantedWidth != oneLineSum + frame) {
        wanting->wantedWidth = oneLineSum + frame;
        m_grid->updateGeometry();
    }
    // Each column that breaks its texts gets a share of the room beyond the least widths, as large
    // as the share of what it needs on one line; room beyond that goes to the names.
    const int extra = std::max(0, std::min(room, oneLineSum) - leastSum);
    const int slack = oneLineSum - leastSum;
    for (int c = 0; c < ScoreboardModel::ColumnCount; ++c) {
        int width = least[c];
        if (slack > 0) width += int(qint64(extra) * (oneLine[c] - least[c]) / slack);
        if (c == Col::Name && room > oneLineSum) width += room - oneLineSum;
        if (m_grid->columnWidth(c) != width) m_grid->setColumnWidth(c, width);
    }
    header->headerDataChanged(Qt::Horizontal, 0, ScoreboardModel::ColumnCount - 1);
    // Each row as high as the lines its texts take at the widths of their columns.
    for (int r = 0; r < m_model->rowCount(); ++r) {
        int height = 0;
        for (int c = 0; c < ScoreboardModel::ColumnCount; ++c)
            height = std::max(height, view->sizeHintForIndex(m_model->index(r, c)).height());
        if (m_grid->rowHeight(r) != height + grid) m_grid->setRowHeight(r, height + grid);
    }
}

void Frmscoreboard::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_placed) return;
    m_placed = true;
    placeWindow(this, 600, 200);
}

void Frmscoreboard::recompute(int row, bool clearConstant)
{
    ScoreboardModel& m = *m_model;
    const QString reference = m.cell(row, Col::Reference);
    const QChar code = reference.isEmpty() ? QChar() : reference.at(0);
    if (clearConstant && code < '3') m.setCell(row, Col::Constant, QString());

    std::optional<double> score;
    try {
        score = analysis::indicatorScore({m.cell(row, Col::Factor), reference, m.cell(row, Col::AB), m.cell(row, Col::YT),
                                          m.cell(row, Col::Constant)},
                                         m_totals);
    } catch (const DbError&) {
        score = 0.0; // the amount could not be read
    }
    // No score (no reference, or a pair the company totals do not have): nothing to show or compare.
    m.setCell(row, Col::Score, score ? analysis::plainNumberText(*score) : QString());

    analysis::Objective o = analysis::findObjective(m.cell(row, Col::Worst), m.cell(row, Col::Average),
                                                    m.cell(row, Col::Best), m.cell(row, Col::Score),
                                                    m.cell(row, Col::Objective));
    if (!score) o.outcome = 0;
    // A standard that is no number can not be kept as one: it becomes 0. The others stay.
    for (int i = 0; i < 3; ++i)
        if (o.notNumber[i]) m.setCell(row, Col::Worst + i, "0");

    const int direction = analysis::directionFlag(m.cell(row, Col::Direction));
    m.setDirectionStyle(row, analysis::directionStyle(direction));
    // Without an objective the row shows no status, rather than the one of an earlier score.
    m.setStatus(row, analysis::statusStyle(o.outcome, direction));
    m.setCell(row, Col::Deviation, formatNumber(o.outcome >= 1 ? o.deviation : 0.0, "#####0.00"));

    bool ok = false;
    const double s = parseNumber(m.cell(row, Col::Score), &ok);
    if (ok) m.setCell(row, Col::Score, formatNumber(s, "########0.0000"));
}

void Frmscoreboard::currentCellMoved(const QModelIndex& current, const QModelIndex& previous)
{
    if (!previous.isValid() || m_saving || previous.row() >= m_model->rowCount()) return;
    recompute(previous.row(), true);
    if (current.row() == previous.row() || m_takingCell) return;
    // The row left is written, and with it every change the database refused before.
    m_saving = true;
    askAboutRetypedNumbers();
    const QString refusal = storeChangedRows();
    if (!refusal.isEmpty()) msgBox(refusal, MsgButtons::Ok, MsgIcon::Critical, windowTitle());
    m_saving = false;
}

QString Frmscoreboard::renumbering(int row) const
{
    return "The number of " + m_model->indicatorName(row) + " is typed over: it is to be " +
           m_model->cell(row, Col::Id).trimmed() + " in place of " + m_model->storedNumber(row).trimmed() +
           ". Nothing else in the fiscal year refers to an indicator by its number.";
}

void Frmscoreboard::askAboutRetypedNumbers()
{
    for (int row = m_model->retypedNumberRow(); row >= 0; row = m_model->retypedNumberRow(row + 1)) {
        if (m_model->numberHeldElsewhere(row)) continue;
        const QString question = renumbering(row) + "\r\n\r\nStore the indicator under the number " +
                                 m_model->cell(row, Col::Id).trimmed() + " (Yes), or keep its number " +
                                 m_model->storedNumber(row).trimmed() + " (No)?";
        if (msgBox(question, MsgButtons::YesNo, MsgIcon::Question, windowTitle()) == MsgResult::Yes)
            m_model->agreeToNumber(row);
        else
            m_model->keepStoredNumber(row);
    }
}

QString Frmscoreboard::storeChangedRows()
{
    for (int row = m_model->changedRow(); row >= 0; row = m_model->changedRow(row + 1)) {
        recompute(row, true);
        const QString refusal = m_model->save(row);
        if (!refusal.isEmpty()) return refusal;
    }
    return {};
}

bool Frmscoreboard::eventFilter(QObject* watched, QEvent* event)
{
    // The columns take the width the grid is given.
    if (watched == m_grid->viewport() && event->type() == QEvent::Resize &&
        static_cast<QResizeEvent*>(event)->size().width() != static_cast<QResizeEvent*>(event)->oldSize().width())
        fitColumns();
    // The reference is chosen from its list only: keys that would type into it are dropped, the
    // keys that move between cells move on.
    if (watched == m_grid && event->type() == QEvent::KeyPress && m_grid->currentIndex().column() == Col::Reference &&
        typesIntoCell(static_cast<QKeyEvent*>(event)))
        return true;
    // The direction list is offered from the first press in the grid on, a key's as a click's.
    if ((watched == m_grid->viewport() && event->type() == QEvent::MouseButtonPress) ||
        (watched == m_grid && event->type() == QEvent::KeyPress))
        m_dropDown = true;
    return QWidget::eventFilter(watched, event);
}

void Frmscoreboard::takeTypedCell()
{
    // Moving off the cell hands the editor's text to the model and recomputes the row; the cell
    // is made current again without storing anything.
    const QModelIndex at = m_grid->currentIndex();
    if (!at.isValid()) return;
    m_takingCell = true;
    m_grid->setCurrentIndex(QModelIndex());
    m_grid->setCurrentIndex(at);
    m_takingCell = false;
}

ui::Unsaved Frmscoreboard::unsaved()
{
    takeTypedCell();
    const int row = m_model->changedRow();
    if (row < 0) return {};
    ui::Unsaved held;
    held.what = "The changes to " + m_model->indicatorName(row) + " have not been stored.";
    for (int r = row; r >= 0 && held.refusal.isEmpty(); r = m_model->changedRow(r + 1)) held.refusal = m_model->refusal(r);
    // A number typed over is stored only when the user agrees.
    if (const int retyped = m_model->retypedNumberRow(); retyped >= 0) {
        held.askFirst = true;
        held.what = renumbering(retyped);
        if (!held.refusal.isEmpty()) held.refusal += "\r\n" + renumbering(retyped);
    }
    return held;
}

QString Frmscoreboard::storeUnsaved()
{
    // The question at close named the numbers typed over: its Yes agrees to them.
    for (int row = m_model->retypedNumberRow(); row >= 0; row = m_model->retypedNumberRow(row + 1))
        m_model->agreeToNumber(row);
    return storeChangedRows();
}

void Frmscoreboard::dropUnsaved() { m_model->forgetChanges(); }

void Frmscoreboard::applyFormTexts()
{
    const QStringList& t = session().formTexts;
    auto has = [&t](int k) { return k < t.size(); };
    QStringList captions;
    for (int c = 0; c < ScoreboardModel::ColumnCount; ++c) captions << m_model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    const std::pair<int, int> columnTexts[] = {{1, 2}, {2, 1}, {3, 3}, {4, 6}, {5, 12}, {13, 7}, {14, 9}, {15, 10},
                                               {16, 11}, {17, 14}, {30, 8}};
    for (auto [k, c] : columnTexts)
        if (has(k)) captions[c] = t.at(k);
    m_model->setCaptions(captions);
    if (has(0)) m_title->setText(t.at(0));
    if (has(6)) m_legend->setText(t.at(6));
    if (has(7)) m_groupCaptions[0] = t.at(7);
    if (has(8)) m_groupCaptions[2] = t.at(8);
    if (has(12)) m_groupCaptions[1] = t.at(12);
    if (has(9)) m_cmdPrint->setText(t.at(9));
    if (has(10)) m_cmdHelp->setText(t.at(10));
    if (has(11)) m_cmdExit->setText(t.at(11));
    for (int i = 0; i < 4; ++i)
        if (has(18 + i)) m_objectives[i] = t.at(18 + i);
    for (int i = 0; i < 8; ++i)
        if (has(22 + i)) m_references[i] = t.at(22 + i);
    for (int i = 0; i < 2; ++i)
        if (has(31 + i)) m_directions[i] = t.at(31 + i);
}

} // namespace orv
