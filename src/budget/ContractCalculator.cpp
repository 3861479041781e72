#include "budget/AccountStore.h"
#include "budget/AccountWalk.h"
#include "budget/BudgetSql.h"
#include "budget/CalcContext.h"
#include "budget/CalcProgress.h"
#include "budget/CalcSupport.h"
#include "budget/Calculators.h"
#include "budget/ContractProjection.h"
#include "budget/RuleWalk.h"
#include "data/Database.h"
#include "data/Files.h"
#include "data/Session.h"
#include "data/Values.h"

#include <map>

namespace orv {

using namespace calc;

namespace {

// The contracts of the company that count in the open year, read once in key order (center,
// account, vendor, contract number) and handed out account by account: the accounts are asked
// for in key order, so one pass over the table serves the whole walk.
class ContractCursor {
public:
    ContractCursor(Database& company, const OpenYear& s)
        : m_contracts(company,
            "SELECT ctcostcenter, ctaccount, " + contractTermsColumns() + ", ctinrevisedfy, ctinnextfy FROM Contracts"
            " WHERE ctcompany = ?"
            " ORDER BY ctcompany, ctcostcenter, ctaccount, ctvendor, Ctcontractno"),
          m_status(s.fyStatus)
    {
        m_contracts.bindText(1, s.companyNumber);
    }

    // The counting contracts of (center, account), in key order.
    const std::vector<ContractTerms>& of(const QString& center, const QString& account)
    {
        if (m_haveGroup && m_center == center && m_account == account) return m_group;
        m_haveGroup = true;
        m_center = center;
        m_account = account;
        m_group.clear();
        for (;;) {
            if (!m_haveRow && !read()) break;
            int c = QString::compare(m_rowCenter, center);
            if (c == 0) c = QString::compare(m_rowAccount, account);
            if (c > 0) break;
            if (c == 0 && m_rowCounts) m_group.push_back(m_row);
            m_haveRow = false;
        }
        return m_group;
    }

private:
    bool read()
    {
        if (m_end || !m_contracts.next()) {
            m_end = true;
            return false;
        }
        m_haveRow = true;
        m_rowCenter = m_contracts.text(0);
        m_rowAccount = m_contracts.text(1);
        m_rowCounts = (m_status == "R" && m_contracts.text(14).trimmed() == "Y")
            || (m_status == "N" && m_contracts.text(15).trimmed() == "Y");
        if (!m_rowCounts) return true;
        m_row = contractTermsAt(m_contracts, 2);
        return true;
    }

    BudgetStatement m_contracts;
    QString m_status;
    bool m_end = false, m_haveRow = false, m_rowCounts = false;
    QString m_rowCenter, m_rowAccount;
    ContractTerms m_row;
    bool m_haveGroup = false;
    QString m_center, m_account;
    std::vector<ContractTerms> m_group;
};

} // namespace

bool calcContracts(CalcContext& ctx)
{
    const OpenYear& s = ctx.year();
    Database& fy = ctx.fy();
    CalcProgress progress(ctx);

    Database company = s.open(s.companyDatabaseFile);
    // One read transaction (ended when the file is closed): the company file is locked once
    // for the whole walk, not once per read.
    company.exec("BEGIN");
    ContractCursor contracts(company, s);
    EcoRatesFile rates(s.file(currencyFileName()));
    const FiscalYearFrame year = FiscalYearFrame::of(s);
    std::map<QString, std::vector<SubjectTerms>> subjectGroups; // the linked groups met, by group

    AccountStore store(ctx);
    // The C and H accounts in key order, merged with the contracts; the walk still ends where
    // the stored order meets an account without a rule.
    RuleWalk walk(ctx, progress, AccountWalk::Order::Stored, AccountWalk::Order::Key,
        "Computing contracts - can not access Budget Rules table", false, {"C", "H"});
    AccountRow row;
    const BudgetRule* rule = nullptr;
    while (walk.next(row, rule)) {
        if (rule->flag == "H" && (!s.fyAllowContracts || !isBlank(rule->baseAccount) || (s.fyManualFlag && row.manual)))
            continue;

        bool changed = false;
        if (rule->flag == "C") {
            restartBudget(ctx, row);
            changed = true;
        }

        for (const ContractTerms& c : contracts.of(row.center, row.account)) {
            static const std::vector<SubjectTerms> noSubjects;
            const std::vector<SubjectTerms>* linked = &noSubjects;
            const QString subject = c.subject.trimmed();
            if (!subject.isEmpty() && subject != "0000000") {
                const QString group = subject.left(4);
                auto it = subjectGroups.find(group);
                if (it == subjectGroups.end()) it = subjectGroups.emplace(group, loadSubjectGroup(fy, group)).first;
                linked = &it->second;
            }
            const ContractProjection p = projectContract(c, year, rates, *linked);
            postProjection(p, ctx.monthOptions(), row.actual, row.budget);
            changed = true;
        }
        if (changed) store.writeBudget(row, rule->mode);
    }
    return !walk.stopped();
}

} // namespace orv
