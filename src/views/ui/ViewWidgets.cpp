#include "views/ui/ViewWidgets.h"

#include "platform/ui/ChartLabels.h"
#include "platform/ui/WindowService.h"
#include "views/ViewAmounts.h"
#include "platform/ui/GridRows.h"


#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QGraphicsLayout>
#include <QHeaderView>
#include <QLegend>
#include <QLegendMarker>
#include <QStyle>
#include <QLabel>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineSeries>
#include <QPushButton>
#include <QPieSeries>
#include <QScrollBar>
#include <QTableWidget>
#include <QValueAxis>
#include <QVBoxLayout>

namespace orv::views {

namespace {

const QColor ActualColor(0xc0, 0x20, 0x20);   // the legend's "Actual": white on red
const QColor BudgetColor(0x20, 0x40, 0xc0);   // the legend's "Budget": white on blue
const QColor SeriesColors[] = {ActualColor, BudgetColor, QColor(0x20, 0x90, 0x40), QColor(0xd0, 0x90, 0x10)};

} // namespace

ViewChart::ViewChart(Kind kind, QWidget* parent) : QWidget(parent), m_kind(kind)
{
    m_chart = new QChart;
    m_chart->setBackgroundRoundness(0);
    m_chart->setMargins(QMargins(4, 4, 4, 4));
    m_chart->legend()->setVisible(false);
    m_view = new QChartView(m_chart, this);
    m_view->setRenderHint(QPainter::Antialiasing);
    // the legend's size follows the chart's width
    connect(m_chart, &QChart::geometryChanged, this, [this] { fitLegend(); });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    setMinimumSize(120, 90);
}

void ViewChart::setData(const QStringList& categories, const QStringList& seriesNames, const QList<QList<double>>& series,
                        const QList<int>& colorSlots)
{
    m_categories = categories;
    m_names = seriesNames;
    m_series = series;
    m_colorSlots = colorSlots;
    redraw();
}

QColor ViewChart::seriesColor(int i) const { return SeriesColors[m_colorSlots.value(i, i) % 4]; }

void ViewChart::setRatio(double first, double second)
{
    m_categories = {QStringLiteral("Actual"), QStringLiteral("Rest")};
    m_names = {QString()};
    m_series = {{first, second}};
    m_colorSlots.clear();
    redraw();
}

void ViewChart::setKind(Kind kind)
{
    m_kind = kind;
    redraw();
}

void ViewChart::setTitle(const QString& title)
{
    m_title = title;
    m_chart->setTitle(title);
}

void ViewChart::setLegendVisible(bool visible)
{
    m_chart->legend()->setVisible(visible);
    m_chart->legend()->setAlignment(Qt::AlignBottom);
    fitLegend();
}

void ViewChart::fitLegend()
{
    QLegend* legend = m_chart->legend();
    if (!legend->isVisible() || !legend->layout() || m_chart->size().isEmpty()) return;
    // The room across the chart inside its margins, as the chart's layout gives it to the legend.
    qreal left = 0, top = 0, right = 0, bottom = 0;
    if (const QGraphicsLayout* layout = m_chart->layout()) layout->getContentsMargins(&left, &top, &right, &bottom);
    const double room = m_chart->size().width() - left - right - m_chart->margins().left() - m_chart->margins().right();
    // The legend's layout shortens its names where their widths together reach the room: each
    // name's text, its coloured mark (half the text's height) and the margins and space around
    // them, here taken at the text's height and a little more so as never to fall short.
    QStringList names;
    for (const QLegendMarker* m : legend->markers())
        if (m->isVisible()) names << m->label();
    const auto needed = [&names](const QFont& f) {
        const QFontMetricsF metrics(f);
        double width = 0;
        for (const QString& n : names) width += metrics.horizontalAdvance(n) + metrics.height() + 16;
        return width;
    };
    QFont f = font();
    while (f.pointSizeF() > 6 && needed(f) >= room) f.setPointSizeF(qMax(6.0, f.pointSizeF() - 0.5));
    if (legend->font() != f) legend->setFont(f);
}

void ViewChart::redraw()
{
    m_chart->removeAllSeries();
    if (m_axisX) {
        m_axisX->setVisible(m_kind != Kind::Pie);
        m_axisY->setVisible(m_kind != Kind::Pie);
    }
    if (m_series.isEmpty()) return;
    if (m_kind == Kind::Pie) {
        auto* pie = new QPieSeries;
        const QList<double>& values = m_series.first();
        for (int i = 0; i < values.size(); ++i) {
            QPieSlice* slice = pie->append(m_categories.value(i), qMax(0.0, values.at(i)));
            slice->setColor(seriesColor(i));
        }
        m_chart->addSeries(pie);
        return;
    }
    // The axes live as long as the chart: made anew at each drawing, their old labels could
    // linger on screen until the next layout.
    if (!m_axisX) {
        QFont small = font();
        small.setPointSize(8);
        m_axisX = new QBarCategoryAxis;
        m_axisX->setLabelsFont(small);   // the largest size; narrower plots write the labels smaller
        small.setPointSize(7);
        m_axisY = new QValueAxis;
        m_axisY->setLabelsFont(small);
        m_chart->addAxis(m_axisX, Qt::AlignBottom);
        m_chart->addAxis(m_axisY, Qt::AlignLeft);
    }
    ui::setReadableCategories(m_chart, m_axisX, m_categories);
    double low = 0, high = 0;
    for (const QList<double>& s : m_series)
        for (double v : s) {
            low = qMin(low, v);
            high = qMax(high, v);
        }
    ui::setReadableRange(m_chart, m_axisY, low, high);
    if (m_kind == Kind::Bar) {
        auto* bars = new QBarSeries;
        for (int i = 0; i < m_series.size(); ++i) {
            auto* set = new QBarSet(m_names.value(i));
            for (double v : m_series.at(i)) *set << v;
            set->setColor(seriesColor(i));
            bars->append(set);
        }
        m_chart->addSeries(bars);
        bars->attachAxis(m_axisX);
        bars->attachAxis(m_axisY);
    } else {
        for (int i = 0; i < m_series.size(); ++i) {
            auto* line = new QLineSeries;
            line->setName(m_names.value(i));
            line->setColor(seriesColor(i));
            const QList<double>& values = m_series.at(i);
            // Point k sits on category k of the category axis.
            for (int k = 0; k < values.size(); ++k) line->append(k, values.at(k));
            m_chart->addSeries(line);
            line->attachAxis(m_axisX);
            line->attachAxis(m_axisY);
        }
    }
    fitLegend();   // the names shown change with the series
}

GraphicArea makeGraphicArea(QWidget* parent)
{
    GraphicArea g;
    g.Frame1 = new QGroupBox(QStringLiteral("Graphic area"), parent);
    g.Frame1->setObjectName("Frame1");
    g.MSChart1 = new ViewChart(ViewChart::Kind::Bar, g.Frame1);
    g.MSChart1->setObjectName("MSChart1");
    const auto label = [&](const char* name, const QString& text) {
        auto* l = new QLabel(text, g.Frame1);
        l->setObjectName(name);
        return l;
    };
    g.Label8 = label("Label8", QStringLiteral("Graphic  options"));
    g.Label11 = label("Label11", QStringLiteral("Legend"));
    g.Label3 = label("Label3", QStringLiteral("Actual"));
    g.Label4 = label("Label4", QStringLiteral("Budget"));
    g.Label3->setStyleSheet(QStringLiteral("QLabel { color: white; background: %1; padding: 1px 4px; }").arg(ActualColor.name()));
    g.Label4->setStyleSheet(QStringLiteral("QLabel { color: white; background: %1; padding: 1px 4px; }").arg(BudgetColor.name()));
    g.Cmdbar = new QPushButton(QStringLiteral("Bar"), g.Frame1);
    g.Cmdbar->setObjectName("Cmdbar");
    g.Cmdline = new QPushButton(QStringLiteral("Line"), g.Frame1);
    g.Cmdline->setObjectName("Cmdline");
    auto* side = new QVBoxLayout;
    side->addWidget(g.Label8);
    side->addWidget(g.Cmdbar);
    side->addWidget(g.Cmdline);
    side->addSpacing(8);
    side->addWidget(g.Label11);
    side->addWidget(g.Label3);
    side->addWidget(g.Label4);
    side->addStretch(1);
    auto* layout = new QHBoxLayout(g.Frame1);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(g.MSChart1, 1);
    layout->addLayout(side);
    ViewChart* chart = g.MSChart1;
    QObject::connect(g.Cmdbar, &QPushButton::clicked, chart, [chart] { chart->setKind(ViewChart::Kind::Bar); });
    QObject::connect(g.Cmdline, &QPushButton::clicked, chart, [chart] { chart->setKind(ViewChart::Kind::Line); });
    return g;
}

void showRatio(ViewChart* chart, QLabel* label, const Ratio& ratio, const QString& labelText)
{
    chart->setTitle(ratio.title);
    chart->setRatio(ratio.first, ratio.second);
    label->setText(labelText);
}

void fillMonthlyGrid(QTableWidget* grid, const MonthlyGrid& months)
{
    clearGrid(grid);
    for (const MonthRow& m : months.rows) {
        const int r = ui::addGridRow(grid, {QString::number(m.month)});
        setAmountCell(grid, r, 1, m.actual);
        setAmountCell(grid, r, 2, m.budget);
    }
    const int r = ui::addGridRow(grid, {QStringLiteral("Tot")});
    setAmountCell(grid, r, 1, months.actualTotal);
    setAmountCell(grid, r, 2, months.budgetTotal);
}

void chartMonths(ViewChart* chart, const QTableWidget* grid)
{
    QStringList months;
    QList<double> actual, budget;
    for (int r = 0; r < 12 && r < grid->rowCount(); ++r) {
        months << shortMonthName(grid->item(r, 0)->text().toInt());
        actual << amountCell(grid, r, 1).toDouble();
        budget << amountCell(grid, r, 2).toDouble();
    }
    chart->setData(months, {QStringLiteral("Actual"), QStringLiteral("Budget")}, {actual, budget});
}

QTableWidget* makeViewGrid(QWidget* parent, const QString& name, const QStringList& headings)
{
    auto* grid = new QTableWidget(0, int(headings.size()), parent);
    grid->setObjectName(name);
    grid->setHorizontalHeaderLabels(headings);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->setVisible(false);
    grid->verticalHeader()->setDefaultSectionSize(20);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->setAlternatingRowColors(false);
    return grid;
}

QLabel* makeGridCaption(QWidget* parent, const QString& gridName, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(gridName + "Caption");
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet("QLabel { background: #1f3f73; color: white; padding: 2px; }");
    return label;
}

namespace {

// An amount cell whose text is made the first time it is asked for: a grid of many rows shows a
// few of them at a time, and the currency text of every amount made beforehand would mostly go
// unseen. A text set on the cell later stands as set.
class AmountItem : public QTableWidgetItem {
public:
    AmountItem(Currency amount, bool keepAmount) : m_amount(amount)
    {
        if (keepAmount) QTableWidgetItem::setData(Qt::UserRole, QVariant::fromValue(amount.raw()));
        QTableWidgetItem::setData(Qt::TextAlignmentRole, QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter)));
    }
    QVariant data(int role) const override
    {
        if ((role == Qt::DisplayRole || role == Qt::EditRole) && !m_textSet) {
            if (m_text.isNull()) m_text = currencyText(m_amount);
            return m_text;
        }
        return QTableWidgetItem::data(role);
    }
    void setData(int role, const QVariant& value) override
    {
        if (role == Qt::DisplayRole || role == Qt::EditRole) m_textSet = true;
        QTableWidgetItem::setData(role, value);
    }
    QTableWidgetItem* clone() const override { return new AmountItem(*this); }

private:
    Currency m_amount;
    mutable QString m_text;
    bool m_textSet = false;
};

} // namespace

