#pragma once
#include "data/Currency.h"

#include <QList>
#include <QString>
#include <array>
#include <optional>

namespace orv {

// One row of table `subject` of the open fiscal year, as the subject editor shows and stores
// it. Yes/No fields are stored as "1" (yes) and "0" (no).
struct SubjectRecord {
    QString id;                         // subjectid: group of four digits + number of three
    QString name;                       // subjectName
    QString longDescription;            // Sublongdesc
    double instances = 0;               // subjectInstances
    QString instancesDescription;       // subinsdesc
    double usage = 0;                   // subjectusage
    QString usageDescription;           // subusadesc
    Currency value;                     // subjectvalue
    QString valueDescription;           // subvaldesc
    QString cycle = QStringLiteral("00"); // subFreq "00".."11"
    QString startMonth;                 // subStart
    QString startYear;                  // subYear
    QString endMonth;                   // SubMonthEnd
    QString endYear;                    // SubYearEnd
    bool renew = false;                 // subRenew
    bool currentFy = false;             // subcurrentfy
    bool revisedFy = false;             // subrevisedfy
    bool nextFy = false;                // subnextfy
    std::array<double, 12> instancePercent{};   // Sefinst01..12, by calendar month
    std::array<double, 12> usagePercent{};      // Sefusa01..12
    std::array<double, 12> valuePercent{};      // Sefval01..12
    std::array<bool, 3> cumulative{};           // Subcum1..3
    Currency budget;                    // subbudget
};

// The reserved subject that stands for "no subject".
inline const QString& noSubjectId()
{
    static const QString id(7, '0');
    return id;
}

// A yes/no field of the subject table read as stored: "1", "-1", "True", "Y" or a non-zero
// number are yes.
bool subjectFlag(const QVariant& stored);

// The two parts of a new subject's id as typed: group (4 digits) and number (3 digits).
enum class SubjectIdCheck { Ok, Incomplete, Reserved };
SubjectIdCheck checkNewSubjectId(const QString& group, const QString& number);

// A subject detail table (instancesdetail or valuedetail) as the program holds it:
// [line 0..31][month 0..12]; months 1..12 are the calendar months, month 0 is unused; line 0
// holds the month totals of lines 1..31.
using DetailGrid = std::array<std::array<double, 13>, 32>;
enum class DetailTable { Instances, Values };
QString detailTableName(DetailTable table);
// Line 0 := for each month the sum of lines 1..31.
void totalDetailLines(DetailGrid& grid);

// Reading and writing on the open fiscal-year database (appPath + fyDatabaseFile). Database
// failures pass to the caller as DbError.
namespace subjects {

// Every subject in id order.
QList<SubjectRecord> listSubjects();
std::optional<SubjectRecord> loadSubject(const QString& id);
// Adds a new subject; a subject with that id already there is refused by the table's key
// (DbError).
void insertSubject(const SubjectRecord& subject);
// Writes the fields of an existing subject.
void updateSubject(const SubjectRecord& subject);
void deleteSubject(const QString& id);
// What draws on a subject, one line each: the budget rules of the open year and the contracts of
// the open company that name it. A subject in use is not deleted: their budgets would come from
// a subject that no longer exists.
QStringList subjectUsers(const QString& id);

// The detail lines of a subject: lines 1..31 from rows id + "01" .. id + "31" (rows missing
// stay 0); line 0 is worked out from them, whatever row "00" holds.
DetailGrid loadDetails(DetailTable table, const QString& id);
// Replaces the 32 rows of the subject in both detail tables (line r as row id + r in two
// digits, "00".."31"), in one transaction.
void saveDetails(const QString& id, const DetailGrid& instances, const DetailGrid& values);
// Removes every row of the subject from both detail tables.
void deleteDetails(const QString& id);

} // namespace subjects

} // namespace orv
