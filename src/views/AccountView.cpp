/*
 * Reads accounts, rules, history, contracts and subjects from the year and company databases and
 * turns them into the records and texts a view shows. The tree reader walks the accounts in center
 * and account order, matches them to the center's rules, and hands them over row by row or in
 * packed parts that refer to shared texts by number. The loaders come in two forms: one works on
 * databases the caller has open, the other, at the end, opens the session's files for a single
 * call. Contract rows draw on both databases and on a projection over the fiscal year.
 */
#include "views/AccountView.h"

#include "budget/CenterRuleNames.h"
#include "data/CenterRanges.h"
#include "data/SharedTexts.h"
#include "data/Database.h"
#include "data/Months.h"
#include "data/Session.h"
#include "data/Statement.h"
#include "data/Values.h"

#include <QHash>
#include <QStringBuilder>

namespace orv::views {

namespace {

// A stored number as plain text: the session's decimal separator, no thousands separator, no
// trailing zeros.
QString plainNumber(double value)
{
    // Fifteen significant digits hide the binary remainder of a double, so 0.1 prints as 0.1.
    QString t = QString::number(value, 'g', 15);
    // Very large or very small values come out with an exponent and are printed again with four
    // decimals: 0.00001 gives "1e-05", then "0.0000", and the trimming below leaves "0".
    if (t.contains('e')) t = QString::number(value, 'f', 4);
    // Zeros are cut only behind a decimal point; without this test "100" would shrink to "1".
    if (t.contains('.')) {
        while (t.endsWith('0')) t.chop(1);
        if (t.endsWith('.')) t.chop(1);
    }
    // The separator is exchanged last, because the trimming above looks for a point.
    const QString sep = session().decimalSep.isEmpty() ? QStringLiteral(".") : session().decimalSep;
    t.replace('.', sep);
    return t;
}

// A field as the grids show it: amounts plain, other numbers plain, text as stored, Null empty.
QString cellText(const Recordset& rs, int ordinal)
{
    const QVariant v = rs.value(ordinal);
    if (v.isNull()) return {};
    // Only doubles need the number format; integers and texts go through toString unchanged.
    if (v.metaType().id() == QMetaType::Double) return plainNumber(v.toDouble());
    return v.toString();
}

// A flag counts as set when it is "Y" in either case or "-1", with blanks around it ignored;
// anything else, the empty text included, is not set.
bool yes(const QString& flag) { return flag.trimmed().compare("Y", Qt::CaseInsensitive) == 0 || flag.trimmed() == "-1"; }

int yearNumber(const QString& text)
{
    // Reads the leading digits only: "2024/25" gives 2024, and a text that starts with no digit
    // gives 0.
    int n = 0;
    for (QChar c : text.trimmed()) {
        if (!c.isDigit()) break;
        n = n * 10 + c.digitValue();
    }
    return n;
}

} // namespace

// ---- the accounts tree

struct AccountTreeReader::State {
    // Works on the caller's database, which has to stay open as long as this state, since the
    // statements run on its handle; owned stays empty.
    explicit State(Database& fy) : State(nullptr, fy) {}
    // On a file of its own, kept open as long as its statements.
    State(Database&& file, const QString& fromCenter, const QString& toCenter)
        : owned(std::move(file)), rules(*owned), rs(statement(*owned, fromCenter, toCenter))
    {
        // Each end is bound only when it is there. The numbered markers keep the upper end at ?2
        // even when there is no lower one.
        if (!fromCenter.isNull()) rs.bindText(1, fromCenter.toUtf8());
        if (!toCenter.isNull()) rs.bindText(2, toCenter.toUtf8());
    }

    // The centers from fromCenter to toCenter, bound as ?1 and ?2, where these are not null.
    static Statement statement(Database& fy, const QString& fromCenter = {}, const QString& toCenter = {})
    {
        const QString range = centerRangeCondition(fromCenter, toCenter);
        // accountOfRow depends on this order: it compares a row only with the one before, so a
        // center's rows, and the repeats of one account, must be adjacent.
        return Statement(fy.handle(), "SELECT ccenterno, accnumber FROM accounts" +
                                          (range.isEmpty() ? QString() : " WHERE " + range) +
                                          " ORDER BY ccenterno, accnumber");
    }
    State(std::nullptr_t, Database& fy) : rules(fy), rs(statement(fy)) {}

