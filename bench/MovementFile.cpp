/*
 * Reads the year's accounts first, then writes one line per movement, picking the account by the
 * line's place in the file. The generator has a fixed seed, so the same accounts and line count
 * give the same file again.
 */
#include "MovementFile.h"

#include "data/Database.h"
#include "data/Session.h"

#include <QFile>
#include <QList>
#include <QPair>
#include <random>

namespace orv::bench {

void writeMovementFile(const QString& path, qint64 lines)
{
    QList<QPair<QByteArray, QByteArray>> accounts;
    {
        Database fy = Database::openApp(session().fyDatabaseFile);
        for (Recordset rs = fy.query("SELECT ccenterno, accnumber FROM accounts WHERE vendornumber = '001'"
                                     " ORDER BY ccenterno, accnumber");
             !rs.eof(); rs.moveNext())
            accounts << qMakePair(rs.text(0).toLatin1(), rs.text(1).toLatin1());
    }
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    std::mt19937 rng(4);
    QByteArray line;
    for (qint64 i = 0; i < lines; ++i) {
        // The first term walks once through the sorted accounts over the whole file, and the
        // random 0 to 7 shifts it a little: with 200 accounts and 1000 lines, i = 500 picks index
        // 100 to 107. The last modulo wraps an index past the end.
        const auto& pick = accounts[qsizetype((i * accounts.size()) / lines + rng() % 8u) % accounts.size()];
        const QByteArray center = pick.first;
        const QByteArray account = i % 1000 == 999 ? QByteArray::number(400001 + int(rng() % 90000u)) : pick.second;
        const int cents = 100 + int(rng() % 1000000u);
        line = "04/" + QByteArray::number(1 + i % 28).rightJustified(2, '0') + "/92\t" + center + "\t" + account +
               "\tExpense description\t100000\tBank\t" + QByteArray::number(i % 1000000).rightJustified(6, '0') +
               "\t04/15/92\t" + QByteArray::number(cents) + "\t" + QByteArray::number(cents / 100) + "." +
               QByteArray::number(cents % 100).rightJustified(2, '0') + "\tE\r\n";
        f.write(line);
    }
}

} // namespace orv::bench
