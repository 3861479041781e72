#include "company/ui/PropertyGrid.h"

#include "common/InterfaceTexts.h"
#include "common/MessageText.h"
#include "common/YearSettings.h"
#include "data/Months.h"
#include "data/Session.h"
#include "platform/ui/ColumnFit.h"

#include <QHash>
#include <QHeaderView>
#include <QDateTime>
#include <QLocale>
#include <QStyledItemDelegate>
#include <QTableWidget>

namespace orv {

namespace {

// The words the property rows show for what is stored as a flag, a letter or a code, in the
// interface language: looked up once for a fill of the grid.
struct PropertyWords {
    QString yes, no, actual, budget, payrollTable;
    QString status;   // the open year's status
    PropertyWords()
    {
        const TextLookupBatch batch;   // one connection to the language database for them all
        yes = messageText(QStringLiteral("HF035007"), QStringLiteral("True"));
        no = messageText(QStringLiteral("HF035008"), QStringLiteral("False"));
        actual = messageText(QStringLiteral("HF035009"), QStringLiteral("Actual"));
        budget = messageText(QStringLiteral("HF035010"), QStringLiteral("Budget"));
        payrollTable = messageText(QStringLiteral("HF035011"), QStringLiteral("Payroll table"));
        // The status word of the open year by its letter; another letter keeps the session's word.
        static const QHash<QString, QString> keys{{"A", "HF035002"}, {"R", "HF035003"}, {"N", "HF035004"},
                                                  {"B", "HF035005"}, {"C", "HF035006"}};
        const Session& s = session();
        const auto key = keys.constFind(s.fyStatus.trimmed());
        status = key == keys.cend() ? s.fyStatusText : messageText(*key, s.fyStatusText);
    }
    QString flag(bool b) const { return b ? yes : no; }
};

// A stored date and time ("yyyy-MM-dd hh:mm:ss") in the system's format, its month named in the
// interface language.
QString dateTimeText(const QVariant& stored)
{
    const QLocale locale = session().language == 1 ? QLocale(QLocale::Portuguese, QLocale::Brazil) : QLocale::system();
    if (stored.isNull()) return {};
    const QString text = stored.toString().trimmed();
    QDateTime dt = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    if (!dt.isValid()) dt = QDateTime::fromString(text, Qt::ISODate);
    return dt.isValid() ? locale.toString(dt, QLocale::ShortFormat) : text;
}

// The cells of a property grid, each measured once for the size its text needs. While the
// window is made, framed and shown, the label column (fitted to its contents) and the frame's
// fitting ask for the same cells' sizes many times over, and each answer lays out the cell's
// text anew; the answer is kept with what it depends on (the text, the font, the room and the
// cell's features) and given again while these stay the same.
class MeasuredCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QString text = index.data(Qt::DisplayRole).toString();
        const Measure wanted{option.font, option.rect.size(), int(option.features), option.decorationSize, {}};
        const auto kept = m_sizes.constFind(text);
        if (kept != m_sizes.cend() && kept->sameAs(wanted)) return kept->size;
        Measure measured = wanted;
        measured.size = QStyledItemDelegate::sizeHint(option, index);
        m_sizes.insert(text, measured);
        return measured.size;
    }

private:
    struct Measure {
        QFont font;
        QSize room;
        int features = 0;
        QSize decoration;
        QSize size;
        bool sameAs(const Measure& o) const
        {
            return font == o.font && room == o.room && features == o.features && decoration == o.decoration;
        }
    };
    mutable QHash<QString, Measure> m_sizes;
};

} // namespace

QTableWidget* makePropertyGrid(QWidget* parent)
{
    auto* grid = new QTableWidget(0, 2, parent);
    grid->setObjectName("SSDBGrid1");
    grid->setItemDelegate(new MeasuredCellDelegate(grid));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->horizontalHeader()->setVisible(false);
    grid->verticalHeader()->setVisible(false);
    // Rows of one line of text, so that the company's properties show whole above the year's.
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 8);
    grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    ui::boundContentFitting(grid);
    grid->horizontalHeader()->setStretchLastSection(true);
    return grid;
}

void fillPropertyGrid(QTableWidget* grid, const QList<std::pair<QString, QString>>& rows)
{
    QHeaderView* header = grid->horizontalHeader();
    header->setSectionResizeMode(0, QHeaderView::Interactive);
    grid->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        grid->setItem(r, 0, new QTableWidgetItem(rows[r].first));
        grid->setItem(r, 1, new QTableWidgetItem(rows[r].second));
    }
    header->setSectionResizeMode(0, QHeaderView::ResizeToContents);
}

namespace {

// The year's property rows, and those of them that hold numbers.
QList<std::pair<QString, QString>> yearRows(const FiscalYearRecord& y, const QStringList* labels, QList<int>* numbers)
{
    QList<std::pair<QString, QString>> rows;
    auto addRow = [&rows](const QString& label, const QString& value) { rows.append({label, value}); };
    auto addNumber = [&](const QString& label, const QString& value) {
        if (numbers) *numbers << int(rows.size());
        addRow(label, value);
    };
    const PropertyWords words;
    auto boolText = [&words](bool b) { return words.flag(b); };
    if (labels) {
        const QStringList& t = *labels;
        const QString salaryBase = y.import ? words.payrollTable
                                            : (y.baseSalary == QLatin1String("0") ? words.actual : words.budget);
        addNumber(t.value(1), session().openFiscalYear);
        addRow(t.value(2), words.status);
        addRow(t.value(3), y.begins);
        addRow(t.value(4), y.ends);
        addRow(t.value(5), y.salaryAccount);
        addRow(t.value(6), salaryBase);
        addRow(t.value(7), y.baseMonth);
        addRow(t.value(8), boolText(y.current));
        addRow(t.value(9), boolText(y.avgCurrent));
        addRow(t.value(10), boolText(y.avgLast));
        addNumber(t.value(11), QString::number(y.fiscalYear.trimmed().toInt() - 1));
        addRow(t.value(12), y.bonus1Account);
        addRow(t.value(13), y.bonus2Account);
        addRow(t.value(14), boolText(y.meritFlag));
        addRow(t.value(15), boolText(y.manualFlag));
        addRow(t.value(16), y.baseHistory == QLatin1String("0") ? words.actual : words.budget);
        addRow(t.value(17), boolText(y.hstAvgCurrent));
        addRow(t.value(23), y.hstStart);
        addRow(t.value(18), boolText(y.hstAvgLast));
        addNumber(t.value(19), QString::number(y.hstYears));
        addRow(t.value(24), boolText(y.allowContracts));
        addRow(t.value(25), boolText(y.allowSubjects));
        addRow(t.value(20), dateTimeText(y.lastUpdated));
        addRow(t.value(21), dateTimeText(y.lastBudget));
        addNumber(t.value(22), QString::number(y.monthsProcessed));
    }
    // The months in fiscal order, each with its processed flag.
    const int first = y.begins.trimmed().toInt();
    for (int i = 1; i <= 12; ++i) {
        int m = first + i - 1;
        if (m > 12) m -= 12;
        if (m < 1 || m > 12) continue;
        addRow(monthName(m, session().language), boolText(y.monthFlags[m - 1]));
    }
    return rows;
}

} // namespace

QList<std::pair<QString, QString>> yearPropertyRows(const FiscalYearRecord& y, const QStringList* labels)
{
    return yearRows(y, labels, nullptr);
}

QList<int> yearPropertyNumberRows(const FiscalYearRecord& y, const QStringList* labels)
{
    QList<int> numbers;
    yearRows(y, labels, &numbers);
    return numbers;
}

} // namespace orv