    std::optional<Database> owned;   // declared first: closed after the statements on it
    // Every account of a large year is read: straight from the engine. The accounts come by
    // cost center and account and are matched to each center's rules as they come.
    CenterRuleNames rules;
    Statement rs;
    // The center's id and name stay here from row to row and are renewed only when a listed center
    // begins.
    AccountTreeRow last;
    // Each account number once: the rows that show it share it, and the window's thread takes
    // them without one allocation a row.
    StoredTexts accounts;
    // Copies, because they are compared with later rows after the statement has moved on.
    QByteArray centerBytes, accountBytes;   // of the last row read, and of the last account handed over
    bool centerNull = true, centerListed = false, accountShown = false;

    // The reader's list of texts for its packed parts: the account numbers by their stored bytes,
    // the rule names by the shared text the rules give them (each name is one text).
    QHash<QByteArray, quint32> numberPlaces;
    // Keyed by the address of the characters, which is quicker than hashing the name but works
    // only while equal names share one buffer.
    QHash<const QChar*, quint32> namePlaces;
    quint32 texts = 1;   // place 0 is the null text
    // Cleared when the center changes and again at the start of each part.
    bool centerInPart = false;   // the part has the center being read in its list

    // The row's account (its center read, listed, and the account not shown yet) with the rule's
    // name, or null: a row to leave out.
    const QString* accountOfRow(QByteArrayView& account)
    {
        const QByteArrayView center = rs.bytes(0);
        // Whether the center is null is compared separately, because a null and an empty value
        // have equal bytes.
        if (center.isNull() != centerNull || center != centerBytes) {
            centerNull = center.isNull();
            centerBytes = center.toByteArray();
            // The same account number under the next center is a node of its own, so the memory of
            // the last account shown ends with the center.
            accountShown = false;
            centerInPart = false;
            // The center's texts are shared by its accounts' rows.
            centerListed = rules.readCenter(centerNull ? QByteArrayView() : QByteArrayView(centerBytes), &last.centerName);
            if (centerListed) last.center = QString::fromUtf8(centerBytes);
        }
        // The answer for the center is remembered, so the remaining rows of an unlisted center are
        // passed over without reading its rules again.
        if (!centerListed) return nullptr;
        account = rs.bytes(1);
        // An account held under more than one vendor is one node.
        if (accountShown && account == accountBytes) return nullptr;
        const QString* name = rules.nameOf(account);
        if (!name) return nullptr;
        // Only an account that is handed over is remembered; one without a rule name leaves the
        // earlier entry as it was.
        accountBytes = account.toByteArray();
        accountShown = true;
        return name;
    }

