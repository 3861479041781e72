/*
 * Lets the user pick a currency and a day and add, change or delete the rate stored for them,
 * beside the month's daily rates and the year's monthly averages. A new currency, day or direction
 * leads to loadMonthRates(), which reads the rates, converts them to the direction shown and
 * records in m_rateShown and m_dateShown what the window now displays. While rateHeld() finds the
 * box different from m_rateShown, such a choice goes through ui::settleUnsaved() first. Add and
 * Update share storeRate(), which keeps the last refusal in m_refusal for unsaved(). The date
 * labels must be filled before a load, because the day is taken from Label7.
 */
#include "reference/ui/FrmCurrRates.h"

#include "data/DbError.h"
#include "data/Files.h"
#include "data/Format.h"
#include "data/IndexRates.h"
#include "data/Session.h"
#include "platform/ui/DialogKeys.h"
#include "platform/Desktop.h"
#include "platform/ui/GridPrinter.h"
#include "reference/ExchangeRates.h"
#include "reference/TableRowsModel.h"
#include "reference/ui/RateEditors.h"
#include "reference/ui/ReferenceWidgets.h"
#include "platform/ui/TabChain.h"
#include "platform/ui/GridRows.h"
#include "platform/ui/RecordChoice.h"

#include <QCalendarWidget>
#include <QEvent>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

namespace orv {

namespace {

// A rate grid: the day or month columns as wide as their captions, the rate taking the rest, and
// the grid never narrower than its columns with a rate of five decimals.
void fitRateColumns(QTableWidget* g)
{
    QHeaderView* h = g->horizontalHeader();
    int width = 0;
    // Stops before the last column, whose width is set apart below because it also has to fit a
    // rate.
    for (int c = 0; c + 1 < g->columnCount(); ++c) {
        g->setColumnWidth(c, h->sectionSizeHint(c) + 12);
        width += g->columnWidth(c);
    }
    const int last = g->columnCount() - 1;
    // The sample text has five digits before the point and five after it, matching the five
    // decimals the rates are formatted with; a longer caption wins over it.
    g->setColumnWidth(last, std::max(h->sectionSizeHint(last), g->fontMetrics().horizontalAdvance("00000.00000") + 12));
    h->setStretchLastSection(true);
    // The scroll bar and both frame edges are added because they take their room from the columns;
    // without them a vertical scroll bar would cover part of the rate.
    g->setMinimumWidth(width + g->columnWidth(last) + g->style()->pixelMetric(QStyle::PM_ScrollBarExtent) +
                       2 * g->frameWidth());
}

// Every column but the first stands right-aligned.
void addRow(QTableWidget* g, const QStringList& cells)
{
    // For the three cells of a month row this gives columns 1 and 2, so the numbers line up and
    // the month stays on the left.
    QList<int> rightAligned;
    for (int c = 1; c < cells.size(); ++c) rightAligned << c;
    ui::addGridRow(g, cells, rightAligned);
}

// Pads months and days to the two-character form used in the labels and in the keys handed to the
// rates functions: 3 becomes "03", 12 stays "12".
QString twoDigits(int n) { return QString::number(n).rightJustified(2, '0'); }

// The symbol's place in the currency list; it must follow the order of the fields given to
// choiceList() in the constructor.
constexpr int SymbolColumn = 3;

// Keeps a read-only text box as tall as its text wrapped at the width of its viewport, whenever
// that width changes (the filter watches the viewport, which the box sizes after its own resize).
class TallAsItsText : public QObject {
public:
    // The box is also the QObject parent, so the filter is deleted with it and m_box does not
    // outlive its target.
    explicit TallAsItsText(QPlainTextEdit* box) : QObject(box), m_box(box) {}

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Resize) {
            const int margin = int(m_box->document()->documentMargin());
            // The text is measured at the viewport's width less the document margin on both sides,
            // in a rectangle so high (1 << 20) that only the width limits it.
            const QRect text = m_box->fontMetrics().boundingRect(
                QRect(0, 0, m_box->viewport()->width() - 2 * margin, 1 << 20), Qt::TextWordWrap, m_box->toPlainText());
            // Margins and frame are put back around the measured text: 45 px of text with a margin
            // of 4 and a frame of 1 gives 45 + 8 + 2 = 55.
            const int height = text.height() + 2 * margin + 2 * m_box->frameWidth();
            // Setting the height resizes the viewport and brings this filter another Resize event;
            // the comparison ends that round once the height fits.
            if (height != m_box->height()) m_box->setFixedHeight(height);
        }
        // The event is only watched, so the viewport still has to handle it itself.
        return false;
    }

private:
    QPlainTextEdit* m_box;
};

} // namespace

