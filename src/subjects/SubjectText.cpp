/*
 * Turns stored subject codes and flags into printed words, reads typed numbers and judges single
 * keystrokes. The key functions see one key and at most the text or its length, so a text they let
 * through may still be no number; numberOfText decides that.
 */
#include "subjects/SubjectText.h"

#include "data/Format.h"
#include "data/Session.h"

namespace orv::subjecttext {

namespace {

// Only the first character of the session's separator counts, and a point stands in when none is
// set.
QChar decimalChar()
{
    const QString& d = session().decimalSep;
    return d.isEmpty() ? QChar('.') : d.at(0);
}

constexpr char16_t Backspace = 8;

bool digitOrBackspace(QChar key) { return (key >= '0' && key <= '9') || key == QChar(Backspace); }

} // namespace

const QStringList& cycleEntries()
{
    static const QStringList entries{"00 Monthly",        "01 Bimonthly",       "02 Quarterly",
                                     "03 Every 4 months", "04 Every 5 months", "05 Every 6 months",
                                     "06 Every 7 months", "07 Every 8 months", "08 Every 9 months",
                                     "09 Every 10 months", "10 Every 11 months", "11 Annual"};
    return entries;
}

QString cycleWord(const QString& code)
{
    for (const QString& e : cycleEntries())
        if (e.left(2) == code) return e.mid(3);
    return {};
}

QString reportFlag(bool yes, bool currentYearColumn)
{
    if (!yes) return QStringLiteral("False");
    return currentYearColumn ? QStringLiteral("true") : QStringLiteral("True");
}

std::optional<double> numberOfText(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;
    bool ok = false;
    const double v = parseNumber(t, &ok);
    if (!ok) return std::nullopt;
    return v;
}

KeyVerdict idPartKey(QChar key, int length, int full)
{
    // Fullness is tested before the key, so at full length even Backspace is discarded. The length
    // passed in must therefore already allow for Backspace and replaced selections.
    if (length >= full) return KeyVerdict::DiscardAndMoveOn;
    return (key >= '0' && key <= '9') || key == QChar(8) ? KeyVerdict::Accept : KeyVerdict::Discard;
}

KeyVerdict limitedTextKey(int length, int max) { return length >= max ? KeyVerdict::DiscardAndMoveOn : KeyVerdict::Accept; }

bool baseNumberKey(QChar key) { return digitOrBackspace(key) || key == decimalChar(); }

bool signedCellKey(QChar key, const QString& text)
{
    // With "1" in the cell a minus still passes, with "12" it doesn't. Its position in the text is
    // not looked at.
    if (key == '-' && text.size() >= 2) return false;
    return digitOrBackspace(key) || key == decimalChar() || key == '-';
}

bool amountKey(QChar key) { return digitOrBackspace(key) || key == decimalChar() || key == '-'; }

} // namespace orv::subjecttext
