// Category labels of charts written so that each stays whole: smaller fonts, month numbers,
// fewer labels, as the plot narrows.
#include "platform/ui/ChartLabels.h"

#include <QFontMetricsF>
#include <QLocale>
#include <QSet>
#include <gtest/gtest.h>

using namespace orv::ui;

namespace {

QStringList shortMonths()
{
    QStringList m;
    for (int k = 1; k <= 12; ++k) m << QLocale().monthName(k, QLocale::ShortFormat);
    return m;
}

QFont labelFont(double points)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSizeF(points);
    return f;
}

} // namespace

TEST(ChartLabels, MonthNamesAreKnownInEveryFormTheProgramWrites)
{
    const QStringList numbers{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"};
    EXPECT_EQ(monthNumbersOf(shortMonths()), numbers);
    EXPECT_EQ(monthNumbersOf({"Jan", "Fev", "Mar", "Abr", "Mai", "Jun", "Jul", "Ago", "Set", "Out", "Nov", "Dez"}), numbers);
    EXPECT_EQ(monthNumbersOf({"April", "May"}), QStringList({"4", "5"}));
    EXPECT_TRUE(monthNumbersOf({"Jan", "92A"}).isEmpty());
    EXPECT_TRUE(monthNumbersOf({"Jan", "Jan"}).isEmpty());
}

TEST(ChartLabels, LabelsFitTheirCategoriesAsThePlotNarrows)
{
    struct Case {
        const char* name;
        QStringList labels;
        double plotWidth;
        bool numbers;     // month numbers written instead of names
        bool thinned;     // only every second, third… label written
        bool fullSize;    // in the axis's own font size
    };
    const QStringList years{"92A", "93N", "94N", "95N", "96N", "97N", "98N", "99N", "00N", "01N", "02N", "03N"};
    const Case cases[] = {
        {"wide plot", shortMonths(), 900, false, false, true},
        {"report chart", shortMonths(), 300, true, false, false},
        {"narrow plot", shortMonths(), 150, true, true, false},
        {"years, narrow", years, 150, false, true, false},
        {"one quarter", {"Q1"}, 90, false, false, true},
    };
    const QFont font = labelFont(8);
    for (const Case& c : cases) {
        const CategoryLabelFit fit = fitCategoryLabels(c.labels, font, c.plotWidth);
        ASSERT_EQ(fit.shown.size(), c.labels.size()) << c.name;
        EXPECT_EQ(fit.step > 1, c.thinned) << c.name;
        EXPECT_EQ(fit.shown.first(), c.numbers ? QString("1") : c.labels.first()) << c.name;
        if (c.fullSize) EXPECT_EQ(fit.font.pointSizeF(), font.pointSizeF()) << c.name;
        EXPECT_GE(fit.font.pointSizeF(), 6.0) << c.name;
        // Each written label fits the room of its categories; the others are blank and differ.
        const double room = categoryLabelRoom(c.plotWidth, int(c.labels.size())) * fit.step + 8 * (fit.step - 1);
        const QFontMetricsF fm(fit.font);
        for (int i = 0; i < fit.shown.size(); ++i) {
            if (i % fit.step == 0) {
                EXPECT_LE(fm.horizontalAdvance(fit.shown[i]), room) << c.name << " " << i;
            } else {
                EXPECT_EQ(fm.horizontalAdvance(fit.shown[i]), 0) << c.name << " " << i;
            }
        }
        EXPECT_EQ(QSet<QString>(fit.shown.begin(), fit.shown.end()).size(), fit.shown.size()) << c.name;
    }
}