// Builds the widgets, connects them and then loads the first currency. The connections exist
// before the load, so the load blocks the signals of the calendar and the list while it fills them
// and lets only the final setCurrentCell() through.
FrmCurrRates::FrmCurrRates(QWidget* parent) : QWidget(parent)
{
    setObjectName("FrmCurrRates");
    setWindowTitle("Currency Rates Editor");
    // Closing deletes the window, so it has to be created with new, and pointers to it end with
    // the close.
    setAttribute(Qt::WA_DeleteOnClose);

    auto* left = new QVBoxLayout;
    SSDBGrid1 = refui::choiceList(this, left, "Select Currency",
        {"CurrencyID", "CurrencyName", "CurrencyCountry", "CurrrencySymbol"}, "Currencies");
    // The hidden columns still carry data: currencyChanged() reads the country from column 2 and
    // symbol() reads SymbolColumn.
    SSDBGrid1->setColumnHidden(2, true);
    SSDBGrid1->setColumnHidden(SymbolColumn, true);

    auto* dateFrame = new QGroupBox("Select Date", this);
    Calendar1 = new QCalendarWidget(dateFrame);
    Calendar1->setObjectName("Calendar1");
    (new QVBoxLayout(dateFrame))->addWidget(Calendar1);

    auto* info = new QGridLayout;
    Label1 = label(this, "Label1", {});
    Label3 = label(this, "Label3", {});
    Label9 = label(this, "Label9", {});
    Label5 = label(this, "Label5", {});
    Label7 = label(this, "Label7", {});
    const QList<QPair<QString, QLabel*>> lines{{"Currency", Label1}, {"Country", Label3}, {"Year:", Label9},
                                               {"Month:", Label5},   {"Day:", Label7}};
    for (int i = 0; i < lines.size(); ++i) {
        info->addWidget(new QLabel(lines[i].first, this), i, 0);
        info->addWidget(lines[i].second, i, 1);
    }

    auto* rateFrame = new QGroupBox("Enter rate", this);
    LblCA = label(rateFrame, "LblCA", {});
    Txtrate = new QLineEdit(rateFrame);
    Txtrate->setObjectName("Txtrate");
    Txtrate->setMaximumWidth(110);
    // The filter judges one key at a time. Whether the whole text is a number above zero is
    // decided by rateRefusal() when the rate is stored.
    ui::filterTypedKeys(Txtrate, [](QChar key, const QString&) {
        return ui::numberKey(key) ? KeyVerdict::Accept : KeyVerdict::Discard;
    });
    LblCB = label(rateFrame, "LblCB", {});
    auto* rateLine = new QHBoxLayout(rateFrame);
    rateLine->addWidget(new QLabel("Rate:", rateFrame));
    rateLine->addWidget(LblCA);
    rateLine->addWidget(Txtrate);
    rateLine->addWidget(LblCB);
    rateLine->addStretch();

    auto* directionFrame = new QGroupBox("Input and display options", this);
    // No button group ties the two boxes together; directionClicked() keeps exactly one of them
    // checked.
    ChkFtoUSD = new QCheckBox("1 foreign currency equals x USD", directionFrame);
    ChkFtoUSD->setObjectName("ChkFtoUSD");
    ChkUSDtoF = new QCheckBox("1 USD equals x foreign currency", directionFrame);
    ChkUSDtoF->setObjectName("ChkUSDtoF");
    auto* directions = new QVBoxLayout(directionFrame);
    directions->addWidget(ChkFtoUSD);
    directions->addWidget(ChkUSDtoF);

    cmdadd = button(this, "cmdadd", "&Add Rate");
    Cmdchange = button(this, "Cmdchange", "&Update");
    Cmddel = button(this, "Cmddel", "&Delete");
    SSDBGrid2Caption = label(this, "SSDBGrid2Caption", {});
    SSDBGrid2 = refui::readOnlyGrid(this, "SSDBGrid2", {"Day", "Rate"});
    SSDBGrid3Caption = label(this, "SSDBGrid3Caption", {});
    SSDBGrid3 = refui::readOnlyGrid(this, "SSDBGrid3", {"Mo.", "Days", "Avg. Rate"});
    fitRateColumns(SSDBGrid2);
    fitRateColumns(SSDBGrid3);
    QPushButton* print = button(this, "cmdprint", "&Print", "Print exchange rates for the selected month");
    QPushButton* help = button(this, "Cmdhelp", "&Help");
    QPushButton* exit = button(this, "Cmdexit", "&Close");
    ui::setDialogKeys(this, nullptr, nullptr, exit);   // Escape closes the window
    Text1 = refui::helpBox(this, "HF014001");
    // The help text shows whole: the box is as tall as its lines at the width it has.
    Text1->setMaximumHeight(QWIDGETSIZE_MAX);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The filter sits on the viewport because its width, not that of the box, is where the text
    // wraps.
    Text1->viewport()->installEventFilter(new TallAsItsText(Text1));

    auto* middle = new QVBoxLayout;
    middle->addWidget(dateFrame);
    middle->addWidget(rateFrame);
    middle->addWidget(directionFrame);
    auto* commands = new QHBoxLayout;
    for (QPushButton* b : {cmdadd, Cmdchange, Cmddel}) commands->addWidget(b);
    middle->addLayout(commands);
    auto* right = new QVBoxLayout;
    right->addWidget(SSDBGrid2Caption);
    right->addWidget(SSDBGrid2, 1);
    right->addWidget(SSDBGrid3Caption);
    right->addWidget(SSDBGrid3, 1);
    // The chosen currency's name and country take the width of the list and the calendar
    // together, below them: a name at its stored length shows whole beside a calendar at 1024 px.
    auto* top = new QGridLayout;
    top->addLayout(left, 0, 0);
    top->addLayout(middle, 0, 1);
    // The currency's details span the first two columns of the second row, while the rate grids
    // take the third column over both rows.
    top->addLayout(info, 1, 0, 1, 2);
    top->addLayout(right, 0, 2, 2, 1);
    for (int c = 0; c < 3; ++c) top->setColumnStretch(c, 2);
    top->setRowStretch(0, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Text1, 1);
    for (QPushButton* b : {print, help, exit}) buttons->addWidget(b);
    auto* root = new QVBoxLayout(this);
    root->addLayout(top, 1);
    root->addLayout(buttons);
    resize(1000, 560);
    ui::chainTabOrder({Text1, print, help, exit});   // the bottom row from the left

    // The row left behind is passed on because currencyChosen() may have to go back to it; the
    // previous column is not needed.
    connect(SSDBGrid1, &QTableWidget::currentCellChanged, this,
            [this](int row, int column, int previous, int) { currencyChosen(row, column, previous); });
    connect(Calendar1, &QCalendarWidget::selectionChanged, this, [this] { dateChosen(); });
    // Connected to clicked and not toggled: setChecked() does not emit clicked, so
    // directionClicked() can set both boxes without calling itself.
    connect(ChkFtoUSD, &QCheckBox::clicked, this, [this] { directionClicked(ChkFtoUSD); });
    connect(ChkUSDtoF, &QCheckBox::clicked, this, [this] { directionClicked(ChkUSDtoF); });
    connect(cmdadd, &QPushButton::clicked, this, [this] { addRate(); });
    connect(Cmdchange, &QPushButton::clicked, this, [this] { updateRate(); });
    connect(Cmddel, &QPushButton::clicked, this, [this] { deleteRate(); });
    // Prints the daily grid as it stands, in the direction shown; the title takes month and year
    // from the calendar.
    connect(print, &QPushButton::clicked, this, [this] {
        const QDate d = Calendar1->selectedDate();
        ui::GridPrinter::print(*SSDBGrid2,
                               {"Currency Exchange Rates for " + QLocale().monthName(d.month()) + " " +
                                    QString::number(d.year()),
                                ui::GridPrinter::footer("Printed ")},
                               this);
    });
    connect(help, &QPushButton::clicked, this, [] { desktop().showHelp(session().helpFile, 0); });
    connect(exit, &QPushButton::clicked, this, &QWidget::close);

    // Load.
    {
        // Unblocked, the new date would run dateChosen() and load rates before a currency is
        // there.
        QSignalBlocker block(Calendar1);
        Calendar1->setSelectedDate(desktop().now().date());
    }
    ChkUSDtoF->setChecked(true);
    ChkFtoUSD->setChecked(false);
    {
        QSignalBlocker block(SSDBGrid1);
        for (const QStringList& currency : rates::currencyList()) ui::addGridRow(SSDBGrid1, currency);
    }
    // The first currency row loaded sets the boxes from the stored direction; a change runs
    // the direction change (and saves it again).
    if (SSDBGrid1->rowCount() > 0 && ChkUSDtoF->isChecked() != (session().rateDirection == 1)) {
        // With a stored direction of 0 the box is unchecked here, as a click would have left it,
        // and directionClicked() then checks the other one.
        ChkUSDtoF->setChecked(session().rateDirection == 1);
        directionClicked(ChkUSDtoF);
    }
    // Left unblocked on purpose: the signal arrives with a previous row of -1, which
    // currencyChosen() passes straight to currencyChanged(), and that fills the labels and the
    // grids.
    if (SSDBGrid1->rowCount() > 0) SSDBGrid1->setCurrentCell(0, 0);
}

