#pragma once
// The tutorial year as the accounts and company-totals windows see it: the views' tutorial
// session with the year's remaining settings (subjects allowed, contracts not, January to
// December), United States formats.
#include "views/ViewsFixture.h"

namespace orv::test {

inline void openTutorialAccounts()
{
    openTutorialViews();
    Session& s = session();
    s.fyEnds = "12";
    s.nextYear = "1993";
    s.fyStatusText = "Current";
    s.fyAllowSubjects = true;
    s.fyAllowContracts = false;
    s.maskSupport = 1;
}

struct TutorialAccounts : TutorialViews {
    TutorialAccounts() { openTutorialAccounts(); }
    // An amount from its decimal text ("119792.54").
    static Currency amount(const char* text) { return Currency::parse(QString::fromLatin1(text)); }
};

} // namespace orv::test
