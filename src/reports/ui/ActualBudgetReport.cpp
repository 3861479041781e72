/*
 * Supplies the page headings, the twelve month rows, the average and the chart for reports that
 * set actual amounts beside the budget. The design methods create labels, boxes and chart by name,
 * and the later methods look them up by the same names, so the design has to come first.
 * placeMonthRows then moves the rows into fiscal order. For a detail line, fillAverageAndChart
 * works from the full amounts and must precede formatAmounts, which turns the average it stored
 * into the final text.
 */
#include "reports/ui/ActualBudgetReport.h"

#include "data/Months.h"
#include "data/Session.h"

#include <QLocale>

namespace orv {

namespace {

// Without a leading zero: month 4 gives Lbl4, whereas monthNames::captionLabels() spells its entry
// lbl4. The row labels are found through this function, not through that list.
QString monthLabel(int m) { return QStringLiteral("Lbl") + QString::number(m); }

// Only the company label has its own name here; the other members of the style keep their
// defaults.
BudgetReport::FrameStyle frameOf()
{
    BudgetReport::FrameStyle f;
    f.companyLabel = QStringLiteral("Label25");
    return f;
}

} // namespace

ActualBudgetReport::ActualBudgetReport(const QString& layoutName, const QString& storedCaption, const Band& band)
    : BudgetReport(layoutName, storedCaption, frameOf()), m_band(band)
{
}

report::Section& ActualBudgetReport::addAccountPageHeader(int height, const QString& frameTitle, int budgetLeft,
                                                          int budgetWidth)
{
    report::Section& ph = addGreyPageHeader(height, frameTitle);
    // Label17 and Label23 exist only once addGreyPageHeader has run; it puts the title at a top of
    // 90, and this layout wants it at the very top.
    label(QStringLiteral("Label17")).move(0, 0);
    label(QStringLiteral("Label23")).width = 1440;
    ph.addLabel(QStringLiteral("Label7"), 700, 800, 1260, 270, QStringLiteral("Account #")).setBold();
    ph.addLabel(QStringLiteral("Label8"), 3500, 800, 1350, 270, QStringLiteral("Description")).setBold();
    addBlockHeadings(ph, budgetLeft, budgetWidth);
    return ph;
}

void ActualBudgetReport::applyTitleCaptions()
{
    QString t;
    if (formText(0, &t)) caption = t;
    // For a class other than expense, revenue or capital the index is -1, formText returns false
    // and the title is left alone.
    if (formText(classTitleText(20, 21), &t)) label(QStringLiteral("Label17")).caption = t;
}

void ActualBudgetReport::addBlockHeadings(report::Section& ph, int budgetLeft, int budgetWidth)
{
    struct Heading {
        const char* name;
        int left;
        int width;
        const char* caption;
    };
    // Only the budget heading of the left block varies between layouts; the right block is fixed.
    const Heading headings[6] = {{"Label9", 90, 630, "Month"},      {"Label10", 900, 1170, "Actual"},
                                 {"Label11", budgetLeft, budgetWidth, "Budget"}, {"Label26", 4170, 720, "Month"},
                                 {"Label27", 5040, 1170, "Actual"},   {"Label28", 6750, 1260, "Budget"}};
    for (const Heading& h : headings) {
        auto& l = ph.addLabel(QString::fromLatin1(h.name), h.left, 1080, h.width, 270, QString::fromLatin1(h.caption));
        l.setBold();
        // Compares the characters through QByteArray; comparing the bare pointers would test
        // addresses. Amount headings go to the right, above their right-aligned figures, and Month
        // stays on the left.
        if (QByteArray(h.caption) != "Month") l.alignment = Qt::AlignRight | Qt::AlignVCenter;
    }
    ph.addLabel(QStringLiteral("Label37"), 8820, 1080, 900, 270, QStringLiteral("Legend:")).setBold();
    auto legend = [&](const QString& n, int left, int height, const QString& text, const QColor& back) {
        auto& l = ph.addLabel(n, left, 1080, 1000, height, text);
        l.setFontSize(8.5);
        l.foreColor = Qt::white;
        l.backColor = back;
        l.backStyle = report::BackStyle::Opaque;
        l.alignment = Qt::AlignCenter;
    };
    // The red and blue must match the series colours set in fillAverageAndChart, because the
    // chart's own legend is switched off.
    legend(QStringLiteral("Label35"), 10080, 180, QStringLiteral("Actual"), QColor(255, 0, 0));
    legend(QStringLiteral("Label36"), 11520, 200, QStringLiteral("Budget"), QColor(0, 0, 255));
}

void ActualBudgetReport::addMonthBlock(report::Section& d)
{
    // stored at the places of a year that begins in January
    for (int m = 1; m <= 12; ++m) {
        const bool left = m <= 6;
        // The remainder restarts the rows in the right block: March (3) and September (9) both get
        // 360 + 360 * 2 = 1080.
        const int top = 360 + 360 * ((m - 1) % 6);
        // Padded to two digits, so March is labelled 03.
        d.addLabel(monthLabel(m), left ? 120 : 4200, top, 360, 270, QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')));
        addAmountField(d, monthNames::actualBoxes()[m - 1], left ? 700 : 4870, top, 1440, 270, actualColumn(m));
        addAmountField(d, monthNames::budgetBoxes()[m - 1], left ? 2450 : 6620, top, 1440, 270,
                       monthNames::budgetColumns()[m - 1]);
    }
    d.addLabel(QStringLiteral("Label29"), 120, 2600, 1980, 270, QStringLiteral("Year to date actual: "));
    addAmountField(d, QStringLiteral("txtyeartodateactual"), 2450, 2610, 1440, 270, QStringLiteral("yeartodateactual"));
    d.addLabel(QStringLiteral("Label30"), 4200, 2610, 2070, 270, QStringLiteral("Year to date budget:"));
    addAmountField(d, QStringLiteral("txtYearToDateBudget"), 6620, 2610, 1440, 270, QStringLiteral("YearToDateBudget"));
    d.addLabel(QStringLiteral("Label32"), m_band.averageCaptionLeft, 2970, 2250, 270, QStringLiteral("Actual monthly average:"));
    // Has no data column; until fillAverageAndChart sets it, the box shows the stored text.
    addAmountField(d, m_band.averageBox, m_band.averageBoxLeft, 2970, 1440, 270).text = m_band.averageStoredText;
    d.addLabel(QStringLiteral("Label31"), 4200, 2970, 1980, 270, QStringLiteral("Total Annual Budget:"));
    addAmountField(d, QStringLiteral("txtBudgetcy"), 6620, 2970, 1440, 270, QStringLiteral("Budgetcy"));
    report::Chart& chart = d.addChart(QStringLiteral("MSChart1"), 8190, 360, 4680, 3000);
    chart.data.type = report::ChartData::Type::Bar;
    chart.data.legend = false;   // the legend is printed in the page header
}

// Walks the twelve fiscal rows and moves each calendar month's label and two boxes there. Row 9,
// for example, lies in the right block at a top of 360 + 2 * 360 = 1080. If monthAtPosition gives
// 10 for row 7, the October boxes go to the top of the right block.
void ActualBudgetReport::placeMonthRows()
{
    const int first = firstMonthOf(runSession().fyBegins);
    int top = 360;
    int labelLeft = 120, actualLeft = 700, budgetLeft = 2450;
    for (int row = 1; row <= 12; ++row) {
        if (row == 7) {
            top = 360;
            labelLeft = 4200;
            actualLeft = 4870;
            budgetLeft = 6620;
        }
        // A result of 0 means no month for this row; used as an index it would become -1. The top
        // still advances below, so later rows keep their places.
        const int m = monthAtPosition(first, row);
        if (m > 0) {
            label(monthLabel(m)).move(labelLeft, top);
            field(monthNames::actualBoxes()[m - 1]).move(actualLeft, top);
            field(monthNames::budgetBoxes()[m - 1]).move(budgetLeft, top);
        }
        top += 360;
    }
}

// Switches the chart in the detail band together with the three legend labels in the page header,
// so that neither is printed without the other.
void ActualBudgetReport::showCharts()
{
    const bool shown = runSession().rptNoGraphics != 1;
    for (const char* n : {"Label37", "Label35", "Label36"}) label(QString::fromLatin1(n)).visible = shown;
    chart(QStringLiteral("MSChart1")).visible = shown;
}

void ActualBudgetReport::fillAverageAndChart()
{
    const Session& s = runSession();
    report::Field& average = field(m_band.averageBox);
    // Guards the division. With 1200 to date and 5 months processed the average is 240.
    if (s.monthsProcessed > 0) {
        average.value = QVariant::fromValue(amountOf(field(QStringLiteral("txtyeartodateactual"))) / double(s.monthsProcessed));
        // Provisional text with four decimals; formatAmounts replaces it with the chosen pattern.
        average.text = average.value.value<Currency>().toString(4);
    } else {
        // no month has actual amounts yet: there is no average to show
        average.value = QVariant();
        // Has to be cleared here, because applyAmountOptions passes over a field without a value
        // and the average of the previous line would remain.
        average.text.clear();
    }

    const int first = firstMonthOf(s.fyBegins);
    QList<QVariantList> rows;
    for (int row = 1; row <= 12; ++row) {
        const int m = monthAtPosition(first, row);
        if (m == 0) {
            // A row without a month is kept as an empty one, so the chart has twelve places and
            // the other months do not shift.
            rows.append({QString(), 0.0, 0.0});
            continue;
        }
        // Amounts come from the row's columns, not from the boxes, so division by a thousand and
        // dropped cents do not reach the chart.
        rows.append({QLocale().monthName(m, QLocale::ShortFormat), rowAmount(actualColumn(m)).toDouble(),
                     rowAmount(budgetColumn(m)).toDouble()});
    }
    report::Chart& chart = this->chart(QStringLiteral("MSChart1"));
    chart.setTable({QStringLiteral("Actual"), QStringLiteral("Budget")}, rows);
    // The series follow the order of the headings given to setTable: 0 is Actual, 1 is Budget.
    chart.data.series[0].color = QColor(255, 0, 0);
    chart.data.series[1].color = QColor(0, 0, 255);
    showCharts();
}

QStringList ActualBudgetReport::amountBoxes() const
{
    return monthNames::budgetBoxes() + QStringList{QStringLiteral("txtBudgetcy")} + monthNames::actualBoxes() +
           QStringList{QStringLiteral("txtyeartodateactual"), QStringLiteral("txtYearToDateBudget"), m_band.averageBox};
}

// Reads each box's value and writes only its text, so the full amounts survive the formatting.
void ActualBudgetReport::formatAmounts() { applyAmountOptions(amountBoxes(), plainAmountFormats(), true); }

} // namespace orv
