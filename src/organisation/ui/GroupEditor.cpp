#include "organisation/ui/GroupEditor.h"

#include "data/DbError.h"
#include "data/Session.h"
#include "organisation/GroupStore.h"
#include "organisation/ui/OrgWidgets.h"
#include "organisation/ui/RecordGrid.h"
#include "platform/ui/PopupWidth.h"
#include "platform/ui/DialogKeys.h"
#include "platform/ui/UnsavedEntry.h"
#include "platform/Desktop.h"
#include "platform/ui/GridPrinter.h"
#include "common/InterfaceTexts.h"
#include "platform/ui/GridNavigator.h"
#include "platform/ui/TextBoxHeight.h"
#include "common/StoredKeys.h"

#include <QAbstractListModel>
#include <QComboBox>
#include <QHash>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orv {

namespace {

bool isWholeNumber(const QString& text)
{
    bool ok = false;
    text.trimmed().toDouble(&ok);
    return ok;
}

// Built-in groups "001" to "003".
bool builtIn(const QString& id) { return id >= "001" && id <= "003"; }

// The entries of the corporate groups' account list: a rule's cost center, account, class and
// name as its text, its account as its data. A large year lists many rules: the list reads them
// from the rules as it shows them instead of holding an item of each.
class BudgetRuleList : public QAbstractListModel {
public:
    BudgetRuleList(QList<BudgetRuleEntry> rules, QObject* parent) : QAbstractListModel(parent), m_rules(std::move(rules)) {}

    const BudgetRuleEntry& rule(int row) const { return m_rules[row]; }
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(m_rules.size()); }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid()) return {};
        const BudgetRuleEntry& r = m_rules[index.row()];
        if (role == Qt::DisplayRole || role == Qt::EditRole) return r.center + "  " + r.account + "  " + r.mode + "  " + r.name;
        if (role == Qt::UserRole) return r.account;
        return {};
    }

private:
    QList<BudgetRuleEntry> m_rules;
};

} // namespace

GroupEditor::GroupEditor(bool corporate, QWidget* parent) : QWidget(parent), m_corporate(corporate)
{
    setObjectName(corporate ? "frmCgroup" : "frmPgroup");
    setWindowTitle(corporate ? "Corporate Groups Editor" : "Personal Groups Editor");
    setAttribute(Qt::WA_DeleteOnClose);
    load();
}

QString GroupEditor::message(int n) const { return m_messages.value(n); }

QString GroupEditor::titleFor(int n) const
{
    if (m_corporate) return "Corporate Groups Editor";
    return n == 6 ? "Personal Groups Editor" : "Personal Group Editor";
}

