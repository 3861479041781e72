/*
 * Checks the rules that tie the option boxes of a fiscal year together, and how the form turns
 * into stored fields and back. The click tests start from the new-year defaults, act through
 * setChecked() and compare the whole set of checked boxes, so an unwanted side effect shows as
 * well. The loading tests go the other way: load() fills a form from a row, the same exclusions
 * settle contradictions, and fields() gives what would be saved. The flag passed to fields() tells
 * the update window (true) from the new-year window (false).
 */
#include "company/FyOptions.h"

#include <gtest/gtest.h>

#include <functional>

using namespace orv;

namespace {

using B = FyBox;

// Lists the checked boxes by name, in box order. The names are found by the box's number, so they
// must stand in the order of FyBox and match fyBoxCount; a box added in the middle needs its name
// at the same place.
QString checkedBoxes(const FyOptionForm& f)
{
    static const char* names[] = {"Pay", "Sacfy", "SALFY", "SCFY", "SuseActual", "SuseBudget", "Merit", "SBonus",
                                  "Hcfy", "Hlfy", "UseAct", "UseBud", "Manual", "Con", "Sub"};
    QStringList on;
    for (int i = 0; i < fyBoxCount; ++i)
        if (f.checked(FyBox(i))) on << names[i];
    return on.join(",");
}

// One click sequence, run on a fresh form, with the full list of boxes expected afterwards rather
// than only the one clicked.
struct RuleCase {
    const char* name;
    std::function<void(FyOptionForm&)> act;
    const char* expectChecked;
};

} // namespace

TEST(FyOptionRules, ClicksFromTheNewYearDefaults)
{
    const RuleCase cases[] = {
        {"defaults", [](FyOptionForm&) {}, "SCFY,SuseActual,Hcfy,UseAct,Manual"},
        {"payroll takes the salary base", [](FyOptionForm& f) { f.setChecked(B::Pay, true); },
         "Pay,SuseActual,Hcfy,UseAct,Manual"},
        {"unchecking the base leaves none",
         [](FyOptionForm& f) {
             // Checking Pay has already taken SCFY off, and unchecking Pay does not bring it back,
             // so no salary base is left.
             f.setChecked(B::Pay, true);
             f.setChecked(B::Pay, false);
         },
         "SuseActual,Hcfy,UseAct,Manual"},
        {"each base excludes the others",
         [](FyOptionForm& f) {
             f.setChecked(B::Sacfy, true);
             f.setChecked(B::SALFY, true);
         },
         "SALFY,SuseActual,Hcfy,UseAct,Manual"},
        {"unchecking use actual checks use budget", [](FyOptionForm& f) { f.setChecked(B::SuseActual, false); },
         "SCFY,SuseBudget,Hcfy,UseAct,Manual"},
        {"and back",
         [](FyOptionForm& f) {
             // The source pair can not be left empty: the first call moves the check to budget,
             // the second moves it back to actual.
             f.setChecked(B::SuseActual, false);
             f.setChecked(B::SuseBudget, false);
         },
         "SCFY,SuseActual,Hcfy,UseAct,Manual"},
        {"history pair", [](FyOptionForm& f) { f.setChecked(B::UseBud, true); }, "SCFY,SuseActual,Hcfy,UseBud,Manual"},
        {"subjects exclude contracts",
         [](FyOptionForm& f) {
             f.setChecked(B::Con, true);
             f.setChecked(B::Sub, true);
         },
         "SCFY,SuseActual,Hcfy,UseAct,Manual,Sub"},
        {"unchecking contracts changes nothing else",
         [](FyOptionForm& f) {
             f.setChecked(B::Con, true);
             f.setChecked(B::Con, false);
         },
         "SCFY,SuseActual,Hcfy,UseAct,Manual"},
    };
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.name);
        FyOptionForm f = FyOptionForm::newYearDefaults();
        c.act(f);
        EXPECT_EQ(checkedBoxes(f), c.expectChecked);
    }
}

TEST(FyOptionRules, NoSalaryBaseIsSavedAsFourNo)
{
    FyOptionForm f = FyOptionForm::newYearDefaults();
    // SCFY is the one base checked by default, so taking it off leaves none and the four base
    // fields are saved as No.
    f.setChecked(B::SCFY, false);
    const FyOptionFields s = f.fields(false);
    EXPECT_FALSE(s.current || s.import || s.avgCurrent || s.avgLast);
}

TEST(FyOptionRules, PastYearsFollowAverageOfPastYears)
{
    FyOptionForm f = FyOptionForm::newYearDefaults();
    EXPECT_FALSE(f.pastYearsEnabled());
    f.setChecked(B::Hlfy, true);
    EXPECT_TRUE(f.pastYearsEnabled());
    EXPECT_EQ(f.pastYearsText(), "1");
    // The argument counts from zero while the saved number counts from one: 3 is saved as 4, just
    // as the first choice reads "1".
    f.setPastYears(3);
    EXPECT_EQ(f.fields(false).hstYears, 4);
    f.setChecked(B::Hlfy, false);
    EXPECT_FALSE(f.pastYearsEnabled());
    EXPECT_EQ(f.pastYearsText(), " ");
    EXPECT_EQ(f.fields(false).hstYears, 0);
}

