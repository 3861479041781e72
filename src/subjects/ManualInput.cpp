/*
 * Reads the history-based accounts of a fiscal year, loads and writes the budget of one account,
 * and converts amounts between stored, typed and displayed form. HistoryAccountReader walks the
 * accounts in key order, and listHistoryAccounts merely drains such a reader. Loading and both
 * writes address the account's row under vendor "001", and the writes ask for the user's right
 * before they open the database. Budgets arrive by fiscal row and are turned into calendar months
 * when summed or stored. rebuildTotals then recomputes the totals that depend on the accounts.
 */
#include "subjects/ManualInput.h"

#include "budget/CenterRuleNames.h"

#include "data/SharedTexts.h"
#include "data/CenterRanges.h"

#include "access/CommandAccess.h"
#include "data/Database.h"
#include "data/DatabaseKey.h"
#include "data/Months.h"
#include "data/OpenYear.h"
#include "data/Session.h"
#include "data/Statement.h"
#include "organisation/MaskTotals.h"
#include "organisation/Rollups.h"
#include "platform/Progress.h"

#include <QHash>

namespace orv::manual {

namespace {

QString decimalSeparator()
{
    // Formatting and amountOfText share this one character, so a number shown by plainAmount reads
    // back with the same decimals.
    const QString& d = session().decimalSep;
    return d.isEmpty() ? QStringLiteral(".") : d.left(1);
}

// A stored decimal text ("12.5000") without trailing zeros, with the session's separator.
QString trimDecimal(QString t)
{
    // Zeros are stripped only behind a decimal point, otherwise "1000" would become "1".
    // "100.0000" first becomes "100." and then "100".
    if (t.contains('.')) {
        while (t.endsWith('0')) t.chop(1);
        if (t.endsWith('.')) t.chop(1);
    }
    // A tiny negative value rounds to "-0.0000000000", which the stripping above leaves as "-0".
    if (t == QLatin1String("-0")) t = QStringLiteral("0");
    return t.replace('.', decimalSeparator());
}

} // namespace

struct HistoryAccountReader::State {
    // The accounts are walked in key order and matched, center by center, to the history rules
    // of their center as they come (CenterRuleNames): joining them in the query would seek a rule
    // and a center for every account row of a large year, and reading every rule beforehand
    // would hold the window until the year's rules were all read.
    // The centers from fromCenter (included) to toCenter (left out) where these are not null.
    State(const QString& fromCenter = {}, const QString& toCenter = {},
          Database::Threads threads = Database::Threads::Shared)
        : db(Database::openApp(session().fyDatabaseFile, threads)),
          accounts(db.handle(), "SELECT ccenterno, accnumber FROM accounts" + where(fromCenter, toCenter) +
                                    " ORDER BY ccenterno, accnumber"),
          rules(db, QStringLiteral("H"))
    {
        // The parameter numbers belong to the ends of the range: the upper end is number 2 even
        // when the lower end is open and number 1 is not bound.
        if (!fromCenter.isNull()) accounts.bindText(1, fromCenter.toUtf8());
        if (!toCenter.isNull()) accounts.bindText(2, toCenter.toUtf8());
    }
    static QString where(const QString& fromCenter, const QString& toCenter)
    {
        const QString range = centerRangeCondition(fromCenter, toCenter);
        return range.isEmpty() ? QString() : " WHERE " + range;
    }

