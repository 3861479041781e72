#pragma once
#include "data/Currency.h"

#include <QString>
#include <QStringList>
#include <array>

namespace orv {

// What the whole run shares: the environment fixed at start-up, the logged-in user, the open
// company and fiscal year with their settings, generation totals, values handed from one window
// to the next, report options and switches. One instance lives for the whole run; nothing of it
// is saved. Everything starts empty, 0 or false.
struct Session {
    // Environment
    int language = 0;              // 1 Portuguese, 2 English
    QString appPath;               // application folder, with a trailing separator
    QStringList formTexts;         // the caption block loaded last
    int rateDirection = 0;         // 1: "1 USD equals x foreign currency" (divide), else multiply
    QString decimalSep;
    QString thousandsSep;
    QString helpFile;              // appPath + help file name

    // User
    bool loggedIn = false;
    QString userId;
    std::array<bool, 21> userRights{};   // 1..20; entry 0 unused
    QString userPassword;
    QString userName;

    // Open company
    int centerSize = 0;
    int accountSize = 0;
    int vendorSize = 0;
    QString companyName;
    int dayLoc = 0;
    int monthLoc = 0;
    QString dateFormat;
    QString monthFormat;
    QString companyNumber;
    int voucherSize = 0;
    QString budgetCurrency;
    QString countryCurrency;
    bool transFlag = false;
    bool avgRateFlag = false;
    bool dailyRateFlag = false;
    QString currentFy;
    QString logoFile;
    QString companyInUse;
    QString companyDatabaseFile;

    // Open fiscal year
    int maskSupport = 0;
    std::array<std::array<int, 4>, 9> maskDefinition{};   // [0..8][0..3]
    QString fyDatabaseFile;
    QString openFiscalYear;
    QString fyStatus;
    bool fyManualFlag = false;
    QString salaryAccount;
    int monthsProcessed = 0;
    QString fyBegins;
    QString fyEnds;
    QString nextYear;
    int fyHstYears = 0;
    bool fyImport = false;
    bool fyMeritFlag = false;
    bool fyAllowContracts = false;
    bool fyAllowSubjects = false;
    std::array<bool, 12> monthProcessed{};   // by calendar month, 0 = January
    QString fyStatusText;
    double budgetNumber = 0;

    // Budget generation
    Currency totalExpenses;
    Currency totalRevenues;
    Currency totalCapital;
    std::array<int, 12> monthOption{};       // by calendar month: 0 leave, 1 calculate, 2 actual

    // Parameters handed from one window to the next
    int noteWritten = 0;
    QString explainMonth;
    QString explainCenter;
    QString explainAccount;
    QString explainMode;
    QString notesCaller;
    QString summaryFilter;

    // Report and export options
    QString rptLevel;
    QString rptGreenBar;
    QString rptAccType;
    int rptNoGraphics = 0;
    int rptNoCents = 0;
    int rptThousands = 0;
    bool exportDefaultGroups = false;
    QString rptMask;
    QString rptAmounts;

    // Files, import and switches
    QString newFyMode;
    int importMonth = 0;
    bool fyOpened = false;
    QString fieldSeparator;
    QString accountNameMode;
    long accTypeLength = 0;
    long accTypeStart = 0;
    std::array<std::array<double, 13>, 32> instanceDetailGrid{};
    std::array<std::array<double, 13>, 32> valueDetailGrid{};

    // "dbct" + the company number inside the year file name + ".mdb".
    static QString companyDatabaseFileFor(const QString& fyDatabaseFile);
    // The first nine characters of a year's fyfilename + ".mdb".
    static QString fyDatabaseFileFor(const QString& fyFileName);
    // openFiscalYear + 1, without blanks.
    static QString nextYearOf(const QString& openFiscalYear);
};

// The one session of the run.
Session& session();
// Back to the state at program start (tests).
void resetSession();

} // namespace orv
