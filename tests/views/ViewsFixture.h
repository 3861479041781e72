#pragma once
// The shipped tutorial year (company 001, 1992, three months processed) opened in a fresh
// application folder, for the tests of the budget views.
#include "data/Database.h"
#include "data/Session.h"
#include "support/TestAppFolder.h"

#include <QLocale>
#include <gtest/gtest.h>
#include <ostream>

// Texts in failure messages of the views' tests.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace orv::test {

// Whole currency units and cents as amounts.
inline Currency money(qint64 cents) { return Currency::fromRaw(cents * 100); }

inline void openTutorialViews()
{
    Session& s = session();
    s.language = 2;
    s.companyNumber = "001";
    s.companyName = "Tutorial Company";
    s.centerSize = 3;
    s.accountSize = 4;
    s.currentFy = "1992";
    s.companyDatabaseFile = "dbct001.mdb";
    s.fyDatabaseFile = "F0011992A.mdb";
    s.openFiscalYear = "1992";
    s.fyStatus = "A";
    s.fyBegins = "01";
    s.monthsProcessed = 3;
    s.monthProcessed = {true, true, true};
    s.helpFile = s.appPath + "orvapp.hlp";
}

struct TutorialViews : ::testing::Test {
    TestAppFolder app;
    QLocale previousLocale;
    TutorialViews()
    {
        openTutorialViews();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    ~TutorialViews() override { QLocale::setDefault(previousLocale); }
    static Database fy() { return Database::openApp(session().fyDatabaseFile); }
    static Database company() { return Database::openApp(session().companyDatabaseFile); }
};

} // namespace orv::test
