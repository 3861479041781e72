/*
 * Shows the wrong-entry rules as a table for editing and sees to it that values not yet stored are
 * dealt with before the window goes. The delegate gives a cell its editor and passes the result to
 * WedRulesModel, which holds the values that were refused. The window tells the model when to try
 * them again: as the user moves to another rule, or when storeUnsaved() is called. unsaved() must
 * come before storeUnsaved() or dropUnsaved(), since it brings a value still being typed into the
 * model.
 */
#include "exchange/ui/FrmWedRules.h"

#include "data/Session.h"
#include "exchange/WrongEntryRules.h"
#include "exchange/ui/ExchangeWidgets.h"
#include "exchange/ui/WedRulesModel.h"
#include "platform/ui/DialogKeys.h"
#include "platform/Desktop.h"
#include "common/InterfaceTexts.h"
#include "platform/ui/PopupWidth.h"
#include "platform/ui/WorkWindows.h"
#include "platform/ui/GridNavigator.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace orv {

using namespace exchange;

namespace {

// Counted in the editor's column order, which differs from WrongEntryRules::Cell: the voucher
// start (9) and the day (10) stand before the last operator (11).
bool isOperatorColumn(int column) { return column == 2 || column == 4 || column == 6 || column == 8 || column == 11; }

// The cells of the rule grid: lists for operators and days, filtered typing elsewhere.
class WedRulesDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const int column = index.column();
        if (isOperatorColumn(column) || column == 10) {
            auto* list = new QComboBox(parent);
            ui::fitPopupToEntries(list);
            if (column == 10) {
                // Two digits are needed because rules compare as texts by character code: "9"
                // would come after "10", while "09" comes before it.
                for (int d = 1; d <= 31; ++d) list->addItem(QString::number(d).rightJustified(2, '0'));
            } else {
                list->addItems(WedRulesModel::operators());
            }
            return list;
        }
        auto* edit = qobject_cast<QLineEdit*>(QStyledItemDelegate::createEditor(parent, option, index));
        if (!edit) return nullptr;
        const Session& s = session();
        // An account size of 0 or less in the session still leaves room for one character.
        if (column == 3) edit->setMaxLength(qMax(1, s.accountSize));
        if (column == 9) edit->setMaxLength(qMax(1, s.voucherSize));
        ui::filterTypedKeys(
            edit,
            [column](QChar key, const QString& text) {
                // Backspace arrives as character code 8 and is passed on as a flag with an empty
                // key, so the filter does not judge it as a typed character.
                const bool backspace = key.unicode() == 8;
                const WedKeyDecision d = wedKeyFilter(column, backspace ? QChar() : key, backspace, text);
                // moveOn counts only for a refused key; an accepted one stays in the cell whatever
                // moveOn says.
                if (d.accept) return KeyVerdict::Accept;
                return d.moveOn ? KeyVerdict::DiscardAndMoveOn : KeyVerdict::Discard;
            },
            {kExchangeShortcuts});
        return edit;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        if (auto* list = qobject_cast<QComboBox*>(editor)) {
            const int i = list->findText(index.data(Qt::EditRole).toString());
            // A text that is not among the entries, such as a blank one, shows as the first entry.
            list->setCurrentIndex(i < 0 ? 0 : i);
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        if (auto* list = qobject_cast<QComboBox*>(editor)) {
            model->setData(index, list->currentText(), Qt::EditRole);
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }
};

} // namespace