// With no current row item() gives null, and the result is an empty string.
QString FrmCurrRates::selectedCurrency() const
{
    const QTableWidgetItem* it = SSDBGrid1->item(SSDBGrid1->currentRow(), 0);
    return it ? it->text() : QString();
}

QString FrmCurrRates::symbol() const
{
    const QTableWidgetItem* it = SSDBGrid1->item(SSDBGrid1->currentRow(), SymbolColumn);
    return it ? it->text() : QString();
}

QString FrmCurrRates::selectedYear() const { return QString::number(Calendar1->selectedDate().year()); }
// Padded, unlike the year, so March is passed on as "03".
QString FrmCurrRates::selectedMonth() const { return twoDigits(Calendar1->selectedDate().month()); }

// 1 means a rate is foreign currency per USD, 0 means USD per foreign currency. One box is enough
// to read, since the other is its opposite.
int FrmCurrRates::direction() const { return ChkUSDtoF->isChecked() ? 1 : 0; }

// A rate typed and not stored is stored or asked about before another currency or day shows its
// rates. The question and the store concern the currency and day it was typed for, so the list and
// the calendar stand on them meanwhile; Cancel stays on them. The choice is set once the click that
// made it has done its own selecting.
void FrmCurrRates::currencyChosen(int row, int column, int previousRow)
{
    // Nothing is done while an earlier choice is still being settled, when no row is current, or
    // when only the column changed within the same row.
    if (choiceHeld() || row < 0 || row == previousRow) return;
    // The first selection has no row to return to, and without a typed rate there is nothing to
    // ask, so the rates show at once.
    if (previousRow < 0 || !rateHeld()) {
        currencyChanged();
        return;
    }
    // Going from row 2 to row 5 with a rate typed, the first function puts row 2 back, so that
    // selectedCurrency() names the right currency in the question and in the store. The second
    // then sets row 5 if that was settled, or row 2 if not. Both block the list's signals, or each
    // move would count as a new choice.
    ui::settleChoice(
        SSDBGrid1,
        [this, previousRow, column] {
            {
                const QSignalBlocker block(SSDBGrid1);
                SSDBGrid1->setCurrentCell(previousRow, column);
            }
            return ui::settleUnsaved(*this, windowTitle(), QStringLiteral("show the rates chosen"));
        },
        [this, row, previousRow, column](bool settled) {
            {
                const QSignalBlocker block(SSDBGrid1);
                SSDBGrid1->setCurrentCell(settled ? row : previousRow, column);
            }
            if (settled) currencyChanged();
        });
}

