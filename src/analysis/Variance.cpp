#include "analysis/Variance.h"
#include "analysis/VarianceLineKeys.h"

#include "data/SharedTexts.h"
#include "data/CenterRanges.h"

#include "budget/CenterRuleNames.h"
#include "data/Database.h"
#include "data/DbError.h"
#include "data/Months.h"
#include "data/Session.h"
#include "data/Statement.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace orv::analysis {

double variancePercent(Currency actual, Currency budget)
{
    if (budget.isZero()) return actual > Currency() ? 100.0 : 0.0;
    // floor((actual - budget) / budget * 10000) on the exact amounts: a double quotient could
    // land a hair below a whole number and cut one hundredth too many.
    const __int128 num = __int128(actual.raw() - budget.raw()) * 10000;
    const __int128 den = budget.raw();
    __int128 q = num / den;
    if ((num % den != 0) && ((num < 0) != (den < 0))) q -= 1;
    return double(q) / 100.0;
}

QString plainNumberText(double value)
{
    QString t = QString::number(value, 'g', 15);
    if (t.contains('e')) {
        t = QString::number(value, 'f', 6);
        while (t.contains('.') && (t.endsWith('0') || t.endsWith('.'))) t.chop(1);
    }
    if (t == "-0") t = "0";
    const QString sep = session().decimalSep.isEmpty() ? QStringLiteral(".") : session().decimalSep.left(1);
    t.replace('.', sep);
    return t;
}

std::array<int, 3> quarterMonths(int quarter, int firstMonth)
{
    std::array<int, 3> months{};
    for (int i = 0; i < 3; ++i) months[i] = calendarMonth(3 * (quarter - 1) + i + 1, firstMonth);
    return months;
}

QuarterFigures quarterFigures(const VarianceLine& line, int quarter, int firstMonth)
{
    QuarterFigures f;
    for (int m : quarterMonths(quarter, firstMonth)) {
        f.actual += line.actual[m - 1];
        f.budget += line.budget[m - 1];
    }
    f.percent = variancePercent(f.actual, f.budget);
    return f;
}

namespace {

void readMonths(const Recordset& rs, VarianceLine& line)
{
    for (int m = 1; m <= 12; ++m) {
        line.actual[m - 1] = rs.currency(actualColumn(m));
        line.budget[m - 1] = rs.currency(budgetColumn(m));
    }
    line.ytdActual = rs.currency("yeartodateactual");
    line.ytdBudget = rs.currency("yeartodatebudget");
}

// The lines' keys, of the centers from fromCenter (included) to toCenter (left out) where these
// are not null (bound as ?1 and ?2): the accounts' key alone, read from its index without a
// visit to the rows.
QString lineKeysSql(const QString& fromCenter = {}, const QString& toCenter = {})
{
    const QString range = centerRangeCondition(fromCenter, toCenter);
    return "SELECT ccenterno, accnumber, vendornumber FROM accounts" + (range.isEmpty() ? QString() : " WHERE " + range) +
           " ORDER BY ccenterno, accnumber, vendornumber";
}

// The amounts of up to LinesSought accounts rows, each by its whole key: the key of slot j is
// bound as center ?(3j+1), account ?(3j+2) and vendor number ?(3j+3) (IS: a Null vendor number is a
// key of its own); a slot whose center is Null finds nothing. Each row is found through the
// primary key's index, and the slot comes first. One statement, so that the lines a grid shows
// are read in one read of the file.
constexpr qsizetype LinesSought = 64;
QString lineAmountsSql()
{
    QStringList slots;
    for (qsizetype j = 0; j < LinesSought; ++j) slots << QString("(%1, ?, ?, ?)").arg(j);
    QStringList amounts{"a.yeartodateactual", "a.yeartodatebudget"};
    for (int m = 1; m <= 12; ++m) amounts << "a." + actualColumn(m) << "a." + budgetColumn(m);
    return "WITH k(slot, center, account, vendor) AS (VALUES " + slots.join(", ") + ") SELECT k.slot, " +
           amounts.join(", ") +
           " FROM k JOIN accounts a ON a.ccenterno = k.center AND a.accnumber = k.account AND a.vendornumber IS k.vendor";
}

} // namespace

