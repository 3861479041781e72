// A drop-down list opens as wide as its longest entry, whatever the entries are by the time it
// opens: added after the list was made, replaced with a new model, shown as a table of columns,
// or more than the drop-down shows at once.
#include "platform/ui/PopupWidth.h"
#include "platform/ui/TableDropDown.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QStandardItemModel>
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

} // namespace
