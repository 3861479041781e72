#pragma once
// The tutorial company grown to the limits of what it stores: every amount as large as the
// views show (999,999,999.99 a month, actuals negative), the totals, roll-ups and groups rebuilt
// from them by the program's own runs, and every name, description, cycle and number at its
// full length in wide letters. Window tests open it as they open the tutorial company and find
// every text that a window cuts.
#include "data/Currency.h"

#include <QString>

namespace orv::test {

class TestAppFolder;

// The largest amount a month, a price or a salary holds in the views: eleven digits with two
// decimals and their grouping ("999,999,999.99"); totals grow from it.
inline constexpr Currency kLargestAmount = Currency::fromRaw(999'999'999'99LL * 100);

// How many characters a text column holds where the program sets no shorter limit: names
// (centers, accounts, groups, vendors, subjects, currencies, employees, indicators, the
// company), and long descriptions and notes.
inline constexpr int kNameLength = 50;
inline constexpr int kDescriptionLength = 255;
// A contract number and an audit flag's caption.
inline constexpr int kContractNumberLength = 20;
inline constexpr int kCaptionLength = 30;

// A text of exactly `length` characters: `start`, then wide letters ("W", "M") to the end; one
// unbroken run up to a name's length, in words of nine letters for a longer text (a description).
QString wideText(const QString& start, int length);

// Fills the tutorial company 001 and its year 1992 Current in the application folder `app`
// (a fresh copy of the shipped files) to those limits: the year's accounts, centers, rules,
// groups, payroll, indicators, subjects and import lines; the company database's contracts,
// notes, vendors, audit captions and history; the company list's name; the currency
// database's currencies and indexes; the language database's account names and user name.
// The account totals, what-if table, roll-ups and mask totals are then rebuilt as the program
// rebuilds them. The session is left as it was.
void fillToStoredLimits(const TestAppFolder& app);

} // namespace orv::test