TEST(FyOptionRules, BonusFrameKeepsItsTexts)
{
    FyOptionForm f;
    f.setChecked(B::SBonus, true);
    EXPECT_TRUE(f.bonusEnabled());
    f.bonus1 = "5100";
    f.bonus2 = "5200";
    f.setChecked(B::SBonus, false);
    EXPECT_FALSE(f.bonusEnabled());
    EXPECT_EQ(f.bonus1, "5100");
    // The new-year window saves the texts, the update window no bonus accounts.
    EXPECT_EQ(f.fields(false).bonus1, "5100");
    // A single space stands for no account. The update window drops the texts only because the
    // frame is off; with the frame on, LoadAndSaveRoundTrip gets its account back from the same
    // call.
    EXPECT_EQ(f.fields(true).bonus1, " ");
    EXPECT_EQ(f.fields(true).bonus2, " ");
}

TEST(FyOptionRules, LastMonthFollowsFirstMonth)
{
    // The first month is given as a place in the list, the last as the month before it: 3 begins
    // in "04" and ends in "03", and 0 wraps round to "12".
    const std::pair<int, const char*> cases[] = {{0, "12"}, {1, "01"}, {3, "03"}, {6, "06"}, {11, "11"}};
    for (auto [first, last] : cases) {
        FyOptionForm f;
        f.setFirstMonth(first);
        EXPECT_EQ(f.lastMonthText(), last) << first;
        EXPECT_EQ(f.fields(false).ends, last);
        EXPECT_EQ(f.fields(false).begins, FyOptionForm::monthList().at(first));
    }
}

TEST(FyOptionRules, AccountBoxesTakeDigitsAndPoint)
{
    for (QChar c : QString("0123456789.")) EXPECT_TRUE(FyOptionForm::acceptAccountChar(c)) << c.toLatin1();
    for (QChar c : QString("a-: \b,")) EXPECT_FALSE(FyOptionForm::acceptAccountChar(c)) << int(c.unicode());
}

TEST(FyOptionEncoding, LoadingAppliesTheRulesInLoadingOrder)
{
    struct Case {
        const char* name;
        std::function<void(FyOptionFields&)> row;
        const char* expectChecked;
    };
    const Case cases[] = {
        {"current and payroll both Yes: payroll wins",
         [](FyOptionFields& r) {
             // Loading sets the boxes one after another under the click rules, so of two rival Yes
             // values the one loaded later stays.
             r.current = true;
             r.import = true;
         },
         "Pay,SuseActual,UseAct"},
        {"budget sources", [](FyOptionFields& r) { r.baseSalary = r.baseHistory = "1"; }, "SuseBudget,UseBud"},
        {"anything but 1 is actual", [](FyOptionFields& r) { r.baseSalary = r.baseHistory = " "; },
         "SuseActual,UseAct"},
        {"contracts and subjects both Yes: subjects win",
         [](FyOptionFields& r) { r.allowContracts = r.allowSubjects = true; }, "SuseActual,UseAct,Sub"},
        {"one bonus account", [](FyOptionFields& r) { r.bonus1 = "5100"; }, "SuseActual,SBonus,UseAct"},
        {"merit, manual, current average", [](FyOptionFields& r) { r.merit = r.manual = r.hstAvgCfy = true; },
         "SuseActual,Merit,Hcfy,UseAct,Manual"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh row has no option on, yet both source pairs still come out as actual, which is
        // why each expected list holds SuseActual or its rival and UseAct or its rival.
        FyOptionFields row;
        c.row(row);
        FyOptionForm f;
        f.load(row, "5110");
        EXPECT_EQ(checkedBoxes(f), c.expectChecked);
    }
}

TEST(FyOptionEncoding, LoadAndSaveRoundTrip)
{
    FyOptionFields row;
    row.begins = "04";
    row.ends = "xx";   // not read: derived from the first month
    row.baseMonth = "06";
    row.hstStart = "09";
    row.hstAvgLfy = true;
    row.hstYears = 3;
    row.bonus1 = "5100";
    // The stored blank becomes an empty text in the form and is saved as a blank again.
    row.bonus2 = " ";
    row.current = true;
    row.import = true;
    FyOptionForm f;
    f.load(row, "5110");
    EXPECT_EQ(f.firstMonthText(), "04");
    EXPECT_EQ(f.lastMonthText(), "03");
    EXPECT_TRUE(f.pastYearsEnabled());
    EXPECT_EQ(f.pastYearsText(), "3");
    EXPECT_TRUE(f.bonusEnabled());
    EXPECT_EQ(f.bonus2, "");

    const FyOptionFields s = f.fields(true);
    EXPECT_EQ(s.begins, "04");
    EXPECT_EQ(s.ends, "03");
    EXPECT_EQ(s.baseMonth, "06");
    EXPECT_EQ(s.hstStart, "09");
    EXPECT_EQ(s.hstYears, 3);
    EXPECT_EQ(s.salaryAccount, "5110");
    EXPECT_EQ(s.bonus1, "5100");
    EXPECT_EQ(s.bonus2, " ");
    // The row held both bases as Yes; what is saved is the settled state, not the row as read.
    EXPECT_FALSE(s.current);
    EXPECT_TRUE(s.import);
    EXPECT_EQ(s.baseSalary, "0");
    EXPECT_EQ(s.baseHistory, "0");

    FyOptionForm none;
    // An empty salary account is saved as a space too, and with Hlfy off the past years are saved
    // as 0.
    none.load(FyOptionFields{}, "");
    EXPECT_FALSE(none.bonusEnabled());
    EXPECT_FALSE(none.pastYearsEnabled());
    EXPECT_EQ(none.fields(true).salaryAccount, " ");
    EXPECT_EQ(none.fields(true).hstYears, 0);
}
