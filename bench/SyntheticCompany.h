#pragma once
#include <QString>

namespace orv::bench {

// Shape of a synthetic fiscal year for benchmarks.
struct SyntheticCompanyPlan {
    int workingCenters = 2000;
    int accountsPerCenter = 50;
    int summaryCenters = 40;     // every working center adds to one
    int virtualCenters = 20;     // every second working center adds to one
    int corporateGroups = 50;    // group ids 001..; a few named ids are missing on purpose
    int personalGroups = 20;
    int ruleLessPercent = 5;     // accounts without a budget rule
    int secondVendorPercent = 2; // accounts with a second vendor slot ("002")
    int moreVendors = 0;         // every account also under vendor numbers "V0001" to this many
    unsigned seed = 1992;
};

// Writes a fiscal-year database file at appFolder + fileName, a copy of the year template
// (an empty or tutorial fiscal-year file) with its organisation, rules, accounts and roll-up
// tables replaced by a synthetic company: centers of 4 digits, accounts of 6 digits with
// amounts in every month, summary and virtual links, corporate and personal groups, and budget
// rules. Then points the session at it (appPath, fyDatabaseFile, sizes, six processed months,
// a mask definition of two segments with maskSupport 1). Returns the number of accounts rows.
qint64 makeSyntheticCompany(const QString& templateFile, const QString& appFolder, const QString& fileName,
                            const SyntheticCompanyPlan& plan = {});

} // namespace orv::bench
