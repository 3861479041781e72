/*
 * Tests movements against the wrong-entry rules of the table WEDRules, and filters the keys typed
 * into a rule and stores its edits. There are two cell orders: load builds the one that matches
 * reads by position, while the editing functions use ruleFields, which starts with the id and puts
 * the voucher before the day. The editing functions open the session's fiscal-year database on
 * each call and address a rule by its rowid.
 */
#include "exchange/WrongEntryRules.h"

#include "data/Currency.h"
#include "data/Database.h"
#include "data/Session.h"
#include "data/Values.h"
#include "exchange/MovementNumbers.h"

namespace orv {

WrongEntryRules WrongEntryRules::load(Database& db, QChar decimalSep)
{
    // This order must agree with the cell positions used in matches. The amount becomes plain text
    // because conditions compare strings; a null amount becomes an empty one.
    static const char* const fields[] = {"WedCcenter", "WedCcenterR", "WedAccount", "WedAccountR",
                                         "WedAmount",  "WedAmountR",  "WedDay",     "WedDayR",
                                         "WedVoucher", "WedVoucherR", "WedVoucherB"};
    QList<QStringList> rules;
    for (Recordset rs = db.table("WEDRules"); !rs.eof(); rs.moveNext()) {
        QStringList cells;
        for (const char* f : fields) {
            if (QLatin1String(f) == QLatin1String("WedAmount"))
                cells << (rs.value(f).isNull() ? QString() : plainAmountText(rs.currency(f), decimalSep));
            else
                cells << rs.text(f);
        }
        rules << cells;
    }
    return WrongEntryRules(std::move(rules));
}

// The rule value stands on the left: "100" with "<" holds for a movement value "250". The
// comparison is by character and not by number, so "9" is greater than "10". An unknown operator
// never holds.
bool wedConditionHolds(const QString& op, const QString& ruleValue, const QString& movementValue)
{
    const int c = ruleValue.compare(movementValue, Qt::CaseSensitive);
    if (op == QLatin1String("=")) return c == 0;
    if (op == QLatin1String("<")) return c < 0;
    if (op == QLatin1String("<=")) return c <= 0;
    if (op == QLatin1String(">")) return c > 0;
    if (op == QLatin1String(">=")) return c >= 0;
    if (op == QLatin1String("<>")) return c != 0;
    return false;
}

bool WrongEntryRules::matches(const WedMovement& m) { return matches(m, session().voucherSize); }

// A rule matches when every condition not set to "no" holds; one with no active condition matches
// nothing. The first matching rule ends the search.
bool WrongEntryRules::matches(const WedMovement& m, int voucherSize)
{
    for (QStringList& rule : m_rules) {
        // The cells are read by position below, so a shorter rule is skipped to stay within its
        // bounds.
        if (rule.size() < 11) continue;
        int active = 0, holding = 0;
        auto judge = [&](int valueCell, int opCell, const QString& movementValue) {
            const QString& op = rule.at(opCell);
            if (op == QLatin1String("no")) return;
            ++active;
            // A field the movement leaves empty (staged as a blank) has no value to compare:
            // the condition never holds, whatever the operator.
            if (isBlank(movementValue)) return;
            if (wedConditionHolds(op, rule.at(valueCell), movementValue)) ++holding;
        };
        judge(Center, CenterOp, m.ccusto);
        judge(Account, AccountOp, m.conta);
        judge(Amount, AmountOp, m.valor);
        judge(Day, DayOp, m.dia);
        // The voucher: the part of the voucher number at the start position, as long as the
        // rule value; a value that cannot fit into a voucher number is switched off.
        const QString& value = rule.at(Voucher);
        const qint64 start = leadingNumber(rule.at(VoucherStart));
        // With a voucher size of 8, a value of 3 characters fits from start 6 (3 + 6 - 1 = 8) but
        // not from start 7. The "no" is written into the held rule, so it stays off for later
        // movements too.
        if (value.size() + start - 1 > voucherSize) rule[VoucherOp] = QStringLiteral("no");
        // The start counts from 1, and a smaller one is taken as 1. Start 3 with a value of two
        // characters takes "34" from "123456".
        judge(Voucher, VoucherOp, m.docum.mid(qMax<qint64>(start, 1) - 1, value.size()));
        if (active > 0 && holding == active) return true;
    }
    return false;
}

WedKeyDecision wedKeyFilter(int column, QChar key, bool backspace, const QString& cellText)
{
    const Session& s = session();
    const bool digit = !backspace && key >= '0' && key <= '9';
    auto lengthLimit = [&](int limit) -> WedKeyDecision {
        if (cellText.size() >= limit) return {false, true};
        return {digit, false};
    };
    // Columns count as in ruleFields: 1 center, 3 account, 5 amount, 7 voucher, 9 voucher start.
    // Except for the amount, the length already in the cell is tested before the key.
    switch (column) {
    case 1: return lengthLimit(s.centerSize);
    case 3: return lengthLimit(s.accountSize);
    case 5: {
        const QChar dec = s.decimalSep.isEmpty() ? QChar('.') : s.decimalSep.at(0);
        return {digit || backspace || key == dec || key == '-', false};
    }
    case 7:
        if (cellText.size() >= s.voucherSize) return {false, true};
        return {true, false};
    case 9: {
        // The start position needs one digit for voucher sizes up to 9 and two above that.
        const int limit = s.voucherSize <= 9 ? 1 : 2;
        if (cellText.size() >= limit) return {false, true};
        if (leadingNumber(cellText) > s.voucherSize) return {false, false};
        return {digit, false};
    }
    default: return {true, false};
    }
}

QString nextWedId(Database& db)
{
    // Ids are compared as numbers, not as text: 2, 9 and 10 give 11. Gaps are not filled, and an
    // empty table gives 1.
    qint64 highest = 0;
    for (Recordset rs = db.query("SELECT WEDID FROM WEDRules"); !rs.eof(); rs.moveNext())
        highest = qMax(highest, leadingNumber(rs.text(0)));
    return QString::number(highest + 1);
}

namespace {

// addWedRule fills its values in this order and its INSERT names the columns in the same one, so
// all three must change together.
const char* const ruleFields[WedRuleColumns] = {"WEDID",      "WedCcenter", "WedCcenterR", "WedAccount",
                                                "WedAccountR", "WedAmount", "WedAmountR", "WedVoucher",
                                                "WedVoucherR", "WedVoucherB", "WedDay",   "WedDayR"};

Database openYear() { return Database::openApp(session().fyDatabaseFile); }

} // namespace

QString wedRuleField(int column) { return column >= 0 && column < WedRuleColumns ? ruleFields[column] : QString(); }

QList<StoredWedRule> storedWedRules()
{
    QList<StoredWedRule> rules;
    Database fy = openYear();
    for (Recordset rs = fy.table("WEDRules"); !rs.eof(); rs.moveNext()) {
        StoredWedRule r;
        r.rowId = rs.currentRowId();
        for (const char* f : ruleFields)
            r.values << (QLatin1String(f) == QLatin1String("WedAmount") ? QVariant::fromValue(rs.currency(f))
                                                                         : QVariant(rs.text(f)));
        rules << r;
    }
    return rules;
}

StoredWedRule addWedRule(int column, const QVariant& value)
{
    Database fy = openYear();
    StoredWedRule r;
    // Each operator starts as "no", so a new rule matches nothing until one is chosen. The edited
    // cell then replaces its default; column must lie within these twelve values.
    r.values = {nextWedId(fy), blank(), "no", blank(), "no", QVariant::fromValue(Currency()), "no", blank(), "no",
                blank(), blank(), "no"};
    r.values[column] = value;
    fy.exec("INSERT INTO WEDRules (WEDID, WedCcenter, WedCcenterR, WedAccount, WedAccountR, WedAmount, WedAmountR,"
            " WedVoucher, WedVoucherR, WedVoucherB, WedDay, WedDayR) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            r.values);
    r.rowId = fy.lastInsertId();
    return r;
}

void storeWedRuleValue(qint64 rowId, int column, const QVariant& value)
{
    Database fy = openYear();
    // A column name cannot be bound as a parameter, so it is taken from the fixed list by its
    // index.
    fy.exec("UPDATE WEDRules SET " + wedRuleField(column) + " = ? WHERE rowid = ?", {value, rowId});
}

void deleteWedRules(const QList<qint64>& rowIds)
{
    Database fy = openYear();
    // The deletes share one transaction, committed only after the last of them has run.
    Transaction tx(fy);
    for (qint64 rowId : rowIds) fy.exec("DELETE FROM WEDRules WHERE rowid = ?", {rowId});
    tx.commit();
}

} // namespace orv
