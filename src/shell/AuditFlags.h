#pragma once
#include <QList>
#include <QString>

namespace orv {

// One row of the audit trail flags (auditflags) of the open company's database.
struct AuditFlag {
    qint64 rowId = -1;
    QString sequence;     // Audseq
    QString description;  // Auddesc
};

// The flags of a company in stored order. Database failures pass to the caller as DbError.
QList<AuditFlag> listAuditFlags(const QString& companyNumber);
// Stores a flag's description (an empty one as a blank).
void storeAuditDescription(qint64 rowId, const QString& description);

} // namespace orv
