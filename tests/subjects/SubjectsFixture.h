#pragma once
// The shipped tutorial company 001, year 1992 (January to December, January to March
// processed), opened into the session in a fresh application folder, with a recording desktop
// and US English number forms.
#include "data/Database.h"
#include "data/Session.h"
#include "common/YearSettings.h"
#include "support/RecordingDesktop.h"
#include "support/TestAppFolder.h"

#include <QLocale>

namespace orv::test {

struct TutorialYear {
    TestAppFolder app;
    RecordingDesktop desk;
    QLocale savedLocale;

    TutorialYear()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        Session& s = session();
        s.language = 2;
        s.companyNumber = "001";
        s.companyName = "Tutorial Company";
        s.companyDatabaseFile = "dbct001.mdb";
        s.fyDatabaseFile = "F0011992A.mdb";
        s.openFiscalYear = "1992";
        s.currentFy = "1992";
        s.fyStatus = "A";
        s.fyStatusText = "Current";
        s.centerSize = 3;
        s.accountSize = 4;
        s.logoFile = " ";
        s.rptGreenBar = "8454016";
        s.helpFile = app.file("orvapp.hlp");
        loadYearSettings();
        desk.clock = QDateTime(QDate(1992, 4, 10), QTime(9, 15, 0));
    }
    ~TutorialYear() { QLocale::setDefault(savedLocale); }

    static Database fy() { return Database::openApp(session().fyDatabaseFile); }
    static Database company() { return Database::openApp(session().companyDatabaseFile); }
    // One value of the tutorial year's database.
    static QVariant fyValue(const QString& sql, const QVariantList& params = {}) { return fy().scalar(sql, params); }
};

} // namespace orv::test