void GroupEditor::load()
{
    auto* root = new QVBoxLayout(this);
    m_help = new QPlainTextEdit(this);
    m_help->setObjectName("Text1");
    m_help->setReadOnly(true);
    ui::fitHeightToText(m_help);
    root->addWidget(m_help);

    m_grid = new org::RecordGrid(this);
    m_grid->setObjectName("SSDBGrid1");
    m_grid->setToolTip(m_corporate ? "Corporate Groups" : "Personal Groups");
    root->addWidget(m_grid, 1);
    auto* nav = new ui::GridNavigator(m_grid, m_corporate ? "Corporate Group" : "Personal Groups", this);
    nav->setObjectName("SSDBData1");
    nav->setDeleteAction([this] { SSDBData1_BeforeDelete(); });
    root->addWidget(nav);

    auto* buttons = new QHBoxLayout;
    auto* print = new QPushButton("&Print", this);
    print->setObjectName("cmdprint");
    auto* help = new QPushButton("&Help", this);
    help->setObjectName("Cmdhelp");
    auto* exit = new QPushButton("&Close", this);
    ui::setDialogKeys(this, nullptr, nullptr, exit);   // Escape closes the window
    exit->setObjectName("Cmdexit");
    buttons->addWidget(print);
    buttons->addStretch();
    buttons->addWidget(help);
    buttons->addWidget(exit);
    root->addLayout(buttons);
    connect(print, &QPushButton::clicked, this, &GroupEditor::cmdprint_Click);
    connect(help, &QPushButton::clicked, this, &GroupEditor::Cmdhelp_Click);
    connect(exit, &QPushButton::clicked, this, [this] {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->close();
        else close();
    });

    // Help text and the five message texts of the window.
    m_messages = QStringList(7);
    try {
        m_help->setPlainText(helpText(m_corporate ? "HF002001" : "HF003001"));
        for (int n = 2; n <= 6; ++n) m_messages[n] = lookupText("HF00200" + QString::number(n)).value_or("Error message... ");
    } catch (const std::exception&) {
        m_help->setPlainText(" ");
        for (int n = 2; n <= 6; ++n)
            if (m_messages[n].isEmpty()) m_messages[n] = "Error message... ";
    }

    // Set before the rows are bound, so that setting the cells' rights does not count as an edit.
    m_grid->onRowLoaded = [this](int row) { rowLoaded(row); };
    // Groups that can not be read pass to the caller, which says so and opens nothing: the editor is
    // never shown without its rows and columns.
    if (m_corporate) {
        // The account list opens for groups above "003": a pick fills account, name and class.
        // It is read when it opens, as a large year holds many rules.
        m_grid->setEditorFactory(1, [this](int row, QWidget* parent) -> QWidget* {
            if (m_grid->text(row, 0) <= "003") return nullptr;
            QList<BudgetRuleEntry> rules;
            try {
                rules = groups::budgetRuleEntries();
            } catch (const DbError& e) {
                msgBox(e.message("The budget rules can not be read."), MsgButtons::Ok,
                       MsgIcon::Critical, windowTitle());
                return nullptr;
            }
            auto* list = new QComboBox(parent);
            ui::fitPopupToEntries(list);
            list->setObjectName("SSDBDropDown2");
            // The cell gives the list its size: its entries need not be measured for one; they
            // are all a line of text, as high as the first.
            list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
            if (auto* view = qobject_cast<QListView*>(list->view())) view->setUniformItemSizes(true);
            auto* entries = new BudgetRuleList(std::move(rules), list);
            list->setModel(entries);
            connect(list, &QComboBox::activated, m_grid, [this, row, entries](int i) {
                if (i < 0 || i >= entries->rowCount()) return;
                const BudgetRuleEntry& r = entries->rule(i);
                m_grid->setText(row, 1, r.account);
                m_grid->setText(row, 2, r.name);
                m_grid->setText(row, 3, r.mode);
            });
            return list;
        });
        m_grid->bind("CorpGroup",
                     {{"GRcorpGroup", "Group", 3}, {"GRCorpAccount", "Account", 40}, {"GRcorpName", "Group Name", 0},
                      {"GRcorpClass", "E/R/C", 0}},
                     "GRcorpGroup", true, groups::newGroupValues("CorpGroup", 6, {"GrCorpPrint", "GrCorpDisplay"}));
    } else {
        // The name of a built-in group can not be typed; other groups pick their class from a list.
        m_grid->setKeyFilter(1, [this](int row, QChar) { return m_grid->text(row, 0) >= "004"; });
        m_grid->setEditorFactory(2, [this](int row, QWidget* parent) -> QWidget* {
            if (m_grid->text(row, 0) < "004") return nullptr;
            auto* list = new QComboBox(parent);
            ui::fitPopupToEntries(list);
            list->setObjectName("ClassList");
            for (const char* c : {"E", "R", "C"}) list->addItem(c, QString(c));
            return list;
        });
        m_grid->bind("PersonalGroup",
                     {{"GRpersGroup", "Group", 3}, {"GRpersName", "Group Name", 40}, {"GRpersClass", "E/R/C", 0}},
                     "GRpersGroup", true,
                     groups::newGroupValues("PersonalGroup", 5, {"GrpersPrint", "GrpersDisplay"}, {"GRpersAccount"}));
    }
    // Budget rules name a group by its number.
    markStoredKeys(*m_grid->model(), {0});
    m_grid->setKeyFilter(0, [](int, QChar c) { return (c >= '0' && c <= '9') || c == QChar(8); });
    m_grid->beforeUpdate = [this](int row) { return SSDBGrid1_BeforeUpdate(row); };
    m_grid->onKeyDown = [this](int row, int column, int key, bool editing) {
        key = SSDBGrid1_KeyDown(row, column, key, editing);
        // The Delete key on a row (outside a cell editor) deletes it as the navigator's Delete does.
        if (key == Qt::Key_Delete && !editing) {
            SSDBData1_BeforeDelete();
            return 0;
        }
        return key;
    };
    m_grid->onWriteError = [this](int row, const DbError& error) {
        if (!m_closing) msgBox(refusalText(row, error), MsgButtons::Ok, MsgIcon::Critical, windowTitle());
    };
    resize(620, 480);
}

