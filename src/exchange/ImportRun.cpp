#include "exchange/ImportRun.h"

#include "access/CommandAccess.h"
#include "budget/AccountTotals.h"
#include "budget/CalcContext.h"
#include "budget/CalcSupport.h"
#include "data/Database.h"
#include "data/DatabaseKey.h"
#include "data/Files.h"
#include "data/Session.h"
#include "data/Values.h"
#include "exchange/MonthMarking.h"
#include "exchange/MovementNumbers.h"
#include "exchange/MovementReadAhead.h"
#include "data/Statement.h"
#include "exchange/StagingTable.h"
#include "exchange/TextLineReader.h"
#include "exchange/TranslationRate.h"
#include "organisation/MaskTotals.h"
#include "organisation/OwedRebuild.h"
#include "organisation/Rollups.h"
#include "platform/Progress.h"

#include <QFileInfo>
#include <optional>

namespace orv {

namespace {

const QString importTitle = QStringLiteral("Importing...");
const QString markTitle = QStringLiteral("Importing movement...");
const QString crlf = QStringLiteral("\r\n");
const QString companySchema = QStringLiteral("co");

// The question asked when the account-type criteria are not sound.
QString criteriaMessage()
{
    return "Your criteria to define account type does not seem to be correct!" + crlf + crlf +
           "Do you want to continue with the importation?" + crlf + crlf +
           "If you select to YES the criteria will be changed to AUTOMATIC." + crlf;
}

// An error that ends the run: what failed, for the message.
struct RunError {
    QString text;
};

const QString notImportedText = QStringLiteral("The movement file was not imported.");
const QString yearAsBefore = QStringLiteral("The fiscal year is as it was before.");

// The message of a run that ended without importing: what failed and why, that the year is as
// it was, and a database engine's number and text last.
QString notImported(const QString& why) { return notImportedText + crlf + why + crlf + yearAsBefore; }
QString notImported(const DbError& e) { return e.message(notImportedText, yearAsBefore); }

// Reports the busy time of the run: from its construction to its end or its destruction.
class BusyTime {
public:
    explicit BusyTime(const std::function<void(bool)>& report) : m_report(report)
    {
        if (m_report) m_report(true);
    }
    ~BusyTime() { end(); }
    void end()
    {
        if (m_report && !m_ended) m_report(false);
        m_ended = true;
    }

private:
    const std::function<void(bool)>& m_report;
    bool m_ended = false;
};

ListedMovement listed(const ClsMovin& m, QChar dec)
{
    return {m.Ccusto(), m.Conta(), m.Docum(), m.Dia(), plainAmountText(m.Valor(), dec)};
}

// A database error of the posting, told apart from one of the staging of a line.
struct PostingFailure {
    DbError error;
};

// Stages each row and posts it.
class StageAndPost : public StagedRowSink {
public:
    StageAndPost(StagingTable& staging, MovementPosting& posting) : m_staging(staging), m_posting(posting) {}
    void add(const StagedRow& row) override
    {
        m_staging.add(row);
        try {
            m_posting.add(row);
        } catch (const DbError& e) {
            throw PostingFailure{e};
        }
    }

private:
    StagingTable& m_staging;
    MovementPosting& m_posting;
};

// An import refused before it changed anything: the message says why.
struct Refusal {
    ImportStatus status;
    QString text;
};

// Each currency and date (daily rate) or month (average rate) without a stored rate, once.
QString missingRatesMessage(const QList<MissingRate>& missing)
{
    QStringList lines;
    for (const MissingRate& m : missing) {
        const bool daily = m.period.size() > 7;
        for (const QString& currency : m.currencies.split(QStringLiteral(", "), Qt::SkipEmptyParts)) {
            const QString line = "Currency " + currency + (daily ? ", day " + m.period : ", month " + m.period + " (average rate)");
            if (!lines.contains(line)) lines << line;
        }
    }
    return "The movement file was not imported; the fiscal year is as it was before." + crlf +
           "No exchange rate is stored for:" + crlf + lines.join(crlf) + crlf +
           "Enter the rates and import the file again.";
}

// The refused lines of a file, for the message after the import; many are cut short, the
// list of discarded records holds them all.
QString lineErrorsMessage(const QStringList& errors, int accountSize)
{
    const int shown = 20;
    QString text = "These lines were not imported: an account number must have " + QString::number(accountSize) +
                   " characters." + crlf + QStringList(errors.mid(0, shown)).join(crlf);
    if (errors.size() > shown)
        text += crlf + "... and " + QString::number(errors.size() - shown) + " more, listed under Records discarded.";
    return text;
}

// The question before a full import over a month that already holds an import: it names the
// month, the vouchers it replaces, the file that replaces them and the box that adds the file
// instead, by its caption on the screen.
QString replaceQuestion(const QString& month, bool processed, qint64 vouchers, const QString& fileName,
                        const QString& incrementalBox)
{
    const QString held = QString::number(vouchers) + (vouchers == 1 ? " voucher" : " vouchers");
    return (processed ? "Month " + month + " is already processed (" + held + ")."
                      : "Month " + month + " already holds " + held + ".") +
           crlf + crlf + "A full import of " + fileName + " replaces the " + held + " and the actual amounts of month " +
           month + "." + crlf + "Tick \"" + incrementalBox + "\" to add the file to the month instead." + crlf + crlf +
           "Do you want to replace month " + month + "?";
}

} // namespace

bool ImportRun::criteriaSound(const ImportSettings& st)
{
    const int size = session().accountSize;
    const qint64 start = leadingNumber(st.startText), digits = leadingNumber(st.digitsText);
    if (isBlank(st.startText) || start < 1 || start > size) return false;
    if (isBlank(st.digitsText) || digits < 1 || start + digits > size) return false;
    if (st.expenseTicked && isBlank(st.types.expenseCode)) return false;
    if (st.revenueTicked && isBlank(st.types.revenueCode)) return false;
    if (st.capitalTicked && isBlank(st.types.capitalCode)) return false;
    return st.expenseTicked || st.revenueTicked || st.capitalTicked;
}

ImportResult ImportRun::run(const ImportSettings& settings)
{
    ImportResult result;
    if (!check(settings, result)) return result;
    result = execute(settings, std::move(result), OpenYear::ofSession());
    takeIntoSession(result);
    return result;
}

void ImportRun::takeIntoSession(const ImportResult& result)
{
    if (result.monthFlags) applyMonthFlags(*result.monthFlags);
}

bool ImportRun::check(const ImportSettings& settings, ImportResult& result)
{
    Session& s = session();
    result = ImportResult();
    result.types = settings.types;
    if (!requireCommand(QStringLiteral("ID_ImportExpenses"), result.messages)) {
        result.status = ImportStatus::Refused;
        return false;
    }

    // Without a month nothing may be touched: a full import would clear a month it cannot fill.
    if (settings.month < 0 || settings.month > 11) {
        result.messages.add("Choose the month you are importing.", MsgIcon::Exclamation, importTitle);
        result.status = ImportStatus::NoMonth;
        return false;
    }
    s.importMonth = settings.month;
    const QString monthText = zeroPad(settings.month + 1, 2);

    if (result.types.mode == AccountTypeSettings::Mode::Account) {
        const bool sound = criteriaSound(settings);
        if (!settings.expenseTicked) result.types.expenseCode = blank();
        if (!settings.revenueTicked) result.types.revenueCode = blank();
        if (!settings.capitalTicked) result.types.capitalCode = blank();
        if (sound) {
            s.accTypeLength = long(leadingNumber(settings.digitsText));
            s.accTypeStart = long(leadingNumber(settings.startText));
        } else {
            if (!settings.criteriaYes) {
                result.status = ImportStatus::NeedsAnswer;
                result.question = ImportQuestion{ImportQuestion::Topic::Criteria,
                                                 {MsgIcon::None, importTitle, criteriaMessage(), MsgButtons::YesNo}};
                return false;
            }
            result.types.mode = AccountTypeSettings::Mode::Select;
            result.types.listChoice = 0;
            result.switchedToSelect = true;
        }
    }

    try {
        Database fy = Database::openApp(s.fyDatabaseFile);
        // The checks only read, the count of the month's vouchers the whole voucher table: the
        // year's pages are read where the system keeps them, not copied into a cache of this
        // connection that is closed right after.
        fy.exec("PRAGMA mmap_size = 1073741824");
        fy.attach(appFile(companyListFileName()), companySchema, true);

        // The year's record must be there before anything is changed.
        if (!openYearRecordExists(fy, companySchema)) {
            result.messages.add("Could not find record for fiscal year: " + s.openFiscalYear + crlf +
                                    "Can not complete importation of data. ",
                                MsgIcon::Critical, markTitle);
            result.status = ImportStatus::NoYearRecord;
            return false;
        }
        if (fy.scalar("SELECT count(*) FROM costcenter").toLongLong() <= 1) {
            result.messages.add("No Working Cost Centers found for this fiscal year!" + crlf +
                                    "Please define cost centers before importing movement.",
                                MsgIcon::None, importTitle);
            result.status = ImportStatus::NoCostCenters;
            return false;
        }
        if (isBlank(settings.file)) throw RunError{"No movement file was chosen."};
        // A full import replaces what the month holds: asked first, from the month's mark and
        // the count of its vouchers, before the file is read.
        if (!settings.incremental && !settings.replaceYes) {
            const bool processed = storedMonthFlags(fy, companySchema).processed[size_t(settings.month)];
            const qint64 vouchers = fy.scalar("SELECT count(*) FROM voucher WHERE mes = ?", {monthText}).toLongLong();
            if (processed || vouchers > 0) {
                result.status = ImportStatus::NeedsAnswer;
                result.question =
                    ImportQuestion{ImportQuestion::Topic::ReplaceMonth,
                                   {MsgIcon::Question, importTitle,
                                    replaceQuestion(monthText, processed, vouchers, QFileInfo(settings.file).fileName(),
                                                    settings.incrementalCaption),
                                    MsgButtons::YesNo}};
                return false;
            }
        }
    } catch (const RunError& e) {
        result.errorText = notImported(e.text);
    } catch (const DbError& e) {
        result.errorText = notImported(e);
    }
    if (!result.errorText.isEmpty()) {
        result.status = ImportStatus::Failed;
        if (onResult) onResult(result);
        result.messages.add(result.errorText, MsgIcon::Critical, importTitle);
        return false;
    }
    return true;
}

void ImportRun::answerYes(ImportSettings& settings, const ImportQuestion& question)
{
    if (question.topic == ImportQuestion::Topic::Criteria)
        settings.criteriaYes = true;
    else
        settings.replaceYes = true;
}

ImportResult ImportRun::answerNo(ImportResult asked)
{
    if (asked.question)
        asked.status = asked.question->topic == ImportQuestion::Topic::Criteria ? ImportStatus::CriteriaDeclined
                                                                                : ImportStatus::ReplaceDeclined;
    asked.question.reset();
    return asked;
}

ImportResult ImportRun::execute(const ImportSettings& settings, ImportResult result, const OpenYear& openYear)
{
    // The run's own open year: its processed months follow the marks the run writes.
    OpenYear s = openYear;
    const DatabaseKeyScope key(s.databaseKey, s.settingsFile);
    const QString yearFile = s.file(s.fyDatabaseFile);
    const QString monthText = zeroPad(settings.month + 1, 2);
    const QChar dec = s.decimalSep.isEmpty() ? QChar('.') : s.decimalSep.at(0);
    // Where the account's type code stands: the first character in Select mode, else where the
    // criteria the check found sound put it.
    const bool selectMode = result.types.mode == AccountTypeSettings::Mode::Select;
    const long typeStart = selectMode ? 1 : long(leadingNumber(settings.startText));
    const long typeLength = selectMode ? 1 : long(leadingNumber(settings.digitsText));
    const MovementFormat format = MovementFormat::of(s, typeStart, typeLength);
    std::optional<MonthFlags> monthFlags;
    bool rollupsRebuilt = false;
    std::optional<DbError> rebuildError;
    auto show = [&] {
        if (onResult) onResult(result);
    };
    try {
        Database fy = s.open(s.fyDatabaseFile);
        // A page cache that holds the accounts of a large year: the posting updates them in
        // the order of the file, not of the table.
        fy.exec("PRAGMA cache_size = -65536");
        fy.attach(s.file(companyListFileName()), companySchema, true);
        BusyTime busy(onBusy);
        TextLineReader reader;
        QString why;
        if (!reader.open(settings.file, &why))
            throw RunError{"The movement file " + settings.file + " can not be read: " + why};

        // The staged rows of the last run are emptied first, on their own: they are copies of
        // rows the voucher table keeps. Freed before the run's transaction, their pages take
        // the new rows without being journaled once more (a refused or failed run leaves the
        // table empty); and they are freed without overwriting each page with zeros (the
        // engine's secure delete). Every other delete keeps the connection's setting.
        fy.exec("PRAGMA secure_delete = FAST");
        fy.exec("DELETE FROM FLBDTIN");
        fy.exec("PRAGMA secure_delete = ON");
        Transaction tx(fy);

        // Post the lines as they are staged: the movements, the month's mark and the vouchers
        // change in the one transaction.
        PostingSettings posting;
        posting.month = settings.month;
        posting.incremental = settings.incremental;
        posting.identifyWrongEntries = settings.identifyWrongEntries;
        posting.types = result.types;
        posting.accountNameMode = settings.accountNameMode;
        posting.year = std::make_shared<const OpenYear>(s);
        posting.accTypeStart = typeStart;
        posting.accTypeLength = typeLength;
        Database currency = s.open(currencyFileName());
        CurrencyRates rates(currency);
        MovementPosting poster(fy, posting, rates,
                               [&](bool flag) { monthFlags = markMonthProcessed(fy, companySchema, settings.month, flag, s); },
                               result.posting);

        // Read, check, stage and post the lines of the file, in file order.
        {
            StagingTable table(fy);
            StageAndPost staging(table, poster);
            Statement centerExists(fy.handle(), "SELECT 1 FROM costcenter WHERE costcenterno = ?");
            const QString zeroCenter(qMax(0, s.centerSize), QChar('0'));
            QString previousCenter;
            bool centerFound = false;
            bool centerLooked = false;
            QList<ListedMovement> refused;
            // The lines are read and split ahead, on a thread of their own.
            MovementReadAhead lines(reader, format);
            while (MovementReadAhead::Line* read = lines.next()) {
                ++result.recordsRead;
                if (read->loneQuote)
                    throw RunError{"Line " + QString::number(read->number) +
                                   " of the movement file has a field made of a lone double quote."};
                const ClsMovin& movement = read->movement;
                // Written out only for a message about the line.
                auto lineNumber = [read] { return QString::number(read->number); };
                bool keep = movement.Mes() == monthText;
                if (movement.Ccusto() == zeroCenter) keep = false;
                // A center is looked up when it differs from the line before; before the first
                // line that line's center is empty, so leading lines without a center are
                // dropped without counting as missing centers.
                if (movement.Ccusto() != previousCenter) {
                    previousCenter = movement.Ccusto();
                    centerLooked = true;
                    centerExists.bind(1, previousCenter);
                    centerFound = centerExists.step();
                    centerExists.reset();
                    if (!centerFound) ++result.missingCenters;
                }
                if (!centerLooked || !centerFound) keep = false;
                if (!keep) {
                    ++result.recordsDiscarded;
                    result.discarded << listed(movement, dec);
                    continue;
                }
                // An account number of another length than the company's would become an
                // account no other figure or view can tell from the one it begins with.
                QString wrongAccount;
                for (const QString* account : {&movement.Conta(), &movement.Contacr()})
                    if (wrongAccount.isEmpty() && !QStringView(*account).trimmed().isEmpty() &&
                        account->size() != s.accountSize)
                        wrongAccount = *account;
                if (!wrongAccount.isEmpty()) {
                    ++result.recordsDiscarded;
                    refused << listed(movement, dec);
                    result.lineErrors << "Line " + lineNumber() + ": account " + wrongAccount + " has " +
                                             QString::number(wrongAccount.size()) + " characters";
                    continue;
                }
                bool stored = false;
                try {
                    stored = movement.StoreNewItem(staging, result.types);
                } catch (const DbError& e) {
                    throw RunError{"Line " + lineNumber() + " of the movement file could not be staged: " + e.text() +
                                   crlf + read->text};
                }
                if (stored) {
                    ++result.recordsImported;
                } else {
                    ++result.recordsDiscarded;
                    refused << listed(movement, dec);
                }
            }
            result.discarded << refused;
        }
        // The accounts' months are written with their totals, in one pass over the accounts.
        MonthActuals monthActuals;
        poster.finish(&monthActuals);
        busy.end();
        show();
        // A movement that cannot be translated refuses the whole file: the transaction is rolled
        // back, and the user enters the rates and imports again.
        if (!result.posting.missingRates.isEmpty())
            throw Refusal{ImportStatus::MissingRates, missingRatesMessage(result.posting.missingRates)};
        // A file of which no line is imported (another month, another kind of file, an empty
        // one) changes nothing: the month it would have cleared is left as it was.
        if (result.recordsImported == 0)
            throw Refusal{ImportStatus::NothingImported, "No line of " + QFileInfo(settings.file).fileName() +
                                                             " was imported for month " + monthText +
                                                             "; the year is unchanged."};
        result.posted = true;
        monthFlags = markMonthProcessed(fy, companySchema, settings.month, true, s);

        if (!settings.incremental) fy.exec("DELETE FROM voucher WHERE mes = ?", {monthText});
        // A plain copy of the whole table lets the engine move the records as they are stored,
        // without decoding them; it reads the staged rows in rowid order, which is file order.
        fy.exec("INSERT INTO voucher SELECT * FROM FLBDTIN");

        // Totals and roll-ups of the year, in the same transaction, with the month's marks as
        // the run leaves them. A failure of theirs undoes them alone: the movements are still
        // imported and the user is told that the totals were not rebuilt.
        if (monthFlags) applyMonthFlags(s, *monthFlags);
        // The rebuild drives the bar handed to the run.
        const ProgressScope bars(RunBars{.rollups = {settings.progress}, .maskTotals = {settings.progress},
                                         .accountTotals = settings.progress});
        fy.exec("SAVEPOINT rebuild");
        try {
            // The roll-ups, and the mask totals with them, are gathered in the totals' walk over
            // the accounts.
            CalcContext totals(fy, s);
            const qint64 accountRows = totals.accountCount();
            std::optional<MaskTotalsBuilder> mask;
            if (s.maskSupport == 1) mask.emplace(s);
            QString account, mode;
            AccountVisitor toMask;
            if (mask)
                toMask = [&](QByteArrayView number, const std::array<qint64, 24>& months, QByteArrayView cls) {
                    account = QString::fromUtf8(number);
                    mode = QString::fromUtf8(cls);
                    mask->add(account, months, mode);
                };
            std::optional<RollupsBuilder> rollups;
            if (accountRows > 0) rollups.emplace(fy, accountRows, s.monthsProcessed, toMask);
            recomputeAccountTotals(totals, &monthActuals, [&](const RollupAccount& a) { rollups->add(a); });
            if (rollups) {
                rollups->write();
                if (mask) mask->write(fy);
                rollupsRebuilt = true;
            }
            fy.exec("RELEASE rebuild");
        } catch (const DbError& e) {
            fy.exec("ROLLBACK TO rebuild");
            fy.exec("RELEASE rebuild");
            rebuildError = e;
            writeMonthActuals(fy, monthActuals);   // the movements are imported all the same
        }
        tx.commit();
        result.monthFlags = monthFlags;
    } catch (const Refusal& e) {
        monthFlags.reset();
        result.status = e.status;
        result.errorText = e.text;
        result.recordsImported = 0;   // nothing of the file is stored
        show();
        result.messages.add(e.text, MsgIcon::Exclamation, importTitle);
        return result;
    } catch (const RunError& e) {
        result.status = ImportStatus::Failed;
        result.errorText = notImported(e.text);
    } catch (const PostingFailure& f) {
        result.status = ImportStatus::Failed;
        result.errorText = notImported(f.error);
    } catch (const DbError& e) {
        result.status = ImportStatus::Failed;
        result.errorText = notImported(e);
    }
    if (!result.errorText.isEmpty()) {
        result.monthFlags.reset();   // the run was rolled back: the session keeps its marks
        result.posted = false;
        result.recordsImported = 0;       // the run was rolled back: nothing of the file is stored
        show();
        result.messages.add(result.errorText, MsgIcon::Critical, importTitle);
        return result;
    }
    show();
    if (rebuildError) {
        result.status = ImportStatus::RebuildFailed;
        // The year owes the rebuild: its next opening makes it.
        result.errorText = rebuildError->message("The totals and roll-ups of the year could not be rebuilt.",
                                                 "The movements of the file are imported and stored.\r\n" +
                                                     oweRebuild(yearFile, OwedRebuild::AccountTotals));
        result.messages.add(result.errorText, MsgIcon::Critical, importTitle);
        return result;
    }
    if (rollupsRebuilt) {
        clearOwedRebuild(yearFile, OwedRebuild::AccountTotals);   // the run rebuilt them all
        result.messages.add("Database update successfully completed!", MsgIcon::None, "Database update");
    }
    if (!result.lineErrors.isEmpty())
        result.messages.add(lineErrorsMessage(result.lineErrors, s.accountSize), MsgIcon::Exclamation, importTitle);
    result.status = ImportStatus::Completed;
    show();
    result.messages.add("Data import completed.", MsgIcon::Information, importTitle);
    return result;
}

} // namespace orv
