/*
 * Reads the fiscal year row that the session's company, year and status select, copies part of it
 * into the session together with the company's mask definition, and keeps the record for later
 * callers. Reading alone changes no session field; loading does, and has to come first for a kept
 * record to exist. That record is shared between threads under a mutex and is handed out only
 * while the session still names the same three keys.
 */
#include "common/YearSettings.h"

#include "data/Database.h"
#include "data/Files.h"
#include "data/Session.h"

#include <QMutex>
#include <QStringList>

namespace orv {

namespace {

// Position of the flag of calendar month m (1 = January) in a fiscalyear row: 16 + m.
constexpr int kMonthFlagBase = 16;

FiscalYearRecord readYear(const Recordset& rs)
{
    FiscalYearRecord y;
    y.fiscalYear = rs.text("fyFiscalyear");
    y.status = rs.text("fystatus");
    y.allowContracts = rs.boolean("fyallowcontracts");
    y.allowSubjects = rs.boolean("fyallowsubjects");
    y.avgCurrent = rs.boolean("fyavgcurrent");
    y.avgLast = rs.boolean("fyavglast");
    y.baseHistory = rs.text("fybasehistory");
    y.baseMonth = rs.text("fybasemonth");
    y.baseSalary = rs.text("fybasesalary");
    y.begins = rs.text("fybegins");
    y.bonus1Account = rs.text("fybonus1acc");
    y.bonus2Account = rs.text("fybonus2acc");
    y.current = rs.boolean("fycurrent");
    y.ends = rs.text("fyends");
    y.fileName = rs.text("fyfilename");
    y.hstAvgCurrent = rs.boolean("fyhstavgcfy");
    // Read by position, not by name: January is field 17 and goes to monthFlags[0], December field
    // 28 to monthFlags[11].
    for (int m = 1; m <= 12; ++m)
        y.monthFlags[m - 1] = rs.boolean(kMonthFlagBase + m);
    y.hstAvgLast = rs.boolean("fyhstavgLfy");
    y.hstStart = rs.text("fyhststart");
    y.hstYears = int(rs.integer("fyhstyears"));
    y.import = rs.boolean("fyimport");
    y.lastBudget = rs.value("fylastbudget");
    y.lastUpdated = rs.value("fylastupdated");
    y.manualFlag = rs.boolean("fymanualflag");
    y.meritFlag = rs.boolean("fymeritflag");
    y.monthsProcessed = int(rs.integer("fymonthsprocessed"));
    y.salaryAccount = rs.text("fySalaryAccount");
    return y;
}

// The record last read and the company, year and status it was read for. Year operations read
// it on their worker thread, their windows show it afterwards.
struct LastRead {
    QStringList key;
    std::optional<FiscalYearRecord> year;
};
QMutex lastReadMutex;
LastRead lastRead;

void keepLastRead(const QStringList& key, const std::optional<FiscalYearRecord>& year)
{
    const QMutexLocker lock(&lastReadMutex);
    lastRead = {key, year};
}

} // namespace

std::optional<FiscalYearRecord> readYearSettings()
{
    const Session& s = session();
    Database db = Database::openApp(companyListFileName());
    Recordset rs = db.table(QStringLiteral("Fiscalyear"), QStringLiteral("primarykey"));
    if (!rs.seek(QStringLiteral("="), {s.companyNumber, s.openFiscalYear, s.fyStatus})) return std::nullopt;
    return readYear(rs);
}

std::optional<FiscalYearRecord> loadYearSettings()
{
    Session& s = session();
    const QStringList key{s.companyNumber, s.openFiscalYear, s.fyStatus};
    // Forgets the earlier record first, so that a read that throws or finds no row leaves nothing
    // outdated for lastYearSettings() to return.
    keepLastRead(key, std::nullopt);
    const std::optional<FiscalYearRecord> year = readYearSettings();
    // Leaves before the session is touched: without a row its year fields keep their former
    // values.
    if (!year) return std::nullopt;

    s.fyHstYears = year->hstYears;
    s.fyImport = year->import;
    s.monthsProcessed = year->monthsProcessed;
    s.fyAllowContracts = year->allowContracts;
    s.fyAllowSubjects = year->allowSubjects;
    s.fyBegins = year->begins;
    s.fyEnds = year->ends;
    s.fyMeritFlag = year->meritFlag;
    s.nextYear = Session::nextYearOf(year->fiscalYear);
    for (int m = 0; m < 12; ++m)
        s.monthProcessed[m] = year->monthFlags[m];

    loadMaskDefinition();
    // Reached only once the mask definition has loaded; if that throws, the entry stays cleared.
    keepLastRead(key, year);
    return year;
}

std::optional<FiscalYearRecord> lastYearSettings()
{
    const Session& s = session();
    const QMutexLocker lock(&lastReadMutex);
    // Before the first load the kept key is an empty list, which never equals these three parts.
    if (lastRead.key != QStringList{s.companyNumber, s.openFiscalYear, s.fyStatus}) return std::nullopt;
    return lastRead.year;
}

void loadMaskDefinition()
{
    Session& s = session();
    Database db = Database::openApp(s.companyDatabaseFile);
    Recordset rs = db.table(QStringLiteral("maskdef"));
    // Zeroed first because the loop below may stop early, and segments without a row must not keep
    // another company's values.
    for (auto& segment : s.maskDefinition)
        segment = {0, 0, 0, 0};
    // The first row holds the overall setting; the rows after it describe segments 1 to 8 by their
    // position, so a table of four rows fills segments 1 to 3.
    s.maskSupport = rs.eof() ? 0 : int(rs.integer("maskuse"));
    s.maskDefinition[0][0] = s.maskSupport;
    for (int i = 1; i <= 8; ++i) {
        if (!rs.eof()) rs.moveNext();
        if (rs.eof()) break;
        // Reduced to 0 or 1 for a segment, while entry 0 keeps the number as stored.
        s.maskDefinition[i][0] = rs.integer("maskuse") == 0 ? 0 : 1;
        s.maskDefinition[i][1] = int(rs.integer("maskstart"));
        s.maskDefinition[i][2] = int(rs.integer("masksize"));
        s.maskDefinition[i][3] = int(rs.integer("maskfiller"));
    }
}

} // namespace orv