// The id can be typed only on the new row; the name and class of a built-in personal group not
// at all: the grid says so by the cells' flags as well as by refusing the keys.
void GroupEditor::rowLoaded(int row)
{
    const auto lock = [this, row](int column, bool editable) {
        if (QTableWidgetItem* cell = m_grid->item(row, column)) {
            Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
            if (editable) f |= Qt::ItemIsEditable;
            cell->setFlags(f);
        }
    };
    lock(0, m_grid->isNewRow(row));
    if (!m_corporate && !m_grid->isNewRow(row) && m_grid->text(row, 0) < "004") {
        lock(1, false);
        lock(2, false);
    }
}

// On the new row Up, Left and Right keep the cursor in the row: Up does nothing, Left in the
// first column moves right and Right in the last column moves left. In the personal editor the
// Delete key does nothing on the rows of the ids below "004".
int GroupEditor::SSDBGrid1_KeyDown(int row, int column, int key, bool editing) const
{
    if (row >= 0 && m_grid->isNewRow(row)) {
        const int lastColumn = m_corporate ? 3 : 2;
        if (key == Qt::Key_Up) return 0;
        if (!editing && key == Qt::Key_Left && column == 0) return Qt::Key_Right;
        if (!editing && key == Qt::Key_Right && column == lastColumn) return Qt::Key_Left;
    }
    if (!m_corporate && key == Qt::Key_Delete && row >= 0 && m_grid->text(row, 0) < "004") return 0;
    return key;
}

QList<int> GroupEditor::failedChecks(int row) const
{
    QList<int> failed;
    const QString id = m_grid->text(row, 0);
    if (id.size() < 3) failed << 3;
    if (!isWholeNumber(id)) failed << 6;
    if (m_grid->text(row, 2).isEmpty()) failed << 4;
    return failed;
}

bool GroupEditor::SSDBGrid1_BeforeUpdate(int row)
{
    const QList<int> failed = failedChecks(row);
    for (int n : failed) tellCheck(n);
    return failed.isEmpty();
}

// A check's message is said at once; while closing it goes with the close path's question.
void GroupEditor::tellCheck(int n)
{
    if (m_closing) m_checksRefused << message(n);
    else msgBox(message(n), MsgButtons::Ok, MsgIcon::Critical, titleFor(n));
}

