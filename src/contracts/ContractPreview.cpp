/*
 * Works out what a contract on screen pays in each month of a fiscal year and lays it out as grid
 * lines. previewContract first runs the projection with no amount, just to learn whether the
 * contract touches the year. Only then does it check the boxes, translate the amount, load the
 * linked subjects and run the projection again with real values. The first box that fails ends the
 * work with a message in problem and no rows.
 */
#include "contracts/ContractPreview.h"

#include "budget/CalcSupport.h"
#include "contracts/ContractRecord.h"
#include "data/Database.h"
#include "data/Format.h"
#include "data/Session.h"
#include "data/Values.h"

namespace orv {

namespace {

// The fiscal months' calendar months, from the first month on.
QList<int> fiscalMonths(const QString& fyBegins)
{
    const int first = calc::leadingInt(fyBegins);
    QList<int> out;
    // With a first month of 7 this gives 7 to 12 and then 1 to 6: at i = 6, (7 + 6 - 1) % 12 + 1
    // is 1. The first month has to be 1 or more, as rowsOf uses each month less one as an index.
    for (int i = 0; i < 12; ++i) out << (first + i - 1) % 12 + 1;
    return out;
}

QList<ContractPreviewRow> rowsOf(const QString& fyBegins, const std::array<Currency, 12>& amounts, Currency total)
{
    QList<ContractPreviewRow> rows;
    // The amounts lie by calendar month, January at 0, and are only put in fiscal order here: a
    // year that begins in July reads amounts[6] first.
    for (int m : fiscalMonths(fyBegins)) rows << ContractPreviewRow{QString::number(m), previewAmountText(amounts[m - 1])};
    rows << ContractPreviewRow{QStringLiteral("Tot"), previewAmountText(total)};
    return rows;
}

// A complete date of the window: year text + month text when that makes six characters, else none.
QString completeDate(const QString& year, const QString& month)
{
    // Only the length is checked: "2024" and "03" give "202403", while a year without a month
    // gives "0".
    const QString key = year + month;
    return key.size() == 6 ? key : QStringLiteral("0");
}

} // namespace

QString previewAmountText(Currency amount)
{
    QString t = amount.toString(4);
    // Zeros are cut only behind a decimal point, so "12.5000" becomes "12.5" and "100.0000"
    // becomes "100", but a plain "100" keeps its zeros.
    if (t.contains('.')) {
        while (t.endsWith('0')) t.chop(1);
        if (t.endsWith('.')) t.chop(1);
    }
    // A negative zero such as "-0.0000" has been cut to "-0" by now.
    if (t == QLatin1String("-0")) t = QStringLiteral("0");
    const QString sep = session().decimalSep.isEmpty() ? QStringLiteral(".") : session().decimalSep.left(1);
    // The separator is exchanged last, because the trimming above looks for a point.
    return t.replace('.', sep);
}

QList<ContractPreviewRow> emptyPreviewRows(const QString& fyBegins) { return rowsOf(fyBegins, {}, Currency()); }

ContractTerms previewTerms(const ContractPreviewInput& in, double amount, double sharePercent, double correctionPercent)
{
    ContractTerms t;
    t.amount = amount;
    t.sharePercent = sharePercent;
    t.shareApplies = in.shared;
    t.firstPayMonth = in.firstMonth;
    t.paymentCycle = QString::number(in.paymentCycle);
    t.ecoIndex = in.ecoIndex;
    // The start and expiry keys are joined as they stand; only the cancellation and correction
    // dates fall back to "0" when incomplete.
    t.startKey = in.startYear + in.startMonth;
    t.expiryKey = in.expiryYear + in.expiryMonth;
    t.cancelled = completeDate(in.cancelYear, in.cancelMonth);
    t.correctionDate = completeDate(in.correctionYear, in.correctionMonth);
    t.correctionCycle = QString::number(in.correctionCycle);
    t.correctionPercent = correctionPercent;
    t.subject = in.subject;
    return t;
}

ContractPreview previewContract(const ContractPreviewInput& in, const FiscalYearFrame& year, IndexRates& rates)
{
    ContractPreview out;
    // A contract outside the year: zeros, and the amount boxes are not touched.
    const ContractProjection overlap = projectContract(previewTerms(in, 0, 0, 100), year, rates, {});
    // Leaving before the boxes are read means that a contract outside the year shows zeros even
    // when a box holds no number.
    if (!overlap.inYear) {
        out.rows = emptyPreviewRows(year.fyBegins);
        return out;
    }

    // Blank percentage boxes count as the add stores them: no share, the whole index change.
    bool ok = true;
    double share = 0;
    // A ticked share with a blank box keeps 0 here and is then refused by the range check below.
    if (in.shared && !isBlank(in.sharePercent)) {
        share = parseNumber(in.sharePercent, &ok);
        if (!ok) {
            out.problem = QStringLiteral("The shared percentage is not a number.");
            return out;
        }
    }
    // A ticked share counts only from 1 to 100, as the add and the update store it.
    if (in.shared && (share < 1 || share > 100)) {
        out.problem = shareOutOfRangeMessage();
        return out;
    }
    // A blank box leaves ok as it was, which is true at this point because a bad share has already
    // returned.
    const double correction = isBlank(in.correctionPercent) ? 100 : parseNumber(in.correctionPercent, &ok);
    if (!ok) {
        out.problem = QStringLiteral("The correction percentage is not a number.");
        return out;
    }
    QString amountText = in.amount;
    if (in.translate) {
        bool rateOk = false, originalOk = false;
        const double rate = parseNumber(in.rate, &rateOk);
        const double original = parseNumber(in.original, &originalOk);
        // Nothing is translated unless both boxes hold numbers; a translation that gives no value
        // ends in the same message.
        const std::optional<double> translated
            = rateOk && originalOk ? translateAmount(original, rate, session().rateDirection) : std::nullopt;
        if (!translated) {
            out.problem = QStringLiteral("The amount can not be translated: check the amount and the exchange rate.");
            return out;
        }
        // The amount goes on as this two-decimal text and is parsed again below, so the projection
        // works with the figure shown: 33.3333 counts as 33.33.
        amountText = formatNumber(Currency::fromDouble(*translated), QStringLiteral("0.00"));
        out.translatedAmount = amountText;
    }
    const double amount = parseNumber(amountText, &ok);
    if (!ok) {
        out.problem = QStringLiteral("The amount is not a number.");
        return out;
    }

    std::vector<SubjectTerms> subjects;
    const QString subject = in.subject.trimmed();
    // Without a linked subject the fiscal-year database is not opened and the list stays empty.
    if (!subject.isEmpty() && subject != QLatin1String("0000000")) {
        Database fy = Database::openApp(session().fyDatabaseFile);
        subjects = loadSubjectGroup(fy, subject);
    }
    out.projection = projectContract(previewTerms(in, amount, share, correction), year, rates, subjects);
    out.rows = rowsOf(year.fyBegins, out.projection.amounts, out.projection.total);
    return out;
}

} // namespace orv
