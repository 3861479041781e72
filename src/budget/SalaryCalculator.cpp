#include "budget/AccountStore.h"
#include "budget/AccountWalk.h"
#include "budget/BudgetSql.h"
#include "budget/CalcContext.h"
#include "budget/CalcProgress.h"
#include "budget/CalcSupport.h"
#include "budget/Calculators.h"
#include "budget/RuleWalk.h"
#include "data/Database.h"
#include "data/Session.h"

namespace orv {

using namespace calc;

namespace {

// amount x percent / 100 rounded to two decimals, a half to the even cent, in one rounding.
Currency percentToCents(Currency amount, double percent)
{
    return Currency::fromRaw(roundHalfEven(double(amount.raw()) * percent / 100.0 / 100.0) * 100);
}

class SalaryRun {
public:
    SalaryRun(CalcContext& ctx, const YearRecord& year)
        : m_ctx(ctx), m_year(year), m_fy(ctx.fy()), m_store(ctx),
          m_saveCenter(m_fy, "UPDATE costcenter SET costcentersalaryacct = ?, costcentersalarybud = ? WHERE rowid = ?")
    {
        m_first = leadingInt(ctx.year().fyBegins);
        BudgetStatement merit(m_fy,
            "SELECT Meritjan, Meritfeb, Meritmar, Meritapr, Meritmay, Meritjun, Meritjul,"
            " Meritaug, Meritsep, Meritoct, Meritnov, MeritDec FROM merit ORDER BY rowid LIMIT 1");
        if (merit.next())
            for (int m = 0; m < 12; ++m) m_review[m] = merit.real(m);
    }

    int processedMonths() const
    {
        int n = 0;
        for (bool p : m_year.processed) n += p ? 1 : 0;
        return n;
    }

    // An account that the year's "respect manual entry" keeps as the user entered it.
    bool keptManual(const AccountRow& row) const { return m_year.manualFlag && row.manual; }

    int calendar(int fiscal) const
    {
        const int c = m_first + fiscal - 1;
        return c > 12 ? c - 12 : c;
    }

    // The salary base of every working center and its salary account's budget.
    void basePass()
    {
        const OpenYear& s = m_ctx.year();
        const bool anySource = m_year.payrollImport || m_year.currentFy || m_year.avgCurrent || m_year.avgLast;
        if (!anySource) return;
        const int baseMonth = leadingInt(m_year.baseMonth);
        const QString priorYear = QString::number(leadingInt(s.currentFy) - 1);
        Database company = s.open(s.companyDatabaseFile);
        company.exec("BEGIN"); // one read transaction for the pass, ended when the file closes
        BudgetStatement history(company,
            "SELECT hstactual, hstbudget FROM history WHERE hstcompany = ?"
            " AND hstccenterno = ? AND hstaccnumber = ? AND hstvendornumber = '001'"
            " AND HSTfiscalyear = ?");
        if (m_year.payrollImport) loadPayroll();
        BudgetStatement centers(m_fy,
            "SELECT rowid, costcenterno, CostCenterAccount FROM costcenter"
            " WHERE CostCenterType = 'W' ORDER BY rowid");
        AccountRow salary;
        while (centers.next()) {
            const qint64 centerRow = centers.integer(0);
            const QString center = centers.text(1).trimmed();
            const QString account = centers.text(2).trimmed();
            Currency fromActual, fromBudget;

            if (m_year.payrollImport) {
                if (m_store.find(center, account, "001", salary)) sumPayroll(center, salary);
                saveCenter(centerRow, {}, {});
                continue;
            }
            if (m_year.currentFy || m_year.avgCurrent) {
                if (!m_store.find(center, account, "001", salary)) {
                    saveCenter(centerRow, {}, {});
                } else {
                    if (m_year.currentFy && baseMonth >= 1 && baseMonth <= 12) {
                        fromActual = salary.actual[baseMonth - 1];
                        fromBudget = salary.budget[baseMonth - 1];
                    } else if (m_year.currentFy) {
                        fromActual = fromBudget = Currency();
                    }
                    if (m_year.avgCurrent) {
                        // Both as monthly amounts: the stored average of the actual months and
                        // the year-to-date budget over the processed months it covers.
                        fromActual = salary.monthlyAverage;
                        fromBudget = processedMonths() > 0 ? salary.ytdBudget.mulDiv(1, processedMonths()) : Currency();
                    }
                    saveCenter(centerRow, fromActual, fromBudget);
                    spreadSalary(salary, fromActual, fromBudget);
                }
            }
            if (m_year.avgLast) {
                if (!m_store.find(center, account, "001", salary)) {
                    saveCenter(centerRow, {}, {});
                } else {
                    history.bindText(1, s.companyNumber)
                        .bindText(2, center)
                        .bindText(3, account)
                        .bindText(4, priorYear);
                    fromActual = fromBudget = Currency();
                    if (history.next()) {
                        fromActual = history.currency(0).mulDiv(1, 12);
                        fromBudget = history.currency(1).mulDiv(1, 12);
                    }
                    history.reset();
                    saveCenter(centerRow, fromActual, fromBudget);
                    spreadSalary(salary, fromActual, fromBudget);
                }
            }
        }
    }

