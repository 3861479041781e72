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

#include <QHash>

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

// The accounts rows by key, with their amounts, from the center ?1 and account ?2 on, at most ?3.
QString lineAmountsSql()
{
    QStringList amounts{"yeartodateactual", "yeartodatebudget"};
    for (int m = 1; m <= 12; ++m) amounts << actualColumn(m) << budgetColumn(m);
    return "SELECT ccenterno, accnumber, vendornumber, " + amounts.join(", ") +
           " FROM accounts WHERE (ccenterno, accnumber) >= (?1, ?2) ORDER BY ccenterno, accnumber, vendornumber"
           " LIMIT ?3";
}

// A key as one text of its stored bytes: center, account and vendor number, a Null vendor number
// apart from an empty one.
QByteArray keyBytes(QByteArrayView center, QByteArrayView account, QByteArrayView vendor, bool vendorNull)
{
    QByteArray key;
    key.reserve(center.size() + account.size() + vendor.size() + 3);
    key.append(center).append('\0').append(account).append('\0').append(vendorNull ? '\0' : '\1').append(vendor);
    return key;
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
    if (keys.isEmpty()) return lines;
    QHash<QByteArray, qsizetype> wanted;
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const VarianceLineKeys::Key& k = keys.at(i);
        VarianceLine& line = lines[i].line;
        line.center = k.center;
        line.title = k.title;
        line.accountName = k.accountName;
        wanted.insert(keyBytes(k.center.toUtf8(), k.title.toUtf8(), k.vendor.toUtf8(), k.vendorNull), i);
    }
    Statement& q = m->amounts;
    q.reset();
    q.bindText(1, keys.first().center.toUtf8());
    q.bindText(2, keys.first().title.toUtf8());
    // The rows of accounts the lines leave out (no rule) lie between them: twice as many rows.
    q.bind(3, qint64(2 * keys.size()));
    qsizetype left = keys.size();
    while (left > 0 && q.step()) {
        const QByteArrayView vendor = q.bytes(2);
        const auto found = wanted.constFind(keyBytes(q.bytes(0), q.bytes(1), vendor, vendor.isNull()));
        if (found == wanted.cend()) continue;
        ReadLine& read = lines[found.value()];
        if (read.found) continue;
        read.found = true;
        --left;
        read.line.ytdActual = q.amount(3);
        read.line.ytdBudget = q.amount(4);
        for (int k = 0; k < 12; ++k) {
            read.line.actual[size_t(k)] = q.amount(5 + 2 * k);
            read.line.budget[size_t(k)] = q.amount(6 + 2 * k);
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
    // Walks of a thousand lines; a walk that ends before a line (past too many rows the lines
    // leave out) is followed by one from that line.
    constexpr qsizetype Walk = 1000;
    while (lines.size() < keys.size()) {
        QList<VarianceLineKeys::Key> some;
        for (qsizetype i = lines.size(); i < std::min(keys.size(), lines.size() + Walk); ++i) some << keys.at(i);
        const QList<VarianceAmountReader::ReadLine> read = amounts.read(some);
        for (qsizetype i = 0; i < read.size() && (i == 0 || read.at(i).found); ++i) lines << read.at(i).line;
    }
    return lines;
}

QList<VarianceLine> loadCenterTotals(Database& fy, const QString& center, QString* centerLabel)
{
    if (centerLabel) {
        const QVariant name = fy.scalar("SELECT CostCenterName FROM costcenter WHERE costcenterno = ?", {center});
        *centerLabel = name.isValid() ? name.toString() : QStringLiteral("Cost center not found! ");
    }
    QList<VarianceLine> lines;
    for (const char* word : {"Expenses", "Capital", "Revenues"}) {
        VarianceLine line;
        line.center = center;
        line.title = QStringLiteral("Total ") + QLatin1String(word);
        Recordset rs = fy.query("SELECT * FROM costcentertots WHERE costcenterno = ? AND typebudget = ?",
                                {center, QString(QLatin1Char(word[0]))});
        if (!rs.eof()) readMonths(rs, line);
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
