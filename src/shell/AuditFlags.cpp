/*
 * Lists the audit flags of a company and rewrites their descriptions; the row id that
 * listAuditFlags puts in each flag is what storeAuditDescription finds the row by.
 */
#include "shell/AuditFlags.h"

#include "data/Database.h"
#include "data/Session.h"
#include "data/Values.h"

namespace orv {

QList<AuditFlag> listAuditFlags(const QString& companyNumber)
{
    QList<AuditFlag> flags;
    Database db = Database::openApp(session().companyDatabaseFile);
    for (Recordset rs = db.dynaset("auditflags", "audco = ?", {companyNumber}); !rs.eof(); rs.moveNext())
        flags << AuditFlag{rs.currentRowId(), rs.text("Audseq"), rs.text("Auddesc")};
    return flags;
}

void storeAuditDescription(qint64 rowId, const QString& description)
{
    Database db = Database::openApp(session().companyDatabaseFile);
    // An id that matches no row changes nothing.
    db.exec("UPDATE auditflags SET Auddesc = ? WHERE rowid = ?", {storedText(description), rowId});
}

} // namespace orv