struct VarianceLineReader::State {
    State(std::nullptr_t, Database& fy)
        : db(&fy), rules(fy), rows(fy.handle(), lineKeysSql())
    {
    }
    explicit State(Database& fy) : State(nullptr, fy) {}
    // On a file of its own, kept open as long as its statements.
    explicit State(Database&& file, const QString& fromCenter = {}, const QString& toCenter = {})
        : owned(std::move(file)), db(&*owned), rules(*owned),
          rows(owned->handle(), lineKeysSql(fromCenter, toCenter))
    {
        if (!fromCenter.isNull()) rows.bindText(1, fromCenter.toUtf8());
        if (!toCenter.isNull()) rows.bindText(2, toCenter.toUtf8());
    }

    std::optional<Database> owned;   // declared first: closed after the statements on it
    Database* db;                    // the year read
    // Every row of a large year is read: straight from the engine. The rows come by cost center
    // and account and are matched to each center's rules as they come. A rule's name, an
    // account's number and a vendor number are shared by the lines that show them.
    CenterRuleNames rules;
    Statement rows;
    StoredTexts titles;   // the account numbers
    StoredTexts vendors;
    QByteArray centerBytes;
    QString center;
    bool centerNull = true, centerListed = false, ended = false;
};

VarianceLineReader::VarianceLineReader(Database& fy) : m(std::make_unique<State>(fy)) {}

VarianceLineReader::VarianceLineReader()
    : m(std::make_unique<State>(Database::openApp(session().fyDatabaseFile, Database::Threads::OneOwner)))
{
}

VarianceLineReader::VarianceLineReader(const QString& fromCenter, const QString& toCenter)
    : m(std::make_unique<State>(Database::openApp(session().fyDatabaseFile, Database::Threads::OneOwner), fromCenter,
                                toCenter))
{
}

VarianceLineReader::~VarianceLineReader() = default;

qint64 VarianceLineReader::rowCount() const { return m->db->scalar("SELECT count(*) FROM accounts").toLongLong(); }

bool VarianceLineReader::read(VarianceLineKeys& lines, qsizetype limit)
{
    State& s = *m;
    if (s.ended) return false;
    for (qsizetype n = 0; n < limit; ++n) {
        if (!s.rows.step()) {
            s.ended = true;
            return false;
        }
        Statement& rows = s.rows;
        const QByteArrayView centerView = rows.bytes(0);
        if (centerView.isNull() != s.centerNull || centerView != s.centerBytes) {
            s.centerNull = centerView.isNull();
            s.centerBytes = centerView.toByteArray();
            s.center = QString::fromUtf8(s.centerBytes);
            s.centerListed = s.rules.readCenter(s.centerNull ? QByteArrayView() : QByteArrayView(s.centerBytes));
        }
        if (!s.centerListed) continue;
        const QByteArrayView account = rows.bytes(1);
        const QString* name = s.rules.nameOf(account);
        if (!name) continue;
        const QByteArrayView vendor = rows.bytes(2);
        lines.append({s.center, s.titles.text(account), *name, s.vendors.text(vendor), vendor.isNull()});
    }
    return true;
}

struct VarianceAmountReader::State {
    State(std::nullptr_t, Database& fy) : db(&fy), amounts(fy.handle(), lineAmountsSql()) {}
    explicit State(Database& fy) : State(nullptr, fy) {}
    explicit State(Database&& file) : owned(std::move(file)), db(&*owned), amounts(owned->handle(), lineAmountsSql())
    {
        sqlite3_busy_timeout(owned->handle(), 0);
    }

    std::optional<Database> owned;   // declared first: closed after the statement on it
    Database* db;
    Statement amounts;
};

VarianceAmountReader::VarianceAmountReader(Database& fy) : m(std::make_unique<State>(fy)) {}

VarianceAmountReader::VarianceAmountReader()
    : m(std::make_unique<State>(Database::openApp(session().fyDatabaseFile, Database::Threads::OneOwner)))
{
}

VarianceAmountReader::~VarianceAmountReader() = default;

