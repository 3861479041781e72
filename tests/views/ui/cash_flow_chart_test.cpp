// The net income (cash flow) window's charts as a user sees them on a 1024×768 and a 1280×1024
// screen, in English and in Portuguese: each series keeps its colour whichever series are shown,
// and the legends write every name whole.
#include "support/ChartChecks.h"
#include "support/LayoutSweep.h"
#include "support/WidgetDriving.h"
#include "views/ui/ViewWidgets.h"

#include <QBarSeries>
#include <QBarSet>
#include <QCheckBox>
#include <QMdiSubWindow>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace orv;

namespace {

// The colour of each series a chart draws, by its name.
QMap<QString, QColor> seriesColors(QChart* chart)
{
    QMap<QString, QColor> colors;
    for (QAbstractSeries* s : chart->series())
        if (auto* bars = qobject_cast<QBarSeries*>(s))
            for (QBarSet* set : bars->barSets()) colors[set->label()] = set->color();
    return colors;
}

class CashFlowCharts : public test::YearLayoutSweep {};

TEST_P(CashFlowCharts, SeriesKeepTheirColoursAndLegendsShowWhole)
{
    QWidget* w = main->showWindow("Frmcashflow");
    ASSERT_TRUE(w) << desktop.messageTexts().join("|").toStdString();
    QApplication::processEvents();   // the charts lay themselves out on queued events
    QChart* charts[] = {test::chartIn(test::child<views::ViewChart>(w, "MSChart1")),
                        test::chartIn(test::child<views::ViewChart>(w, "MSChart2"))};
    QMap<QString, QColor> all[2];
    for (int c = 0; c < 2; ++c) {
        ASSERT_NE(charts[c], nullptr);
        all[c] = seriesColors(charts[c]);
        ASSERT_EQ(all[c].size(), 4);
        EXPECT_EQ(QStringList(test::elidedLegendNames(charts[c])).join("|").toStdString(), "") << "all series, chart " << c + 1;
        // On the larger screen the charts have the width for the names in the window's own size:
        // the legend writes them no smaller.
        if (GetParam().screen.width() >= 1280)
            EXPECT_EQ(charts[c]->legend()->font().pointSizeF(), w->font().pointSizeF()) << "chart " << c + 1;
    }
    savePicture("Frmcashflow-legends", w);

    // Revenues unticked, Redraw: the other series keep their colours; then Capital alone.
    QTest::mouseClick(test::child<QCheckBox>(w, "Check1"), Qt::LeftButton, {}, QPoint(6, 8));
    QTest::mouseClick(test::child<QPushButton>(w, "Command1"), Qt::LeftButton);
    QApplication::processEvents();
    for (int c = 0; c < 2; ++c) {
        const QMap<QString, QColor> shown = seriesColors(charts[c]);
        EXPECT_EQ(shown.size(), 3);
        for (auto it = shown.begin(); it != shown.end(); ++it)
            EXPECT_EQ(it.value().name().toStdString(), all[c].value(it.key()).name().toStdString()) << it.key().toStdString();
        EXPECT_EQ(QStringList(test::elidedLegendNames(charts[c])).join("|").toStdString(), "") << "three series, chart " << c + 1;
    }
    for (const char* box : {"Check2", "Check4"}) QTest::mouseClick(test::child<QCheckBox>(w, box), Qt::LeftButton, {}, QPoint(6, 8));
    QTest::mouseClick(test::child<QPushButton>(w, "Command1"), Qt::LeftButton);
    for (int c = 0; c < 2; ++c) {
        const QMap<QString, QColor> shown = seriesColors(charts[c]);
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown.first().name().toStdString(), all[c].value(shown.firstKey()).name().toStdString()) << shown.firstKey().toStdString();
    }
    // all four again, in the room one name had
    for (const char* box : {"Check1", "Check2", "Check4"}) QTest::mouseClick(test::child<QCheckBox>(w, box), Qt::LeftButton, {}, QPoint(6, 8));
    QTest::mouseClick(test::child<QPushButton>(w, "Command1"), Qt::LeftButton);
    QApplication::processEvents();
    for (int c = 0; c < 2; ++c) {
        EXPECT_EQ(seriesColors(charts[c]), all[c]);
        EXPECT_EQ(QStringList(test::elidedLegendNames(charts[c])).join("|").toStdString(), "") << "all series again, chart " << c + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, CashFlowCharts,
                         ::testing::Values(test::LayoutCase{QSize(1024, 768), false, 2}, test::LayoutCase{QSize(1024, 768), false, 1},
                                           test::LayoutCase{QSize(1280, 1024), false, 1}),
                         [](const ::testing::TestParamInfo<test::LayoutCase>& info) {
                             return std::string(info.param.language == 1 ? "Portuguese_" : "English_") + test::caseName(info);
                         });

} // namespace