FrmWedRules::FrmWedRules(QWidget* parent) : QWidget(parent)
{
    setObjectName("FrmWedRules");
    setWindowTitle("Wrong Entries criteria");
    setAttribute(Qt::WA_DeleteOnClose);

    m_model = new WedRulesModel(this);
    m_grid = new QTableView(this);
    m_grid->setObjectName("ssdbgrid");
    m_grid->setModel(m_model);
    // A view does not take ownership of its delegate; the grid as parent deletes it.
    m_grid->setItemDelegate(new WedRulesDelegate(m_grid));
    // Editing starts as soon as a cell becomes current, so an editor may well be open when the
    // window is asked to close; takeOpenEditor() deals with that.
    m_grid->setEditTriggers(QAbstractItemView::AllEditTriggers);
    m_grid->verticalHeader()->setDefaultSectionSize(20);
    m_grid->horizontalHeader()->setDefaultSectionSize(68);
    m_grid->installEventFilter(this);

    m_navigator = new ui::GridNavigator(m_grid, "Control bar", this);
    m_navigator->setObjectName("SSDBData1");
    m_navigator->setRowsAfterLast(1); // the row of a new rule

    m_cmdHelp = button(this, "Cmdhelp", "&Help");
    m_cmdCancel = button(this, "Cmdcancel", "&Close");
    ui::setDialogKeys(this, nullptr, nullptr, m_cmdCancel);   // Escape closes the window
    connect(m_cmdHelp, &QPushButton::clicked, this, [] { desktop().showHelp(session().helpFile, 0); });
    connect(m_cmdCancel, &QPushButton::clicked, this, &QWidget::close);
    // A value refused before (at Return, a file another program held) is stored as the user leaves
    // its rule, as the refusal promised, once its cause has gone; while it still holds it was said
    // at its cell and stays for the close.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current, const QModelIndex& previous) {
                // Moving within row 2 stores nothing; moving from row 2 to row 3 tries the held
                // values of row 2.
                if (!previous.isValid() || current.row() == previous.row() || !m_model->refusal().isEmpty()) return;
                m_model->storeHeldOf(previous.row());
            });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cmdHelp);
    buttons->addWidget(m_cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid);
    layout->addWidget(m_navigator);
    layout->addLayout(buttons);
    resize(860, 360);

    if (session().language == 1 && loadFormTexts("HF048001") == 0) applyFormTexts();
}

FrmWedRules::~FrmWedRules() = default;

void FrmWedRules::applyFormTexts()
{
    applyFormText(0, [this](const QString& t) { setWindowTitle(t); });
    // The text number is also the column number. Column 0 gets no text here, as number 0 is the
    // window title.
    for (int c = 1; c <= 11; ++c)
        applyFormText(c, [this, c](const QString& t) { m_model->setHeaderData(c, Qt::Horizontal, t, Qt::DisplayRole); });
    applyFormText(12, [this](const QString& t) { m_navigator->setCaption(t); });
    applyFormText(13, [this](const QString& t) { m_cmdHelp->setText(t); });
    applyFormText(14, [this](const QString& t) { m_cmdCancel->setText(t); });
}

bool FrmWedRules::eventFilter(QObject* watched, QEvent* event)
{
    // Delete removes the current rule from the table after a question.
    if (watched == m_grid && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        const int row = m_grid->currentIndex().row();
        // The row of a new rule is not in the table yet, so there is nothing to ask about or
        // delete.
        if (row >= 0 && !m_model->isNewRow(row) &&
            msgBox("Delete " + m_model->ruleName(row) + "?", MsgButtons::YesNo, MsgIcon::Question, windowTitle()) ==
                MsgResult::Yes)
            m_model->removeRows(row, 1);
        // The key is used up even when the answer is No or the row is new, so the grid does not
        // handle it as well.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void FrmWedRules::takeOpenEditor()
{
    // An editor open on the current cell is the grid's widget of that cell.
    if (QWidget* editor = m_grid->indexWidget(m_grid->currentIndex())) {
        // The commit must come first: it makes the view pass the editor's value to the model, and
        // closing the editor beforehand would lose what was typed. NoHint keeps the grid from
        // opening the next cell.
        Q_EMIT m_grid->itemDelegate()->commitData(editor);
        Q_EMIT m_grid->itemDelegate()->closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

ui::Unsaved FrmWedRules::unsaved()
{
    // A value being typed is stored as Enter would store it; its refusal is told with the
    // question of the close path rather than in a box of its own.
    m_model->setQuiet(true);
    takeOpenEditor();
    m_model->setQuiet(false);
    // Asked after the editor was taken, because its value may be the very one the model now holds.
    if (!m_model->holdsValues()) return {};
    return {m_model->heldText(), m_model->refusal()};
}

// Works on what the model already holds; a value in an open editor is not taken here.
QString FrmWedRules::storeUnsaved() { return m_model->storeHeld(); }

void FrmWedRules::dropUnsaved() { m_model->dropHeld(); }

} // namespace orv