    // The payroll lines summed by center and calendar month, in one pass over the table: each
    // line is paid from its first to its last paid month in fiscal order, with its increase from
    // its start month on.
    void loadPayroll()
    {
        BudgetStatement lines(m_fy,
            "SELECT PayCostCenter, PayBudgetSalary, PaySalaryType, PayIncrease, PayStartMonth,"
            " paybeginpay, payendpay FROM payroll");
        while (lines.next()) {
            std::array<Currency, 12>& monthPay = m_payroll[lines.text(0)];
            const Currency budgetSalary = lines.currency(1);
            Currency pay = lines.text(2) == "M" ? budgetSalary : quotientToCents(budgetSalary, 12);
            const double increase = lines.real(3);
            const int increaseMonth = leadingInt(lines.text(4));
            const int begin = leadingInt(lines.text(5));
            const int end = leadingInt(lines.text(6));
            bool paid = false;
            for (int m = 1; m <= 12; ++m) {
                const int c = calendar(m);
                if (c == begin) paid = true;
                if (!paid) continue;
                if (increase > 0 && c == increaseMonth) pay += percentToCents(pay, increase);
                monthPay[c - 1] += pay;
                if (c == end) paid = false;
            }
        }
    }

    // A center's payroll sums into its salary account's budget, whatever the month options.
    void sumPayroll(const QString& center, AccountRow& salary)
    {
        if (keptManual(salary)) return;
        const auto it = m_payroll.constFind(center);
        salary.budget = it == m_payroll.constEnd() ? std::array<Currency, 12>{} : it.value();
        m_store.writeBudget(salary, m_store.modeOf(salary.center, salary.account));
    }

    // The center's base spread over the fiscal months, raised by the salary review.
    void spreadSalary(AccountRow& salary, Currency fromActual, Currency fromBudget)
    {
        if (keptManual(salary)) return;
        Currency running = leadingInt(m_year.baseSalary) != 0 ? fromBudget : fromActual;
        for (int m = 1; m <= 12; ++m) {
            const int c = calendar(m);
            const int option = m_ctx.monthOption(c);
            if (m_year.meritFlag) {
                const double p = m_review[c - 1];
                const double factor = p == 0 ? 1.0 : 1 + p / 100;
                if (option == 1)
                    salary.budget[c - 1] = running * factor;
                else if (option == 2)
                    salary.budget[c - 1] = salary.actual[c - 1];
                running = running * factor;
            } else {
                if (option == 1)
                    salary.budget[c - 1] = running;
                else if (option == 2)
                    salary.budget[c - 1] = salary.actual[c - 1];
            }
        }
        m_store.writeBudget(salary, m_store.modeOf(salary.center, salary.account));
    }

    void saveCenter(qint64 rowId, Currency fromActual, Currency fromBudget)
    {
        m_saveCenter.bindCurrency(1, fromActual).bindCurrency(2, fromBudget).bindInt(3, rowId);
        m_saveCenter.exec();
    }