// Follows the same path as currencyChosen(), but selectionChanged carries no previous date, so
// m_dateShown, set by the last load, stands in for it. It is invalid until the first load, and
// then the date is simply shown.
void FrmCurrRates::dateChosen()
{
    if (choiceHeld()) return;
    const QDate chosen = Calendar1->selectedDate();
    if (!m_dateShown.isValid() || chosen == m_dateShown || !rateHeld()) {
        dateChanged();
        return;
    }
    // Copied because the functions below need the day the rate was typed for, while m_dateShown
    // changes with the next load.
    const QDate typedFor = m_dateShown;
    ui::settleChoice(
        Calendar1,
        [this, typedFor] {
            {
                const QSignalBlocker block(Calendar1);
                Calendar1->setSelectedDate(typedFor);
            }
            return ui::settleUnsaved(*this, windowTitle(), QStringLiteral("show the rates chosen"));
        },
        [this, chosen, typedFor](bool settled) {
            {
                const QSignalBlocker block(Calendar1);
                Calendar1->setSelectedDate(settled ? chosen : typedFor);
            }
            if (settled) dateChanged();
        });
}

// Looks at both widgets, so a choice being settled in the list also holds back the calendar, and
// the other way round.
bool FrmCurrRates::choiceHeld() const { return ui::choiceHeld(SSDBGrid1) || ui::choiceHeld(Calendar1); }

