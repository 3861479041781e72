/*
 * Reads cost center names and report descriptions, opening the database afresh on each call. The
 * names let a database error through to the caller, while the descriptions fall back to blanks.
 */
#include "reports/ReportLookups.h"

#include "common/InterfaceTexts.h"
#include "data/Database.h"
#include "data/Files.h"
#include "data/Session.h"

namespace orv {

QHash<QString, QString> costCenterNames() { return costCenterNames(appFile(session().fyDatabaseFile)); }

QHash<QString, QString> costCenterNames(const QString& yearFile)
{
    QHash<QString, QString> names;
    Database db(resolvePath(yearFile), isProtectedFile(yearFile));
    for (Recordset rs = db.query(QStringLiteral("SELECT costcenterno, CostCenterName FROM costcenter")); !rs.eof();
         rs.moveNext()) {
        const QVariant name = rs.value(1);
        // The first valid name of a number wins; a row without one adds no entry, so a later row
        // can still supply it.
        if (name.isValid() && !names.contains(rs.text(0))) names.insert(rs.text(0), name.toString());
    }
    return names;
}

QStringList readReportDescriptions(int count)
{
    QStringList descriptions(count, QStringLiteral(" "));
    try {
        Database db = Database::openApp(QStringLiteral("language.mdb"));
        const QString sql = QStringLiteral("SELECT texto FROM %1 WHERE textid = ?").arg(textTableFor(session().language));
        for (int i = 1; i <= count; ++i) {
            // The number is padded to two digits, so description 3 has the id HF011003. A missing
            // text leaves its blank in place, which keeps the list at count entries.
            const QVariant t = db.scalar(sql, {QStringLiteral("HF0110%1").arg(i, 2, 10, QLatin1Char('0'))});
            if (t.isValid() && !t.isNull()) descriptions[i - 1] = t.toString();
        }
    } catch (const std::exception&) {
        // without the language database the descriptions not read stay one blank
    }
    return descriptions;
}

} // namespace orv