    // The S accounts: the salary account totalled, the bonus accounts a percentage of the
    // salary, the others a share of it.
    bool rulePass(CalcProgress& progress)
    {
        BudgetStatement centerRecord(m_fy,
            "SELECT CostCenterAccount, employees, vacjan, vacfeb, vacmar, vacapr, vacmay,"
            " vacjun, vacjul, vacaug, vacsep, vacoct, vacnov, vacdec"
            " FROM costcenter WHERE costcenterno = ?");
        BudgetStatement bonus(m_fy,
            "SELECT Bjan, Bfeb, Bmar, Bapr, Bmay, Bjun, Bjul, Baug, Bsep, Boct, Bnov, Bdec"
            " FROM Bonus WHERE Bid = ?");
        const QString bonus1 = m_year.bonus1Account.trimmed();
        const QString bonus2 = m_year.bonus2Account.trimmed();

        QString salaryCenter;
        bool haveCenter = false;
        QString salaryAccount;
        qint64 employees = 0;
        std::array<qint64, 12> onVacation{};

        std::array<Currency, 12> centerSalary{}; // the salary account's budget, read once per center
        // The pass stops at the first S account in stored order whose center has no record; the
        // accounts before it are visited in key order (each stands alone, and the centers come
        // one after the other), so that the walk needs no sorting.
        const std::optional<qint64> noCenter = firstAccountWithoutCenter();
        RuleWalk walk(m_ctx, progress, AccountWalk::Order::Stored, AccountWalk::Order::Key,
            "CalcSal - can not access Budget Rules table", m_year.manualFlag, {"S"}, noCenter);
        AccountRow row, salary;
        const BudgetRule* rule = nullptr;
        while (walk.next(row, rule)) {
            if (!haveCenter || row.center != salaryCenter) {
                salaryCenter = row.center;
                haveCenter = true;
                centerRecord.bindText(1, row.center);
                if (!centerRecord.next()) {
                    calculatorStop(m_ctx, "CalcSal - can not access Cost Center");
                    return false;
                }
                salaryAccount = centerRecord.text(0).trimmed();
                employees = centerRecord.integer(1);
                for (int m = 0; m < 12; ++m) onVacation[m] = centerRecord.integer(2 + m);
                centerRecord.reset();
                // The rule pass never writes the salary account's row, so its budget holds for
                // every S account of the center.
                centerSalary = {};
                if (m_store.find(row.center, salaryAccount, "001", salary)) centerSalary = salary.budget;
            }
            const QString account = row.account.trimmed();
            if (account == salaryAccount) {
                m_store.markStored(row, rule->mode); // budgeted by the salary base above
                continue;
            }

            if (account == bonus1 || account == bonus2) {
                bonus.bindText(1, account == bonus2 ? "b2" : "b1");
                if (bonus.next()) {
                    for (int m = 1; m <= 12; ++m) {
                        const Currency amount = centerSalary[m - 1] * (bonus.real(m - 1) / 100);
                        const int option = m_ctx.monthOption(m);
                        if (option == 1)
                            row.budget[m - 1] = amount;
                        else if (option == 2)
                            row.budget[m - 1] = row.actual[m - 1];
                    }
                } else {
                    restartBudget(m_ctx, row);
                }
                bonus.reset();
                m_store.writeBudget(row, rule->mode);
                continue;
            }

            const double share = rule->constant > 0 && rule->constant <= 100 ? rule->constant / 100 : 0.0;
            for (int m = 1; m <= 12; ++m) {
                const int option = m_ctx.monthOption(m);
                if (option == 1) {
                    const Currency monthSalary = centerSalary[m - 1];
                    if (rule->vacationLink) {
                        row.budget[m - 1] = monthSalary > Currency() && employees > 0
                            ? Currency::fromDouble(
                                share * double(onVacation[m - 1]) * monthSalary.toDouble() / double(employees))
                            : Currency();
                    } else {
                        row.budget[m - 1] = monthSalary * share;
                    }
                } else if (option == 2) {
                    row.budget[m - 1] = row.actual[m - 1];
                }
            }
            m_store.writeBudget(row, rule->mode);
        }
        if (walk.callerStopped()) {
            calculatorStop(m_ctx, "CalcSal - can not access Cost Center");
            return false;
        }
        return !walk.stopped();
    }

    // The first S account, in stored order, whose center has no record (a manual one passed
    // over when the rule pass passes them over); none in a sound year.
    std::optional<qint64> firstAccountWithoutCenter()
    {
        BudgetStatement st(m_fy,
            "SELECT a.rowid, a.manualflag FROM budgetrules r CROSS JOIN accounts a"
            " ON a.ccenterno = r.CcenterNo AND a.accnumber = r.AccNumber WHERE r.CalcFlag = 'S'"
            " AND NOT EXISTS (SELECT 1 FROM costcenter c WHERE c.costcenterno = r.CcenterNo)");
        std::optional<qint64> first;
        while (st.next()) {
            if (m_year.manualFlag && st.yesNo(1)) continue;
            if (!first || st.integer(0) < *first) first = st.integer(0);
        }
        return first;
    }

private:
    CalcContext& m_ctx;
    const YearRecord& m_year;
    Database& m_fy;
    AccountStore m_store;
    QHash<QString, std::array<Currency, 12>> m_payroll;
    BudgetStatement m_saveCenter;
    int m_first = 1;
    std::array<double, 12> m_review{};
};

} // namespace

bool calcSalary(CalcContext& ctx)
{
    CalcProgress progress(ctx);
    const std::optional<YearRecord> year = yearRecordOrStop(ctx, "Calcsal - can not access Fiscal year table");
    if (!year) return false;
    SalaryRun run(ctx, *year);
    run.basePass();
    return run.rulePass(progress);
}

} // namespace orv
