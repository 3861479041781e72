#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace orv {
class Database;
}

namespace orv::analysis {

// The eight reference texts, the four objective texts and the two direction texts of the
// scoreboard's lists, in English; only the first character of each carries meaning.
const QStringList& referenceTexts();
const QStringList& objectiveTexts();
const QStringList& directionTexts();

// The company totals of the expense and revenue classes, summed over every corporate row of
// that class: actual to date, budget to date and budget of the year.
struct CompanyTotals {
    double expActual = 0;
    double expBudgetToDate = 0;
    double expBudgetYear = 0;
    double revActual = 0;
    double revBudgetToDate = 0;
    double revBudgetYear = 0;
};
CompanyTotals loadCompanyTotals(Database& fy);

// The cells of an indicator that its score depends on.
struct IndicatorCells {
    QString factor;      // divisor, as typed (session separators)
    QString reference;   // first character "1".."8"
    QString ab;          // "A" actual or "B" budget
    QString yt;          // "Y" to date or "T" year total
    QString constant;    // account, group, center, or center followed by account
};

// The score of an indicator: the amount its reference names divided by its factor. Nothing
// when the score is left as it was (no reference, or references 1 and 2 with a pair other than
// A/Y, A/T, B/Y, B/T). 0 for an empty constant, a key with no row, a center of a type without
// amounts, or a factor that is empty, not a number or 0. References 3 to 8 read the open
// fiscal-year database.
std::optional<double> indicatorScore(const IndicatorCells& cells, const CompanyTotals& totals);

// The objective among the worst, average and best standards, the deviation from it in percent
// and the outcome code (0 none, 1..6 as in the status table).
struct Objective {
    int outcome = 0;
    double deviation = 0;
    bool failed = false;                  // the step could not complete
    std::array<bool, 3> notNumber{};      // worst, average, best: the cell holds no number
};
Objective findObjective(const QString& worst, const QString& average, const QString& best, const QString& score,
                        const QString& mode);

// An indicator row of the scoreboard table as stored; a number column that holds nothing is
// empty.
struct IndicatorRecord {
    qint64 rowId = -1;
    QString id;            // BmID
    QString name;          // BMName
    std::optional<double> factor;    // BmVal
    QString reference;     // Bmreference
    QString ab;            // BmAB
    QString yt;            // BmYT
    QString constant;      // BmConstant
    QString objective;     // BmIndFlag
    QString direction;     // BmDirection
    std::optional<double> worst;     // BmIndLow
    std::optional<double> average;   // BmIndAvg
    std::optional<double> best;      // BmIndHigh
    std::optional<double> deviation; // Bmperc
};

// What the scoreboard opens with, read from the open fiscal year in one go: every indicator
// in stored order and the company totals.
struct ScoreboardData {
    QList<IndicatorRecord> indicators;
    CompanyTotals totals;
};
ScoreboardData loadScoreboard();
// Writes an indicator's stored fields back to its row: empty texts as a blank, empty numbers
// as 0. A refusal of the table passes to the caller as DbError.
void saveIndicator(const IndicatorRecord& indicator);
// The indicator other than the row rowId that holds the number id as it would be stored (its
// row, number and name only); none when no other indicator has that number.
std::optional<IndicatorRecord> indicatorNumbered(const QString& id, qint64 rowId);

// 0 when the direction text begins with "0", else 1 (also for an empty text).
int directionFlag(const QString& direction);
// The status picture of an outcome for a direction ("GreenUp" ...), empty for outcome 0.
QString statusStyle(int outcome, int direction);
// The direction picture: "GreenUpRedDown" for direction 0, "GreenDownRedUp" for 1.
QString directionStyle(int direction);

} // namespace orv::analysis
