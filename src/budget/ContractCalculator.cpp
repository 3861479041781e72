#include "budget/BudgetSql.h"
#include "budget/CalcSupport.h"
#include "budget/Calculators.h"
#include "budget/ContractProjection.h"
#include "data/Database.h"
#include "data/Session.h"
#include "data/Values.h"

#include <map>

namespace orv {

using namespace calc;

bool calcContracts(CalcContext& ctx)
{
    const Session& s = session();
    Database& fy = ctx.fy();
    CalcProgress progress(ctx);

    Database company = Database::openApp(s.companyDatabaseFile);
    // The contracts of one company, center and account, in key order.
    BudgetStatement contracts(company,
        "SELECT ctamountrevised, ctCostcentershare, ctFirstMoPay, ctpaymentmode, ctecoindex,"
        " ctdatestarts, ctdateexpires, ctdatecancelled, ctdatecorrection, ctcorrectioncycle,"
        " ctcorrectionPerc, ctsubject, ctinrevisedfy, ctinnextfy FROM Contracts"
        " WHERE ctcompany = ? AND ctcostcenter = ? AND ctaccount = ?"
        " ORDER BY ctcompany, ctcostcenter, ctaccount, ctvendor, Ctcontractno");
    EcoRatesFile rates;
    const FiscalYearFrame year = FiscalYearFrame::fromSession();
    std::map<QString, std::vector<SubjectTerms>> subjectGroups; // the linked groups met, by group

    AccountStore store(ctx);
    RuleWalk walk(ctx, progress, AccountWalk::Order::Stored, "Computing contracts - can not access Budget Rules table");
    AccountRow row;
    const BudgetRule* rule = nullptr;
    while (walk.next(row, rule)) {
        if (rule->flag != "C" && rule->flag != "H") continue;
        if (rule->flag == "H" && (!s.fyAllowContracts || !isBlank(rule->baseAccount) || (s.fyManualFlag && row.manual)))
            continue;

        bool changed = false;
        if (rule->flag == "C") {
            restartBudget(row);
            changed = true;
        }

        contracts.bindText(1, s.companyNumber).bindText(2, row.center).bindText(3, row.account);
        while (contracts.next()) {
            const bool counts = (s.fyStatus == "R" && contracts.text(12).trimmed() == "Y")
                || (s.fyStatus == "N" && contracts.text(13).trimmed() == "Y");
            if (!counts) continue;
            ContractTerms c;
            c.amount = contracts.currency(0).toDouble();
            c.sharePercent = contracts.real(1);
            c.firstPayMonth = contracts.text(2);
            c.paymentCycle = contracts.text(3);
            c.ecoIndex = contracts.text(4);
            c.startKey = contracts.text(5);
            c.expiryKey = contracts.text(6);
            c.cancelled = contracts.text(7);
            c.correctionDate = contracts.text(8);
            c.correctionCycle = contracts.text(9);
            c.correctionPercent = contracts.real(10);
            c.subject = contracts.text(11);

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
            postProjection(p, s.monthOption, row.actual, row.budget);
            changed = true;
        }
        contracts.reset();
        if (changed) store.writeBudget(row);
    }
    return !walk.stopped();
}

} // namespace orv
