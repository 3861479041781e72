#pragma once
#include "common/KeyFilter.h"

#include <QString>

namespace orv {

// The typed-key rules of the contract windows' boxes and lists.
enum class ContractKeyRule {
    PickOnly,          // lists and year boxes chosen by mouse or scroll bar: every key refused
    PickOrDelete,      // the optional dates: every key refused but Delete, which clears the box
    TextLimit,         // free text up to a length: at the length every character key moves on
    NoticePeriod,      // three digits: digits and Backspace; at three every character key moves on
    CorrectionPercent, // digits, Backspace, the decimal separator, "-" only first; six at most
    SignedNumber,      // digits, Backspace, the decimal separator and "-"
    UnsignedNumber,    // digits, Backspace and the decimal separator
    DotNumber,         // digits, Backspace, "." and "-" (the editor's budget-currency amount)
};

// Key codes the rules look at besides characters.
inline constexpr char16_t kDeleteKey = 0x7f;

// The verdict on one key typed into a box holding text: key is the typed character (Backspace as
// character 8, Delete as kDeleteKey); limit is the length of a TextLimit box; decimalSep the
// locale's decimal separator.
KeyVerdict contractKey(ContractKeyRule rule, const QString& text, QChar key, int limit, QChar decimalSep);

// A percentage box repaired when it is left: the new text, and whether the "above 100" message
// is shown.
struct PercentRepair {
    QString text;
    bool tooHigh = false;
};

// "Shared percent": an empty box stays empty; above 100 becomes 50 with the message; a text that
// is no number becomes 50 silently ("50.00" in the locale's notation).
PercentRepair repairSharedPercent(const QString& text);
// "Percent" of the index correction: empty or "-" becomes "100"; above 100 becomes "50" with the
// message; a text that is no number becomes "100" silently.
PercentRepair repairCorrectionPercent(const QString& text);

// The messages of the two repairs and their titles.
QString sharedPercentMessage();
QString correctionPercentMessage();
inline const char* const SharedPercentTitle = "Add contracts - Budget rules";
inline const char* const CorrectionPercentTitle = "Add contracts - Correction clause";

} // namespace orv
