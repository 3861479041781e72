#pragma once
#include "company/FyOptions.h"
#include "platform/RunMessages.h"

#include <QString>
#include <optional>

namespace orv {

// The open year's row as the year-settings window shows it.
struct YearForUpdate {
    FyOptionFields fields;
    QString lastUpdated;   // fylastupdated as text
};

// What reading the row found: the row, or nothing with the message that says so.
struct YearForUpdateRead {
    std::optional<YearForUpdate> year;
    RunMessages messages;
};

// Reads the row of the open year (companyNumber, openFiscalYear, fyStatus) from the company
// list. Without a row its messages say "NY003 This fiscal year can not be updated.".
YearForUpdateRead loadYearForUpdate();

// What saving the options did, and what it has to say, for its window to say.
struct YearSettingsSave {
    bool saved = false;
    RunMessages messages;
};

// Saves the options of the open year: rewrites the row's option fields and fylastupdated,
// moves the working centers' salary account when it changed, refreshes the session, writes
// the two bonus accounts into the year's Bonus table and reloads the year's settings. Not saved
// (the messages say why) when the user may not, the row is missing or a step failed.
YearSettingsSave saveYearSettings(const FyOptionFields& fields);

} // namespace orv
