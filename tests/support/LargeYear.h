#pragma once
// The open year grown by working cost centers of many accounts, each account under a budget rule:
// a year larger than the part of it the accounts windows read at a time. Each new center is a
// copy of the year's first working center, each new account row a copy of its first account row
// of vendor "001", each new rule a copy of its first rule.
#include "data/Database.h"
#include "data/Recordset.h"
#include "data/Session.h"

namespace orv::test {

inline void addLargeCenters(int centers, int accountsEach)
{
    Database fy = Database::openApp(session().fyDatabaseFile);
    fy.exec("BEGIN");
    fy.exec("CREATE TEMP TABLE c AS SELECT * FROM costcenter WHERE CostCenterType = 'W' LIMIT 1");
    fy.exec("CREATE TEMP TABLE a AS SELECT * FROM accounts WHERE vendornumber = '001' LIMIT 1");
    fy.exec("CREATE TEMP TABLE r AS SELECT * FROM budgetrules LIMIT 1");
    for (int c = 0; c < centers; ++c) {
        const QString center = QString::number(700 + c);
        fy.exec("UPDATE c SET costcenterno = ?, CostCenterName = ?", {center, "Large " + center});
        fy.exec("INSERT INTO costcenter SELECT * FROM c");
        for (int k = 0; k < accountsEach; ++k) {
            const QString account = QString::number(1000 + c * 4000 + k);
            fy.exec("UPDATE a SET ccenterno = ?, accnumber = ?, yeartodateactual = ?", {center, account, k});
            fy.exec("INSERT INTO accounts SELECT * FROM a");
            fy.exec("UPDATE r SET CcenterNo = ?, AccNumber = ?, AccName = ?", {center, account, "Large " + account});
            fy.exec("INSERT INTO budgetrules SELECT * FROM r");
        }
    }
    fy.exec("COMMIT");
    for (const char* t : {"c", "a", "r"}) fy.exec(QString("DROP TABLE temp.") + t);
}

// The company grown by count contracts, copies of its first contract numbered apart and spread
// over forty suppliers, written by one statement: a list a report takes a long while to lay out.
inline void addManyContracts(int count)
{
    Database co = Database::openApp(session().companyDatabaseFile);
    QStringList columns;
    for (Recordset rs = co.query("PRAGMA table_info(Contracts)"); !rs.eof(); rs.moveNext()) {
        const QString name = rs.text(1);
        if (name.compare("Ctcontractno", Qt::CaseInsensitive) == 0)
            columns << "'MANY-' || n.i";
        else if (name.compare("ctvendor", Qt::CaseInsensitive) == 0)
            columns << "printf('%03d', n.i % 40 + 100)";
        else
            columns << "k." + name;
    }
    co.exec("BEGIN");
    co.exec("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < ?) INSERT INTO Contracts "
            "SELECT " + columns.join(", ") + " FROM n, (SELECT * FROM Contracts ORDER BY rowid LIMIT 1) AS k",
            {count});
    co.exec("COMMIT");
}

} // namespace orv::test