    Database db;   // declared first: closed after the statements on it
    Statement accounts;
    CenterRuleNames rules;
    StoredTexts numbers;   // the account numbers, each made once
    // The raw bytes of the current center, compared with each row so that the text is decoded only
    // when the center changes.
    QByteArray centerBytes;
    QByteArray accountBytes;   // the account handed over last in the center
    bool first = true, centerListed = false, accountShown = false;
    QString center, centerName;
};

HistoryAccountReader::HistoryAccountReader() : m(std::make_unique<State>()) {}

HistoryAccountReader::HistoryAccountReader(const QString& fromCenter, const QString& toCenter)
    : m(std::make_unique<State>(fromCenter, toCenter, Database::Threads::OneOwner))
{
}

bool HistoryAccountReader::read(QList<TreeAccount>& accounts, qsizetype limit)
{
    // One TreeAccount is reused for all rows. A false result may still come with accounts appended
    // in this call, while true means only that the limit was reached: the following call can find
    // nothing more.
    TreeAccount a;
    for (qsizetype n = 0; n < limit; ++n) {
        if (!next(a)) return false;
        accounts << a;
    }
    return true;
}

HistoryAccountReader::~HistoryAccountReader() = default;

bool HistoryAccountReader::next(TreeAccount& a)
{
    // Steps through rows until one yields an account, keeping center and last account in State
    // between calls. The center's name and rules are fetched once, at its first row, and later
    // rows of that center reuse them. Since a is assigned just before returning true, it stays
    // untouched at the end of the data.
    State& s = *m;
    while (s.accounts.step()) {
        const QByteArrayView centerView = s.accounts.bytes(0);
        const QByteArrayView account = s.accounts.bytes(1);
        if (centerView.isNull() || account.isNull()) continue;
        // The first flag is needed because an empty center number would equal the initially empty
        // centerBytes, and its center would never be read.
        if (s.first || centerView != s.centerBytes) {
            s.first = false;
            // The view does not own its bytes, so they are copied before the next step moves to
            // another row.
            s.centerBytes = centerView.toByteArray();
            s.center = QString::fromUtf8(s.centerBytes);
            s.centerListed = s.rules.readCenter(s.centerBytes, &s.centerName);
            // The same account number under another center is a separate account, so the duplicate
            // check starts anew.
            s.accountShown = false;
        }
        // An unlisted center has all its rows passed over here without looking up a rule.
        if (!s.centerListed) continue;
        // An account held under more than one vendor number is one account of the tree.
        if (s.accountShown && account == s.accountBytes) continue;
        // A null name means the account has no history rule in this center, and the row is
        // skipped.
        const QString* rule = s.rules.nameOf(account);
        if (!rule) continue;
        s.accountBytes = account.toByteArray();
        s.accountShown = true;
        a = {s.center, s.centerName, s.numbers.text(account), *rule};
        return true;
    }
    return false;
}

QList<TreeAccount> listHistoryAccounts()
{
    HistoryAccountReader reader;
    QList<TreeAccount> out;
    TreeAccount a;
    while (reader.next(a)) out << a;
    return out;
}

QString centerKey(const QString& center) { return QStringLiteral("R_") + center; }
// Nothing separates center from account in the key, so taking it apart depends on the center
// having exactly centerSize characters. With size 4, "A_123456789" splits into center "1234" and
// account "56789".
QString accountKey(const QString& center, const QString& account) { return QStringLiteral("A_") + center + account; }

bool isCenterKey(const QString& nodeKey) { return nodeKey.startsWith('R'); }

QString accountOfKey(const QString& accountNodeKey, int centerSize) { return accountNodeKey.mid(centerSize + 2); }

QString centerOfKey(const QString& centerNodeKey, int centerSize) { return centerNodeKey.mid(2, centerSize); }

QString accountTypeWord(const QString& calcMode)
{
    if (calcMode == QLatin1String("E")) return QStringLiteral("Expense");
    if (calcMode == QLatin1String("R")) return QStringLiteral("Revenue ");
    if (calcMode == QLatin1String("C")) return QStringLiteral("Capital");
    return {};
}

// The fixed format avoids an exponent for large or small values; its ten decimals are then
// trimmed, so 12.5 becomes "12.5000000000" and finally "12.5".
QString plainNumber(double value) { return trimDecimal(QString::number(value, 'f', 10)); }
QString plainAmount(Currency value) { return trimDecimal(value.toString(4)); }

Currency amountOfText(const QString& text, bool* ok)
{
    // Keeps the digits and the first decimal separator, written as a point for the parser, and
    // drops the rest. With a comma as separator, "(1.234,50)" gives "1234.50" and, through the
    // parenthesis, -1234.50. A minus counts wherever it stands, so "12-" is negative too.
    const QString sep = decimalSeparator();
    bool negative = false;
    QString digits;
    bool seenSep = false;
    for (QChar c : text) {
        if (c.isDigit()) {
            digits += c;
        } else if (QString(c) == sep && !seenSep) {
            digits += '.';
            seenSep = true;
        } else if (c == '-' || c == '(') {
            negative = true;
        }
    }
    bool good = false;
    Currency value = Currency::parse(digits, &good);
    // Text without a digit leaves nothing or a lone point, which is reported as no number whatever
    // the parser makes of it.
    if (ok) *ok = good && !digits.isEmpty() && digits != QLatin1String(".");
    if (!good) return {};
    return negative ? -value : value;
}

double percentOf(Currency num, Currency den)
{
    // An account without a budget gets a ratio of 0 instead of a division by zero.
    if (den.isZero()) return 0;
    return num.toDouble() / den.toDouble() * 100;
}

NewBudget sumNewBudget(const Months& byFiscalRow, int firstMonth, const std::array<bool, 12>& monthProcessed)
{
    NewBudget b;
    for (int k = 1; k <= 12; ++k) {
        b.total += byFiscalRow[k - 1];
        // The flags are by calendar month, the amounts by row: with first month 7, row 3 is
        // September and is counted to date when monthProcessed[8] is set.
        if (monthProcessed[calendarMonth(k, firstMonth) - 1]) b.toDate += byFiscalRow[k - 1];
    }
    return b;
}

// Rounding to cents comes before the division: 100.006 becomes 100.01, and its twelfth 8.3342.
// Twelve parts need not add up to the total, as 12 times 83.3333 is 999.9996.
Currency splitPart(Currency yearlyTotal) { return yearlyTotal.rounded(2) / 12.0; }

AccountFigures loadAccount(const QString& center, const QString& account)
{
    const Session& s = session();
    AccountFigures f;
    {
        // The inner block closes the year database, after its two recordsets, before the company
        // database is opened.
        Database fy = Database::openApp(s.fyDatabaseFile);
        Recordset acc = fy.query("SELECT * FROM accounts WHERE ccenterno = ? AND accnumber = ? AND vendornumber = ?",
                                 {center, account, QStringLiteral("001")});
        if (!acc.eof()) {
            f.found = true;
            for (int m = 1; m <= 12; ++m) {
                f.actual[m - 1] = acc.currency(actualColumn(m));
                f.budget[m - 1] = acc.currency(budgetColumn(m));
            }
            f.actualToDate = acc.currency("yeartodateactual");
            f.budgetToDate = acc.currency("yeartodatebudget");
            f.budgetYear = acc.currency("budgetcy");
            f.monthlyAverage = acc.currency("moavgytd");
            f.manualFlag = acc.boolean("manualflag");
        }
        // The rule is read even if no account row was found, so found and ruleFound are
        // independent of each other.
        Recordset rule = fy.query("SELECT CalcMode, CorporateGroup, PersonalGroup, CalcConstant, SubjectId, VacationLink,"
                                  " BaseAccount FROM budgetrules WHERE CcenterNo = ? AND AccNumber = ?",
                                  {center, account});
        if (!rule.eof()) {
            f.ruleFound = true;
            f.ruleValues << QStringLiteral("History") << accountTypeWord(rule.text(0)) << rule.text(1) << rule.text(2)
                         << plainNumber(rule.real(3)) << rule.text(4) << rule.text(5) << rule.text(6);
        }
    }
    Database co = Database::openApp(s.companyDatabaseFile);
    Recordset hst = co.query("SELECT hstvendornumber, HSTfiscalyear, hstactual, hstbudget FROM history"
                             " WHERE hstcompany = ? AND hstccenterno = ? AND hstaccnumber = ?"
                             " ORDER BY hstcompany, hstccenterno, hstaccnumber, hstvendornumber, HSTfiscalyear",
                             {s.companyNumber, center, account});
    // Taken before the loop filters by vendor and year, so it can be true while the history list
    // stays empty.
    f.historyFound = !hst.eof();
    const int current = s.currentFy.trimmed().toInt();
    // The rows come ordered by vendor, so the loop can stop at the first one that is not "001"; if
    // the first row has another vendor, no history is listed.
    for (; !hst.eof() && hst.text(0) == QLatin1String("001"); hst.moveNext()) {
        const QString year = hst.text(1);
        // Years are compared as numbers: with 2012 current, 2011 is kept and 2012 left out. A year
        // text that is no number counts as 0.
        if (year.trimmed().toInt() < current) f.history.append({year, hst.currency(2), hst.currency(3)});
    }
    return f;
}

bool storeManualBudget(const QString& center, const QString& account, const Months& byFiscalRow, int firstMonth,
                       Currency budgetYear, Currency budgetToDate)
{
    if (!commandAccess(QStringLiteral("ID_Manual")).allowed) return false;
    QStringList sets;
    QVariantList params;
    for (int k = 1; k <= 12; ++k) {
        // Columns and values are appended in step, because the placeholders are filled by
        // position: twelve months, then the flag and two budget figures, then the three key
        // values. With first month 7, row 1 goes into the July column.
        sets << budgetColumn(calendarMonth(k, firstMonth)) + " = ?";
        params << QVariant::fromValue(byFiscalRow[k - 1]);
    }
    sets << QStringLiteral("manualflag = ?") << QStringLiteral("budgetcy = ?") << QStringLiteral("yeartodatebudget = ?");
    params << true << QVariant::fromValue(budgetYear) << QVariant::fromValue(budgetToDate);
    params << center << account << QStringLiteral("001");
    Database fy = Database::openApp(session().fyDatabaseFile);
    fy.exec("UPDATE accounts SET " + sets.join(", ") + " WHERE ccenterno = ? AND accnumber = ? AND vendornumber = ?",
            params);
    // No updated row means that the account has no "001" row; the caller sees the same false as
    // for a refusal.
    return fy.changes() > 0;
}

bool clearManualFlag(const QString& center, const QString& account)
{
    if (!commandAccess(QStringLiteral("ID_Manual")).allowed) return false;
    Database fy = Database::openApp(session().fyDatabaseFile);
    // Only the flag changes; the budget amounts stored with it remain.
    fy.exec("UPDATE accounts SET manualflag = ? WHERE ccenterno = ? AND accnumber = ? AND vendornumber = ?",
            {false, center, account, QStringLiteral("001")});
    return fy.changes() > 0;
}

// Takes the session's year once and hands it on, so the work itself runs on that value.
RunMessages rebuildTotals(const QList<ProgressBar*>& bars) { return rebuildTotals(OpenYear::ofSession(), bars); }

RunMessages rebuildTotals(const OpenYear& year, const QList<ProgressBar*>& bars)
{
    // Held as a local for the whole function, so the year's key and settings file apply to both
    // rebuilds.
    const DatabaseKeyScope key(year.databaseKey, year.settingsFile);
    // The mask totals go first: the roll-ups end with their success message, which only a
    // complete rebuild shows.
    const ProgressScope scope(RunBars{.rollups = bars, .maskTotals = bars.mid(0, 2)});
    // Other values of maskSupport skip this step, and the roll-ups run alone.
    if (year.maskSupport == 1) rebuildMaskTotals(year);
    return rebuildRollups(year);
}

} // namespace orv::manual
