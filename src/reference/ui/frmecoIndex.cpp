/*
 * Shows the ecoIndex table in an editable grid, with a navigator and a read-only help text below
 * it. The constructor ties grid, model and navigator together through callbacks, so every later
 * edit follows the rules set there: which cells take typing, which keys count and when a row may
 * be stored. Deleting takes its own path through deleteCurrent, which checks for users of the
 * index, asks, deletes and reads the model again. Both paths rely on isBuiltInRow to leave the row
 * of NoIndex as it is.
 */
#include "reference/ui/frmecoIndex.h"

#include "data/DbError.h"
#include "data/Files.h"
#include "data/Session.h"
#include "platform/Desktop.h"
#include "reference/EconomicIndexes.h"
#include "reference/TableRowsModel.h"
#include "reference/ui/ReferenceWidgets.h"
#include "common/InUseRefusal.h"
#include "common/InterfaceTexts.h"
#include "platform/ui/GridNavigator.h"
#include "platform/ui/TabChain.h"
#include "platform/ui/WrappedEntries.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orv {

frmecoIndex::frmecoIndex(QWidget* parent) : RowsWindow(parent)
{
    setObjectName("frmecoIndex");
    setWindowTitle("Economic Index Editor");
    setAttribute(Qt::WA_DeleteOnClose);

    m_model = new TableRowsModel(currencyFileName(), "ecoIndex",
                                 {{"indiceID", "Index"}, {"indiceName", "Name"}, {"indicedesc", "Description"}}, {},
                                 true, this);
    m_model->setKeyColumns({0});
    // An index id is typed once, for a new index; the built-in index takes nothing.
    m_model->editable = [this](int row, int column) {
        // This test comes first, because the next line alone would open the name and description
        // of the built-in row to typing.
        if (isBuiltInRow(row)) return false;
        return column != 0 || m_model->isAddRow(row);
    };
    SSDBGrid1 = new refui::RowGrid(this);
    SSDBGrid1->setObjectName("SSDBGrid1");
    SSDBGrid1->setRowsModel(m_model);
    const int limits[] = {3, 30, 50};
    for (int c = 0; c < 3; ++c) {
        refui::CellEditors::Column editor;
        editor.maxLength = limits[c];
        if (c == 0)
            editor.keys = [](int, QChar key, const QString&) {
                // Character 8 is Backspace; it must pass, or a mistyped digit could not be taken
                // back.
                return key.isDigit() || key == QChar(8) ? KeyVerdict::Accept : KeyVerdict::Discard;
            };
        SSDBGrid1->editors()->setColumn(c, editor);
    }
    // An empty text lets the row be stored; any other text is the reason for refusing it.
    m_model->beforeUpdate = [this](int row) {
        return indexes::indexIdComplete(m_model->text(row, 0)) ? QString()
                                                               : QStringLiteral("WARNING! Index ID must have 3 digits!");
    };
    m_model->rowName = [this](int row) { return "Economic index " + m_model->text(row, 0).trimmed(); };
    // The window's own check is said in a plain box under the program's title; a refusal of the
    // database with its warning under the window's.
    SSDBGrid1->onRefused = [this](const QString& why) {
        if (!m_model->lastDbError())
            msgBox(why, MsgButtons::Ok, MsgIcon::None, "Orvanta");
        else
            msgBox(why, MsgButtons::Ok, MsgIcon::Exclamation, "Economic Index Editor");
    };
    // Keys of the grid: the built-in row only moves on; Left never reaches the id column.
    ui::dropKeys(SSDBGrid1, [this](int key) {
        // Returning true swallows the key, returning false leaves it to the grid.
        const QModelIndex at = SSDBGrid1->currentIndex();
        if (!at.isValid()) return false;
        // Up is not among the keys let through, so it is dropped on the built-in row along with
        // typing and Delete. Left passes here but still meets the two tests below.
        if (isBuiltInRow(at.row()) && key != Qt::Key_Tab && key != Qt::Key_Left && key != Qt::Key_Right &&
            key != Qt::Key_Down && key != Qt::Key_Escape)
            return true;
        if (key == Qt::Key_Left && at.column() == 0) return true;
        // Left in the name of row 4 goes to the description of row 3. In row 0 qMax holds the row,
        // so the cursor lands on that row's own description.
        if (key == Qt::Key_Left && at.column() == 1) {
            // On to the description of the row above.
            SSDBGrid1->setCurrentIndex(m_model->index(qMax(0, at.row() - 1), 2));
            return true;
        }
        return false;
    });

    auto* navigator = new ui::GridNavigator(SSDBGrid1, "Economic index table", this, ui::GridNavigator::Buttons::Push);
    navigator->setObjectName("SSDBData1");
    // Deleting from the navigator runs through deleteCurrent, so its checks and its question come
    // before the removal.
    navigator->setDeleteAction([this] { deleteCurrent(); });
    auto* frame = new QWidget(this);
    frame->setObjectName("Frame1");
    Text1 = new QPlainTextEdit(frame);
    Text1->setObjectName("Text1");
    Text1->setReadOnly(true);
    (new QVBoxLayout(frame))->addWidget(Text1);
    frame->setMaximumHeight(100);
    QHBoxLayout* buttons = commandButtons("List of Economic Indexes ");
    auto* root = new QVBoxLayout(this);
    root->addWidget(label(this, "SSDBGrid1Caption", "Ecomonic Indexes"));
    root->addWidget(SSDBGrid1, 1);
    root->addWidget(navigator);
    root->addWidget(frame);
    root->addLayout(buttons);
    resize(680, 420);

    Text1->setPlainText(helpText("HF015001"));
    // The rows are read once the callbacks and the layout stand. A failed read is reported here
    // and does not leave the constructor, so the window still opens.
    try {
        m_model->reload();
    } catch (const DbError& e) {
        // Nothing half-read is shown, and no row can be added without the stored ones.
        msgBox(e.message("The economic indexes can not be read.", "The list is left empty; nothing can be added to it."),
               MsgButtons::Ok, MsgIcon::Critical, windowTitle());
    }
    // A long name or description wraps onto the lines it needs rather than being cut.
    ui::wrapColumns(SSDBGrid1, {1, 2}, 20);
}

