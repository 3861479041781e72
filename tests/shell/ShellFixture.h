#pragma once
#include "data/Database.h"
#include "data/Files.h"
#include "support/TestAppFolder.h"

#include <QFile>

namespace orv::test {

// A second company "002" beside the tutorial company: its company-list row (available), its
// 1992 current year and copies of the tutorial company's files under its own names.
inline void addSecondCompany(const TestAppFolder& app)
{
    Database db = Database::openApp(companyListFileName());
    db.exec("INSERT INTO company SELECT '002', 'Second Company', CoCentersize, CoAccountsize, CoVouchersize, "
            "CoVendorSize, CoBudgetCurr, CoCountryCurr, CoTransFlag, CoCurrentFY, Coavgrate, Codailyrate, CoLanguage, "
            "CoDayLoc, CoDateFormat, CoLogoFile, 'A', CoMonthLoc, CoMonthFormat FROM company WHERE CoNumber = '001'");
    db.exec("CREATE TEMP TABLE y AS SELECT * FROM fiscalyear WHERE fyconumber = '001'; "
            "UPDATE y SET fyconumber = '002', fyfilename = 'F0021992A', fybegins = '04', fyends = '03'; "
            "INSERT INTO fiscalyear SELECT * FROM y; DROP TABLE y;");
    QFile::copy(app.file("F0011992A.mdb"), app.file("F0021992A.mdb"));
    QFile::copy(app.file("DBCT001.mdb"), app.file("DBCT002.mdb"));
}

// The in-use mark of a company in the company list.
inline QString companyUse(const QString& number)
{
    Database db = Database::openApp(companyListFileName());
    return db.scalar("SELECT CoUse FROM company WHERE CoNumber = ?", {number}).toString();
}

inline void setCompanyUse(const QString& number, const QString& mark)
{
    Database db = Database::openApp(companyListFileName());
    db.exec("UPDATE company SET CoUse = ? WHERE CoNumber = ?", {mark, number});
}

} // namespace orv::test
