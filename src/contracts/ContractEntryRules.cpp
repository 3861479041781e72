/*
 * Judges one typed key at a time against the rule of its box, and puts a percentage right once its
 * box is left. The key check sees the text as it stood before the key and looks at neither cursor
 * nor selection, so it can let through text that is no number. The repairs catch that afterwards:
 * they parse the whole text and hand back what the box is to hold, with a flag that calls for the
 * matching message.
 */
#include "contracts/ContractEntryRules.h"

#include "data/Format.h"

namespace orv {

namespace {

bool isDigit(QChar c) { return c >= '0' && c <= '9'; }
// Delete alone is left out, so the length limits below do not hold it back; Backspace counts as a
// character.
bool isCharacterKey(QChar key) { return key != QChar(kDeleteKey); }

} // namespace

KeyVerdict contractKey(ContractKeyRule rule, const QString& text, QChar key, int limit, QChar decimalSep)
{
    const bool backspace = key == QChar(kBackspace);
    switch (rule) {
    case ContractKeyRule::PickOnly:
        return KeyVerdict::Discard;
    case ContractKeyRule::PickOrDelete:
        return key == QChar(kDeleteKey) ? KeyVerdict::Accept : KeyVerdict::Discard;
    case ContractKeyRule::TextLimit:
        if (isCharacterKey(key) && text.size() >= limit) return KeyVerdict::DiscardAndMoveOn;
        return KeyVerdict::Accept;
    case ContractKeyRule::NoticePeriod:
        if (!isCharacterKey(key)) return KeyVerdict::Accept;
        if (text.size() >= 3) return KeyVerdict::DiscardAndMoveOn;
        return isDigit(key) || backspace ? KeyVerdict::Accept : KeyVerdict::Discard;
    case ContractKeyRule::CorrectionPercent:
        if (!isCharacterKey(key)) return KeyVerdict::Accept;
        // Tested before the length: a "-" typed after "12" is refused and the focus stays,
        // whatever the length.
        if (key == '-' && !text.isEmpty()) return KeyVerdict::Discard;
        if (text.size() >= 6) return KeyVerdict::DiscardAndMoveOn;
        return isDigit(key) || backspace || key == decimalSep || key == '-' ? KeyVerdict::Accept : KeyVerdict::Discard;
    case ContractKeyRule::SignedNumber:
        if (!isCharacterKey(key)) return KeyVerdict::Accept;
        return isDigit(key) || backspace || key == decimalSep || key == '-' ? KeyVerdict::Accept : KeyVerdict::Discard;
    case ContractKeyRule::UnsignedNumber:
        if (!isCharacterKey(key)) return KeyVerdict::Accept;
        return isDigit(key) || backspace || key == decimalSep ? KeyVerdict::Accept : KeyVerdict::Discard;
    case ContractKeyRule::DotNumber:
        if (!isCharacterKey(key)) return KeyVerdict::Accept;
        return isDigit(key) || backspace || key == '.' || key == '-' ? KeyVerdict::Accept : KeyVerdict::Discard;
    }
    // Reached only by a value outside the enum, since each case returns.
    return KeyVerdict::Accept;
}

PercentRepair repairSharedPercent(const QString& text)
{
    if (text.isEmpty()) return {text, false};
    bool ok = false;
    const double v = parseNumber(text, &ok);
    const QString half = formatNumber(50.0, QStringLiteral("0.00"));
    if (!ok) return {half, false};
    // Exactly 100 stays; 100.5 becomes 50 and raises the flag.
    if (v > 100) return {half, true};
    return {text, false};
}

PercentRepair repairCorrectionPercent(const QString& text)
{
    // A lone "-" passes the key rule as the start of a negative number, so it is caught here
    // before parsing.
    if (text.isEmpty() || text == QLatin1String("-")) return {QStringLiteral("100"), false};
    bool ok = false;
    const double v = parseNumber(text, &ok);
    if (!ok) return {QStringLiteral("100"), false};
    if (v > 100) return {QStringLiteral("50"), true};
    return {text, false};
}

QString sharedPercentMessage()
{
    return QStringLiteral("Budget rules. Shared percentage can not be greater than 100%.\r\nChanged to 50%.");
}

QString correctionPercentMessage()
{
    return QStringLiteral("Correction. Percentage of index can not be greater than 100%.\r\nChanged to 50%.");
}

} // namespace orv
