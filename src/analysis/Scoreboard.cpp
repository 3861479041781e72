/*
 * Scores the scoreboard's indicators and grades a score against three standards. An indicator's
 * reference code selects the source: the company totals, which the caller loads beforehand and
 * passes in, or a table of the fiscal year, queried during the call. The amount found is divided
 * by the indicator's factor. findObjective takes the score as text, picks one standard and gives a
 * deviation and an outcome code, which statusStyle combines with the direction flag into a picture
 * name. The remaining functions load and store indicator rows and look up a number held by another
 * row.
 */
#include "analysis/Scoreboard.h"

#include "data/Database.h"
#include "data/Format.h"
#include "data/Months.h"
#include "data/Session.h"
#include "data/Values.h"

#include <cmath>

namespace orv::analysis {

const QStringList& referenceTexts()
{
    static const QStringList t{"1 - Company Expenses", "2 - Company Revenues", "3 - Company Account",
                               "4 - Corporate group", "5 - Personal group", "6 - Cost Center Expenses",
                               "7 - Cost Center Revenues", "8 - Cost Center Account"};
    return t;
}

// The leading digit is what findObjective tests in its mode argument, so the digits here and the
// tests there must change together.
const QStringList& objectiveTexts()
{
    static const QStringList t{"0 - Consider worst, average and best values", "1 - Compare against the worst value only",
                               "2 - Compare against the average value only", "3 - Compare against the best value only"};
    return t;
}

const QStringList& directionTexts()
{
    static const QStringList t{"0-Good is above the objective , Bad is bellow the objective",
                               "1-Good is bellow the objective, Bad is above the objective"};
    return t;
}

CompanyTotals loadCompanyTotals(Database& fy)
{
    // Rows of a type other than E or R add to neither class.
    CompanyTotals t;
    for (Recordset rs = fy.table("corporate", "primarykey"); !rs.eof(); rs.moveNext()) {
        const QString type = rs.text("acctype");
        const double a = rs.currency("yeartodateactual").toDouble();
        const double bd = rs.currency("yeartodatebudget").toDouble();
        const double by = rs.currency("budgetcy").toDouble();
        if (type == "E") {
            t.expActual += a;
            t.expBudgetToDate += bd;
            t.expBudgetYear += by;
        } else if (type == "R") {
            t.revActual += a;
            t.revBudgetToDate += bd;
            t.revBudgetYear += by;
        }
    }
    return t;
}

namespace {

// amount / factor; 0 when the factor is empty, not a number or 0.
double divided(double amount, const QString& factorText)
{
    // Text that is no number, a zero factor and a quotient too large for a double all end as 0, so
    // callers can add or show the result without a further check.
    bool ok = false;
    const double f = parseNumber(factorText, &ok);
    if (!ok || f == 0 || !std::isfinite(f)) return 0;
    const double r = amount / f;
    return std::isfinite(r) ? r : 0;
}

// The to-date / year column of the tables with the usual totals.
QString totalsField(const IndicatorCells& c)
{
    // Actuals have one column, whatever yt says. Any pair other than A or B/T falls through to the
    // budget to date, unlike companyScore, which gives nothing for an unknown pair.
    if (c.ab == "A") return QStringLiteral("yeartodateactual");
    if (c.ab == "B" && c.yt == "T") return QStringLiteral("budgetcy");
    return QStringLiteral("yeartodatebudget");
}

std::optional<double> companyScore(const IndicatorCells& c, double actual, double toDate, double year)
{
    // The actual to date serves both Y and T; only budgets have a separate year figure.
    if (c.ab == "A" && (c.yt == "Y" || c.yt == "T")) return divided(actual, c.factor);
    if (c.ab == "B" && c.yt == "Y") return divided(toDate, c.factor);
    if (c.ab == "B" && c.yt == "T") return divided(year, c.factor);
    return std::nullopt;
}

Database openYear() { return Database::openApp(session().fyDatabaseFile); }

double tableScore(const IndicatorCells& c, const QString& table, const QString& where, const QVariantList& keys)
{
    Database fy = openYear();
    // The field, table and condition are put into the SQL as text, so they must be the fixed
    // strings of this code; what the user typed goes in through keys. Only the first matching row
    // is read.
    Recordset rs = fy.query("SELECT " + totalsField(c) + " FROM " + table + " WHERE " + where, keys);
    if (rs.eof()) return 0;
    return divided(rs.currency(0).toDouble(), c.factor);
}

double groupScore(const IndicatorCells& c, bool corporate)
{
    const QString key = c.constant.trimmed();
    const QString table = corporate ? QStringLiteral("CorpGroup") : QStringLiteral("PersonalGroup");
    const QString keyField = corporate ? QStringLiteral("GRcorpGroup") : QStringLiteral("GRpersGroup");
    const QString prefix = corporate ? QStringLiteral("grcorpb") : QStringLiteral("grpersb");
    Database fy = openYear();
    Recordset rs = fy.query("SELECT * FROM " + table + " WHERE " + keyField + " = ?", {key});
    if (rs.eof()) return 0;
    if (c.ab == "B" && c.yt == "T") {
        double score = 0;
        // The year's budget of a group is the sum of its twelve month columns, named by the prefix
        // and the month's abbreviation. Dividing each month gives the same as dividing the sum,
        // apart from rounding, and an unusable factor still gives 0.
        for (int m = 1; m <= 12; ++m) score += divided(rs.currency(prefix + monthAbbrev(m)).toDouble(), c.factor);
        return score;
    }
    // to date: the actual for "A", the budget otherwise
    const QString field = corporate ? (c.ab == "A" ? "GrCorpActYTD" : "GrCorpBudYTD")
                                    : (c.ab == "A" ? "GrPersActYTD" : "GrpersBudYTD");
    return divided(rs.currency(field).toDouble(), c.factor);
}

double centerAccountScore(const IndicatorCells& c)
{
    const Session& s = session();
    const QString key = c.constant.trimmed();
    QString type;
    {
        // The block ends the use of this connection before tableScore opens its own.
        Database fy = openYear();
        const QVariant t = fy.scalar("SELECT costcentertype FROM costcenter WHERE costcenterno = ?", {key.left(s.centerSize)});
        if (!t.isValid()) return 0;
        type = t.toString().trimmed();
    }
    // The constant holds center and account in one text, cut by the session's sizes: with sizes 4
    // and 5, "100162000" gives center "1001" and account "62000". A change of either size changes
    // how stored constants are read.
    const QString center = key.left(s.centerSize).trimmed();
    const QString account = key.mid(s.centerSize, s.accountSize).trimmed();
    if (type == "W")
        return tableScore(c, "accounts", "ccenterno = ? AND accnumber = ? AND vendornumber = ?", {center, account, "001"});
    if (type == "V") return tableScore(c, "virtual", "ccenterno = ? AND accnumber = ?", {center, account});
    if (type == "S") return tableScore(c, "summary", "ccenterno = ? AND accnumber = ?", {center, account});
    return 0; // a main center keeps no amounts by account
}

} // namespace

std::optional<double> indicatorScore(const IndicatorCells& c, const CompanyTotals& t)
{
    // An empty reference becomes the null character, which sorts below '3' and so ends as no
    // score.
    const QChar code = c.reference.isEmpty() ? QChar() : c.reference.at(0);
    if (code == '1') return companyScore(c, t.expActual, t.expBudgetToDate, t.expBudgetYear);
    if (code == '2') return companyScore(c, t.revActual, t.revBudgetToDate, t.revBudgetYear);
    if (code < '3' || code > '8') return std::nullopt;
    // Tested after the reference, so an unknown code gives no score while a known one with an
    // empty constant gives 0. Codes 1 and 2 have returned by now and need no constant.
    if (c.constant.trimmed().isEmpty()) return 0.0;
    const QString key = c.constant.trimmed();
    switch (code.toLatin1()) {
    case '3': return tableScore(c, "corporate", "accnumber = ?", {key});
    case '4': return groupScore(c, true);
    case '5': return groupScore(c, false);
    case '6': return tableScore(c, "costcentertots", "costcenterno = ? AND typebudget = 'E'", {key});
    case '7': return tableScore(c, "costcentertots", "costcenterno = ? AND typebudget = 'R'", {key});
    // Only '8' arrives here, since the range test above has turned away the other codes.
    default: return centerAccountScore(c);
    }
}

Objective findObjective(const QString& worst, const QString& average, const QString& best, const QString& score,
                        const QString& mode)
{
    Objective o;
    bool okW = false, okA = false, okB = false;
    const double w = parseNumber(worst, &okW);
    const double a = parseNumber(average, &okA);
    const double b = parseNumber(best, &okB);
    // Set for all three cells before returning, so the caller can mark each cell that is wrong and
    // not just the first.
    o.notNumber = {!okW, !okA, !okB};
    if (!okW || !okA || !okB) {
        o.failed = true;
        return o;
    }
    // Three zeros mean that no standards are set: outcome 0 without a failure.
    if (w == 0 && a == 0 && b == 0) return o;
    double s = 0;
    // A blank score counts as 0, but one that is not a number fails with no cell marked in
    // notNumber.
    if (!score.trimmed().isEmpty()) {
        bool ok = false;
        s = parseNumber(score, &ok);
        if (!ok) {
            o.failed = true;
            return o;
        }
    }
    const double dB = std::fabs(s - b), dA = std::fabs(s - a), dW = std::fabs(s - w);
    enum { Worst, Average, Best } pick;
    const QChar m = mode.isEmpty() ? QChar() : mode.at(0);
    // Modes 1 to 3 fix the standard; any other mode, an empty one included, takes the nearest. For
    // worst 50, average 75 and best 100, a score of 90 lies 40, 15 and 10 away and picks best.
    // Three equal standards need their own test, as the comparisons after it would end at worst.
    // On a tie, average wins over best and worst wins over both.
    if (m == '3') pick = Best;
    else if (m == '2') pick = Average;
    else if (m == '1') pick = Worst;
    else if (a == w && b == w) pick = Average;
    else if (dB < dA && dB < dW) pick = Best;
    else if (dB < dA) pick = Worst;
    else if (dA < dW) pick = Average;
    else pick = Worst;
    const double objective = pick == Best ? b : pick == Average ? a : w;
    const double distance = pick == Best ? dB : pick == Average ? dA : dW;
    // A percentage of 0 cannot be formed, so this fails even though all three cells hold numbers.
    if (objective == 0) {
        o.failed = true;
        return o;
    }
    // The distance in percent of the objective's size; the sign says above or below it.
    o.deviation = 100.0 * (distance / std::fabs(objective));
    // A score equal to the objective counts as above it, with deviation 0. In the example of 90
    // against best 100, the deviation is -10 and the outcome 2.
    const bool below = s < objective;
    if (below) o.deviation = -o.deviation;
    // A fixed standard knows only good or bad, so it uses the outer codes 1 and 6 whichever
    // standard was chosen. Otherwise odd codes mean above and even ones below, in pairs for best,
    // average and worst.
    if (m == '1' || m == '2' || m == '3') o.outcome = below ? 6 : 1;
    else if (pick == Best) o.outcome = below ? 2 : 1;
    else if (pick == Average) o.outcome = below ? 4 : 3;
    else o.outcome = below ? 6 : 5;
    return o;
}

int directionFlag(const QString& direction) { return direction.startsWith('0') ? 0 : 1; }

QString statusStyle(int outcome, int direction)
{
    // Indexed by the outcome code, with an unused entry at 0. The second table swaps green and red
    // but keeps the arrows: outcome 6 is "RedDown" for direction 0 and "GreenDown" for 1.
    static const char* dir0[] = {"", "GreenUp", "GreenDown", "YellowUp", "YellowDown", "RedUp", "RedDown"};
    static const char* dir1[] = {"", "RedUp", "RedDown", "YellowUp", "YellowDown", "GreenUp", "GreenDown"};
    if (outcome < 1 || outcome > 6) return {};
    return QString::fromLatin1(direction == 0 ? dir0[outcome] : dir1[outcome]);
}

QString directionStyle(int direction)
{
    return direction == 0 ? QStringLiteral("GreenUpRedDown") : QStringLiteral("GreenDownRedUp");
}

ScoreboardData loadScoreboard()
{
    ScoreboardData d;
    Database fy = openYear();
    Recordset rs = fy.query("SELECT rowid, BmID, BMName, BmVal, Bmreference, BmAB, BmYT, BmConstant, BmIndFlag,"
                            " BmDirection, BmIndLow, BmIndAvg, BmIndHigh, Bmperc FROM scoreboard ORDER BY rowid");
    // Keeps a column without a value apart from a stored 0. It refers to rs itself, so it reads
    // whichever row the loop has reached.
    auto number = [&rs](int i) { return rs.value(i).isNull() ? std::nullopt : std::optional<double>(rs.real(i)); };
    for (; !rs.eof(); rs.moveNext()) {
        IndicatorRecord r;
        // The positions follow the column order of the SELECT above; a column added in the middle
        // shifts all those after it.
        r.rowId = rs.integer(0);
        r.id = rs.text(1);
        r.name = rs.text(2);
        r.factor = number(3);
        r.reference = rs.text(4);
        r.ab = rs.text(5);
        r.yt = rs.text(6);
        r.constant = rs.text(7);
        r.objective = rs.text(8);
        r.direction = rs.text(9);
        r.worst = number(10);
        r.average = number(11);
        r.best = number(12);
        r.deviation = number(13);
        d.indicators << r;
    }
    d.totals = loadCompanyTotals(fy);
    return d;
}

void saveIndicator(const IndicatorRecord& r)
{
    Database fy = openYear();
    // The values must stand in the order of the placeholders, with the row id last. A number that
    // was empty when loaded is written as 0, so the next load no longer finds it empty.
    fy.exec("UPDATE scoreboard SET BmID = ?, BMName = ?, BmVal = ?, Bmreference = ?, BmAB = ?, BmYT = ?,"
            " BmConstant = ?, BmIndFlag = ?, BmDirection = ?, BmIndLow = ?, BmIndAvg = ?, BmIndHigh = ?, Bmperc = ?"
            " WHERE rowid = ?",
            {storedText(r.id), storedText(r.name), r.factor.value_or(0), storedText(r.reference), storedText(r.ab),
             storedText(r.yt), storedText(r.constant), storedText(r.objective), storedText(r.direction),
             r.worst.value_or(0), r.average.value_or(0), r.best.value_or(0), r.deviation.value_or(0), r.rowId});
}

std::optional<IndicatorRecord> indicatorNumbered(const QString& id, qint64 rowId)
{
    Database fy = openYear();
    // Compares in stored form, so the id matches what saveIndicator writes. Leaving out the row's
    // own id lets an indicator keep its number.
    Recordset rs = fy.query("SELECT rowid, BmID, BMName FROM scoreboard WHERE BmID = ? AND rowid <> ?",
                            {storedText(id), rowId});
    if (rs.eof()) return std::nullopt;
    IndicatorRecord holder;
    holder.rowId = rs.value(0).toLongLong();
    holder.id = rs.text(1);
    holder.name = rs.text(2);
    return holder;
}

} // namespace orv::analysis
