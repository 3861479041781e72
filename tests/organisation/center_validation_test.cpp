/*
 * Checks which faults centerEntryErrors reports for a center entry in the add, change and merge
 * modes, and in what order. The cases start from a complete working center or a blank entry and
 * change a few fields. A lambda stands in for the stored centers, so no database is needed, and it
 * also records which numbers were looked up.
 */
#include "organisation/CenterValidation.h"

#include <gtest/gtest.h>

using namespace orv;

namespace {

// The texts are written out here, so a changed wording in the validation makes the cases fail.
const QString badNumber = "Please enter a valid cost Center number.";
const QString noType = "You must select a cost Center type.";
const QString duplicate = "Duplicate Cost Center.";
const QString noName = "Cost Center must have a name.";
const QString noCurrency = "Working Cost Center must have a currency.";
const QString noSummary = "You must select a summary cost center.";
const QString noVirtual = "You must select a virtual cost center.";
const QString tooManyOnVacation = "Employees on vacation greater than the number of employees.";

// A working center 100 as the editor holds it when every field is filled in.
CenterEntry working()
{
    CenterEntry e;
    e.number = "100";
    e.type = e.pickedKind = "Working";
    e.name = "Work";
    e.currency = "001 Dollar";
    e.sumCenter = e.virtualCenter = "000";
    return e;
}

// An entry changed from the working center or from empty fields.
template <class Change>
CenterEntry with(Change change, CenterEntry e = working())
{
    // The entry was taken by value, so each case changes its own copy and does not affect the
    // next.
    change(e);
    return e;
}
template <class Change>
CenterEntry blankWith(Change change)
{
    return with(change, CenterEntry());
}

} // namespace

// Center numbers are three characters long; center 500 is stored.
TEST(CenterValidation, ListsTheFaultsOfTheModeInOrder)
{
    using M = CenterEditMode;
    // Besides the errors, a case lists the expected lookups: a malformed number must not be looked
    // up, nor any number in change or merge mode.
    struct Case {
        const char* what;
        M mode;
        CenterEntry entry;
        QStringList errors;
        QStringList asked;   // the numbers looked up
    };
    // With a length of 3, "5001" is cut to "500" and found as a duplicate, while "12" is too short
    // and stops before the lookup.
    const Case cases[] = {
        {"complete", M::Add, working(), {}, {"100"}},
        {"summary center, links blank", M::Add,
         with([](CenterEntry& e) {
             // A summary center passes without currency or links, which a working center must
             // have.
             e.number = "600";
             e.type = e.pickedKind = "Summary";
             e.currency.clear();
             e.sumCenter = e.virtualCenter = "   ";
         }),
         {}, {"600"}},
        {"short number, nothing picked", M::Add, blankWith([](CenterEntry& e) { e.number = "12"; }),
         {badNumber, noType, noName}, {}},
        {"letter in the number", M::Add, with([](CenterEntry& e) { e.number = "1a0"; }), {badNumber}, {}},
        {"longer number: its first characters", M::Add, with([](CenterEntry& e) { e.number = "5001"; }), {duplicate},
         {"500"}},
        {"everything missing", M::Add,
         blankWith([](CenterEntry& e) {
             e.number = "500";
             e.type = "W";
             e.pickedKind = "Working";
             // A negative difference means more people on vacation than employed; -1 is enough to
             // be reported.
             e.vacationDifference = -1;
         }),
         {duplicate, noName, noCurrency, noSummary, noVirtual, tooManyOnVacation}, {"500"}},
        {"a kind of no letter known", M::Add, with([](CenterEntry& e) { e.type = "X"; }), {noType}, {"100"}},
        {"more on vacation than employees, changed", M::Change,
         with([](CenterEntry& e) { e.vacationDifference = -2; }), {tooManyOnVacation}, {}},
        {"a change checks the number and the plan only", M::Change,
         blankWith([](CenterEntry& e) { e.type = "W"; }), {badNumber}, {}},
        {"merge checks the number only", M::Merge,
         with([](CenterEntry& e) { e.name.clear(); e.vacationDifference = -1; }), {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QStringList asked;
        // Only 500 counts as stored. The list is captured by reference so that the lookups can be
        // compared after the call.
        const QStringList errors = centerEntryErrors(c.entry, c.mode, 3, [&asked](const QString& number) {
            asked << number;
            return number == "500";
        });
        EXPECT_EQ(errors, c.errors);
        EXPECT_EQ(asked, c.asked);
    }
}
