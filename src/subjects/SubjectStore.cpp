/*
 * Maps subjects and their monthly detail lines between C++ structures and SQL tables. Inserting
 * and updating share one list of column names and one parallel list of values, while reading goes
 * by column name. A detail grid is stored as 32 rows per subject, keyed by the seven-character id
 * plus a two-digit line number. Each function that touches the tables opens its database from the
 * current session, so no connection is kept between calls. Deleting a subject, deleting its
 * details and looking for its users are separate calls that the caller has to combine.
 */
#include "subjects/SubjectStore.h"

#include "data/Database.h"
#include "data/Session.h"
#include "data/Values.h"

#include <QStringList>
#include <QVariant>

namespace orv {

namespace {

// Pads to two digits, so 7 gives "07". Column names need this form, and it makes row keys sort as
// text in line order.
QString two(int n) { return QString::number(n).rightJustified(2, '0'); }

QString flagText(bool yes) { return yes ? QStringLiteral("1") : QStringLiteral("0"); }

// The fields the editor writes, in this order (the reserved columns are left alone).
QStringList writtenFields()
{
    // The id must stay first: updateSubject drops the first entry here and in the values to keep
    // the key out of its SET list.
    QStringList f{"subjectid",  "subjectName", "Sublongdesc", "subjectInstances", "subinsdesc", "subjectusage",
                  "subusadesc", "subjectvalue", "subvaldesc", "subFreq",         "subStart",   "subYear",
                  "SubMonthEnd", "SubYearEnd", "subRenew",    "subcurrentfy",    "subrevisedfy", "subnextfy"};
    for (int m = 1; m <= 12; ++m) f << "Sefinst" + two(m);
    for (int m = 1; m <= 12; ++m) f << "Sefusa" + two(m);
    for (int m = 1; m <= 12; ++m) f << "Sefval" + two(m);
    f << "Subcum1" << "Subcum2" << "Subcum3" << "subbudget";
    return f;
}

// Gives the values in exactly the order of writtenFields: 18 single fields, 36 percentages, three
// cumulative flags and the budget, 58 in all. A field added to one list needs its partner at the
// same position in the other, or the values after it land in the wrong columns.
QVariantList writtenValues(const SubjectRecord& s)
{
    QVariantList v{s.id,
                   storedText(s.name),
                   storedText(s.longDescription),
                   s.instances,
                   storedText(s.instancesDescription),
                   s.usage,
                   storedText(s.usageDescription),
                   QVariant::fromValue(s.value),
                   storedText(s.valueDescription),
                   s.cycle,
                   storedText(s.startMonth),
                   storedText(s.startYear),
                   storedText(s.endMonth),
                   storedText(s.endYear),
                   flagText(s.renew),
                   flagText(s.currentFy),
                   flagText(s.revisedFy),
                   flagText(s.nextFy)};
    for (double p : s.instancePercent) v << p;
    for (double p : s.usagePercent) v << p;
    for (double p : s.valuePercent) v << p;
    for (bool c : s.cumulative) v << flagText(c);
    v << QVariant::fromValue(s.budget);
    return v;
}

// Reads the row the recordset stands on, so the caller checks eof first. Columns are found by
// name, which makes the order of the SELECT irrelevant here.
SubjectRecord readSubject(const Recordset& rs)
{
    SubjectRecord s;
    s.id = rs.text("subjectid");
    s.name = rs.text("subjectName");
    s.longDescription = rs.text("Sublongdesc");
    s.instances = rs.real("subjectInstances");
    s.instancesDescription = rs.text("subinsdesc");
    s.usage = rs.real("subjectusage");
    s.usageDescription = rs.text("subusadesc");
    s.value = rs.currency("subjectvalue");
    s.valueDescription = rs.text("subvaldesc");
    s.cycle = rs.text("subFreq");
    s.startMonth = rs.text("subStart");
    s.startYear = rs.text("subYear");
    s.endMonth = rs.text("SubMonthEnd");
    s.endYear = rs.text("SubYearEnd");
    s.renew = subjectFlag(rs.value("subRenew"));
    s.currentFy = subjectFlag(rs.value("subcurrentfy"));
    s.revisedFy = subjectFlag(rs.value("subrevisedfy"));
    s.nextFy = subjectFlag(rs.value("subnextfy"));
    for (int m = 1; m <= 12; ++m) {
        // Column numbers run from 01 to 12 but the arrays from 0, so Sefinst07 goes to
        // instancePercent[6].
        s.instancePercent[m - 1] = rs.real("Sefinst" + two(m));
        s.usagePercent[m - 1] = rs.real("Sefusa" + two(m));
        s.valuePercent[m - 1] = rs.real("Sefval" + two(m));
    }
    for (int k = 0; k < 3; ++k) s.cumulative[k] = subjectFlag(rs.value("Subcum" + QString::number(k + 1)));
    s.budget = rs.currency("subbudget");
    return s;
}

// The file is looked up in the session at each call, so replacing the session, as YearSessionScope
// does, redirects the calls that follow to the other year.
Database fyDatabase() { return Database::openApp(session().fyDatabaseFile); }

void deleteDetailRows(Database& db, const QString& id)
{
    db.exec("DELETE FROM instancesdetail WHERE substr(subjectid, 1, 7) = ?", {id});
    db.exec("DELETE FROM valuedetail WHERE substr(subjectid, 1, 7) = ?", {id});
}

void insertDetailRows(Database& db, const QString& table, const QString& id, const DetailGrid& grid)
{
    QString sql = "INSERT INTO " + table + " (subjectid";
    for (int m = 1; m <= 12; ++m) sql += ", det" + two(m);
    sql += ") VALUES (?" + QString(", ?").repeated(12) + ")";
    for (int r = 0; r <= 31; ++r) {
        QVariantList row{id + two(r)};
        for (int m = 1; m <= 12; ++m) row << grid[r][m];
        db.exec(sql, row);
    }
}

} // namespace

// Null is no. Words are compared after trimming and upper-casing, so "yes" and " True " both count
// as yes. Other text must parse as a non-zero number: "-1" is yes, "0" and "N" are no.
bool subjectFlag(const QVariant& stored)
{
    if (stored.isNull()) return false;
    const QString t = stored.toString().trimmed().toUpper();
    if (t == QLatin1String("TRUE") || t == QLatin1String("Y") || t == QLatin1String("YES")) return true;
    bool number = false;
    const double n = t.toDouble(&number);
    return number && n != 0;
}

SubjectIdCheck checkNewSubjectId(const QString& group, const QString& number)
{
    // Length is tested before the reserved values, so group "0000" with number "12" is Incomplete,
    // not Reserved.
    if (number.size() < 3 || group.size() < 4) return SubjectIdCheck::Incomplete;
    // Either part alone is enough: "1200" with "000" is reserved, and so is "0000" with "001".
    if (number == QLatin1String("000") || group == QLatin1String("0000")) return SubjectIdCheck::Reserved;
    return SubjectIdCheck::Ok;
}

QString detailTableName(DetailTable table)
{
    return table == DetailTable::Instances ? QStringLiteral("instancesdetail") : QStringLiteral("valuedetail");
}

void totalDetailLines(DetailGrid& grid)
{
    for (int m = 1; m <= 12; ++m) {
        double sum = 0;
        for (int r = 1; r <= 31; ++r) sum += grid[r][m];
        grid[0][m] = sum;
    }
}

namespace subjects {

QList<SubjectRecord> listSubjects()
{
    Database db = fyDatabase();
    QList<SubjectRecord> out;
    // The reserved subject is not filtered out here; if the table holds its row, it is in the
    // list.
    for (Recordset rs = db.query("SELECT * FROM subject ORDER BY subjectid"); !rs.eof(); rs.moveNext())
        out.append(readSubject(rs));
    return out;
}

std::optional<SubjectRecord> loadSubject(const QString& id)
{
    Database db = fyDatabase();
    Recordset rs = db.query("SELECT * FROM subject WHERE subjectid = ?", {id});
    if (rs.eof()) return std::nullopt;
    return readSubject(rs);
}

void insertSubject(const SubjectRecord& subject)
{
    const QStringList fields = writtenFields();
    QStringList all = fields;
    QVariantList values = writtenValues(subject);
    // The six reserve columns are filled with blank() on insert only; updateSubject never names
    // them, so their content survives later edits. With them the statement has 64 columns, and the
    // placeholders are counted from the same list.
    for (int k = 1; k <= 6; ++k) {
        all << "subreserve" + QString::number(k);
        values << blank();
    }
    Database db = fyDatabase();
    db.exec("INSERT INTO subject (" + all.join(", ") + ") VALUES (" + QStringList(all.size(), "?").join(", ") + ")",
            values);
}

// Changes the row whose key is subject.id, so the id itself can't be changed this way. When no row
// has that id the statement matches nothing, and the function doesn't report it.
void updateSubject(const SubjectRecord& subject)
{
    const QStringList fields = writtenFields().mid(1);
    QVariantList values = writtenValues(subject).mid(1);
    // The id goes last because the WHERE placeholder follows all those of the SET list.
    values << subject.id;
    Database db = fyDatabase();
    // The join puts " = ?" after each field but the last, which gets its own from the text that
    // follows.
    db.exec("UPDATE subject SET " + fields.join(" = ?, ") + " = ? WHERE subjectid = ?", values);
}

QStringList subjectUsers(const QString& id)
{
    QStringList users;
    {
        // The inner block ends the life of this connection before the company database is opened.
        Database db = fyDatabase();
        for (Recordset rs = db.query("SELECT CcenterNo, AccNumber, AccName FROM budgetrules WHERE SubjectId = ?"
                                     " ORDER BY CcenterNo, AccNumber",
                                     {id});
             !rs.eof(); rs.moveNext())
            users << "Budget rule of cost center " + rs.text(0).trimmed() + ", account " + rs.text(1).trimmed() + " " +
                         rs.text(2).trimmed();
    }
    const Session& s = session();
    // Without a company database file only the budget rules are searched, so the result says
    // nothing about contracts in that case.
    if (!s.companyDatabaseFile.isEmpty()) {
        Database company = Database::openApp(s.companyDatabaseFile);
        for (Recordset rs = company.query("SELECT Ctcontractno, ctcostcenter, ctaccount, ctvendor FROM Contracts"
                                          " WHERE ctcompany = ? AND ctsubject = ?"
                                          " ORDER BY ctcostcenter, ctaccount, ctvendor, Ctcontractno",
                                          {s.companyNumber, id});
             !rs.eof(); rs.moveNext())
            users << "Contract " + rs.text(0).trimmed() + " of cost center " + rs.text(1).trimmed() + ", account " +
                         rs.text(2).trimmed() + ", vendor " + rs.text(3).trimmed();
    }
    return users;
}

void deleteSubject(const QString& id)
{
    Database db = fyDatabase();
    db.exec("DELETE FROM subject WHERE subjectid = ?", {id});
}

// A subject without stored rows gives a grid of zeros, the same as one whose stored lines are all
// zero.
DetailGrid loadDetails(DetailTable table, const QString& id)
{
    DetailGrid grid{};
    Database db = fyDatabase();
    QString cols = "subjectid";
    for (int m = 1; m <= 12; ++m) cols += ", det" + two(m);
    // The bounds are compared as text, which leaves row "00" out because it sorts before id +
    // "01".
    Recordset rs = db.query("SELECT " + cols + " FROM " + detailTableName(table) +
                                " WHERE subjectid >= ? AND subjectid <= ? ORDER BY subjectid",
                            {id + "01", id + "31"});
    for (; !rs.eof(); rs.moveNext()) {
        const QString key = rs.text(0);
        // A text range also lets in longer keys, such as id + "015", which sorts between "01" and
        // "31". The length test here and the number test below keep such keys from filling a line.
        if (key.size() != 9) continue;
        bool ok = false;
        const int line = key.mid(7).toInt(&ok);
        if (!ok || line < 1 || line > 31) continue;
        // Column 0 is the key, so column m of the result is calendar month m.
        for (int m = 1; m <= 12; ++m) grid[line][m] = rs.real(m);
    }
    totalDetailLines(grid);
    return grid;
}

void saveDetails(const QString& id, const DetailGrid& instances, const DetailGrid& values)
{
    Database db = fyDatabase();
    // Old rows are deleted before the new ones are written, under one transaction that is
    // committed only after both tables are filled. A step that throws leaves before the commit.
    Transaction t(db);
    deleteDetailRows(db, id);
    insertDetailRows(db, QStringLiteral("instancesdetail"), id, instances);
    insertDetailRows(db, QStringLiteral("valuedetail"), id, values);
    t.commit();
}

void deleteDetails(const QString& id)
{
    Database db = fyDatabase();
    deleteDetailRows(db, id);
}

} // namespace subjects

} // namespace orv