void setAmountCell(QTableWidget* grid, int row, int column, Currency amount)
{
    grid->setItem(row, column, new AmountItem(amount, true));
}

void setAmountText(QTableWidget* grid, int row, int column, Currency amount)
{
    grid->setItem(row, column, new AmountItem(amount, false));
}

Currency amountCell(const QTableWidget* grid, int row, int column)
{
    const QTableWidgetItem* item = grid->item(row, column);
    return item ? Currency::fromRaw(item->data(Qt::UserRole).toLongLong()) : Currency();
}

void clearGrid(QTableWidget* grid) { grid->setRowCount(0); }

namespace {

// The rows keepRowsShown keeps a grid's least height for, held by the grid as a child: it fits
// that height again as the grid becomes empty or stops being so, and as its sideways scroll bar
// shows or hides. A grid filled a row at a time is not refitted for each.
class KeptRowsFit : public QObject {
public:
    static constexpr const char* Name = "orvKeptRowsFit";

    explicit KeptRowsFit(QTableWidget* table) : QObject(table)
    {
        setObjectName(Name);
        connect(table->horizontalScrollBar(), &QScrollBar::rangeChanged, this, [this] { refit(); });
        const auto onEmptiness = [this] {
            if (QTableWidget* g = grid(); g && (g->rowCount() == 0) != m_fittedEmpty) refit();
        };
        connect(table->model(), &QAbstractItemModel::rowsInserted, this, onEmptiness);
        connect(table->model(), &QAbstractItemModel::rowsRemoved, this, onEmptiness);
        connect(table->model(), &QAbstractItemModel::modelReset, this, onEmptiness);
    }

