#pragma once
// Every report layout of the program (the Report Manager's, the contract, subject, organisation
// chart, rules and generation reports), each made fresh by its name, for tests that go over all
// of them: a layout added to the program is added here once.
#include "budget/ui/ARBudgetRules.h"
#include "budget/ui/ARgera.h"
#include "contracts/ui/ARcontracts.h"
#include "contracts/ui/ARcontracts1.h"
#include "organisation/ui/ARorgchart.h"
#include "reports/ui/ARCCenterActBud.h"
#include "reports/ui/ARCCenterBudget.h"
#include "reports/ui/ARCorpActBud.h"
#include "reports/ui/ARCorpBudget.h"
#include "reports/ui/ARForecastCenter.h"
#include "reports/ui/ARGroupBudget.h"
#include "subjects/ui/ARsubDet.h"
#include "subjects/ui/ARsubjects.h"

#include <functional>
#include <memory>
#include <vector>

namespace orv::test {

struct ReportLayout {
    const char* name;
    std::function<std::unique_ptr<report::Report>()> make;
};

template <class R>
ReportLayout reportLayout(const char* name)
{
    return {name, [] { return std::unique_ptr<report::Report>(new R); }};
}

inline const std::vector<ReportLayout>& everyReportLayout()
{
    static const std::vector<ReportLayout> layouts = {
        reportLayout<ARCCenterBudget>("ARCCenterBudget"), reportLayout<ARCCenterActBud>("ARCCenterActBud"),
        reportLayout<ARCorpBudget>("ARCorpBudget"),       reportLayout<ARCorpActBud>("ARCorpActBud"),
        reportLayout<ARForecastCenter>("ARForecastCenter"), reportLayout<ARGroupCorpBud>("ARGroupCorpBud"),
        reportLayout<ARGroupPersBud>("ARGroupPersBud"),   reportLayout<ARcontracts>("ARcontracts"),
        reportLayout<ARcontracts1>("ARcontracts1"),       reportLayout<ARsubjects>("ARsubjects"),
        reportLayout<ARsubDet>("ARsubDet"),               reportLayout<ARorgchart>("ARorgchart"),
        reportLayout<ARBudgetRules>("ARBudgetRules"),     reportLayout<ARgera>("ARgera"),
    };
    return layouts;
}

} // namespace orv::test
