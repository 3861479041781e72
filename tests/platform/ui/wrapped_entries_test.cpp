// A list of wrapped entries measures each text once on one line and keeps that: what it keeps
// must follow the list's font, and an entry's lines its width.
#include "platform/ui/WrappedEntries.h"

#include <QApplication>
#include <QListWidget>
#include <QStyledItemDelegate>
#include <gtest/gtest.h>

using namespace orv;

namespace {

// What the style itself gives for an entry on one line in the list as it is now.
QSize styleSize(const QListWidget& list, int row)
{
    QStyledItemDelegate plain;
    QStyleOptionViewItem option;
    option.initFrom(&list);
    option.font = list.font();
    option.fontMetrics = QFontMetrics(list.font());
    return plain.sizeHint(option, list.model()->index(row, 0));
}

} // namespace

TEST(WrappedEntries, EntriesAreMeasuredAgainInANewFontAndWrapAtANarrowWidth)
{
    QListWidget list;
    ui::wrapEntries(&list, 12);
    list.addItems({"0001 Sales", "0002 Sales", "0003 Administration and general services of the head office"});
    list.resize(700, 300);
    list.show();
    QApplication::processEvents();
    const auto hint = [&list](int row) { return list.sizeHintForIndex(list.model()->index(row, 0)); };
    EXPECT_EQ(hint(0), styleSize(list, 0));
    EXPECT_EQ(hint(2).height(), hint(0).height()) << "a long entry on one line where the list is wide enough";

    QFont larger = list.font();
    larger.setPointSizeF(larger.pointSizeF() * 2);
    list.setFont(larger);
    QApplication::processEvents();
    EXPECT_EQ(hint(0), styleSize(list, 0)) << "not the size kept from the former font";
    EXPECT_EQ(hint(1), styleSize(list, 1));

    list.resize(160, 300);
    QApplication::processEvents();
    EXPECT_GT(hint(2).height(), hint(0).height()) << "the long entry wraps onto more lines";
    EXPECT_EQ(hint(0), styleSize(list, 0));
}
