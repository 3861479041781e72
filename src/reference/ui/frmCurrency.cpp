#include "reference/ui/frmCurrency.h"

#include "data/DbError.h"
#include "data/Files.h"
#include "data/Session.h"
#include "platform/Desktop.h"
#include "reference/ExchangeRates.h"
#include "reference/TableRowsModel.h"
#include "reference/ui/ReferenceWidgets.h"
#include "common/InUseRefusal.h"
#include "common/InterfaceTexts.h"
#include "platform/ui/GridNavigator.h"
#include "platform/ui/WrappedEntries.h"
#include "platform/ui/TextBoxHeight.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orv {

namespace {

// Typing stops at a cell's length; the ID moves on to the name when it holds three digits.
KeyVerdict currencyKey(int column, QChar key, const QString& text)
{
    static const int limits[] = {3, 30, 8, 8, 30};
    if (column == 0) {
        if (text.size() >= 3) return KeyVerdict::DiscardAndMoveOn;
        return key.isDigit() || key == QChar(8) ? KeyVerdict::Accept : KeyVerdict::Discard;
    }
    return text.size() == limits[column] ? KeyVerdict::Discard : KeyVerdict::Accept;
}

} // namespace

frmCurrency::frmCurrency(QWidget* parent) : RowsWindow(parent)
{
    setObjectName("frmCurrency");
    setWindowTitle("Currency Editor");
    setAttribute(Qt::WA_DeleteOnClose);

    m_model = new TableRowsModel(currencyFileName(), "currency",
                                 {{"CurrencyID", "Currency ID"},
                                  {"CurrencyName", "Currency Name"},
                                  {"CurrencyCountry", "CurrencyCountry"},
                                  {"CurrrencySymbol", "Symbol"},
                                  {"CurrencyAbreviation", "Abreviation"}},
                                 {}, true, this);
    // A currency id is typed once, for a new currency: the rates, averages, companies and cost
    // centers that use a currency name it by its id.
    m_model->editable = [this](int row, int column) { return column != 0 || m_model->isAddRow(row); };
    m_model->setKeyColumns({0});
    SSDBGrid1 = new refui::RowGrid(this);
    SSDBGrid1->setObjectName("SSDBGrid1");
    SSDBGrid1->setRowsModel(m_model);
    for (int c = 0; c < 5; ++c) {
        refui::CellEditors::Column editor;
        editor.maxLength = c == 0 ? 3 : 0;
        editor.keys = [c](int, QChar key, const QString& text) { return currencyKey(c, key, text); };
        SSDBGrid1->editors()->setColumn(c, editor);
    }
    m_model->beforeUpdate = [this](int row) {
        return rates::currencyIdComplete(m_model->text(row, 0))
                   ? QString()
                   : QStringLiteral("WARNING! Currency ID must have 3 digits!");
    };
    m_model->rowName = [this](int row) { return "Currency " + m_model->text(row, 0).trimmed(); };
    // The window's own check is said in a plain box under the program's title; a refusal of the
    // database with its warning under the window's.
    SSDBGrid1->onRefused = [this](const QString& why) {
        if (!m_model->lastDbError())
            msgBox(why, MsgButtons::Ok, MsgIcon::None, "Orvanta");
        else
            msgBox(why, MsgButtons::Ok, MsgIcon::Exclamation, "Currency Editor");
    };
    auto* navigator = new ui::GridNavigator(SSDBGrid1, "Select your option", this, ui::GridNavigator::Buttons::Push);
    navigator->setObjectName("SSDBData1");
    navigator->setDeleteAction([this] { deleteCurrent(); });

    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName("Text1");
    Text1->setReadOnly(true);
    ui::fitHeightToText(Text1);
    QHBoxLayout* buttons = commandButtons("List of currencies ");
    auto* root = new QVBoxLayout(this);
    root->addWidget(SSDBGrid1, 1);
    root->addWidget(navigator);
    root->addWidget(Text1);
    root->addLayout(buttons);
    resize(720, 420);

    Text1->setPlainText(helpText("HF008001"));
    try {
        m_model->reload();
    } catch (const DbError& e) {
        // Nothing half-read is shown, and no row can be added without the stored ones.
        msgBox(e.message("The currencies can not be read.", "The list is left empty; nothing can be added to it."),
               MsgButtons::Ok, MsgIcon::Critical, windowTitle());
    }
    // A long name or country wraps onto the lines it needs rather than being cut.
    ui::wrapColumns(SSDBGrid1, {1, 2}, 20);
}

void frmCurrency::deleteCurrent()
{
    const int row = SSDBGrid1->currentIndex().row();
    if (row < 0 || m_model->isAddRow(row) || !SSDBGrid1->commitCurrent()) return;
    const QString id = m_model->text(row, 0);
    const QString title = QStringLiteral("Currency Editor");
    if (id == rates::DefaultCurrency) {
        msgBox("Can not delete default currency 001.", MsgButtons::Ok, MsgIcon::Information, title);
        return;
    }
    try {
        const rates::CurrencyRows rows = rates::currencyRows(id);
        const QString currency = id + (rows.name.isEmpty() ? QString() : " " + rows.name);
        // A currency that a company or a cost center keeps stays: their amounts are in it.
        const QStringList users = rates::currencyUsers(id);
        if (!users.isEmpty()) {
            msgBox(inUseRefusal("Currency " + currency, users), MsgButtons::Ok, MsgIcon::Exclamation, title);
            return;
        }
        const auto count = [](qint64 n, const QString& what) {
            return QString::number(n) + " " + what + (n == 1 ? "" : "s");
        };
        if (msgBox("Delete currency " + currency + " with its " + count(rows.rates, "daily rate") + " and " +
                       count(rows.averages, "monthly average") + "?",
                   MsgButtons::YesNo, MsgIcon::Question, title) != MsgResult::Yes)
            return;
        rates::deleteCurrency(id);
    } catch (const DbError& e) {
        msgBox(e.message("The currency " + id + " was not deleted.", "It keeps its rates and averages."), MsgButtons::Ok,
               MsgIcon::Exclamation, title);
        return;
    }
    try {
        m_model->reload();
    } catch (const DbError& e) {
        // Nothing half-read is shown, and no row can be added without the stored ones.
        msgBox(e.message("The currencies can not be read.", "The list is left empty; nothing can be added to it."),
               MsgButtons::Ok, MsgIcon::Critical, windowTitle());
    }
    SSDBGrid1->setCurrentIndex(m_model->index(qMin(row, m_model->rowCount() - 1), 0));
}

} // namespace orv