// Needs a current row with all its cells, since the items are used without a null check;
// currencyChosen() turns away negative rows before it gets here.
void FrmCurrRates::currencyChanged()
{
    const int row = SSDBGrid1->currentRow();
    Label1->setText(SSDBGrid1->item(row, 1)->text());
    Label3->setText(SSDBGrid1->item(row, 2)->text());
    if (!Calendar1->selectedDate().isValid()) {
        QSignalBlocker block(Calendar1);
        Calendar1->setSelectedDate(desktop().now().date());
    }
    const QDate d = Calendar1->selectedDate();
    // The labels come before loadMonthRates(), which passes the day in Label7 on to the rate list.
    Label9->setText(QString::number(d.year()));
    Label5->setText(twoDigits(d.month()));
    Label7->setText(twoDigits(d.day()));
    setSentence();
    loadMonthRates();
}

// The sentence around the rate box depends on currency and direction only, so a new date leaves it
// alone.
void FrmCurrRates::dateChanged()
{
    const QDate d = Calendar1->selectedDate();
    Label5->setText(twoDigits(d.month()));
    Label7->setText(twoDigits(d.day()));
    Label9->setText(QString::number(d.year()));
    loadMonthRates();
}

// Words the line around the box so that it reads as a sentence: "1 USD equals", the rate, the
// symbol; or "1", the symbol, "equals", the rate, "USD". It has to run after each change of
// currency or direction.
void FrmCurrRates::setSentence()
{
    if (ChkUSDtoF->isChecked()) {
        LblCA->setText("1 USD equals ");
        LblCB->setText(symbol());
    } else {
        LblCB->setText("USD");
        LblCA->setText("1 " + symbol() + " equals");
    }
}

// Reads the selected month and shows it in the current direction, then refreshes the yearly
// averages. Whatever was typed in the box stops counting as unsaved here, so callers settle a held
// rate before they call it.
void FrmCurrRates::loadMonthRates()
{
    QList<refui::ListedRate> listed;
    for (const rates::DayRate& d : rates::monthRates(selectedCurrency(), selectedYear(), selectedMonth())) {
        // The value is converted once and kept as two texts, one with five decimals and one in the
        // session's number format.
        const double shown = shownExchangeRate(d.rate, direction());
        listed << refui::ListedRate{d.day, formatNumber(shown, "#####0.00000"), TableRowsModel::numberText(shown)};
    }
    refui::listRates({SSDBGrid2, SSDBGrid2Caption, Txtrate, cmdadd, Cmdchange, Cmddel}, listed, Label7->text(),
        QLocale().monthName(Calendar1->selectedDate().month()) + " Rates", {1});
    // Taken after listRates() has handled the box, so rateHeld() is false until the text changes
    // again. The old refusal goes too, as it concerned a rate no longer held.
    m_rateShown = Txtrate->text();
    m_refusal.clear();
    m_dateShown = Calendar1->selectedDate();
    loadYearAverages();
}

void FrmCurrRates::loadYearAverages()
{
    // Emptied first, so a year without rates leaves an empty grid under its caption and not the
    // months of the year before.
    SSDBGrid3->setRowCount(0);
    const QString year = selectedYear();
    const std::vector<rates::MonthAverageRow> months = rates::yearAverages(selectedCurrency(), year);
    if (months.empty()) {
        SSDBGrid3Caption->setText("No rates available!");
        return;
    }
    SSDBGrid3Caption->setText(year + " Average Rates");
    // The direction is applied to the month's average as a whole, not to its single days.
    for (const rates::MonthAverageRow& m : months)
        addRow(SSDBGrid3, {m.month, QString::number(m.days),
                           formatNumber(shownExchangeRate(m.average, direction()), "#####0.00000")});
}