QList<VarianceAmountReader::ReadLine> VarianceAmountReader::read(const QList<VarianceLineKeys::Key>& keys)
{
    QList<ReadLine> lines(keys.size());
    Statement& q = m->amounts;
    // Each line by its whole key: whatever lies between two lines asked (many vendor numbers of
    // one account, long runs of accounts without a rule) is never walked over.
    for (qsizetype from = 0; from < keys.size(); from += LinesSought) {
        q.reset();
        for (qsizetype j = 0; j < LinesSought; ++j) {
            const int at = int(3 * j + 1);
            if (from + j >= keys.size()) {
                q.bindNull(at);
                continue;
            }
            const VarianceLineKeys::Key& k = keys.at(from + j);
            VarianceLine& line = lines[from + j].line;
            line.center = k.center;
            line.title = k.title;
            line.accountName = k.accountName;
            q.bind(at, k.center);
            q.bind(at + 1, k.title);
            if (k.vendorNull)
                q.bindNull(at + 2);
            else
                q.bind(at + 2, k.vendor);
        }
        while (q.step()) {
            ReadLine& read = lines[from + q.integer(0)];
            read.found = true;
            read.line.ytdActual = q.amount(1);
            read.line.ytdBudget = q.amount(2);
            for (int c = 0; c < 12; ++c) {
                read.line.actual[size_t(c)] = q.amount(3 + 2 * c);
                read.line.budget[size_t(c)] = q.amount(4 + 2 * c);
            }
        }
    }
    q.reset();
    return lines;
}

QList<VarianceLine> loadVarianceLines(Database& fy)
{
    VarianceLineReader reader(fy);
    VarianceLineKeys keys;
    while (reader.read(keys, std::numeric_limits<qsizetype>::max())) {}
    VarianceAmountReader amounts(fy);
    QList<VarianceLine> lines;
    lines.reserve(keys.size());
    constexpr qsizetype Some = 4096;
    for (qsizetype from = 0; from < keys.size(); from += Some) {
        QList<VarianceLineKeys::Key> some;
        for (qsizetype i = from; i < std::min(keys.size(), from + Some); ++i) some << keys.at(i);
        for (const VarianceAmountReader::ReadLine& read : amounts.read(some)) lines << read.line;
    }
    return lines;
}

QList<VarianceLine> loadCenterTotals(Database& fy, const QString& center, QString* centerLabel)
{
    if (centerLabel) {
        const QVariant name = fy.scalar("SELECT CostCenterName FROM costcenter WHERE costcenterno = ?", {center});
        *centerLabel = name.isValid() ? name.toString() : QStringLiteral("Cost center not found! ");
    }
    const bool built = fy.scalar("SELECT 1 FROM costcentertots LIMIT 1").isValid();
    QList<VarianceLine> lines;
    for (const char* word : {"Expenses", "Capital", "Revenues"}) {
        VarianceLine line;
        line.center = center;
        line.title = QStringLiteral("Total ") + QLatin1String(word);
        Recordset rs = fy.query("SELECT * FROM costcentertots WHERE costcenterno = ? AND typebudget = ?",
                                {center, QString(QLatin1Char(word[0]))});
        if (!rs.eof()) readMonths(rs, line);
        if (!built)
            line.amountsMissing = QStringLiteral("The totals of the cost centers are not built for this fiscal year: "
                                                 "they are built when its budget is generated.");
        lines << line;
    }
    return lines;
}

AccountDescription describeAccount(Database& fy, const QString& center, const QString& account)
{
    AccountDescription d;
    Recordset rs = fy.query("SELECT AccName, CalcMode FROM budgetrules WHERE CcenterNo = ? AND AccNumber = ?",
                            {center, account});
    if (rs.eof()) return d;
    d.found = true;
    d.name = rs.text(0);
    d.mode = rs.text(1);
    return d;
}

// ---- on the open fiscal year

namespace {

LineDetails lineDetails(Database& fy, const QString& center, const QString& account, bool withCenterTotals)
{
    LineDetails d;
    if (withCenterTotals) d.centerTotals = loadCenterTotals(fy, center, &d.centerLabel);
    d.account = describeAccount(fy, center, account);
    return d;
}

} // namespace

LineDetails loadLineDetails(const QString& center, const QString& account, bool withCenterTotals)
{
    Database fy = Database::openApp(session().fyDatabaseFile);
    return lineDetails(fy, center, account, withCenterTotals);
}

} // namespace orv::analysis
