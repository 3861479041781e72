#pragma once
#include <QString>
#include <QStringList>

namespace orv {

class Database;

// What a working cost center holds besides its own row, in its fiscal year and in its
// company's database: everything that goes with the center when it is deleted, the contracts
// and their notes only while no other year holds the center (otherYears).
struct CenterHoldings {
    qint64 accounts = 0;        // accounts rows, every vendor slot
    qint64 rules = 0;           // budgetrules
    qint64 formulas = 0;        // formula rows of its accounts
    qint64 payrollLines = 0;    // payroll
    qint64 accountNotes = 0;    // Accnotes
    qint64 contracts = 0;       // Contracts of the company under the center
    qint64 contractNotes = 0;   // CTnotes of those contracts
    // Subjects no other center uses: those of the groups its rules link and those its
    // contracts link, unless another center's rule links their group or another center's
    // contract links them. The reserved group "0000" is never among them.
    QStringList subjects;
    // The other fiscal years of the company whose files still hold a cost center of that
    // number, by name ("1992 Current"). The contracts and their notes live in the company's
    // database, shared by all its years: while one of these years holds the center, they stay.
    QStringList otherYears;

    bool empty() const;
    bool contractsStay() const { return !otherYears.isEmpty(); }
};

// Where the center lives: the company's database file (in the application folder) and the
// company's number, which its contracts carry.
struct CenterCompany {
    QString databaseFile;
    QString number;
};

// What the center of that number holds in the fiscal year open on yearDb and in the company's
// database. DbError when a file can not be read.
CenterHoldings centerHoldings(Database& yearDb, const CenterCompany& company, const QString& center);

// Deletes the center's row and everything it holds (centerHoldings), the subjects with their
// detail rows, in one transaction over the fiscal year open on yearDb and the company's
// database; the contracts and their notes stay while another year holds the center. Returns
// what it found. A failure changes nothing and passes on as DbError.
CenterHoldings deleteWorkingCenter(Database& yearDb, const CenterCompany& company, const QString& center);

// The same on a fiscal-year database file of the application folder, opened for the one call.
CenterHoldings centerHoldings(const QString& yearFile, const CenterCompany& company, const QString& center);
CenterHoldings deleteWorkingCenter(const QString& yearFile, const CenterCompany& company, const QString& center);

// What goes with the center, as a list for a question: "14 accounts, 14 budget rules,
// 8 payroll lines, 1 account note and 2 contracts"; empty when nothing goes with it.
QString describeHoldings(const CenterHoldings& holdings);

// What stays because another year holds the center: "Its 2 contracts stay: cost center 200 is
// still in the fiscal year 1992 Current."; empty when nothing stays.
QString describeKept(const CenterHoldings& holdings, const QString& center);

} // namespace orv