void FrmCurrRates::directionClicked(QCheckBox* box)
{
    // A rate typed in the direction shown is stored (in that direction) or asked about before the
    // rates show in the other; Cancel keeps the direction it was typed in.
    if (rateHeld()) {
        // The click has already flipped the box when this runs. Flipping it back makes direction()
        // report the direction the rate was typed in, which storing it needs; the second flip
        // restores the click once the rate is settled. On Cancel the early return leaves both
        // boxes as they were.
        box->setChecked(!box->isChecked());
        if (!ui::settleUnsaved(*this, windowTitle(), QStringLiteral("show the rates in the other direction"))) return;
        box->setChecked(!box->isChecked());
    }
    // The two boxes are exclusive: every click flips the direction.
    QCheckBox* other = box == ChkFtoUSD ? ChkUSDtoF : ChkFtoUSD;
    // Clicking the checked box also switches: with ChkUSDtoF on, a click turns it off, ChkFtoUSD
    // goes on, and direction() changes from 1 to 0.
    other->setChecked(!box->isChecked());
    setSentence();
    loadMonthRates();
    try {
        rates::saveRateDirection(direction());
    } catch (const DbError& e) {
        msgBox(e.message("The direction of the rates was not stored.",
                         "The rates are shown in the new direction until the program ends."),
               MsgButtons::Ok, MsgIcon::Exclamation, "Currency rates");
    }
}

void FrmCurrRates::warn(const QString& text)
{
    msgBox("Warning!\n\n" + text, MsgButtons::Ok, MsgIcon::Exclamation, "Currency rates");
}

// Empty when the date can be used. The text is returned and not shown, so that tryStoreRate() can
// hand it to its caller while dateIsComplete() puts it in a message.
QString FrmCurrRates::dateRefusal() const
{
    // The calendar always holds a whole date; the check stays for an empty selection.
    if (Calendar1->selectedDate().isValid() && !Label7->text().isEmpty()) return {};
    return QStringLiteral("Warning!\n\nDate incomplete. Can not add, update or delete rates!\nPlease select a full date. "
                          "You must select year, month and day.");
}

bool FrmCurrRates::dateIsComplete()
{
    const QString refusal = dateRefusal();
    if (!refusal.isEmpty()) msgBox(refusal, MsgButtons::Ok, MsgIcon::Exclamation, "Currency rates");
    return refusal.isEmpty();
}

// Hands back the parsed number in x and an empty text when it is above zero. "0", "-1" and a text
// that is no number get the same refusal, so x counts only when the result is empty.
QString FrmCurrRates::rateRefusal(double& x) const
{
    bool ok = false;
    x = parseNumber(Txtrate->text(), &ok);
    if (ok && x > 0) return {};
    return QStringLiteral("Warning!\n\nConversion rate can not be zero or negative!");
}

// Stores the typed rate and returns an empty text, or the reason why not. It shows nothing itself,
// because both the buttons and storeUnsaved() use it.
QString FrmCurrRates::storeRate()
{
    const QString typed = Txtrate->text();
    if (const QString refusal = tryStoreRate(); !refusal.isEmpty()) {
        // A database refusal is already in m_refusal together with its error and must not be
        // replaced by the bare text; other refusals are recorded here with the rate they refused.
        if (m_refusal.isEmpty()) m_refusal.refused(refusal, typed);
        return refusal;
    }
    return {};
}