    int rows = 0;
    int rowsWhileEmpty = -1;   // the rows kept while the grid is empty; -1 = as many

    // The least height of the grid as it stands: its heading, the rows it keeps (those of an
    // empty grid where it keeps fewer), the sideways scroll bar where it shows.
    void refit()
    {
        QTableWidget* g = grid();
        if (!g) return;
        m_fittedEmpty = g->rowCount() == 0;
        const int kept = m_fittedEmpty && rowsWhileEmpty >= 0 ? rowsWhileEmpty : rows;
        const QHeaderView* header = g->horizontalHeader();
        const int heading = header->isHidden() ? 0 : header->sizeHint().height();
        const int rowHeight = qMax(g->verticalHeader()->defaultSectionSize(), g->verticalHeader()->minimumSectionSize());
        // A list that scrolls sideways keeps its rows above the scroll bar; one whose columns show
        // whole keeps no room for a bar it does not show.
        const QScrollBar* bar = g->horizontalScrollBar();
        const Qt::ScrollBarPolicy policy = g->horizontalScrollBarPolicy();
        const bool sideways =
            policy == Qt::ScrollBarAlwaysOn || (policy == Qt::ScrollBarAsNeeded && bar->maximum() > bar->minimum());
        const int scrollBar = sideways ? g->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, g) : 0;
        g->setMinimumHeight(heading + kept * rowHeight + scrollBar + 2 * g->frameWidth() + 2);
    }

private:
    // The grid, while it is one: not once it is being destroyed (its scroll bars and rows go after
    // the table's own part).
    QTableWidget* grid() const { return qobject_cast<QTableWidget*>(parent()); }

    bool m_fittedEmpty = false;
};

} // namespace

void keepRowsShown(QTableWidget* grid, int rows, int rowsWhileEmpty)
{
    auto* fit = static_cast<KeptRowsFit*>(grid->findChild<QObject*>(KeptRowsFit::Name, Qt::FindDirectChildrenOnly));
    if (!fit) fit = new KeptRowsFit(grid);
    fit->rows = rows;
    fit->rowsWhileEmpty = rowsWhileEmpty;
    fit->refit();
}

QWidget* showWindowNamed(const QString& name)
{
    ui::WindowService* main = ui::WindowService::instance();
    return main ? main->showWindow(name) : nullptr;
}

} // namespace orv::views
