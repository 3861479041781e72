#pragma once
// Shared pieces of the import and export tests: the session of the tutorial company's open year
// and small helpers over its fiscal-year database.
#include "data/Database.h"
#include "data/Session.h"
#include "exchange/ClsMovin.h"
#include "support/TestAppFolder.h"

#include <QFile>
#include <QString>
#include <vector>

namespace orv::test {

// The session as the shell leaves it with company 001 and its year 1992 "A" open (three months
// processed, no translation, mask support off unless a test turns it on).
inline void openTutorialYear()
{
    Session& s = session();
    s.language = 2;
    s.companyNumber = "001";
    s.companyName = "Tutorial Company";
    s.centerSize = 3;
    s.accountSize = 4;
    s.voucherSize = 6;
    s.vendorSize = 6;
    s.monthLoc = 0;
    s.dayLoc = 3;
    s.budgetCurrency = "001";
    s.countryCurrency = "001";
    s.transFlag = false;
    s.dailyRateFlag = false;
    s.currentFy = "1992";
    s.companyDatabaseFile = "dbct001.mdb";
    s.fyDatabaseFile = "F0011992A.mdb";
    s.openFiscalYear = "1992";
    s.fyStatus = "A";
    s.fyStatusText = "Current";
    s.fyBegins = "01";
    s.monthsProcessed = 3;
    s.monthProcessed = {true, true, true};
    s.maskSupport = 0;
    s.fieldSeparator = "\t";
}

// Writes bytes to a file of the application folder and gives its path.
inline QString writeFile(const TestAppFolder& app, const QString& name, const QByteArray& bytes)
{
    QFile f(app.file(name));
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return app.file(name);
}

// Collects staged rows in memory.
struct CollectedRows : StagedRowSink {
    std::vector<StagedRow> rows;
    void add(const StagedRow& row) override { rows.push_back(row); }
};

// One value of the year's database.
inline QVariant fyScalar(const QString& sql, const QVariantList& params = {})
{
    Database fy = Database::openApp(session().fyDatabaseFile);
    return fy.scalar(sql, params);
}

} // namespace orv::test