// Adds when the Add button is enabled and updates otherwise, so the button's state decides and not
// which button was pressed. Refusals by the window's checks, and an update that finds no rate,
// begin with "Warning!"; those after a database error do not, and addRate() tells them apart by
// that.
QString FrmCurrRates::tryStoreRate()
{
    // Cleared first, or storeRate() would take an older refusal for the one of this attempt.
    m_refusal.clear();
    const bool adding = cmdadd->isEnabled();
    if (adding && selectedCurrency() == rates::DefaultCurrency)
        return QStringLiteral("Warning!\n\nUnited States Dollar does not require conversion rate!");
    double x = 0;
    if (QString refused = rateRefusal(x); !refused.isEmpty()) return refused;
    if (QString refused = dateRefusal(); !refused.isEmpty()) return refused;
    const QString currency = selectedCurrency(), year = selectedYear(), month = selectedMonth(), day = Label7->text();
    const QString rate = "The rate of currency " + currency + " for " + year + "-" + month + "-" + day;
    try {
        if (adding) {
            rates::addRate(currency, year, month, day, x, direction());
        } else if (rates::updateRate(currency, year, month, day, x, direction()) == rates::RateChange::NotFound) {
            return "Warning!\n\nCan not update rate for currency: " + currency + "\nDate: " + year + "-" + month + "-" + day;
        }
    } catch (const DbError& e) {
        // A duplicate key means the day already has a rate. It gets its own wording and leaves
        // m_refusal empty, so storeRate() records it as plain text without the error.
        if (adding && e.isDuplicateKey()) return rate + " already exists; the rate was not stored.";
        m_refusal.refused(e.message(rate + (adding ? " was not stored." : " was not changed."),
                              "The rates are stored as they were before."),
            e, Txtrate->text());
        return m_refusal.message();
    }
    // The stored text becomes the one to compare with, so rateHeld() turns false even when the
    // caller does not reload.
    m_rateShown = Txtrate->text();
    return {};
}

// After a "Warning!" refusal the typed rate stays in the box to be corrected; after success or a
// database refusal the month is read again, which also clears m_refusal.
void FrmCurrRates::addRate()
{
    const QString refusal = storeRate();
    if (refusal.isEmpty()) {
        loadMonthRates();
        return;
    }
    msgBox(refusal, MsgButtons::Ok, MsgIcon::Exclamation, "Currency rates");
    // A refusal of the database shows the rates as they are stored.
    if (!refusal.startsWith("Warning!")) loadMonthRates();
}

// Unlike addRate(), it reloads only on success: after a refusal by the database, too, the typed
// rate and m_refusal stay, and the rate can be tried again.
void FrmCurrRates::updateRate()
{
    const QString refusal = storeRate();
    if (refusal.isEmpty())
        loadMonthRates();
    else
        msgBox(refusal, MsgButtons::Ok, MsgIcon::Exclamation, "Currency rates");
}

// Deletes by currency and date; the text in the rate box plays no part. The reload afterwards
// makes the box's content the new starting point for rateHeld().
void FrmCurrRates::deleteRate()
{
    if (!dateIsComplete()) return;
    const QString currency = selectedCurrency(), year = selectedYear(), month = selectedMonth(), day = Label7->text();
    if (rates::deleteRate(currency, year, month, day) == rates::RateChange::NotFound) {
        warn("Can not delete rate for currency: " + currency + "\nDate: " + year + "-" + month + "-" + day);
        return;
    }
    loadMonthRates();
}

// A rate typed over the one shown. A box emptied holds none: a rate is a number, never stored
// empty, so the box is given up as it stands when another rate shows or the window goes.
bool FrmCurrRates::rateHeld() const { return !Txtrate->text().trimmed().isEmpty() && Txtrate->text() != m_rateShown; }

// Describes the held rate for the question, or returns an empty description when there is none. It
// names the currency and date selected now, which is why currencyChosen() and dateChosen() put the
// old choice back before asking.
ui::Unsaved FrmCurrRates::unsaved()
{
    ui::Unsaved held;
    if (!rateHeld()) return held;
    held.what = "The rate " + Txtrate->text() + " typed for currency " + selectedCurrency() + " on " + selectedYear() +
                "-" + selectedMonth() + "-" + Label7->text() + " is not stored.";
    // A refusal holds for the rate it refused while its cause stands; a rate typed since is asked
    // about with what the window's checks say of it now.
    held.refusal = m_refusal.now(Txtrate->text());
    double x = 0;
    // Only the text matters here, x is not used. For a typed "0" the heading is cut off and
    // "Conversion rate can not be zero or negative!" remains; a valid rate leaves it empty.
    held.checks = rateRefusal(x).remove(QStringLiteral("Warning!\n\n"));
    held.askFirst = true;   // a rate is stored by Add Rate or Update, when its user says so
    return held;
}

// No message and no reload here: the refusal goes back to the caller, and the choice that raised
// the question loads the rates afterwards.
QString FrmCurrRates::storeUnsaved() { return storeRate(); }

void FrmCurrRates::dropUnsaved()
{
    // Putting back the text last shown is what makes rateHeld() false again.
    Txtrate->setText(m_rateShown);
    m_refusal.clear();
}

} // namespace orv
