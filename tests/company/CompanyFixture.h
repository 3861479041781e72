#pragma once
// The tutorial company 001 / 1992 opened in a fresh application folder, as the open dialog
// leaves it, for the company and fiscal-year tests.
#include "company/NewFiscalYear.h"
#include "data/Database.h"
#include "data/Files.h"
#include "data/Session.h"
#include "shell/OpenFiscalYear.h"
#include "common/YearSettings.h"
#include "support/RecordingDesktop.h"
#include "support/TestAppFolder.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace orv::test {

class CompanyTest : public ::testing::Test {
protected:
    TestAppFolder app;
    RecordingDesktop desk;

    void SetUp() override
    {
        desk.clock = QDateTime(QDate(2004, 5, 17), QTime(9, 30, 0));
        session().language = 2;
        openYear("001", "1992", "A");
    }

    // Opens a company's year as the open dialog does, then loads the year's settings.
    static void openYear(const QString& company, const QString& year, const QString& status)
    {
        CompanyRow co;
        for (const CompanyRow& c : listCompanies())
            if (c.number == company) co = c;
        ASSERT_EQ(co.number, company);
        YearRow y;
        for (const YearRow& r : listYears(company))
            if (r.year == year && r.status == status) y = r;
        ASSERT_EQ(y.status, status) << "no year " << year.toStdString() << status.toStdString();
        ASSERT_EQ(openFiscalYear(co, &y, {}), OpenResult::Opened);
        loadYearSettings();
    }

    // The request of the new-year window for the tutorial company's revised ("R") year 1992 or
    // next ("N") year 1993, with the window's default options and salary account 5110.
    static NewYearRequest tutorialYearRequest(const QString& status)
    {
        NewYearRequest r;
        r.companyNumber = "001";
        r.companyName = "Tutorial Company";
        r.status = status;
        r.year = status == "N" ? "1993" : "1992";
        FyOptionForm f = FyOptionForm::newYearDefaults();
        f.salaryAccount = "5110";
        r.options = f.fields(false);
        return r;
    }

    // The texts of the messages a run handed back, in order.
    static QStringList texts(const RunMessages& messages)
    {
        QStringList out;
        for (const RunMessage& m : messages.list) out << m.text;
        return out;
    }

    bool exists(const QString& name) const { return QFileInfo::exists(app.file(name)); }

    static qint64 count(Database& db, const QString& table, const QString& where = {}, const QVariantList& p = {})
    {
        return db.scalar("SELECT count(*) FROM " + table + (where.isEmpty() ? QString() : " WHERE " + where), p)
            .toLongLong();
    }
    static qint64 count(const QString& file, const QString& table, const QString& where = {},
                        const QVariantList& p = {})
    {
        Database db = Database::openApp(file);
        return count(db, table, where, p);
    }

    // The status letters of a company's rows for a year, in key order ("AR", "C"…).
    static QString statuses(const QString& company, const QString& year)
    {
        Database db = Database::openApp("company.mdb");
        QString out;
        for (Recordset rs = db.query("SELECT fystatus FROM fiscalyear WHERE fyconumber = ? AND fyFiscalyear = ?"
                                     " ORDER BY fystatus",
                                     {company, year});
             !rs.eof(); rs.moveNext())
            out += rs.text(0);
        return out;
    }
    static QVariant yearField(const QString& company, const QString& year, const QString& status,
                              const QString& field)
    {
        Database db = Database::openApp("company.mdb");
        return db.scalar("SELECT " + field + " FROM fiscalyear WHERE fyconumber = ? AND fyFiscalyear = ? AND fystatus = ?",
                         {company, year, status});
    }
    static QVariant companyField(const QString& company, const QString& field)
    {
        Database db = Database::openApp("company.mdb");
        return db.scalar("SELECT " + field + " FROM company WHERE CoNumber = ?", {company});
    }
};

} // namespace orv::test
