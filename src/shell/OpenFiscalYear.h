#pragma once
#include <QList>
#include <QString>
#include <functional>

namespace orv {

// Opening a company and one of its fiscal years into the session, over the company list
// ("company.mdb"), with its in-use protocol: a company's CoUse is "U" while a copy of the
// program has it open and "A" otherwise.

// One company of the company list, with the values the open dialog lists for it.
struct CompanyRow {
    QString number;          // CoNumber
    QString name;            // CoName
    int centerSize = 0;      // CoCentersize
    int accountSize = 0;     // CoAccountsize
    int voucherSize = 0;     // CoVouchersize
    int vendorSize = 0;      // CoVendorSize
    QString budgetCurrency;  // CoBudgetCurr
    QString countryCurrency; // CoCountryCurr
    bool transFlag = false;  // CoTransFlag
    QString currentFy;       // CoCurrentFY
    bool avgRate = false;    // Coavgrate
    bool dailyRate = false;  // Codailyrate
    QString language;        // CoLanguage (never read)
    int dayLoc = 0;          // CoDayLoc
    QString dateFormat;      // CoDateFormat
    QString logoFile;        // CoLogoFile
    QString use;             // CoUse: "A" available, "U" in use
    int monthLoc = 0;        // CoMonthLoc
    QString monthFormat;     // CoMonthFormat
};

// One fiscal year of a company, with the values the open dialog keeps for it.
struct YearRow {
    QString year;            // fyFiscalyear
    QString fileName;        // fyfilename, without extension
    QString status;          // fystatus
    QString manualFlag;      // "1" when fymanualflag is true, else "0"
    QString salaryAccount;   // fySalaryAccount
    int monthsProcessed = 0; // fymonthsprocessed

    // The year's database file: the first nine characters of fyfilename + ".mdb".
    QString databaseFile() const;
};

// Every company of the company list, in stored order.
QList<CompanyRow> listCompanies();
// The fiscal years of a company, in stored order.
QList<YearRow> listYears(const QString& companyNumber);

enum class OpenResult {
    Opened,
    InUse,    // the company is in use by another copy of the program
    NoFile,   // no year selected, or its database file is not in the application folder
    Damaged,      // the year's database file fails the engine's quick integrity check
    WindowsOpen   // a window of the year open now would not close
};

// Opens a company and one of its years (year null: none selected). When the company is not
// the one already open, it is refused while another copy of the program, on any computer
// sharing the application folder, holds the company's lock (CompanyLock); a mark "U" left by
// a copy that ended without releasing it is taken over. Taking the company removes what runs
// that died left of its files (removeStageLeftovers). The year's database file must exist in
// the application folder and pass a quick integrity check. On success the session takes the
// company's settings and the year's key values, refreshTools runs (it sets the main window's
// caption and tools), the company is marked in use and its lock kept and, when the company
// changed, the previously open company is marked available and its lock released. A refusal
// changes nothing in the session or the company list.
// leaveOpenYear, when given, runs once the company and year have passed these checks and
// before the session names them: it closes the windows of the year open now, so that they
// finish their work in that year; when it answers false the open stops there (WindowsOpen).
// runLong, when given, runs the integrity check (a read of the whole year file) as its caller
// wants it: a window runs it on a worker while its events go on; what the check throws comes
// back through it. Without it the check runs here.
using LongStep = std::function<void(const std::function<void()>& step)>;
OpenResult openFiscalYear(const CompanyRow& company, const YearRow* year, const std::function<void()>& refreshTools,
                          const std::function<bool()>& leaveOpenYear = {}, const LongStep& runLong = {});

// Marks the company named by session().companyInUse available in the company list (a company
// that has no row there changes nothing) and releases its lock when this run holds it.
void releaseCompany();

} // namespace orv
