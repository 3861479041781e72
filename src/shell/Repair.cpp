/*
 * Lists the open company's databases with their sizes and compacts them one file at a time. The
 * listing reads the year rows of the company list and then adds the company database as the last
 * row. A row's filePath() and keyed() supply the arguments compactDatabase takes; it rebuilds the
 * file, checks the result and measures the new size. The overload with a year installs that year's
 * key first and then does the same work.
 */
#include "shell/Repair.h"

#include "data/Database.h"
#include "data/DatabaseKey.h"
#include "data/OpenYear.h"
#include "data/Files.h"
#include "data/Session.h"
#include "shell/ToolEnabling.h"

#include <QFileInfo>
#include <sqlite3.h>

namespace orv {

namespace {

// Status word of a year row and whether it is offered ticked.
QString repairStatusWord(const QString& letter)
{
    if (letter == QLatin1String("N")) return QStringLiteral("Next");
    return statusWord(letter);
}

bool tickedByDefault(const QString& letter)
{
    return letter == QLatin1String("A") || letter == QLatin1String("R") || letter == QLatin1String("N");
}

} // namespace

QString RepairRow::filePath() const { return resolvePath(session().appPath + databaseName + ".mdb"); }

bool RepairRow::keyed() const { return databaseName.startsWith(QLatin1String("DBCT")); }

std::optional<double> fileSizeKb(const QString& path)
{
    const QFileInfo info(path);
    // A folder of that name counts as missing too. A file of 1536 bytes gives 1.5.
    if (!info.isFile()) return std::nullopt;
    return double(info.size()) / 1024.0;
}

QList<RepairRow> repairRows()
{
    const Session& s = session();
    QList<RepairRow> rows;
    {
        Database db = Database::openApp(companyListFileName());
        Recordset rs = db.query(QStringLiteral("select * from fiscalyear where [fyconumber] = ?"), {s.companyNumber});
        for (; !rs.eof(); rs.moveNext()) {
            RepairRow row;
            const QString letter = rs.text("fystatus");
            row.fiscalYear = rs.text("fyFiscalyear");
            row.statusWord = repairStatusWord(letter);
            row.databaseName = rs.text("fyfilename");
            row.sizeKb = fileSizeKb(resolvePath(s.appPath + Session::fyDatabaseFileFor(row.databaseName)));
            row.ticked = tickedByDefault(letter) && row.sizeKb.has_value();
            rows << row;
        }
    }
    RepairRow company;
    company.fiscalYear = QStringLiteral(" ");
    company.statusWord = QStringLiteral("Contracts");
    // keyed() recognises the company database by this prefix alone.
    company.databaseName = "DBCT" + s.companyNumber;
    company.sizeKb = fileSizeKb(company.filePath());
    rows << company;
    return rows;
}

double compactDatabase(const QString& path, bool keyed, const OpenYear& year)
{
    // The scope lasts until the inner call returns, so the database is opened and closed under the
    // year's key.
    const DatabaseKeyScope key(year.databaseKey, year.settingsFile);
    return compactDatabase(path, keyed);
}

double compactDatabase(const QString& path, bool keyed)
{
    {
        Database db(path, keyed);
        db.exec(QStringLiteral("VACUUM"));
        // SQLite answers "ok" for a sound file; other text goes into the error. The rebuild has
        // already finished here, so this failure does not undo it.
        const QString check = db.scalar(QStringLiteral("PRAGMA integrity_check")).toString();
        if (check != QLatin1String("ok"))
            throw DbError(SQLITE_CORRUPT, "The database is damaged: " + check, "Compacting " + path);
    }
    return fileSizeKb(path).value_or(0.0);
}

} // namespace orv