    // Gives the number's place in the reader's running list of texts and adds a new number to the
    // part. If a part starts at place 1 and brings three new texts, they get places 1, 2 and 3,
    // and the next part's firstNewText is 4.
    quint32 numberPlace(QByteArrayView number, AccountTreePart& part)
    {
        // The lookup borrows the bytes without copying them; the insert below makes a real copy,
        // because the key must outlive the current row.
        auto it = numberPlaces.constFind(QByteArray::fromRawData(number.data(), number.size()));
        if (it != numberPlaces.cend()) return *it;
        part.newTexts << QString::fromUtf8(number);
        numberPlaces.insert(number.toByteArray(), texts);
        return texts++;
    }
    // Names draw on the same counter as account numbers, so one list of texts serves both; a null
    // name takes place 0 and adds nothing.
    quint32 namePlace(const QString& name, AccountTreePart& part)
    {
        if (name.isNull()) return 0;
        auto it = namePlaces.constFind(name.constData());
        if (it != namePlaces.cend()) return *it;
        part.newTexts << name;
        namePlaces.insert(name.constData(), texts);
        return texts++;
    }
};

AccountTreeReader::AccountTreeReader(Database& fy) : m(std::make_unique<State>(fy)) {}

AccountTreeReader::~AccountTreeReader() = default;

// Skips the rows that give no node and returns false once the statement is at its end. It shares
// the statement with read, so a row taken by one is not seen by the other.
bool AccountTreeReader::next(AccountTreeRow& row)
{
    State& s = *m;
    while (s.rs.step()) {
        QByteArrayView account;
        const QString* name = s.accountOfRow(account);
        if (!name) continue;
        s.last.account = s.accounts.text(account);
        s.last.accountName = *name;
        row = s.last;
        return true;
    }
    return false;
}

// Fills the part with up to limit accounts, counting only those that are kept. False means the
// rows ran out, and the part may still hold accounts then, so the caller has to use it before
// stopping. If the last account exactly reaches the limit, the result is true and the next call
// returns false with nothing added.
bool AccountTreeReader::read(AccountTreePart& part, qsizetype limit)
{
    State& s = *m;
    // Places count within one reader, so the part records which reader its numbers belong to.
    part.reader = m.get();
    // Taken before the loop adds any text, so it marks where this part's newTexts begin in the
    // running list.
    part.firstNewText = s.texts;
    // A center whose accounts went on from the part before starts this one's list again.
    s.centerInPart = false;
    for (qsizetype n = 0; n < limit;) {
        if (!s.rs.step()) return false;
        QByteArrayView account;
        const QString* name = s.accountOfRow(account);
        if (!name) continue;
        // A center enters the list only with its first kept account, so a center without one never
        // appears. With three accounts of one center and two of the next in a fresh part, the
        // second center starts at 3 and ends at 5.
        if (!s.centerInPart) {
            part.centers << AccountTreePart::Center{s.last.center, s.last.centerName, qsizetype(part.accounts.size())};
            s.centerInPart = true;
        }
        part.accounts.push_back({s.numberPlace(account, part), s.namePlace(*name, part)});
        part.centers.back().endAccount = qsizetype(part.accounts.size());
        ++n;
    }
    return true;
}

void walkAccountTreeRows(Database& fy, const std::function<void(const AccountTreeRow&)>& visit)
{
    AccountTreeReader reader(fy);
    AccountTreeRow row;
    while (reader.next(row)) visit(row);
}

QString centerNodeKey(const QString& center) { return "R_" + center; }
QString accountNodeKey(const QString& center, const QString& account) { return QLatin1String("A_") % center % account; }

// "3" becomes "03"; a text of any other length, the empty one included, is returned unchanged.
QString explainMonthOf(const QString& monthCell) { return monthCell.size() == 1 ? "0" + monthCell : monthCell; }

// ---- amounts, statistics and rule

AccountRecord loadAccountRecord(Database& fy, const QString& center, const QString& account)
{
    AccountRecord r;
    // Only the row of vendor '001' is read. Without one, found keeps its default and the caller
    // has to check it before using the amounts.
    Recordset rs = fy.query("SELECT * FROM accounts WHERE ccenterno = ? AND accnumber = ? AND vendornumber = '001'",
                            {center, account});
    if (rs.eof()) return r;
    r.found = true;
    for (int m = 1; m <= 12; ++m) {
        // Months run from 1 to 12 in the column names but from 0 to 11 in the arrays.
        r.amounts.actual[m - 1] = rs.currency(actualColumn(m));
        r.amounts.budget[m - 1] = rs.currency(budgetColumn(m));
    }
    r.ytdActual = rs.currency("yeartodateactual");
    r.ytdBudget = rs.currency("yeartodatebudget");
    r.budgetCy = rs.currency("budgetcy");
    r.monthlyAverage = rs.currency("moavgytd");
    r.manual = rs.boolean("manualflag");
    r.vendor = rs.text("vendornumber");
    return r;
}

std::array<Currency, 6> accountStatistics(Currency ytdActual, Currency ytdBudget, Currency budgetCy,
                                          Currency monthlyAverage)
{
    // The third and fifth values are what is left of the budget, negative when overspent: with 400
    // spent, 500 budgeted to date and 1200 for the year they are 100 and 800.
    return {ytdActual, ytdBudget, ytdBudget - ytdActual, budgetCy, budgetCy - ytdActual, monthlyAverage};
}

RuleRecord loadRuleRecord(Database& fy, const QString& center, const QString& account)
{
    RuleRecord r;
    Recordset rs = fy.query("SELECT * FROM budgetrules WHERE CcenterNo = ? AND AccNumber = ?", {center, account});
    if (rs.eof()) return r;
    r.found = true;
    r.flag = rs.text("CalcFlag");
    r.mode = rs.text("CalcMode");
    r.corporateGroup = rs.text("CorporateGroup");
    r.personalGroup = rs.text("PersonalGroup");
    r.constant = rs.real("CalcConstant");
    r.subjectId = rs.text("SubjectId");
    r.vacationLink = rs.text("VacationLink");
    r.baseAccount = rs.text("BaseAccount");
    return r;
}

// The manual mark changes only the word for "H"; an unknown flag gives an empty text.
QString ruleFlagWord(const QString& flag, bool manual)
{
    if (flag == "H") return manual ? "History-Manual" : "History";
    if (flag == "S") return "Salary";
    if (flag == "C") return "Contracts";
    if (flag == "F") return "Formula";
    if (flag == "K") return "Constant";
    if (flag == "B") return "Budget of another account";
    if (flag == "I") return "Instances * Usage Table";
    return {};
}

QString ruleModeWord(const QString& mode)
{
    if (mode == "E") return "Expense";
    if (mode == "R") return "Revenue ";
    if (mode == "C") return "Capital";
    return {};
}

// The first four characters name the group: "1234567" gives "1234-000".
QString subjectGroupText(const QString& subjectId) { return subjectId.left(4) + "-000"; }

std::array<QString, 8> ruleGridValues(const RuleRecord& rule, bool manual)
{
    // The constant is shown as currency under flag "I" and as a plain number under the others.
    return {ruleFlagWord(rule.flag, manual),
            ruleModeWord(rule.mode),
            rule.corporateGroup,
            rule.personalGroup,
            rule.flag == "I" ? currencyText(rule.constant) : plainNumber(rule.constant),
            subjectGroupText(rule.subjectId),
            rule.vacationLink,
            rule.baseAccount};
}

// ---- history

std::optional<std::vector<HistoryRow>> loadHistoryRows(Database& company, const QString& companyNumber,
    const QString& center, const QString& account, const QString& vendor, const QString& currentFy)
{
    Recordset rs = company.query(
        "SELECT hstvendornumber, HSTfiscalyear, hstactual, hstbudget FROM history"
        " WHERE hstcompany = ? AND hstccenterno = ? AND hstaccnumber = ? ORDER BY hstvendornumber, HSTfiscalyear",
        {companyNumber, center, account});
    // No value means the account has no history at all; an empty list means it has rows, but the
    // walk below kept none of them.
    if (rs.eof()) return std::nullopt;
    std::vector<HistoryRow> rows;
    const int current = yearNumber(currentFy);
    // The walk runs over the account's rows in key order and ends at the first row of another
    // vendor, as the manual input window's history does.
    for (; !rs.eof() && rs.text(0) == vendor; rs.moveNext()) {
        const QString year = rs.text(1);
        // Years are compared as numbers and only earlier ones are kept: with 2024 open, 2023 goes
        // in and 2024 does not.
        if (yearNumber(year) < current) rows.push_back({year, rs.currency(2), rs.currency(3)});
    }
    return rows;
}

// ---- contracts and subjects lists

bool isSubjectsRule(const QString& flag, bool allowSubjects) { return flag == "K" || (flag == "H" && allowSubjects); }
// "C" passes whatever allowContracts says; the switch matters only for "H".
bool isContractsRule(const QString& flag, bool allowContracts)
{
    return flag == "C" || (flag == "H" && allowContracts);
}

// Builds one row per contract that belongs to the open year's status. The linked subject is read
// before the projection because the projection needs the subject group, and the subject's own
// amount serves as the fallback budget.
std::vector<ContractListRow> loadContractRows(Database& company, Database& fy, IndexRates& rates,
    const QString& companyNumber, const QString& center, const QString& account, const QString& fyStatus,
    const FiscalYearFrame& year)
{
    std::vector<ContractListRow> rows;
    // Statuses "R" and "N" take the revised amount; every other status takes the contracted one.
    const bool revisedAmounts = fyStatus == "R" || fyStatus == "N";
    Recordset rs = company.query("SELECT * FROM Contracts WHERE ctcompany = ? AND ctcostcenter = ? AND ctaccount = ?"
                                 " ORDER BY ctvendor, Ctcontractno",
                                 {companyNumber, center, account});
    for (; !rs.eof(); rs.moveNext()) {
        // Each of the three statuses checks its own flag on the contract; under any other status
        // no contract is left out.
        if ((fyStatus == "R" && !yes(rs.text("ctinrevisedfy"))) || (fyStatus == "N" && !yes(rs.text("ctinnextfy")))
            || (fyStatus == "A" && !yes(rs.text("ctincurrentfy"))))
            continue;
        ContractListRow row;
        // Cells are filled by fixed position, not in order: 11 and 12 wait for the subject and the
        // projection, and 13 to 17 keep their initial text when no subject row is found.
        auto& c = row.cells;
        const Currency amount = rs.currency(revisedAmounts ? "ctamountrevised" : "ctamountContracted");
        const QString subject = rs.text("ctsubject");
        c[0] = rs.text("ctvendor");
        c[1] = rs.text("Ctcontractno");
        c[2] = rs.text("cttitle");
        c[3] = rs.text("ctdatestarts");
        c[4] = rs.text("ctdateexpires");
        c[5] = rs.text("ctdatecancelled");
        c[6] = plainAmount(amount);
        c[7] = rs.text("ctpaymentmode");
        c[8] = rs.text("ctFirstMoPay");
        c[9] = cellText(rs, rs.fieldIndex("ctCostcentershare"));
        c[10] = subject;
        c[18] = rs.text("ctdatecorrection");
        c[19] = cellText(rs, rs.fieldIndex("ctcorrectionPerc"));
        c[20] = rs.text("ctcorrectioncycle");
        c[21] = rs.text("ctecoindex");

        std::vector<SubjectTerms> linked;
        // A blank id and "0000000" both stand for no linked subject, so neither is looked up.
        if (subject != "0000000" && !isBlank(subject)) {
            Recordset sub = fy.query("SELECT * FROM subject WHERE subjectid = ?", {subject});
            if (!sub.eof()) {
                c[13] = QString::number(sub.integer("subFreq"));
                c[14] = sub.text("subStart");
                c[15] = sub.text("subYear");
                c[16] = sub.text("SubMonthEnd");
                c[17] = sub.text("SubYearEnd");
                // Value times instances times usage, multiplied as doubles and turned into
                // currency once at the end: 10 x 3 x 2 gives 60.
                row.subjectAmount = Currency::fromDouble(sub.currency("subjectvalue").toDouble()
                                                         * sub.real("subjectInstances") * sub.real("subjectusage"));
            }
            // The group is loaded even when the subject's own row is not found.
            linked = loadSubjectGroup(fy, subject);
        }
        c[11] = plainAmount(row.subjectAmount);

        // The dates, cycles and index come from the cells just filled, so the projection works on
        // the same texts the row shows.
        ContractTerms& t = row.terms;
        t.amount = amount.toDouble();
        t.sharePercent = rs.real("ctCostcentershare");
        t.shareApplies = true;
        t.firstPayMonth = c[8];
        t.paymentCycle = c[7];
        t.ecoIndex = c[21];
        t.startKey = c[3];
        t.expiryKey = c[4];
        t.cancelled = c[5];
        t.correctionDate = c[18];
        t.correctionCycle = c[20];
        // A null percentage counts as 100, whereas a stored 0 stays 0; reading the field with real
        // alone would not make that distinction explicit.
        t.correctionPercent = rs.value("ctcorrectionPerc").isNull() ? 100.0 : rs.real("ctcorrectionPerc");
        t.subject = subject;

        const ContractProjection p = projectContract(t, year, rates, linked);
        // A contract outside the year has no projected total, so the subject's amount is taken as
        // its budget.
        row.budget = p.inYear ? p.total : row.subjectAmount;
        c[12] = plainAmount(row.budget);
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<std::array<QString, 12>> loadSubjectRows(Database& fy, const QString& subjectId)
{
    std::vector<std::array<QString, 12>> rows;
    if (subjectId == "0000000" || isBlank(subjectId)) return rows;
    const QString group = subjectId.left(4);
    // Starts at the group's first id and relies on the order to stop at the first id of another
    // group: for "1234567" it reads from "1234000" while the first four characters stay "1234".
    Recordset rs = fy.query("SELECT * FROM subject WHERE subjectid >= ? ORDER BY subjectid", {group + "000"});
    for (; !rs.eof(); rs.moveNext()) {
        if (rs.text(0).left(4) != group) break;
        // Fields are taken by their position in the subject table, so a column inserted there
        // before the last one used would shift these cells.
        rows.push_back({cellText(rs, 0), cellText(rs, 1), cellText(rs, 2), cellText(rs, 17),
                        plainAmount(rs.currency(3)), cellText(rs, 5), cellText(rs, 6), cellText(rs, 7),
                        cellText(rs, 8), cellText(rs, 9), cellText(rs, 23), plainAmount(rs.currency(63))});
    }
    return rows;
}

QString subjectIdText(const QString& subjectId)
{
    const QString id = subjectId.trimmed();
    // "1234567" becomes "1234-567"; an id of another length is returned exactly as it came, with
    // its blanks.
    if (id.size() != 7) return subjectId;
    return id.left(4) + "-" + id.mid(4);
}

// ---- on the session's databases

namespace {
// The file name is read from the session at each call, so after a change of year the next call
// opens the new file.
Database openYear() { return Database::openApp(session().fyDatabaseFile); }
Database openCompany() { return Database::openApp(session().companyDatabaseFile); }
} // namespace

// The opened file moves into the state, so the reader keeps it open between calls and no caller
// has to hold a database for it.
AccountTreeReader::AccountTreeReader(const QString& fromCenter, const QString& toCenter)
    : m(std::make_unique<State>(Database::openApp(session().fyDatabaseFile, Database::Threads::OneOwner), fromCenter,
                                toCenter))
{
}

void walkAccountTreeRows(const std::function<void(const AccountTreeRow&)>& visit)
{
    // Held in a local variable so that the file stays open for the whole walk and is closed on
    // return.
    Database fy = openYear();
    walkAccountTreeRows(fy, visit);
}

AccountRecord loadAccountRecord(const QString& center, const QString& account)
{
    Database fy = openYear();
    return loadAccountRecord(fy, center, account);
}

RuleRecord loadRuleRecord(const QString& center, const QString& account)
{
    Database fy = openYear();
    return loadRuleRecord(fy, center, account);
}

std::optional<std::vector<HistoryRow>> loadHistoryRows(const QString& center, const QString& account,
                                                       const QString& vendor)
{
    const Session& s = session();
    Database company = openCompany();
    return loadHistoryRows(company, s.companyNumber, center, account, vendor, s.currentFy);
}

std::vector<ContractListRow> loadContractRows(const QString& center, const QString& account)
{
    const Session& s = session();
    Database company = openCompany();
    Database fy = openYear();
    // One rates object serves all the contracts of this call and is discarded with it.
    EcoRatesFile rates;
    return loadContractRows(company, fy, rates, s.companyNumber, center, account, s.fyStatus,
                            FiscalYearFrame::fromSession());
}

std::vector<std::array<QString, 12>> loadSubjectRows(const QString& subjectId)
{
    Database fy = openYear();
    return loadSubjectRows(fy, subjectId);
}

} // namespace orv::views
