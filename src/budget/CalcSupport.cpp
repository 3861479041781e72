#include "budget/CalcSupport.h"

#include "budget/BudgetSql.h"
#include "data/Database.h"
#include "data/Files.h"
#include "data/Session.h"
#include "platform/Desktop.h"
#include "platform/Progress.h"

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

void AccountStore::writeBudget(const AccountRow& row)
{
    for (int m = 0; m < 12; ++m) m_write->bindCurrency(m + 1, row.budget[m]);
    m_write->bindInt(13, row.rowId);
    m_write->exec();
    if (m_ctx) m_ctx->markStored(row.rowId);
}

void AccountStore::writeBudgetAndManual(const AccountRow& row)
{
    for (int m = 0; m < 12; ++m) m_writeManual->bindCurrency(m + 1, row.budget[m]);
    m_writeManual->bindInt(13, row.manual ? -1 : 0);
    m_writeManual->bindInt(14, row.rowId);
    m_writeManual->exec();
    if (m_ctx) m_ctx->markStored(row.rowId);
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

ProgressBar* generationBar() { return progressBar(1, 0); }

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

RuleWalk::RuleWalk(CalcContext& ctx, CalcProgress& progress, AccountWalk::Order order, const QString& stopText,
    bool skipManual)
    : m_ctx(ctx), m_progress(progress), m_walk(ctx.fy(), order), m_stopText(stopText), m_skipManual(skipManual)
{
    m_progress.reset();
}

bool RuleWalk::next(AccountRow& row, const BudgetRule*& rule)
{
    while (m_walk.next(row)) {
        m_progress.step();
        if (m_skipManual && row.manual) continue;
        rule = m_ctx.rules().find(row.center, row.account);
        if (rule) return true;
        calculatorStop(m_stopText);
        m_stopped = true;
        return false;
    }
    return false;
}

PastHistory::PastHistory(const YearRecord& year) : m_useBudget(leadingInt(year.baseHistory) != 0)
{
    const Session& s = session();
    m_company = std::make_unique<Database>(Database::openApp(s.companyDatabaseFile));
    m_history = std::make_unique<BudgetStatement>(*m_company,
        QString("SELECT ") + (m_useBudget ? "hstbudget" : "hstactual")
            + " FROM history WHERE hstcompany = ? AND hstccenterno = ?"
              " AND hstaccnumber = ? AND hstvendornumber = '001' AND HSTfiscalyear = ?");
    const int current = leadingInt(s.currentFy);
    for (int i = 1; i <= s.fyHstYears; ++i) m_years << QString::number(current - i);
}

PastHistory::~PastHistory() = default;

Currency PastHistory::monthlySum(const QString& center, const QString& account, int* yearsFound)
{
    const QString& company = session().companyNumber;
    Currency sum;
    int found = 0;
    for (const QString& y : m_years) {
        m_history->bindText(1, company).bindText(2, center).bindText(3, account).bindText(4, y);
        if (m_history->next()) {
            ++found;
            sum += quotientToCents(m_history->currency(0), 12);
        }
        m_history->reset();
    }
    if (yearsFound) *yearsFound = found;
    return sum;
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
    if (ctx.storedRows().isEmpty()) return;
    const RuleBook& rules = ctx.rules();
    AccountWalk walk(ctx.fy(), AccountWalk::Order::Stored);
    AccountRow row;
    while (walk.next(row)) {
        if (!ctx.storedRows().contains(row.rowId)) continue;
        const BudgetRule* rule = rules.find(row.center, row.account);
        Currency sum;
        for (const Currency& b : row.budget) sum += b;
        addToTotal(rule ? rule->mode : QStringLiteral("E"), sum);
    }
}

void calculatorStop(const QString& text) { msgBox(text, MsgButtons::Ok, MsgIcon::Critical, QString()); }

} // namespace calc

CalcContext::CalcContext(Database& fy) : m_fy(fy) { }
CalcContext::~CalcContext() = default;

const calc::RuleBook& CalcContext::rules()
{
    if (!m_rules) m_rules = std::make_unique<calc::RuleBook>(m_fy);
    return *m_rules;
}

qint64 CalcContext::accountCount()
{
    if (m_count < 0) m_count = calc::countAccounts(m_fy);
    return m_count;
}

} // namespace orv
