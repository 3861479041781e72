// A drop-down list opens as wide as its longest entry, whatever the entries are by the time it
// opens: added after the list was made, replaced with a new model, shown as a table of columns,
// or more than the drop-down shows at once.
#include "platform/ui/PopupWidth.h"
#include "platform/ui/TableDropDown.h"
#include "support/LayoutCheck.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScreen>
#include <QStandardItemModel>
#include <QStyleOptionComboBox>
#include <QTableView>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>

namespace {

const QString kLong = "0-Good is above the objective, bad below it, whatever the reference";

// The entries of the list's model column that its open drop-down cuts.
QStringList cutEntries(QComboBox& list)
{
    QStringList cut;
    QAbstractItemView* view = list.view();
    const QFontMetrics fm(view->font());
    if (auto* table = qobject_cast<QTableView*>(view)) {
        const QHeaderView* header = table->horizontalHeader();
        if (header->length() > view->viewport()->width())
            cut << QString("columns need %1 px, the drop-down shows %2").arg(header->length()).arg(view->viewport()->width());
        for (int c = 0; c < list.model()->columnCount(); ++c) {
            QStringList texts{list.model()->headerData(c, Qt::Horizontal).toString()};
            for (int r = 0; r < list.count(); ++r) texts << list.model()->index(r, c).data().toString();
            for (const QString& t : texts)
                if (fm.horizontalAdvance(t) > header->sectionSize(c)) cut << t;
        }
        return cut;
    }
    for (int r = 0; r < list.count(); ++r)
        if (fm.horizontalAdvance(list.itemText(r)) > view->viewport()->width()) cut << list.itemText(r);
    return cut;
}

struct Case {
    const char* name;
    std::function<void(QComboBox&)> fill; // called after the list is fitted
};

TEST(PopupWidth, TheOpenDropDownShowsEveryEntryWhole)
{
    const Case cases[] = {
        {"entries added afterwards",
         [](QComboBox& list) { list.addItems({"1 - Compare value only", kLong, "2"}); }},
        {"entries with icons",
         [](QComboBox& list) {
             QPixmap picture(16, 16);
             picture.fill(Qt::green);
             list.addItem(QIcon(picture), kLong);
             list.addItem(QIcon(picture), "1-Good is below");
         }},
        {"more entries than the drop-down shows",
         [](QComboBox& list) {
             for (int i = 0; i < 40; ++i) list.addItem(QString("Vendor %1 ").arg(i) + QString(60 - i, 'W'));
         }},
        {"thousands of entries, the longest among them",
         [](QComboBox& list) {
             QStringList entries;
             for (int i = 0; i < 5000; ++i) entries << QString("%1  Center %1  EUR").arg(i, 6, 10, QChar('0'));
             entries[2917] = kLong;
             list.addItems(entries);
         }},
        {"a model put in place afterwards",
         [](QComboBox& list) {
             auto* model = new QStandardItemModel(&list);
             for (const QString& t : {QString("short"), kLong}) model->appendRow(new QStandardItem(t));
             list.setModel(model);
         }},
        {"a table of columns with a long caption",
         [](QComboBox& list) {
             auto* model = new QStandardItemModel(0, 3, &list);
             model->setHorizontalHeaderLabels({"Currency Code", "Currency name", "Symbol"});
             model->appendRow({new QStandardItem("EUR"), new QStandardItem("Euro of the European Monetary Union"),
                               new QStandardItem("€")});
             model->appendRow({new QStandardItem("XXXXXXXXXXXXXXXXXXXX"), new QStandardItem("-"), new QStandardItem("")});
             list.setModel(model);
             orv::ui::tableDropDown(&list);
             list.setModelColumn(0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        auto* list = new QComboBox(&window);
        orv::ui::fitPopupToEntries(list);
        c.fill(*list);
        list->setFixedWidth(90);
        (new QVBoxLayout(&window))->addWidget(list);
        window.resize(200, 80);
        window.show();
        list->showPopup();
        QApplication::processEvents();
        ASSERT_TRUE(list->view()->isVisible());
        EXPECT_EQ(cutEntries(*list), QStringList());
        list->hidePopup();
    }
}

// A list of thousands of entries, fitted once they are in, is as wide as its widest entry
// wherever that lies, and shows the entry chosen whole.
TEST(PopupWidth, AListOfThousandsOfEntriesIsAsWideAsItsWidest)
{
    QWidget window;
    auto* list = new QComboBox(&window);
    orv::ui::fitPopupToEntries(list);
    QStringList entries;
    for (int i = 0; i < 8000; ++i) entries << QString("%1  Center %1  EUR").arg(i, 6, 10, QChar('0'));
    entries[6011] = "006011  The widest center name of the company, in its own words  EUR";
    list->addItems(entries);
    orv::ui::fitToLongestEntries(list);
    auto* layout = new QHBoxLayout(&window);
    layout->addWidget(list);
    layout->addStretch();
    window.show();
    list->setCurrentIndex(6011);
    QApplication::processEvents();
    QStyleOptionComboBox option;
    option.initFrom(list);
    const QRect text = list->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list);
    EXPECT_GE(text.width(), list->fontMetrics().horizontalAdvance(entries[6011]));
}

// A table whose columns need more than the screen's width opens as wide as the screen: its
// columns of words share the rest and wrap their cells into taller rows, its codes and amounts
// stay on one line, and every entry shows whole.
TEST(PopupWidth, AListWiderThanTheScreenWrapsItsTextColumns)
{
    const int screenWidth = QApplication::primaryScreen()->availableGeometry().width();
    const QString words = QString("Index of the prices paid by households for goods and services ").repeated(4);
    const QString code = "RL-1990-01" + QString(20, 'W');
    const QString amount = "-999,999,999,999.99";
    QWidget window;
    auto* list = new QComboBox(&window);
    auto* model = new QStandardItemModel(0, 4, list);
    model->setHorizontalHeaderLabels({"Contract", "Title", "Description", "Value"});
    for (int r = 0; r < 3; ++r)
        model->appendRow({new QStandardItem(code), new QStandardItem("Name " + QString(44, 'W')),
                          new QStandardItem(words.left(60 + 80 * r)), new QStandardItem(amount)});
    list->setModel(model);
    QTableView* table = orv::ui::tableDropDown(list);
    list->setModelColumn(0);
    (new QVBoxLayout(&window))->addWidget(list);
    window.resize(200, 80);
    window.show();

    for (int open = 0; open < 2; ++open) { // the second time as the first
        SCOPED_TRACE(open);
        EXPECT_EQ(orv::test::popupProblems(&window).join("\n").toStdString(), "");
        list->showPopup();
        QApplication::processEvents();
        EXPECT_LE(table->window()->width(), screenWidth);
        const QFontMetrics fm(table->font());
        EXPECT_GE(table->columnWidth(0), fm.horizontalAdvance(code));
        EXPECT_GE(table->columnWidth(3), fm.horizontalAdvance(amount));
        EXPECT_GT(table->rowHeight(2), table->verticalHeader()->defaultSectionSize()) << "the longest description wraps";
        list->hidePopup();
    }

    // Once the entries fit the screen, the rows are one line again.
    for (int r = 0; r < 3; ++r) {
        model->setItem(r, 1, new QStandardItem("Rent"));
        model->setItem(r, 2, new QStandardItem("Prices"));
    }
    list->showPopup();
    QApplication::processEvents();
    EXPECT_LE(table->rowHeight(2), table->verticalHeader()->defaultSectionSize());
    list->hidePopup();

}

// The layout check takes a cell wrapped into its row's height as whole, and still sees one that its
// row cuts.
TEST(PopupWidth, TheCheckTellsAWrappedCellFromACutOne)
{
    const QString words = QString("Index of the prices paid by households ").repeated(3);
    QWidget window;
    auto* list = new QComboBox(&window);
    auto* model = new QStandardItemModel(0, 1, list);
    model->setHorizontalHeaderLabels({"Description"});
    model->appendRow(new QStandardItem(words));
    list->setModel(model);
    auto* table = new QTableView(list);
    list->setView(table);
    (new QVBoxLayout(&window))->addWidget(list);
    window.show();
    table->setColumnWidth(0, QFontMetrics(table->font()).horizontalAdvance(words) / 3);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->setRowHeight(0, QFontMetrics(table->font()).height());
    QStringList cut;
    orv::test::layout_detail::checkPopup(list, "list", cut);
    EXPECT_EQ(cut.size(), 1) << cut.join("\n").toStdString();
    table->resizeRowsToContents();
    cut.clear();
    orv::test::layout_detail::checkPopup(list, "list", cut);
    EXPECT_EQ(cut, QStringList());
}

} // namespace
