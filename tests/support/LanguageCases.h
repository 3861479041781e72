#pragma once
// The tutorial company on both screens in both interface languages, for layout tests of windows
// whose captions and columns take another width in Portuguese; and what a list shows of its rows
// without scrolling.
#include "support/LayoutSweep.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QTableView>

namespace orv::test {

inline auto languageCases()
{
    return ::testing::Values(LayoutCase{QSize(1024, 768), false, 2}, LayoutCase{QSize(1024, 768), false, 1},
                             LayoutCase{QSize(1280, 1024), false, 2}, LayoutCase{QSize(1280, 1024), false, 1});
}

// "Portuguese_1024x768".
inline std::string languageCaseName(const ::testing::TestParamInfo<LayoutCase>& info)
{
    return (info.param.language == 1 ? "Portuguese_" : "English_") + std::to_string(info.param.screen.width()) + "x" +
           std::to_string(info.param.screen.height());
}

// The rows a table shows whole from its top without scrolling.
inline int wholeRowsShown(const QTableView* table)
{
    const int height = table->viewport()->height();
    int whole = 0;
    for (int r = 0; r < table->model()->rowCount(table->rootIndex()); ++r) {
        if (table->isRowHidden(r)) continue;
        if (table->rowViewportPosition(r) + table->rowHeight(r) > height) break;
        ++whole;
    }
    return whole;
}

// The column captions a table cuts, each as "caption needs n px, has m".
inline QStringList cutCaptions(const QTableView* table)
{
    QStringList cut;
    const QHeaderView* header = table->horizontalHeader();
    for (int c = 0; c < header->count(); ++c) {
        if (header->isSectionHidden(c)) continue;
        if (header->sectionSizeHint(c) > header->sectionSize(c))
            cut << QString("\"%1\" needs %2 px, has %3")
                       .arg(table->model()->headerData(c, Qt::Horizontal).toString())
                       .arg(header->sectionSizeHint(c))
                       .arg(header->sectionSize(c));
    }
    return cut;
}

} // namespace orv::test

// The tutorial company on both screens, in English and in Portuguese.
#define ORV_LAYOUT_LANGUAGES(Suite) \
    INSTANTIATE_TEST_SUITE_P(Languages, Suite, ::orv::test::languageCases(), ::orv::test::languageCaseName)