void GroupEditor::SSDBData1_BeforeDelete()
{
    const int row = m_grid->currentRow();
    if (row < 0) return;
    if (m_grid->isNewRow(row)) {
        // A new group typed but not stored: dropped after a question.
        if (m_grid->unsavedRow() != row) return;
        if (msgBox("Discard " + groupName(row) + "? It has not been stored.", MsgButtons::YesNo, MsgIcon::Question,
                   windowTitle()) == MsgResult::Yes)
            m_grid->discardRow(row);
        return;
    }
    if (builtIn(m_grid->text(row, 0))) {
        msgBox(message(5), MsgButtons::Ok, MsgIcon::Information, titleFor(5));
        return;
    }
    // A group that budget rules still name stays: the rules would point at nothing.
    const QString id = m_grid->text(row, 0);
    qint64 rules = 0;
    try {
        rules = groups::rulesUsingGroup(m_corporate, id);
    } catch (const DbError& e) {
        msgBox(e.message("The budget rules can not be read.", "The group is not deleted."), MsgButtons::Ok,
               MsgIcon::Critical, windowTitle());
        return;
    }
    if (rules > 0) {
        msgBox("The group " + id + " can not be deleted: " + QString::number(rules) +
                   (rules == 1 ? " budget rule uses it." : " budget rules use it.") +
                   "\r\nGive those rules another group in the budget rules editor first.",
               MsgButtons::Ok, MsgIcon::Exclamation, windowTitle());
        return;
    }
    if (msgBox("Delete the group " + id + "?", MsgButtons::YesNo, MsgIcon::Question, windowTitle()) !=
        MsgResult::Yes)
        return;
    if (!m_grid->deleteRow(row))
        msgBox(m_grid->lastError() ? m_grid->lastError()->message("The group " + id + " could not be deleted.",
                                                                  "It is still stored.")
                                   : "The group " + id + " could not be deleted.",
               MsgButtons::Ok, MsgIcon::Critical, windowTitle());
}

void GroupEditor::cmdprint_Click()
{
    ui::GridPrinter::print(*m_grid,
                           {ui::GridPrinter::header(m_corporate ? "Corporate Groups " : "Personal Groups "),
                            ui::GridPrinter::footer("Printed ")},
                           this);
}

void GroupEditor::Cmdhelp_Click()
{
    if (m_corporate) desktop().showHelp(session().helpFile, 7000);
}

// "the new group 009 "Freight"" (by what is typed of its number and its name), "group 004".
QString GroupEditor::groupName(int row) const
{
    const QString id = m_grid->text(row, 0).trimmed();
    if (!m_grid->isNewRow(row)) return "group " + id;
    QString named = newEntryName(QStringLiteral("group"), id, m_grid->text(row, m_corporate ? 2 : 1));
    named[0] = named[0].toLower();
    return named;
}

QString GroupEditor::refusalText(int row, const DbError& error) const
{
    // A duplicate key is told by the key the user typed, not by the table's own names.
    if (error.isDuplicateKey()) return "Group " + m_grid->text(row, 0).trimmed() + " already exists; the row was not stored.";
    return error.message(notStored(row), refusedEditKept());
}

QString GroupEditor::notStored(int row) const
{
    QString notDone = m_grid->isNewRow(row) ? groupName(row) + " was not stored."
                                            : "The changes to " + groupName(row) + " were not stored.";
    notDone[0] = notDone[0].toUpper();
    return notDone;
}

ui::Unsaved GroupEditor::unsaved()
{
    const int row = m_grid->unsavedRow();
    if (row < 0) return {};
    QString what = m_grid->isNewRow(row) ? groupName(row) + " has not been stored."
                                         : "The changes to " + groupName(row) + " have not been stored.";
    what[0] = what[0].toUpper();
    // Asked about before it is stored: a row is stored when the user leaves it, not the window.
    ui::Unsaved held{what, m_grid->refusal() ? refusalText(row, *m_grid->refusal()) : QString(), true};
    // The question says what the checks would refuse before the user answers.
    QStringList checks;
    for (int n : failedChecks(row)) checks << message(n);
    held.checks = checks.join("\r\n");
    return held;
}

QString GroupEditor::storeUnsaved()
{
    const int row = m_grid->unsavedRow();
    if (row < 0) return {};
    m_closing = true;
    m_checksRefused.clear();
    const bool stored = m_grid->commit();
    m_closing = false;
    if (stored) return {};
    if (!m_checksRefused.isEmpty())
        return notStored(row) + "\r\n" + m_checksRefused.join("\r\n") + "\r\n" + refusedEditKept();
    return m_grid->refusal() ? refusalText(row, *m_grid->refusal()) : notStored(row);
}

void GroupEditor::dropUnsaved()
{
    const int row = m_grid->unsavedRow();
    if (row >= 0) m_grid->discardRow(row);
}

} // namespace orv
