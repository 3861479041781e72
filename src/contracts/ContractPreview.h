#pragma once
#include "budget/ContractProjection.h"

#include <QList>
#include <QString>
#include <optional>

namespace orv {

// What "Compute Budget" reads of a contract window: the texts and ticks on screen, saved or not.
struct ContractPreviewInput {
    int paymentCycle = 1;        // CboCycletype list index + 1
    QString firstMonth;          // Cbofirstmonth
    QString startYear, startMonth;
    QString expiryYear, expiryMonth;
    QString cancelYear, cancelMonth;
    QString correctionYear, correctionMonth;
    int correctionCycle = 12;    // CboCorrectionCycle list index + 1
    QString correctionPercent;   // Text2
    QString ecoIndex;            // SSDBCombo3
    bool shared = false;         // Chkshared ticked
    QString sharePercent;        // Txtshared
    bool translate = false;      // Check6 ticked
    QString rate;                // SSDBCombo2
    QString original;            // Txtoriginal
    QString amount;              // txtamount
    QString subject;             // SSDBCombo1, "0000000" = none
};

// One line of the preview grid: the calendar month without leading zero (or "Tot") and the amount
// as plain number text in the locale's notation.
struct ContractPreviewRow {
    QString month;
    QString amount;
};

struct ContractPreview {
    QString problem;                        // not empty: nothing was computed (a box holds no number)
    std::optional<QString> translatedAmount; // the new text of txtamount when it was translated
    ContractProjection projection;          // the payments by calendar month
    QList<ContractPreviewRow> rows;         // twelve months in fiscal order, then "Tot"
};

// Spreads the contract on screen over the months of the year by the contract payment projection
// that budget generation applies to stored contracts: a contract outside the year gives zeros
// (and no translation); otherwise the amount is translated when asked, corrected by its index,
// paid on its payment months within its dates and before its cancellation, times its share, and
// the subjects of its linked subject group are added on its payment months. The linked group is
// read from the open fiscal-year database.
ContractPreview previewContract(const ContractPreviewInput& input, const FiscalYearFrame& year, IndexRates& rates);

// The projection's terms for the values on screen with the amount given.
ContractTerms previewTerms(const ContractPreviewInput& input, double amount, double sharePercent,
    double correctionPercent);

// The thirteen lines of a year with every amount 0 (the grid as the windows open).
QList<ContractPreviewRow> emptyPreviewRows(const QString& fyBegins);

// An amount as the preview grid shows it: plain digits, no thousands separators, no trailing
// zero decimals, the locale's decimal separator.
QString previewAmountText(Currency amount);

} // namespace orv
