#include "analysis/Variance.h"
#include "analysis/PackedVarianceLines.h"

#include "data/SharedTexts.h"
#include "data/CenterRanges.h"

#include "budget/CenterRuleNames.h"
#include "data/Database.h"
#include "data/DbError.h"
#include "data/Months.h"
#include "data/Session.h"
#include "data/Statement.h"

#include <QHash>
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

} // namespace

namespace {

// The lines' rows, of the centers from fromCenter (included) to toCenter (left out) where these
// are not null (bound as ?1 and ?2).
QString varianceSql(const QString& fromCenter = {}, const QString& toCenter = {})
{
    QStringList amounts;
    for (int m = 1; m <= 12; ++m) amounts << actualColumn(m);
    for (int m = 1; m <= 12; ++m) amounts << budgetColumn(m);
    amounts << "yeartodateactual" << "yeartodatebudget";
    const QString range = centerRangeCondition(fromCenter, toCenter);
    return "SELECT ccenterno, accnumber, " + amounts.join(", ") + " FROM accounts" +
           (range.isEmpty() ? QString() : " WHERE " + range) + " ORDER BY ccenterno, accnumber, vendornumber";
}

} // namespace

struct VarianceLineReader::State {
    State(std::nullptr_t, Database& fy)
        : db(&fy), rules(fy), rows(fy.handle(), varianceSql())
    {
    }
    explicit State(Database& fy) : State(nullptr, fy) {}
    // On a file of its own, kept open as long as its statements.
    explicit State(Database&& file, const QString& fromCenter = {}, const QString& toCenter = {})
        : owned(std::move(file)), db(&*owned), rules(*owned),
          rows(owned->handle(), varianceSql(fromCenter, toCenter))
    {
        if (!fromCenter.isNull()) rows.bindText(1, fromCenter.toUtf8());
        if (!toCenter.isNull()) rows.bindText(2, toCenter.toUtf8());
    }

    std::optional<Database> owned;   // declared first: closed after the statements on it
    Database* db;                    // the year read
    // Every row of a large year is read: straight from the engine, the amounts as stored. The
    // rows come by cost center and account and are matched to each center's rules as they come.
    // A rule's name, and an account's number, is shared by the lines that show it.
    CenterRuleNames rules;
    Statement rows;
    StoredTexts titles;   // the account numbers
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

bool VarianceLineReader::read(PackedVarianceLines& lines, qsizetype limit)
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
        Currency amounts[PackedVarianceLines::AmountCount];
        amounts[0] = rows.amount(26);
        amounts[1] = rows.amount(27);
        for (int k = 0; k < 12; ++k) {
            amounts[2 + 2 * k] = rows.amount(2 + k);
            amounts[3 + 2 * k] = rows.amount(14 + k);
        }
        lines.append(s.center, s.titles.text(account), *name, amounts);
    }
    return true;
}

QList<VarianceLine> loadVarianceLines(Database& fy)
{
    VarianceLineReader reader(fy);
    PackedVarianceLines packed;
    while (reader.read(packed, std::numeric_limits<qsizetype>::max())) {}
    QList<VarianceLine> lines;
    lines.reserve(packed.size());
    for (qsizetype i = 0; i < packed.size(); ++i) lines << packed.at(i);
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
