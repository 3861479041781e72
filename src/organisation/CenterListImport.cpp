/*
 * Reads a text list of cost centers, one per line, and adds them to table costcenter of a fiscal
 * year. It parses the whole file first, then stores the centers in one transaction, and puts the
 * file aside only after the commit. What happened goes into the returned CenterImportResult as
 * counts, entries and messages; a DbError while storing becomes a message there and does not reach
 * the caller.
 */
#include "organisation/CenterListImport.h"

#include "data/Database.h"
#include "data/DatabaseKey.h"
#include "data/FailureMessage.h"
#include "data/Files.h"
#include "data/Session.h"
#include "organisation/clsCenter.h"

#include <QFile>
#include <QStringDecoder>
#include <vector>

namespace orv {

namespace {

const QString title = QStringLiteral("Importing Cost Centers");

const QString notImported = QStringLiteral("The cost centers were not imported.");
const QString nothingAdded = QStringLiteral("Nothing was added; the file keeps its name.");

void reportFailure(RunMessages& messages, const QString& why)
{
    messages.add(failureMessage(notImported, why, nothingAdded), MsgIcon::Critical, title);
}

// The lines of a text file: UTF-8 when the bytes are valid UTF-8, else the Windows code page
// that accounting systems write. A line end is "\n" or "\r\n"; a last line without an end counts.
QStringList readLines(const QByteArray& bytes)
{
    // Stateless makes an incomplete UTF-8 sequence at the end of the bytes count as an error too,
    // so a file cut in the middle of a character takes the fallback.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError()) text = QString::fromLatin1(bytes);
    QStringList lines = text.split('\n');
    // Splitting "a\nb\n" gives "a", "b" and an empty piece, which goes. Just one is removed, so
    // blank lines before it still count as input lines; an empty file gives no lines.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    for (QString& l : lines)
        if (l.endsWith('\r')) l.chop(1);
    return lines;
}

QString centerListFileName(const QString& companyNumber) { return "F" + companyNumber + "CC" + ".TXT"; }

} // namespace

QString centerListFileName() { return centerListFileName(session().companyNumber); }

QString centerListImportTitle() { return title; }

QString centerListImportQuestion()
{
    return "This importation requires your text file " + centerListFileName() + "\r\n" +
           "to be located in the application path." + "\r\n" + "Do you wish to continue?";
}

CenterImportSettings centerImportSettings()
{
    Session& s = session();
    // An empty salary account is the blank the tables keep, in the session too.
    if (s.salaryAccount.isEmpty()) s.salaryAccount = QStringLiteral(" ");
    return {OpenYear::of(s), {s.fieldSeparator, s.centerSize, s.salaryAccount, s.countryCurrency}};
}

CenterImportResult runCenterListImport() { return runCenterListImport(centerImportSettings()); }

CenterImportResult runCenterListImport(const CenterImportSettings& settings)
{
    CenterImportResult result;
    RunMessages& messages = result.messages;
    const OpenYear& year = settings.year;
    const DatabaseKeyScope key(year.databaseKey, year.settingsFile);
    const QString name = centerListFileName(year.companyNumber);
    const QString path = year.file(name);
    if (!fileExists(path)) {
        messages.add("File " + ("F" + year.companyNumber + "CC") + " not found in the application path!" + "\r\n" +
                         "Importation will be cancelled.",
                     MsgIcon::None, title, MsgButtons::OkCancel);
        return result;
    }

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        reportFailure(messages, "The file " + name + " can not be read: " + file.errorString());
        return result;
    }
    const QStringList lines = readLines(file.readAll());
    // Closed before the store, since Windows refuses to remove a file that is still open.
    file.close();

    std::vector<clsCenter> centers(size_t(lines.size()));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        ++result.inputLines;
        centers[size_t(i)].delimitedString(lines[i], settings.defaults.fieldSeparator);
    }

    try {
        Database db = year.open(year.fyDatabaseFile);
        Transaction tx(db);
        Recordset centerRecords = db.table("costcenter");
        for (clsCenter& c : centers) {
            // Set to 0 again for each line and read only when the center was not stored: 1 counts
            // as an error, 2 as a duplicate. With 10 lines, 2 duplicates and 1 error, the message
            // tells 3 records not added and the list holds 7 entries.
            int status = 0;
            if (c.StoreNewItem(centerRecords, status, settings.defaults)) {
                result.added << c.CostCenter() + " " + c.Cnome();
            } else if (status == 1) {
                ++result.errors;
            } else if (status == 2) {
                ++result.duplicates;
            }
        }
        tx.commit();
    } catch (const DbError& e) {
        messages.add(e.message(notImported, nothingAdded), MsgIcon::Critical, title);
        // The entries were collected before the transaction failed, and the rollback took their
        // rows away, so the list must not name them. completed stays false.
        result.added.clear();
        return result;
    }

    const QString counts = "Number of input records: " + QString::number(result.inputLines) + "\r\n" +
                           "Records not added: " + QString::number(result.duplicates + result.errors) + "\r\n" +
                           "------------------------------------" + "\r\n" + "Duplicated cost centers: " +
                           QString::number(result.duplicates) + "\r\n" +
                           "Error in input file: " + QString::number(result.errors);
    // A file of which no center was added changes nothing: it keeps its name, and the copy
    // kept by the last import that added centers stays as it is.
    if (result.added.isEmpty()) {
        messages.add(counts + "\r\n\r\n" + "No cost center was added; the file " + name + " keeps its name.",
                     MsgIcon::Exclamation, title);
        result.completed = true;
        return result;
    }
    messages.add(counts, MsgIcon::None, title);

    QString kept = path;
    // Four characters are the length of ".TXT": "F12CC.TXT" becomes "F12CC.TX_".
    kept.chop(4);
    kept += ".TX_";
    // QFile::copy does not overwrite, so the copy of an earlier import has to go first.
    QFile::remove(kept);
    // The original is removed only once the copy succeeded, so a failed copy loses nothing. The
    // centers are already committed here; a failure therefore adds a warning and the run still
    // counts as completed.
    if (!QFile::copy(path, kept) || !QFile::remove(path)) {
        messages.add("The cost centers were imported, but the file " + name + " could not be renamed to " +
                         name.left(name.size() - 4) + ".TX_." "\r\n"
                         "Remove it before the next import, or its centers are counted as duplicates.",
                     MsgIcon::Exclamation, title);
    }
    result.completed = true;
    return result;
}

} // namespace orv
