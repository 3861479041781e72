/*
 * Prepares reduced copies of one company's databases in the application folder and sends them one
 * after another over FTP. upload() sets the database key for the run, clears what the last run
 * left in m_copies and m_messages, and hands over to prepareAndSend(), which makes the copies
 * through copyFile() and then calls sendAll(). Failures of the preparation travel as exceptions
 * and are turned into messages there; the sending steps return false instead, and the first file
 * that fails ends the run. m_copies grows with the copies made, and the guard in upload() deletes
 * by that list.
 */
#include "exchange/DatabaseUpload.h"

#include "data/Database.h"
#include "data/DatabaseKey.h"
#include "data/Files.h"
#include "data/Session.h"
#include "data/Settings.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

namespace orv {

namespace {

const QString uploadTitle = QStringLiteral("Orvanta uploading");
const QString crlf = QStringLiteral("\r\n");

// A step of the preparation that failed (a copy that cannot be made, a database that cannot
// be opened).
struct PrepareError {
    // A whole sentence for the user; prepareAndSend() puts the closing line under it.
    QString text;
};

// A file that does not exist has size 0 here, not an error; 1536 bytes give 1.5.
double sizeKb(const QString& path) { return double(QFileInfo(path).size()) / 1024.0; }

// A letter without a word of its own is shown as it stands.
QString statusWord(const QString& status)
{
    if (status == QLatin1String("A")) return QStringLiteral("Current");
    if (status == QLatin1String("R")) return QStringLiteral("Revised");
    if (status == QLatin1String("N")) return QStringLiteral("Next");
    if (status == QLatin1String("C")) return QStringLiteral("Closed");
    return status;
}

// Company "001" and "dbct001.mdb" give "u001dbct001.mdb". sendAll() builds the names of the year
// copies again with this function instead of being handed them, so preparation and sending agree
// only while both go through it.
QString copyName(const OpenYear& company, const QString& sourceName)
{
    return "u" + company.companyNumber + sourceName;
}

// Deleted rows are overwritten and the file rebuilt, so that nothing of them stays readable
// in the copy.
void compact(Database& db)
{
    // SQLite refuses VACUUM inside an open transaction, and only rows deleted before it are left
    // out of the rebuilt file, so it comes after the last DELETE.
    db.exec("VACUUM");
}

} // namespace

DatabaseUpload::DatabaseUpload(OpenYear company) : m_company(std::move(company)) {}

QList<UploadFile> DatabaseUpload::fixedFiles() { return fixedFiles(OpenYear::ofSession()); }

QList<UploadFile> DatabaseUpload::fixedFiles(const OpenYear& company)
{
    const QString co = company.companyNumber;
    const QString dbct = "dbct" + co;
    // The order is part of the contract: prepareAndSend() picks the files by index, 0 for the
    // company list, 1 for the language database and 2 for the company database.
    QList<UploadFile> files = {
        {"Company", "Controls", 0, copyName(company, companyListFileName()), companyListFileName()},
        {"Language", "Controls", 0, copyName(company, languageFileName()), languageFileName()},
        {dbct, "Contracts", 0, copyName(company, dbct + ".mdb"), companyDatabaseFileName(co)},
    };
    // The size is that of the source file, before anything is removed from its copy.
    for (UploadFile& f : files) f.sizeKb = sizeKb(company.file(f.source));
    return files;
}

QList<UploadYear> DatabaseUpload::years()
{
    QList<UploadYear> years;
    const OpenYear company = OpenYear::ofSession();
    Database db = Database::openApp(companyListFileName());
    for (Recordset rs = db.query("SELECT fyFiscalyear, fystatus, fyfilename FROM fiscalyear WHERE fyconumber = ?"
                                 " ORDER BY rowid",
                                 {session().companyNumber});
         !rs.eof(); rs.moveNext()) {
        const QString status = rs.text(1);
        // Backups are skipped before the row is built, so they can be neither shown nor selected.
        if (status == QLatin1String("B")) continue;
        UploadYear y;
        // A closed year, or one with an unknown status, is listed but starts unselected.
        y.selected = status == QLatin1String("A") || status == QLatin1String("R") || status == QLatin1String("N");
        y.year = rs.text(0);
        y.status = statusWord(status);
        y.databaseName = rs.text(2);
        // Only the first nine characters name the file: "abcdefghi" and "abcdefghi.mdb" both lead
        // to "abcdefghi.mdb". The same cut is made in prepareAndSend() and sendAll(), and the
        // three must stay alike.
        y.sizeKb = sizeKb(appFile(y.databaseName.left(9) + ".mdb"));
        y.uploadName = copyName(company, y.databaseName.left(9) + ".mdb");
        years << y;
    }
    return years;
}

// send() sets its own slashes around the folder, so "/data/in/" has to become "data/in"; slashes
// inside stay.
QString DatabaseUpload::folderFromSettings()
{
    QString folder = Settings::ftpFolder().trimmed();
    while (folder.startsWith('/')) folder.remove(0, 1);
    while (folder.endsWith('/')) folder.chop(1);
    return folder;
}

void DatabaseUpload::copyFile(const QString& source, const QString& name)
{
    const QString from = m_company.file(source);
    const QString to = m_company.appPath + name;
    // QFile::copy() does not overwrite, so a file already standing under the copy's name has to go
    // first.
    if (QFileInfo::exists(to) && !QFile::remove(to)) throw PrepareError{"The file " + to + " can not be replaced."};
    if (!QFile::copy(from, to)) throw PrepareError{"The file " + from + " can not be copied to " + to + "."};
    // Entered only once the copy exists, so a failed copy never puts a path on the list that
    // removeCopies() deletes from.
    m_copies << to;
    // QFile::copy() carries the permissions over too. The copy of a read-only source would be
    // read-only itself, and the deletions in it would then fail.
    QFile::setPermissions(to, QFile::permissions(to) | QFileDevice::WriteOwner);
}

void DatabaseUpload::removeCopies()
{
    // The list itself is kept, since copiesMade() still answers from it after the run; the next
    // upload() empties it.
    for (const QString& path : std::as_const(m_copies)) QFile::remove(path);
}

std::pair<QString, bool> DatabaseUpload::outcomeStatus(Outcome outcome)
{
    switch (outcome) {
    case Outcome::NothingSelected: return {QStringLiteral("You must select at least one file! Can not Upload."), false};
    case Outcome::Uploaded: return {QStringLiteral("Upload successfully completed! "), true};
    case Outcome::Failed: break;
    }
    return {QStringLiteral("Upload was not successfull! "), false};
}

DatabaseUpload::Outcome DatabaseUpload::upload(const QList<UploadYear>& years, const QString& folder,
                                               const FtpEndpoint& endpoint, const Report& report)
{
    // Declared first and so destroyed last: it covers the databases opened during preparation and
    // the list that sendAll() reads back.
    const DatabaseKeyScope key(m_company.databaseKey, m_company.settingsFile);
    // The guard below deletes whatever the list holds, so paths of an earlier run must not be in
    // it.
    m_copies.clear();
    m_messages = {};
    if (report.status) report.status("Preparing files. Please wait... ", true);
    Outcome outcome = Outcome::Failed;
    {
        // However the run ends (sent, refused, failed, or by a failure nobody expected), no copy stays.
        const auto copiesGo = qScopeGuard([this] { removeCopies(); });
        // The databases opened in there are closed when it returns, before the guard deletes their
        // files; the outcome is reported only after that.
        outcome = prepareAndSend(years, folder, endpoint, report);
    }
    // With outcomeToStatus off only this last line is held back; the progress lines still go to
    // status.
    if (report.status && report.outcomeToStatus) {
        const auto [text, green] = outcomeStatus(outcome);
        report.status(text, green);
    }
    return outcome;
}

DatabaseUpload::Outcome DatabaseUpload::prepareAndSend(const QList<UploadYear>& years, const QString& folder,
                                                       const FtpEndpoint& endpoint, const Report& report)
{
    const OpenYear& s = m_company;
    int selected = 0;
    try {
        const QList<UploadFile> fixed = fixedFiles(s);
        // The company list, reduced to this company and the years that go with it.
        copyFile(fixed[0].source, fixed[0].uploadName);
        {
            Database copy(s.appPath + fixed[0].uploadName, true);
            // Makes SQLite overwrite deleted content with zeros; it acts on later deletions only,
            // so it stands before them.
            copy.exec("PRAGMA secure_delete = ON");
            copy.exec("DELETE FROM company WHERE conumber <> ?", {s.companyNumber});
            copy.exec("DELETE FROM fiscalyear WHERE fyconumber <> ?", {s.companyNumber});
            for (const UploadYear& y : years) {
                if (y.selected) {
                    // The year's database is copied while the reduced list is still open; a
                    // failure here throws and leaves both to the guard in upload().
                    copyFile(y.databaseName.left(9) + ".mdb", y.uploadName);
                    ++selected;
                } else {
                    // sendAll() takes the year names from this reduced list, so a row left in for
                    // an unselected year would make it look for a copy that was never made.
                    copy.exec("DELETE FROM fiscalyear WHERE fyfilename = ?", {y.databaseName});
                }
            }
            compact(copy);
        }
        // The language database without the users and their passwords.
        copyFile(fixed[1].source, fixed[1].uploadName);
        {
            Database copy(s.appPath + fixed[1].uploadName, true);
            copy.exec("PRAGMA secure_delete = ON");
            copy.exec("DELETE FROM users");
            compact(copy);
        }
        // This database is sent whole; nothing is removed from its copy.
        copyFile(fixed[2].source, fixed[2].uploadName);
    } catch (const PrepareError& e) {
        // Nothing has been sent at this point, so a failed preparation leaves the server as it
        // was.
        m_messages.add(e.text + crlf + "Can not upload files now.", MsgIcon::Exclamation, uploadTitle);
        return Outcome::Failed;
    } catch (const DbError& e) {
        m_messages.add(e.message("The copies to upload could not be prepared.", "Can not upload files now."),
                       MsgIcon::Exclamation, uploadTitle);
        return Outcome::Failed;
    }
    // Tested only after the preparation, so a run without years still makes the three fixed
    // copies, which the guard then deletes. A preparation error is therefore reported ahead of an
    // empty selection.
    if (selected == 0) return Outcome::NothingSelected;
    return sendAll(folder, endpoint, report) ? Outcome::Uploaded : Outcome::Failed;
}

bool DatabaseUpload::send(const QString& name, const QString& folder, const FtpEndpoint& endpoint, const Report& report)
{
    const QString local = m_company.appPath + name;
    const QString remote = "/public_ftp/" + folder + "/" + name;
    const FtpClient::Result sent = FtpClient::putFile(endpoint, local, remote);
    // Keeps the message and returns false, so that each failing case is a single return.
    auto fail = [this](const QString& text) {
        m_messages.add(text, MsgIcon::Exclamation, uploadTitle);
        return false;
    };
    const QString notNow = "Can not upload files now.";
    switch (sent.outcome) {
    case FtpClient::Outcome::Sent:
        if (report.log) report.log("File " + local + " uploaded to " + folder + crlf);
        return true;
    case FtpClient::Outcome::NoSession:
        return fail("Can not connect to the internet." + crlf + notNow);
    case FtpClient::Outcome::NoConnection:
        return fail("Error Internet port." + crlf + notNow);
    case FtpClient::Outcome::PutFailed:
        return fail("Directory can not be found on the website." + crlf +
                    "Can not upload files now. Please contact technical support. ");
    case FtpClient::Outcome::CutOff:
        // The middle line depends on what reached the server: none when no byte was sent,
        // otherwise whether the partial file could be deleted.
        return fail("The connection to the server broke off during the upload of " + name + "." + crlf +
                    (!sent.partSent            ? QString()
                     : sent.partialRemoved     ? "The part of the file that had reached the server was deleted." + crlf
                                               : "A part of the file may remain on the server: it could not be deleted." +
                                                 crlf) +
                    notNow + crlf + sent.detail);
    case FtpClient::Outcome::ServerFull:
        return fail("The server has no room for " + name + "." + crlf + notNow + crlf + sent.detail);
    case FtpClient::Outcome::Unreadable:
        return fail("The file " + local + " could not be read." + crlf + notNow + crlf + sent.detail);
    case FtpClient::Outcome::NoTls:
        return fail("The server offers no encrypted connection (FTP over TLS)." + crlf + notNow);
    case FtpClient::Outcome::TlsFailed:
        return fail("The encrypted connection to the server could not be set up: the connection broke off or the"
                    " server's answer was not understood." + crlf + notNow + crlf + sent.detail);
    case FtpClient::Outcome::Untrusted:
        return fail("The server's certificate could not be verified." + crlf + notNow);
    case FtpClient::Outcome::Failed:
        return fail("The upload of " + name + " failed." + crlf + notNow + crlf + sent.detail);
    }
    return false;
}

// Sends the three fixed files first and then the years in list order. A failure stops the run, and
// files sent before it stay on the server.
bool DatabaseUpload::sendAll(const QString& folder, const FtpEndpoint& endpoint, const Report& report)
{
    if (report.status) report.status("Uploading files. Please wait... ", true);
    for (const UploadFile& f : fixedFiles(m_company))
        if (!send(f.uploadName, folder, endpoint, report)) return false;
    // The years as the reduced company list holds them, backups left out.
    QStringList names;
    try {
        // Reads the copy, not the original list, because only the copy has lost the other
        // companies and the unselected years.
        Database copy(m_company.appPath + copyName(m_company, companyListFileName()), true);
        for (Recordset rs = copy.query("SELECT fystatus, fyfilename FROM fiscalyear ORDER BY rowid"); !rs.eof();
             rs.moveNext())
            if (rs.text(0) != QLatin1String("B")) names << copyName(m_company, rs.text(1).left(9) + ".mdb");
    } catch (const DbError& e) {
        m_messages.add(e.message("The list of years to upload could not be read.", "Can not upload files now."),
                       MsgIcon::Exclamation, uploadTitle);
        return false;
    }
    // The names were gathered first, so the list is closed before the long transfers of the years
    // begin.
    for (const QString& name : names)
        if (!send(name, folder, endpoint, report)) return false;
    return true;
}

} // namespace orv
