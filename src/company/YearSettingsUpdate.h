#pragma once
#include "company/FyOptions.h"

#include <QString>
#include <optional>

namespace orv {

// The open year's row as the year-settings window shows it.
struct YearForUpdate {
    FyOptionFields fields;
    QString lastUpdated;   // fylastupdated as text
};

// Reads the row of the open year (companyNumber, openFiscalYear, fyStatus) from the company
// list. Without a row it shows "NY003 This fiscal year can not be updated." and returns nothing.
std::optional<YearForUpdate> loadYearForUpdate();

// Saves the options of the open year: rewrites the row's option fields and fylastupdated,
// moves the working centers' salary account when it changed, refreshes the session, writes
// the two bonus accounts into the year's Bonus table and reloads the year's settings. Returns
// false (after reporting) when the row is missing or a step failed.
bool saveYearSettings(const FyOptionFields& fields);

} // namespace orv
