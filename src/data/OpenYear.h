#pragma once
#include "data/Format.h"

#include <QByteArray>
#include <QString>
#include <array>

namespace orv {

class Database;
struct Session;

// What a run takes of the open company and fiscal year: its window builds it from the session
// when the run starts, so that the run (on a worker thread of its own) reads no global state
// while the window's thread goes on. A run that moves the open year hands back the value it
// leaves, which the window's thread then takes into the session.
struct OpenYear {
    QString appPath;               // application folder, with a trailing separator
    QString decimalSep;
    QString thousandsSep;
    QByteArray databaseKey;        // the key of the protected files (see DatabaseKeyScope)
    QString settingsFile;          // the settings file the key was read from

    QString companyNumber;
    QString companyName;
    QString companyDatabaseFile;
    QString currentFy;
    int centerSize = 0;
    int accountSize = 0;
    int vendorSize = 0;

    QString fyDatabaseFile;
    QString openFiscalYear;
    QString nextYear;              // as the session holds it; may be empty
    QString fyStatus;
    QString fyStatusText;
    int monthsProcessed = 0;
    std::array<bool, 12> monthProcessed{};   // by calendar month, 0 = January
    int maskSupport = 0;
    std::array<std::array<int, 4>, 9> maskDefinition{};   // [0..8][0..3]

    // Read by the runs only (putInto leaves them to the session): the company's movement files,
    // currencies and the year's settings the calculators take.
    QString fieldSeparator;
    int monthLoc = 0;
    int dayLoc = 0;
    int voucherSize = 0;
    QString budgetCurrency;
    QString countryCurrency;
    bool transFlag = false;
    bool dailyRateFlag = false;
    QString fyBegins;
    QString fyEnds;
    int fyHstYears = 0;
    bool fyManualFlag = false;
    bool fyAllowContracts = false;
    bool fyAllowSubjects = false;

    // The open year as the session holds it (on the window's thread), or as a copy of the session
    // taken earlier holds it.
    static OpenYear ofSession();
    static OpenYear of(const Session& s);
    // Gives the session these values (on the window's thread).
    void putInto(Session& s) const;

    // A file of the application folder, found without regard to case (as appFile).
    QString file(const QString& fileName) const;
    // Opens a database of the application folder, keyed when it is protected (as Database::openApp;
    // the caller includes data/Database.h).
    Database open(const QString& fileName) const;
    // The separators numbers are written with.
    NumberSeparators separators() const { return {decimalSep, thousandsSep}; }
    // The year after the open one: nextYear, or openFiscalYear + 1 when that is empty.
    QString yearAfter() const;
};

} // namespace orv
