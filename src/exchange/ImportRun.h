#pragma once
#include "data/OpenYear.h"
#include "exchange/ClsMovin.h"
#include "exchange/MonthMarking.h"
#include "exchange/Posting.h"
#include "platform/Progress.h"
#include "platform/RunMessages.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace orv {

// What the import window hands to the import run.
struct ImportSettings {
    QString file;                    // full path of the movement file
    int month = -1;                  // calendar month chosen, 0 = January; -1 when none is chosen
    bool incremental = false;        // "Incremental  Import"
    // The incremental box's caption as the window shows it (in its language): the question before
    // a full import over an imported month tells to tick it by this name.
    QString incrementalCaption = QStringLiteral("Incremental  Import");
    bool identifyWrongEntries = false;
    AccountTypeSettings types;
    // Account mode: the criteria boxes and which code boxes are ticked.
    QString startText = QStringLiteral("1");
    QString digitsText = QStringLiteral("1");
    bool expenseTicked = false, revenueTicked = false, capitalTicked = false;
    QString accountNameMode;
    // The answers Yes the window gave to the questions of check() (ImportRun::answerYes): go on
    // in the Select mode with criteria that are not sound; replace the month already imported.
    bool criteriaYes = false;
    bool replaceYes = false;
    // The bar the rebuild of totals and roll-ups drives; none: no bar. A run on a worker thread
    // drives it from there.
    ProgressBar* progress = nullptr;
};

// How a run ended.
enum class ImportStatus {
    Completed,          // staged, posted, marked, vouchers refreshed, totals rebuilt
    Refused,            // the user's rights or the year's status do not allow an import
    NoMonth,            // no month chosen: refused before anything was touched
    CriteriaDeclined,   // the account-type criteria were wrong and the user did not go on
    ReplaceDeclined,    // the user kept the month already imported that a full import would replace
    NoYearRecord,       // the company list has no record of the open year: nothing changed
    NoCostCenters,      // the year has at most one cost center: nothing changed
    Failed,             // an error: everything of this file was rolled back
    MissingRates,       // a movement needs an exchange rate that is not stored: nothing changed
    NothingImported,    // no line of the file was imported: everything of the run was rolled back
    RebuildFailed,      // imported and committed, but a rebuild of totals or roll-ups failed
    NeedsAnswer         // check() has a question for the user (ImportResult::question): nothing changed
};

// A question check() hands back: the window asks it, then checks again with the answer Yes in
// the settings (ImportRun::answerYes), or ends the import on No (ImportRun::answerNo).
struct ImportQuestion {
    enum class Topic { Criteria, ReplaceMonth };
    Topic topic = Topic::Criteria;
    RunMessage message;
};

struct ImportResult {
    ImportStatus status = ImportStatus::Failed;
    qint64 recordsRead = 0;
    qint64 recordsImported = 0;
    qint64 recordsDiscarded = 0;
    qint64 missingCenters = 0;
    // Lines dropped by the month or cost-center checks, then movements the staging refused
    // (among them the lines refused for an account number of the wrong length).
    QList<ListedMovement> discarded;
    // The lines refused as errors, one text each: "Line 5: account 51101 has 5 characters".
    QStringList lineErrors;
    PostingResult posting;
    bool posted = false;             // the posting ran to its end (its lists are filled)
    // The account-type settings after the run: the criteria check may switch to the Select
    // mode and blank the codes of unticked boxes; the Select mode writes the codes it found.
    AccountTypeSettings types;
    bool switchedToSelect = false;
    QString errorText;
    // What the checks (check) or the reading, posting and rebuild (execute) have to say, in
    // order: the window says it once the run has ended.
    RunMessages messages;
    // With status NeedsAnswer: what the window asks before the import may go on.
    std::optional<ImportQuestion> question;
    // The open year's processed months as a run that kept its work left them; the window takes
    // them into the session (takeIntoSession) once the run has ended.
    std::optional<MonthFlags> monthFlags;
};

// The import of one month's movement file into the open fiscal year. The checks read the
// session; the run reads the open year its window took (appPath, fyDatabaseFile, companyNumber,
// openFiscalYear, fyStatus, centerSize, accountSize, monthLoc, dayLoc, voucherSize,
// fieldSeparator, maskSupport…). It says and asks nothing itself: its messages and questions are
// in its result. A full import over a month already imported asks first. Staging, posting, the month
// marking and the voucher refresh run in one transaction over the fiscal-year file and the
// company list: a failure anywhere, or a file of which no line is imported, leaves both as they
// were. Then the account totals, the roll-ups and (with mask support) the mask totals are
// rebuilt, driving the bar of the settings.
class ImportRun {
public:
    ImportResult run(const ImportSettings& settings);

    // The two halves of run(). check() does what may refuse the import or need the user's answer
    // before anything changes (rights, month, account-type criteria, the year's record, its cost
    // centers, the file chosen, replacing a month already imported): false when the import
    // ends there, result then holding how it ended and what to say, or (status NeedsAnswer) the
    // question to ask first. execute() reads, posts and rebuilds, taking the result check()
    // filled; it may run on a worker thread of its own. Neither says or asks anything itself.
    // execute() takes the open year as the window took it when the run started and reads no
    // session; run() takes the session's and takes the result into it.
    bool check(const ImportSettings& settings, ImportResult& result);
    ImportResult execute(const ImportSettings& settings, ImportResult result, const OpenYear& year);
    // The session's processed months as the run left them (on the application's thread).
    static void takeIntoSession(const ImportResult& result);

    // The answers to a question of check(): Yes goes into the settings for the next check; No
    // ends the import as declined (the result as check() left it, with the status of the topic).
    static void answerYes(ImportSettings& settings, const ImportQuestion& question);
    static ImportResult answerNo(ImportResult asked);

    // Told true while the file is read and staged, false when that is over (the window shows
    // the busy pointer meanwhile).
    std::function<void(bool busy)> onBusy;

    // Told the result as far as it goes whenever the run has new counts or lists to show, and
    // always before a message of the run after the file was read, so the window shows what the
    // message speaks of.
    std::function<void(const ImportResult&)> onResult;

    // The account-type criteria of the Account mode (start position, number of digits, ticked
    // code boxes): true when they are sound for accounts of session().accountSize digits.
    static bool criteriaSound(const ImportSettings& settings);
};

} // namespace orv
