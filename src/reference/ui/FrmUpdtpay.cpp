#include "reference/ui/FrmUpdtpay.h"

#include "data/Format.h"
#include "data/Session.h"
#include "data/Months.h"
#include "data/DbError.h"
#include "platform/ui/ColumnFit.h"
#include "platform/ui/DialogKeys.h"
#include "platform/ui/NotStored.h"
#include "platform/Desktop.h"
#include "platform/ui/GridPrinter.h"
#include "platform/ui/PopupWidth.h"
#include "reference/Clspayroll.h"
#include "reference/PayrollUpdate.h"
#include "reference/TableRowsModel.h"
#include "reference/ui/ReferenceWidgets.h"
#include "common/InterfaceTexts.h"
#include "platform/ui/WindowService.h"
#include "platform/ui/GridNavigator.h"
#include "platform/ui/TabChain.h"
#include "platform/ui/GridRows.h"
#include "platform/ui/TextBoxHeight.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <optional>

namespace orv {

namespace {

QStringList months(int from)
{
    QStringList out;
    for (int m = from; m <= 12; ++m) out << QString::number(m).rightJustified(2, '0');
    return out;
}

QComboBox* pickList(QWidget* parent, const char* name, const QStringList& items)
{
    auto* c = new QComboBox(parent);
    ui::fitPopupToEntries(c);
    c->setObjectName(QString::fromLatin1(name));
    c->addItems(items);
    ui::dropKeys(c, [](int) { return true; });
    return c;
}

QString amountShown(const QString& text)
{
    bool ok = false;
    const double v = parseNumber(text, &ok);
    return ok ? formatNumber(Currency::fromDouble(v), "##,###,###,##0.00") : text;
}

} // namespace

FrmUpdtpay* FrmUpdtpay::open()
{
    if (ui::WindowService* main = ui::WindowService::instance()) return main->showChild<FrmUpdtpay>();
    auto* w = new FrmUpdtpay;
    w->show();
    return w;
}

FrmUpdtpay::FrmUpdtpay(QWidget* parent) : QWidget(parent)
{
    setObjectName("FrmUpdtpay");
    setWindowTitle("Payroll Update");
    setAttribute(Qt::WA_DeleteOnClose);
    const Session& s = session();

    using K = TableRowsModel::Kind;
    m_model = new TableRowsModel(s.fyDatabaseFile, "payroll",
                                 {{"PayCostCenter", "Center"},
                                  {"PayEmployeeID", "ID"},
                                  {"PayEmployeeName", "Employee"},
                                  {"paybeginpay", "B-Pay"},
                                  {"payendpay", "E-Pay"},
                                  {"PayLocalSalary", "Salary (local $$)", K::Amount},
                                  {"PayBudgetSalary", "Salary (Budget $$)", K::Amount},
                                  {"PaySalaryType", "Type"},
                                  {"PayIncrease", "Increase", K::Number},
                                  {"PayStartMonth", "I-Start"},
                                  {"PayVacationMonth", "V-Month"},
                                  {"payexchangerate", "Rate", K::Number},
                                  {"payincreasetype", "Increase type", K::Number},
                                  {"paycurrency", "Currency"}},
                                 {}, true, this);
    m_model->setKeyColumns({0, 1});
    // A line is the employee's: "Employee E1002 (Brian Okafor)".
    m_model->rowName = [this](int row) {
        const QString id = m_model->text(row, EmployeeId).trimmed();
        const QString name = m_model->text(row, Employee).trimmed();
        if (id.isEmpty()) return QStringLiteral("Employee");
        return name.isEmpty() ? "Employee " + id : "Employee " + id + " (" + name + ")";
    };
    m_model->editable = [this](int row, int column) {
        const bool add = m_model->isAddRow(row);
        switch (column) {
        case EmployeeId:
        case Employee: return add && m_addRowPrepared;
        case BeginPay:
        case EndPay:
        case SalaryType:
        case IncreaseStart: return !add;
        case LocalSalary:
        case Increase:
        case VacationMonth: return true;
        default: return false;
        }
    };
    m_model->shownText = [this](int row, int column) {
        const QString t = m_model->text(row, column);
        return column == LocalSalary || column == BudgetSalary ? amountShown(t) : t;
    };
    m_model->alignment = [](int column) -> Qt::Alignment {
        if (column == LocalSalary || column == BudgetSalary || column == Increase) return Qt::AlignRight;
        if (column <= Employee) return Qt::AlignLeft;
        return Qt::AlignHCenter;
    };
    m_model->afterChange = [this](int row, int column) {
        if (column == LocalSalary) localSalaryChanged(row);
    };
    m_model->beforeUpdate = [this](int row) { return checkRow(row); };

    SSDBGrid1 = new refui::RowGrid(this);
    SSDBGrid1->setObjectName("SSDBGrid1");
    SSDBGrid1->setRowsModel(m_model);
    auto picks = [](QStringList items) { return [items](int) { return items; }; };
    auto picked = [&](int column, const QStringList& items) {
        refui::CellEditors::Column editor;
        editor.picks = picks(items);
        SSDBGrid1->editors()->setColumn(column, editor);
    };
    picked(BeginPay, months(1));
    picked(EndPay, months(1));
    picked(SalaryType, {"M", "A"});
    picked(IncreaseStart, months(1));
    picked(VacationMonth, months(0));
    for (int column : {int(LocalSalary), int(Increase)}) {
        refui::CellEditors::Column editor;
        editor.keys = [](int, QChar key, const QString&) {
            return ui::numberKey(key) ? KeyVerdict::Accept : KeyVerdict::Discard;
        };
        SSDBGrid1->editors()->setColumn(column, editor);
    }
    SSDBGrid1->installEventFilter(this);
    SSDBGrid1->onRefused = [](const QString& why) {
        if (!why.isEmpty()) msgBox(why, MsgButtons::Ok, MsgIcon::Exclamation, "Payroll Update");
    };
    // Clicks only: a click on the add row already entered takes the constants changed since it was
    // entered; entering a row by any means is onCellEntered below.
    connect(SSDBGrid1, &QTableView::clicked, this, [this](const QModelIndex& index) { rowClicked(index.row()); });
    // The add row takes the constants however it is reached: by the mouse, the arrow keys, Tab or
    // the navigator; and again once Escape has emptied it.
    SSDBGrid1->onCellEntered = [this](int row, int) {
        if (!m_model->isAddRow(row))
            m_addRowPrepared = false;
        else if (!m_addRowPrepared)
            prepareAddRow(row);
    };
    SSDBGrid1->onReverted = [this](int row) {
        if (m_model->isAddRow(row)) prepareAddRow(row);
    };
    // A new add row (after a line was added) is prepared when it is entered.
    connect(m_model, &QAbstractItemModel::rowsInserted, this, [this] { m_addRowPrepared = false; });
    // Each column as wide as its caption in the language shown and what it holds, the employee's
    // name taking the room left over; refitted as rows are read, added and changed (a salary
    // typed wider than the others widens its column once it is stored).
    ui::fitColumnsToContent(SSDBGrid1, Employee);
    auto* navigator = new ui::GridNavigator(SSDBGrid1, "Employees", this, ui::GridNavigator::Buttons::Push);
    navigator->setObjectName("SSDBData1");

    // The review table first: it stands above the constants, and Tab reaches it first.
    auto* review = new QGroupBox(this);
    review->setObjectName("Frame2");
    Chkmerit = new QCheckBox("Set to be used by the calculation engine", review);
    Chkmerit->setObjectName("Chkmerit");
    // The box shows whether the year uses the review percentages; that is set with the year's
    // properties, not here, so the box takes no tick.
    Chkmerit->setEnabled(false);
    SSDBGrid2 = new QTableWidget(0, 12, review);
    SSDBGrid2->setObjectName("SSDBGrid2");
    QStringList monthHeaders;
    for (int m = 1; m <= 12; ++m) monthHeaders << shortMonthName(m, s.language);
    SSDBGrid2->setHorizontalHeaderLabels(monthHeaders);
    SSDBGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SSDBGrid2->verticalHeader()->hide();
    // Its one row of percentages whole, no taller: the payroll lines above take the height. Its
    // least width holds the twelve months, so no sideways bar takes a line under the row.
    ui::askHeightOfRows(SSDBGrid2, 1, false);
    SSDBGrid2->setSizePolicy(SSDBGrid2->sizePolicy().horizontalPolicy(), QSizePolicy::Maximum);
    // The twelve months side by side, each as wide as its caption or a percentage.
    {
        const int percent = SSDBGrid2->fontMetrics().horizontalAdvance("00.00") + 12;
        int width = 0;
        for (int c = 0; c < 12; ++c) {
            SSDBGrid2->setColumnWidth(c, std::max(SSDBGrid2->horizontalHeader()->sectionSizeHint(c), percent));
            width += SSDBGrid2->columnWidth(c);
        }
        SSDBGrid2->setMinimumWidth(width + 2 * SSDBGrid2->frameWidth());
    }
    auto* reviewLayout = new QVBoxLayout(review);
    auto* reviewTop = new QHBoxLayout;
    reviewTop->addWidget(Chkmerit);
    reviewTop->addStretch();
    reviewTop->addWidget(new QLabel("This table contains the percentages for salary increases.", review));
    reviewLayout->addLayout(reviewTop);
    reviewLayout->addWidget(label(review, "SSDBGrid2Caption", "salary review table"));
    reviewLayout->addWidget(SSDBGrid2);

    // Constants for manual input.
    auto* constants = new QGroupBox("Constants for manual input", this);
    constants->setObjectName("Frame1");
    ui::markNotStored(constants);   // what a new line starts with: its own cells are stored
    SSDBCombo1 = new QComboBox(constants);
    ui::fitPopupToEntries(SSDBCombo1);
    SSDBCombo1->setObjectName("SSDBCombo1");
    ui::dropKeys(SSDBCombo1, [](int) { return true; });
    CboBpay = pickList(constants, "CboBpay", months(1));
    CboEpay = pickList(constants, "CboEpay", months(1));
    CboIstart = pickList(constants, "CboIstart", months(1));
    CboType = pickList(constants, "CboType", {"Monthly", "Annual"});
    Txtperc = new QLineEdit(constants);
    Txtperc->setObjectName("Txtperc");
    Txtrate = new QLineEdit(constants);
    Txtrate->setObjectName("Txtrate");
    for (QLineEdit* box : {Txtperc, Txtrate})
        ui::filterTypedKeys(box, [](QChar key, const QString&) {
            return ui::numberKey(key) ? KeyVerdict::Accept : KeyVerdict::Discard;
        });
    auto* form = new QGridLayout(constants);
    const QList<QPair<QString, QWidget*>> rows{{"Cost Center", SSDBCombo1}, {"B-Pay", CboBpay}, {"E-Pay", CboEpay},
                                               {"I-Start", CboIstart},      {"Type", CboType},   {"Increase", Txtperc},
                                               {"Coversion Rate", Txtrate}};
    // Two lines across the window: the cost center and the pay months, then the increase's start,
    // the type, the increase and the rate; they leave the height to the payroll lines above.
    form->addWidget(new QLabel(rows[0].first, constants), 0, 0);
    form->addWidget(rows[0].second, 0, 1, 1, 3);
    for (int i = 1; i < rows.size(); ++i) {
        const int line = i < 3 ? 0 : 1, column = i < 3 ? 4 + 2 * (i - 1) : 2 * (i - 3);
        form->addWidget(new QLabel(rows[i].first, constants), line, column);
        form->addWidget(rows[i].second, line, column + 1);
    }

    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName("Text1");
    Text1->setReadOnly(true);
    ui::fitHeightToText(Text1);
    QPushButton* print = button(this, "cmdprint", "&Print", "Print hardcopy ");
    QPushButton* help = button(this, "Cmdhelp", "&Help");
    QPushButton* exit = button(this, "Cmdexit", "&Close");
    ui::setDialogKeys(this, nullptr, nullptr, exit);   // Escape closes the window

    // Under the lines: the review table's twelve months beside the help and the buttons, then the
    // constants in two lines across the window. A cost center's name at its stored length beside
    // the twelve months, or beside the buttons, would need more than the screen.
    auto* reviewAndHelp = new QHBoxLayout;
    reviewAndHelp->addWidget(review);
    auto* helpAndButtons = new QVBoxLayout;
    helpAndButtons->addWidget(Text1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {print, help, exit}) buttons->addWidget(b);
    helpAndButtons->addLayout(buttons);
    helpAndButtons->addStretch();
    reviewAndHelp->addLayout(helpAndButtons, 1);
    auto* root = new QVBoxLayout(this);
    root->addWidget(SSDBGrid1, 1);
    root->addWidget(navigator);
    root->addLayout(reviewAndHelp);
    root->addWidget(constants);
    // Tab follows the reading order: the review table, the help and the buttons beside it, then
    // the constants under them.
    QWidget::setTabOrder(SSDBGrid2, Text1);
    QWidget::setTabOrder(Text1, print);
    QWidget::setTabOrder(print, help);
    QWidget::setTabOrder(help, exit);
    QWidget::setTabOrder(exit, SSDBCombo1);
    resize(1000, 640);

    connect(print, &QPushButton::clicked, this, [this] {
        ui::GridPrinter::print(*SSDBGrid1,
                               {ui::GridPrinter::header("Payroll data "), ui::GridPrinter::footer("Orvanta Printed on ")},
                               this);
    });
    connect(help, &QPushButton::clicked, this, [] { desktop().showHelp(session().helpFile, 0); });
    connect(exit, &QPushButton::clicked, this, &QWidget::close);

    // Load.
    if (s.language == 1 && loadFormTexts("HF096001") == 0) applyFormTexts();
    Text1->setPlainText(helpText("HF012001"));
    const PayrollUpdateSetup setup = readPayrollUpdateSetup();
    for (const PayrollCenter& center : setup.centers)
        SSDBCombo1->addItem(center.number + "  " + center.name + "  " + center.currency, center.number);
    ui::fitToLongestEntries(SSDBCombo1);
    if (setup.merit) {
        SSDBGrid2->insertRow(0);
        for (int m = 0; m < 12; ++m)
            SSDBGrid2->setItem(0, m, new QTableWidgetItem(TableRowsModel::numberText((*setup.merit)[size_t(m)])));
    }
    try {
        m_model->reload();
    } catch (const DbError& e) {
        // Nothing half-read is shown, and no row can be added without the stored ones.
        msgBox(e.message("The payroll can not be read.", "The list is left empty; nothing can be added to it."),
               MsgButtons::Ok, MsgIcon::Critical, windowTitle());
    }
    SSDBGrid1->setColumnHidden(ExchangeRate, true);
    SSDBGrid1->setColumnHidden(IncreaseType, true);
    SSDBGrid1->setColumnHidden(PayCurrency, true);
    // The cost-center box shows the center of the last row loaded.
    const int lastStored = m_model->rowCount() - 2;
    if (lastStored >= 0) {
        const int i = SSDBCombo1->findData(m_model->text(lastStored, Center));
        if (i >= 0) SSDBCombo1->setCurrentIndex(i);
    }
    CboBpay->setCurrentIndex(s.fyBegins.trimmed().toInt() - 1);
    CboEpay->setCurrentIndex(s.fyEnds.trimmed().toInt() - 1);
    CboType->setCurrentIndex(0);
    CboIstart->setCurrentIndex(0);
    Chkmerit->setChecked(s.fyMeritFlag);
    Txtrate->setText("1");
    Txtperc->setText("0");
}

void FrmUpdtpay::applyFormTexts()
{
    const QStringList& t = session().formTexts;
    if (t.size() > 0 && !t.at(0).isEmpty()) setWindowTitle(t.at(0));
    if (t.size() > 1 && !t.at(1).isEmpty()) m_model->setCaption(Center, t.at(1));
    for (int i = 2; i <= 8; ++i)
        if (i < t.size() && !t.at(i).isEmpty()) m_model->setCaption(i, t.at(i));
}

bool FrmUpdtpay::pickedColumn(int column) const
{
    return column == BeginPay || column == EndPay || column == SalaryType || column == IncreaseStart ||
           column == VacationMonth;
}

void FrmUpdtpay::rowClicked(int row)
{
    if (!m_model->isAddRow(row)) {
        m_addRowPrepared = false;
        return;
    }
    // A click takes the constants as they now are, until the user types in the row.
    if (!m_model->isDirty(row)) prepareAddRow(row);
}

void FrmUpdtpay::prepareAddRow(int row)
{
    // The constants alone do not make a line.
    m_addRowPrepared = true;
    m_model->putText(row, Center, SSDBCombo1->currentData().toString(), false);
    m_model->putText(row, BeginPay, CboBpay->currentText(), false);
    m_model->putText(row, EndPay, CboEpay->currentText(), false);
    m_model->putText(row, SalaryType, CboType->currentText().left(1), false);
    m_model->putText(row, IncreaseStart, CboIstart->currentText(), false);
    m_model->putText(row, Increase, Txtperc->text(), false);
    m_model->putText(row, IncreaseType, "0", false);
    m_model->putText(row, ExchangeRate, Txtrate->text(), false);
    // No vacation month until one is picked: "00", as the list offers it and the import stores it.
    m_model->putText(row, VacationMonth, "00", false);
}

QString FrmUpdtpay::checkRow(int row)
{
    const QString center = m_model->text(row, Center).trimmed();
    std::optional<QString> currency;
    if (!center.isEmpty()) currency = payrollCenterCurrency(center);
    // A line belongs to a cost center: the budget run reads the payroll by center.
    if (center.isEmpty() || (!currency && m_model->isAddRow(row)))
        return QStringLiteral("The line has no cost center of this year.\nChoose the cost center under \"Constants for "
                              "manual input\" and add the line again.");
    if (m_model->text(row, Employee).trimmed().isEmpty())
        m_model->putText(row, Employee, Clspayroll::noNamePlaceholder());
    // The line's currency is that of its cost center.
    if (m_model->text(row, PayCurrency).trimmed().isEmpty() && currency)
        m_model->putText(row, PayCurrency, *currency);
    return {};
}

void FrmUpdtpay::localSalaryChanged(int row)
{
    bool localOk = false, rateOk = false;
    const Currency local =
        Currency::parse(m_model->text(row, LocalSalary), &localOk, session().decimalSep.isEmpty() ? QChar('.') : session().decimalSep.at(0),
                        session().thousandsSep.isEmpty() ? QChar(',') : session().thousandsSep.at(0));
    const double rate = parseNumber(m_model->text(row, ExchangeRate), &rateOk);
    // Without a number on both sides there is no product: the budget salary stays as it was.
    if (!localOk || !rateOk) return;
    m_model->putText(row, BudgetSalary, formatNumber(local * rate, "########0.0000"));
}

bool FrmUpdtpay::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == SSDBGrid1 && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QModelIndex at = SSDBGrid1->currentIndex();
        if (!at.isValid()) return false;
        const int column = at.column();
        if (key->key() == Qt::Key_Left) {
            if (column == BeginPay) {
                // On to the vacation month of the row above.
                SSDBGrid1->setCurrentIndex(m_model->index(qMax(0, at.row() - 1), VacationMonth));
                return true;
            }
            if (column == Center) return true;
            if (column == EmployeeId) {
                SSDBGrid1->setCurrentIndex(m_model->index(at.row(), Employee));
                return true;
            }
            return false;
        }
        const bool moving = key->key() == Qt::Key_Right || key->key() == Qt::Key_Up || key->key() == Qt::Key_Down ||
                            key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        if (pickedColumn(column) && !moving) return true;
    }
    return QWidget::eventFilter(watched, event);
}

ui::Unsaved FrmUpdtpay::unsaved() { return SSDBGrid1->unsavedRow(); }
QString FrmUpdtpay::storeUnsaved() { return SSDBGrid1->storeRow(); }
void FrmUpdtpay::dropUnsaved() { SSDBGrid1->dropRow(); }

} // namespace orv
