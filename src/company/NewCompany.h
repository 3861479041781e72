#pragma once
#include "company/MaskGrid.h"
#include "platform/RunMessages.h"

#include <QString>
#include <optional>

namespace orv {

// What the new-company window collects: the settings of the company row and the values the
// take-over puts into the session.
struct NewCompanySetup {
    QString number;            // CoNumber, three digits
    QString name;              // CoName
    int centerSize = 3;        // CoCentersize
    int accountSize = 6;       // CoAccountsize
    int voucherSize = 8;       // CoVouchersize
    QString budgetCurrency;    // CoBudgetCurr
    QString countryCurrency;   // CoCountryCurr
    bool transFlag = false;    // CoTransFlag
    bool avgRateBox = false;   // the monthly-average box as shown (session avgRateFlag)
    bool dailyRateBox = false; // the daily-rate box as shown (session dailyRateFlag)
    bool storedDailyRate = false;  // Codailyrate
    bool storedAvgRate = false;    // Coavgrate
    int dayLoc = 3;            // CoDayLoc
    int monthLoc = 0;          // CoMonthLoc
    QString dateFormat = "MM/DD/YY";   // CoDateFormat
    QString monthFormat = "MM/DD/YY";  // CoMonthFormat
    QString logoSource;        // full path of the chosen picture; empty when none
    QString currentFy;         // CoCurrentFY, four digits
    int maskSupport = 0;       // the mask switch
    MaskSegments segments;     // the grid's rows from the top

    // The name the logo takes in the application folder (" " when there is none).
    QString logoFileName() const;
};

// The entries of the new-company window at Next, as its controls hold them.
struct NewCompanyEntries {
    QString number;
    QString name;
    QString centerSize = "3";
    QString accountSize = "6";
    QString voucherSize = "8";
    QString budgetCurrency;
    QString countryCurrency;
    bool translation = false;
    bool averageRate = false;
    bool dailyRate = false;
    QString dateFormat = "MM/DD/YY";
    bool voucherDayPending = false;   // the voucher builder's Day button is enabled
    int voucherDayPos = 3;
    QString monthFormat = "MM/DD/YY";
    int movementMonthPos = 0;
    QString logoPath;                 // the picture shown, empty for none
    QString year;
    bool maskSupport = false;
    const MaskGrid* mask = nullptr;
};

// What the checks of Next found: the setup that the new-fiscal-year window completes, or nothing
// when a check refused; and the messages its window says, in order (the refusal, and the mask
// check's message when mask support is on).
struct NewCompanyCheck {
    std::optional<NewCompanySetup> setup;
    RunMessages messages;
};

// The checks of Next, in order: "NC002" number and name, "NC004" voucher-date format, the mask
// check when mask support is on (its message says whether the schema is correct), "NC001" a
// company that already exists. Nothing is written: the company row is saved only with the
// company's databases.
NewCompanyCheck prepareNewCompany(const NewCompanyEntries& e);

} // namespace orv