bool frmecoIndex::isBuiltInRow(int row) const
{
    // The add row is ruled out first, so typing 000 as a new id does not lock the row while it is
    // being filled in.
    return !m_model->isAddRow(row) && m_model->text(row, 0) == indexes::NoIndex;
}

void frmecoIndex::deleteCurrent()
{
    const int row = SSDBGrid1->currentIndex().row();
    if (row < 0 || m_model->isAddRow(row)) return;
    // Answered before the commit below: this row takes no typing, so it has no edit to store.
    if (isBuiltInRow(row)) {
        msgBox("Can not delete index 000.", MsgButtons::Ok, MsgIcon::Information, "Economic Index Editor");
        return;
    }
    // A pending edit is stored first; if that is refused, the deletion is given up and the user
    // stays with the edit.
    if (!SSDBGrid1->commitCurrent()) return;
    const QString id = m_model->text(row, 0);
    // The lookups, the question and the deletion share one try, so a database error in any of them
    // ends in the message that the index was not deleted.
    try {
        const indexes::IndexRows rows = indexes::indexRows(id);
        const QString index = id + (rows.name.isEmpty() ? QString() : " " + rows.name);
        // An index that contracts are corrected by stays.
        const QStringList users = indexes::indexUsers(id);
        if (!users.isEmpty()) {
            msgBox(inUseRefusal("Economic index " + index, users), MsgButtons::Ok, MsgIcon::Exclamation,
                   "Economic Index Editor");
            return;
        }
        // The count picks the ending: 1 gives "1 monthly rate?", while 0 and 12 give "monthly
        // rates?". Any answer but Yes leaves the index alone.
        if (msgBox("Delete economic index " + index + " with its " +
                       QString::number(rows.rates) + (rows.rates == 1 ? " monthly rate?" : " monthly rates?"),
                   MsgButtons::YesNo, MsgIcon::Question, "Economic Index Editor") != MsgResult::Yes)
            return;
        indexes::deleteIndex(id);
    } catch (const DbError& e) {
        msgBox(e.message("The economic index " + id + " was not deleted.", "It keeps its rates."), MsgButtons::Ok,
               MsgIcon::Exclamation, "Economic Index Editor");
        return;
    }
    // This read has a try of its own because the index is already gone; the message above would
    // wrongly say that it was not deleted.
    try {
        m_model->reload();
    } catch (const DbError& e) {
        // Nothing half-read is shown, and no row can be added without the stored ones.
        msgBox(e.message("The economic indexes can not be read.", "The list is left empty; nothing can be added to it."),
               MsgButtons::Ok, MsgIcon::Critical, windowTitle());
    }
    // The row after the deleted one has moved up into its place and becomes current. If row 5 was
    // the last and 5 rows remain, qMin gives row 4.
    SSDBGrid1->setCurrentIndex(m_model->index(qMin(row, m_model->rowCount() - 1), 0));
}

} // namespace orv
