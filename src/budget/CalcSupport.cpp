#include "budget/CalcSupport.h"

#include "budget/BudgetSql.h"
#include "data/Database.h"
#include "data/Files.h"
#include "data/Session.h"
#include "platform/Desktop.h"
#include "platform/Progress.h"

#include <algorithm>

namespace orv {
namespace calc {

double leadingNumber(const QString& text)
{
    int i = 0;
    const int n = text.size();
    while (i < n && (text[i] == ' ' || text[i] == '\t')) ++i;
    QString digits;
    if (i < n && (text[i] == '-' || text[i] == '+')) digits += text[i++];
    bool point = false;
    for (; i < n; ++i) {
        const QChar c = text[i];
        if (c.isDigit() && c.unicode() < 128)
            digits += c;
        else if (c == '.' && !point) {
            digits += c;
            point = true;
        } else
            break;
    }
    bool ok = false;
    const double v = digits.toDouble(&ok);
    return ok ? v : 0.0;
}

int leadingInt(const QString& text) { return int(leadingNumber(text)); }

Currency quotientToCents(Currency amount, qint64 divisor)
{
    return Currency::fromRaw(divRoundHalfEven(amount.raw(), divisor * 100) * 100);
}

YearRecord readYearRecord()
{
    const Session& s = session();
    YearRecord y;
    Database db = Database::openApp(companyListFileName());
    BudgetStatement st(db,
        "SELECT fybegins, fyends, fybasehistory, fybasemonth, fybasesalary, fybonus1acc, fybonus2acc,"
        " fyhststart, fyallowcontracts, fyallowsubjects, fyimport, fycurrent, fyavgcurrent, fyavglast,"
        " fyhstavgcfy, fyhstavgLfy, fymanualflag, fymeritflag, fyhstyears, fymonthsprocessed,"
        " Fyjanflag, Fyfebflag, Fymarflag, Fyaprflag, Fymayflag, Fyjunflag, Fyjulflag, Fyaugflag,"
        " Fysepflag, Fyoctflag, Fynovflag, Fydecflag"
        " FROM fiscalyear WHERE fyconumber = ? AND fyFiscalyear = ? AND fystatus = ?");
    st.bindText(1, s.companyNumber).bindText(2, s.openFiscalYear).bindText(3, s.fyStatus);
    if (!st.next()) return y;
    y.found = true;
    y.begins = st.text(0);
    y.ends = st.text(1);
    y.baseHistory = st.text(2);
    y.baseMonth = st.text(3);
    y.baseSalary = st.text(4);
    y.bonus1Account = st.text(5);
    y.bonus2Account = st.text(6);
    y.historyStart = st.text(7);
    y.allowContracts = st.yesNo(8);
    y.allowSubjects = st.yesNo(9);
    y.payrollImport = st.yesNo(10);
    y.currentFy = st.yesNo(11);
    y.avgCurrent = st.yesNo(12);
    y.avgLast = st.yesNo(13);
    y.historyAvgCurrent = st.yesNo(14);
    y.historyAvgLast = st.yesNo(15);
    y.manualFlag = st.yesNo(16);
    y.meritFlag = st.yesNo(17);
    y.historyYears = int(st.integer(18));
    y.monthsProcessed = int(st.integer(19));
    for (int m = 0; m < 12; ++m) y.processed[m] = st.yesNo(20 + m);
    return y;
}

std::optional<YearRecord> yearRecordOrStop(const QString& stopText)
{
    YearRecord year = readYearRecord();
    if (year.found) return year;
    calculatorStop(stopText);
    return std::nullopt;
}

namespace {
QString ruleKey(const QString& center, const QString& account) { return center + QChar(0x1f) + account; }
} // namespace

RuleBook::RuleBook(Database& fy)
{
    {
        BudgetStatement count(fy, "SELECT count(*) FROM budgetrules");
        if (count.next()) m_rules.reserve(count.integer(0));
    }
    BudgetStatement st(fy,
        "SELECT CcenterNo, AccNumber, CalcFlag, CalcMode, VacationLink, CalcConstant, BaseAccount,"
        " SubjectId FROM budgetrules");
    while (st.next()) {
        BudgetRule r;
        r.flag = st.text(2);
        r.mode = st.text(3);
        r.vacationLink = st.yesNo(4);
        r.constant = st.isNull(5) ? 0.0 : st.real(5);
        r.baseAccount = st.text(6);
        r.subjectIdNull = st.isNull(7);
        r.subjectId = st.text(7);
        m_rules.insert(ruleKey(st.text(0), st.text(1)), std::move(r));
    }
}

const BudgetRule* RuleBook::find(const QString& center, const QString& account) const
{
    auto it = m_rules.constFind(ruleKey(center, account));
    return it == m_rules.constEnd() ? nullptr : &it.value();
}

const QString& accountColumns()
{
    static const QString cols
        = "ccenterno, accnumber, vendornumber,"
          " janactual, febactual, maractual, apractual, mayactual, junactual,"
          " julactual, augactual, sepactual, octactual, novactual, decactual,"
          " janbud, febbud, marbud, aprbud, maybud, junbud, julbud, augbud, sepbud, octbud, novbud, decbud,"
          " yeartodateactual, yeartodatebudget, budgetcy, moavgytd, manualflag";
    return cols;
}

void readAccountRow(const BudgetStatement& st, AccountRow& row)
{
    row.rowId = st.integer(0);
    row.center = st.text(1);
    row.account = st.text(2);
    row.vendor = st.text(3);
    for (int m = 0; m < 12; ++m) {
        row.actual[m] = st.currency(4 + m);
        row.budget[m] = st.currency(16 + m);
    }
    row.ytdActual = st.currency(28);
    row.ytdBudget = st.currency(29);
    row.budgetCy = st.currency(30);
    row.monthlyAverage = st.currency(31);
    row.manual = st.yesNo(32);
    row.budgetAsRead = Currency();
    for (const Currency& b : row.budget) row.budgetAsRead += b;
}

namespace {
constexpr int BlockRows = 512;
}

AccountWalk::AccountWalk(Database& fy, Order order) : m_fy(fy), m_order(order)
{
    const QString select = "SELECT rowid, " + accountColumns() + " FROM accounts ";
    const QString limit = " LIMIT " + QString::number(BlockRows);
    if (order == Order::Stored) {
        m_first = std::make_unique<BudgetStatement>(fy, select + "ORDER BY rowid" + limit);
        m_more = std::make_unique<BudgetStatement>(fy, select + "WHERE rowid > ? ORDER BY rowid" + limit);
    } else {
        const QString key = "ORDER BY ccenterno, accnumber, vendornumber";
        m_first = std::make_unique<BudgetStatement>(fy, select + key + limit);
        m_more = std::make_unique<BudgetStatement>(
            fy, select + "WHERE (ccenterno, accnumber, vendornumber) > (?, ?, ?) " + key + limit);
    }
    m_block.reserve(BlockRows);
}

AccountWalk::~AccountWalk() = default;

void AccountWalk::fetch()
{
    BudgetStatement* st = m_first.get();
    if (m_started) {
        const AccountRow& last = m_block.back();
        st = m_more.get();
        if (m_order == Order::Stored)
            st->bindInt(1, last.rowId);
        else
            st->bindText(1, last.center).bindText(2, last.account).bindText(3, last.vendor);
    }
    m_started = true;
    st->reset();
    m_block.clear();
    m_pos = 0;
    while (st->next()) {
        m_block.emplace_back();
        readAccountRow(*st, m_block.back());
    }
    st->reset();
    if (m_block.size() < size_t(BlockRows)) m_done = true;
}

bool AccountWalk::next(AccountRow& row)
{
    if (m_pos >= m_block.size()) {
        if (m_done && m_started) return false;
        fetch();
        if (m_block.empty()) {
            m_done = true;
            return false;
        }
    }
    row = m_block[m_pos++];
    return true;
}

AccountStore::AccountStore(Database& fy)
{
    m_find = std::make_unique<BudgetStatement>(fy,
        "SELECT rowid, " + accountColumns()
            + " FROM accounts WHERE ccenterno = ? AND accnumber = ?"
              " AND vendornumber = ?");
    const QString set = "UPDATE accounts SET janbud = ?, febbud = ?, marbud = ?, aprbud = ?, maybud = ?, junbud = ?,"
                        " julbud = ?, augbud = ?, sepbud = ?, octbud = ?, novbud = ?, decbud = ?";
    m_write = std::make_unique<BudgetStatement>(fy, set + " WHERE rowid = ?");
    m_writeManual = std::make_unique<BudgetStatement>(fy, set + ", manualflag = ? WHERE rowid = ?");
    m_mode = std::make_unique<BudgetStatement>(fy, "SELECT CalcMode FROM budgetrules WHERE CcenterNo = ? AND AccNumber = ?");
}

AccountStore::AccountStore(CalcContext& ctx) : AccountStore(ctx.fy()) { m_ctx = &ctx; }

AccountStore::~AccountStore() = default;

bool AccountStore::find(const QString& center, const QString& account, const QString& vendor, AccountRow& row)
{
    m_find->bindText(1, center).bindText(2, account).bindText(3, vendor);
    const bool found = m_find->next();
    if (found) readAccountRow(*m_find, row);
    m_find->reset();
    return found;
}

void AccountStore::writeBudget(AccountRow& row, const QString& mode)
{
    for (int m = 0; m < 12; ++m) m_write->bindCurrency(m + 1, row.budget[m]);
    m_write->bindInt(13, row.rowId);
    m_write->exec();
    markStored(row, mode);
}

void AccountStore::writeBudgetAndManual(AccountRow& row, const QString& mode)
{
    for (int m = 0; m < 12; ++m) m_writeManual->bindCurrency(m + 1, row.budget[m]);
    m_writeManual->bindInt(13, row.manual ? -1 : 0);
    m_writeManual->bindInt(14, row.rowId);
    m_writeManual->exec();
    markStored(row, mode);
}

void AccountStore::markStored(AccountRow& row, const QString& mode)
{
    if (m_ctx) m_ctx->markStored(row.rowId, row.budgetAsRead, row.budget, mode);
    row.budgetAsRead = Currency();
    for (const Currency& b : row.budget) row.budgetAsRead += b;
}

QString AccountStore::modeOf(const QString& center, const QString& account)
{
    m_mode->bindText(1, center).bindText(2, account);
    const QString mode = m_mode->next() ? m_mode->text(0) : QStringLiteral("E");
    m_mode->reset();
    return mode;
}

qint64 countAccounts(Database& fy)
{
    BudgetStatement st(fy, "SELECT count(*) FROM accounts");
    return st.next() ? st.integer(0) : 0;
}

CalcProgress::CalcProgress(CalcContext& ctx) : m_bar(generationBar()) { setMaximum(ctx.accountCount()); }

void CalcProgress::setMaximum(qint64 max)
{
    if (m_bar) m_bar->setMaximum(double(max));
}

void CalcProgress::reset()
{
    if (m_bar) m_bar->setValue(0);
}

void CalcProgress::step()
{
    if (m_bar && m_bar->maximum() > m_bar->value()) m_bar->setValue(m_bar->value() + 1);
}

ProgressBar* generationBar() { return runBars().calculators; }

int monthOption(int calendarMonth) { return session().monthOption[calendarMonth - 1]; }

void restartBudget(AccountRow& row)
{
    for (int m = 1; m <= 12; ++m) {
        const int option = monthOption(m);
        if (option == 1)
            row.budget[m - 1] = Currency();
        else if (option == 2)
            row.budget[m - 1] = row.actual[m - 1];
    }
}

namespace {

// The account columns with the table's alias, for statements that join accounts with a rule.
QString aliasedAccountColumns()
{
    QStringList cols = accountColumns().split(',');
    for (QString& c : cols) c = "a." + c.trimmed();
    return cols.join(", ");
}

} // namespace

RuleWalk::RuleWalk(CalcContext& ctx, CalcProgress& progress, AccountWalk::Order order, const QString& stopText,
    bool skipManual, const QStringList& flags)
    : RuleWalk(ctx, progress, order, order, stopText, skipManual, flags)
{
}

RuleWalk::RuleWalk(CalcContext& ctx, CalcProgress& progress, AccountWalk::Order order,
    AccountWalk::Order visitOrder, const QString& stopText, bool skipManual, const QStringList& flags,
    std::optional<qint64> callerStop)
    : m_ctx(ctx), m_progress(progress), m_stopText(stopText), m_skipManual(skipManual)
{
    m_progress.reset();

    // Where the walk ends: the first account without a rule in the walk order (a manual one
    // does not count when manual accounts are passed over).
    const std::optional<CalcContext::RuleLess>& ruleLess
        = ctx.firstRuleLess(order == AccountWalk::Order::Key, skipManual);
    const CalcContext::RuleLess* stop = ruleLess ? &*ruleLess : nullptr;
    m_stops = stop != nullptr;

    QString where = "r.CalcFlag IN (" + QStringList(flags.size(), "?").join(", ") + ")";
    QVariantList values;
    for (const QString& f : flags) values << f;
    if (stop) {
        // The accounts before the one that ends the walk, and how many the walk passes.
        QString upTo;
        QVariantList at;
        if (order == AccountWalk::Order::Stored) {
            where += " AND a.rowid < ?";
            upTo = "SELECT count(*) FROM accounts WHERE rowid <= ?";
            at << stop->rowId;
        } else {
            where += " AND (a.ccenterno, a.accnumber, a.vendornumber) < (?, ?, ?)";
            upTo = "SELECT count(*) FROM accounts WHERE (ccenterno, accnumber, vendornumber) <= (?, ?, ?)";
            at << stop->center << stop->account << stop->vendor;
        }
        values << at;
        BudgetStatement count(ctx.fy(), upTo);
        for (int i = 0; i < at.size(); ++i) count.bindValue(i + 1, at[i]);
        m_walked = count.next() ? count.integer(0) : 0;
    } else {
        m_walked = ctx.accountCount();
    }
    // The calculator's own stop, when the walk reaches it before its end.
    if (callerStop && order == AccountWalk::Order::Stored && (!stop || *callerStop < stop->rowId)) {
        m_callerStopped = true;
        where += " AND a.rowid < ?";
        values << *callerStop;
    }

    // The rules of the flags drive the join (CROSS JOIN keeps them the outer loop): their key
    // index gives the key order, and only the accounts of those rules are read. One statement
    // for the whole walk: in key order the cursors stand on the two key indexes, which the
    // budget writes do not change; in stored order the rows are sorted before the first comes.
    QString sql = "SELECT a.rowid, " + aliasedAccountColumns()
        + ", r.CalcFlag, r.CalcMode, r.VacationLink, r.CalcConstant, r.BaseAccount, r.SubjectId"
          " FROM budgetrules r CROSS JOIN accounts a ON a.ccenterno = r.CcenterNo AND a.accnumber = r.AccNumber"
          " WHERE "
        + where;
    sql += visitOrder == AccountWalk::Order::Stored ? " ORDER BY a.rowid"
                                                    : " ORDER BY r.CcenterNo, r.AccNumber, a.vendornumber";
    m_rows = std::make_unique<BudgetStatement>(ctx.fy(), sql);
    for (int i = 0; i < values.size(); ++i) m_rows->bindValue(i + 1, values[i]);
}

RuleWalk::~RuleWalk() = default;

void RuleWalk::finish()
{
    if (m_finished) return;
    m_finished = true;
    m_rows->reset();
    if (m_callerStopped) return;
    for (qint64 i = 0; i < m_walked; ++i) m_progress.step();
    if (m_stops) {
        calculatorStop(m_stopText);
        m_stopped = true;
    }
}

bool RuleWalk::next(AccountRow& row, const BudgetRule*& rule)
{
    if (m_finished) return false;
    while (m_rows->next()) {
        if (m_skipManual && m_rows->yesNo(32)) continue;
        readAccountRow(*m_rows, row);
        m_rule.flag = m_rows->text(33);
        m_rule.mode = m_rows->text(34);
        m_rule.vacationLink = m_rows->yesNo(35);
        m_rule.constant = m_rows->isNull(36) ? 0.0 : m_rows->real(36);
        m_rule.baseAccount = m_rows->text(37);
        m_rule.subjectIdNull = m_rows->isNull(38);
        m_rule.subjectId = m_rows->text(38);
        rule = &m_rule;
        return true;
    }
    finish();
    return false;
}

PastHistory::PastHistory(const YearRecord& year) : m_useBudget(leadingInt(year.baseHistory) != 0)
{
    const Session& s = session();
    m_company = std::make_unique<Database>(Database::openApp(s.companyDatabaseFile));
    // One read transaction for the whole walk: the file is locked once, not once per read.
    m_company->exec("BEGIN");
    const int current = leadingInt(s.currentFy);
    QStringList years;
    for (int i = 1; i <= s.fyHstYears; ++i) years << QString::number(current - i);
    m_history = std::make_unique<BudgetStatement>(*m_company,
        QString("SELECT hstccenterno, hstaccnumber, ") + (m_useBudget ? "hstbudget" : "hstactual")
            + " FROM history WHERE hstcompany = ? AND hstvendornumber = '001' AND HSTfiscalyear IN ("
            + QStringList(years.size(), "?").join(", ")
            + ") ORDER BY hstcompany, hstccenterno, hstaccnumber, hstvendornumber, HSTfiscalyear");
    m_history->bindText(1, s.companyNumber);
    for (int i = 0; i < years.size(); ++i) m_history->bindText(i + 2, years[i]);
    m_end = years.isEmpty();
}

PastHistory::~PastHistory()
{
    m_history.reset();
    try {
        m_company->exec("COMMIT");
    } catch (...) {
    }
}

// Moves the history on to the first row whose key is not below (center, account); true when
// that row has this key.
bool PastHistory::advanceTo(const QString& center, const QString& account)
{
    for (;;) {
        if (!m_haveRow) {
            if (m_end) return false;
            if (!m_history->next()) {
                m_end = true;
                return false;
            }
            m_haveRow = true;
            m_rowCenter = m_history->text(0);
            m_rowAccount = m_history->text(1);
            m_rowAmount = m_history->currency(2);
        }
        int c = QString::compare(m_rowCenter, center);
        if (c == 0) c = QString::compare(m_rowAccount, account);
        if (c > 0) return false;
        if (c == 0) return true;
        m_haveRow = false;
    }
}

Currency PastHistory::monthlySum(const QString& center, const QString& account, int* yearsFound)
{
    if (!m_haveSum || m_sumCenter != center || m_sumAccount != account) {
        m_haveSum = true;
        m_sumCenter = center;
        m_sumAccount = account;
        m_sum = Sum();
        while (advanceTo(center, account)) {
            ++m_sum.years;
            m_sum.amount += quotientToCents(m_rowAmount, 12);
            m_haveRow = false;
        }
    }
    if (yearsFound) *yearsFound = m_sum.years;
    return m_sum.amount;
}

Currency PastHistory::centerMonthlySum(const QString& center, const QString& account)
{
    if (!m_haveCenter || m_center != center) {
        m_haveCenter = true;
        m_center = center;
        m_centerSums.clear();
        // Every row of the center: the rows before it are passed over.
        for (;;) {
            if (!m_haveRow) {
                if (m_end || !m_history->next()) {
                    m_end = true;
                    break;
                }
                m_haveRow = true;
                m_rowCenter = m_history->text(0);
                m_rowAccount = m_history->text(1);
                m_rowAmount = m_history->currency(2);
            }
            const int c = QString::compare(m_rowCenter, center);
            if (c < 0) {
                m_haveRow = false;
                continue;
            }
            if (c > 0) break;
            Sum& sum = m_centerSums[m_rowAccount];
            ++sum.years;
            sum.amount += quotientToCents(m_rowAmount, 12);
            m_haveRow = false;
        }
    }
    const auto it = m_centerSums.constFind(account);
    return it == m_centerSums.constEnd() ? Currency() : it->amount;
}

int modeClass(QByteArrayView mode)
{
    if (mode.size() != 1) return -1;
    switch (mode[0]) {
    case 'E': return 0;
    case 'R': return 1;
    case 'C': return 2;
    default: return -1;
    }
}

int modeClass(const QString& mode)
{
    if (mode.size() != 1 || mode[0].unicode() >= 0x80) return -1;
    const char c = char(mode[0].unicode());
    return modeClass(QByteArrayView(&c, 1));
}

void addToTotal(const QString& mode, Currency amount)
{
    Session& s = session();
    if (mode == "E")
        s.totalExpenses += amount;
    else if (mode == "R")
        s.totalRevenues += amount;
    else if (mode == "C")
        s.totalCapital += amount;
}

void addStoredBudgetsToTotals(CalcContext& ctx)
{
    Session& s = session();
    s.totalExpenses += ctx.storedTotals()[0];
    s.totalRevenues += ctx.storedTotals()[1];
    s.totalCapital += ctx.storedTotals()[2];
}

void calculatorStop(const QString& text) { msgBox(text, MsgButtons::Ok, MsgIcon::Critical, QString()); }

} // namespace calc

CalcContext::CalcContext(Database& fy) : m_fy(fy)
{
    // A page cache that holds the accounts and rules of a large year, so that a calculator's
    // walk in key order and its writes find the pages in memory (a bounded cache, whatever the
    // company's size).
    m_fy.exec("PRAGMA cache_size = -65536");
}
CalcContext::~CalcContext() = default;

void CalcContext::markStored(qint64 rowId, Currency previousSum, const std::array<Currency, 12>& budget,
    const QString& mode)
{
    // A bit per row tells whether the row counts already (its rule, hence its account type,
    // stays the same): then its former budget, the one it counts with, is taken back.
    quint64& word = m_counted[rowId >> 6];
    const quint64 bit = quint64(1) << (rowId & 63);
    const bool counted = word & bit;
    word |= bit;
    const int cls = calc::modeClass(mode);
    if (cls < 0) return;
    Currency& total = m_storedTotals[size_t(cls)];
    if (counted) total -= previousSum;
    for (const Currency& b : budget) total += b;
}

const std::optional<CalcContext::RuleLess>& CalcContext::firstRuleLess(bool keyOrder, bool skipManual)
{
    if (!m_ruleLessFound) findRuleLess();
    return m_firstRuleLess[keyOrder ? 1 : 0][skipManual ? 1 : 0];
}

// The accounts without a rule, few or none, in one pass; only the first ones in stored and in
// key order (with and without the manual ones) are kept.
void CalcContext::findRuleLess()
{
    m_ruleLessFound = true;
    // The key index of accounts alone finds them (probing the rules' key index); the manual
    // flag of the rows found is read afterwards.
    BudgetStatement st(m_fy,
        "SELECT a.rowid, a.ccenterno, a.accnumber, a.vendornumber FROM accounts a WHERE NOT EXISTS"
        " (SELECT 1 FROM budgetrules r WHERE r.CcenterNo = a.ccenterno AND r.AccNumber = a.accnumber)");
    BudgetStatement manual(m_fy, "SELECT manualflag FROM accounts WHERE rowid = ?");
    const auto keyBefore = [](const RuleLess& x, const RuleLess& y) {
        if (int c = QString::compare(x.center, y.center)) return c < 0;
        if (int c = QString::compare(x.account, y.account)) return c < 0;
        return QString::compare(x.vendor, y.vendor) < 0;
    };
    while (st.next()) {
        RuleLess r{st.integer(0), st.text(1), st.text(2), st.text(3), false};
        manual.bindInt(1, r.rowId);
        if (manual.next()) r.manual = manual.yesNo(0);
        manual.reset();
        for (int skip = 0; skip < 2; ++skip) {
            if (skip && r.manual) continue;
            std::optional<RuleLess>& stored = m_firstRuleLess[0][skip];
            if (!stored || r.rowId < stored->rowId) stored = r;
            std::optional<RuleLess>& key = m_firstRuleLess[1][skip];
            if (!key || keyBefore(r, *key)) key = r;
        }
    }
}

qint64 CalcContext::accountCount()
{
    if (m_count < 0) m_count = calc::countAccounts(m_fy);
    return m_count;
}

} // namespace orv
