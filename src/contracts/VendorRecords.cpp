/*
 * Keeps the vendors table of the open company: lists its rows, writes edited contact fields back
 * and deletes a vendor. A field is known by its position, and fieldNames, Limits, digitsOnly, the
 * rows of loadAll and the row given to saveContactFields share that one numbering, so a change of
 * order has to be made in them together. The database functions open the session's company
 * database anew for their own call.
 */
#include "contracts/VendorRecords.h"

#include "data/Database.h"
#include "data/Session.h"

#include <array>

namespace orv::vendors {

namespace {

constexpr std::array<int, FieldCount> Limits{6, 49, 19, 19, 49, 49, 29, 29, 29, 9, 49, 49, 49};

Database companyDatabase() { return Database::openApp(session().companyDatabaseFile); }

} // namespace

const QStringList& fieldNames()
{
    static const QStringList names{"VdID",      "vdname",   "vdphone",   "vdfax",      "Vdadd1",
                                   "vdadd2",    "vdcity",   "vdstate",   "vdcountry",  "vdZip",
                                   "vdcontact", "vdJobtitle", "vdemail"};
    return names;
}

// A field outside 0..12 has limit 0, so typedKey treats even its empty box as full.
int typedLimit(int field) { return field >= 0 && field < FieldCount ? Limits[size_t(field)] : 0; }

bool digitsOnly(int field) { return field == 0 || field == 2 || field == 3 || field == 9; }

KeyVerdict typedKey(int field, int currentLength, QChar key)
{
    if (currentLength == typedLimit(field)) return KeyVerdict::DiscardAndMoveOn;
    if (digitsOnly(field) && !key.isDigit() && key != QChar(8)) return KeyVerdict::Discard;
    return KeyVerdict::Accept;
}

QString normalised(const QString& text)
{
    const QString t = text.trimmed();
    return t.isEmpty() ? QStringLiteral(" ") : t;
}

std::vector<QStringList> loadAll()
{
    std::vector<QStringList> rows;
    Database db = companyDatabase();
    for (Recordset rs = db.query("SELECT " + fieldNames().join(", ") + " FROM vendors ORDER BY rowid"); !rs.eof();
         rs.moveNext()) {
        QStringList row;
        for (int i = 0; i < FieldCount; ++i) row << rs.text(i);
        rows.push_back(row);
    }
    return rows;
}

void saveContactFields(const QStringList& row)
{
    QStringList sets;
    QVariantList params;
    // Starts at 2, so the id and the name are not written. A row that is too short stores single
    // blanks for its missing fields.
    for (int i = 2; i < FieldCount; ++i) {
        sets << fieldNames().at(i) + " = ?";
        params << normalised(row.value(i));
    }
    params << row.value(0);
    Database db = companyDatabase();
    db.exec("UPDATE vendors SET " + sets.join(", ") + " WHERE VdID = ?", params);
}

bool vendorHasContracts(const QString& companyNumber, const QString& vendorId)
{
    Database db = companyDatabase();
    return db.scalar("SELECT 1 FROM contracts WHERE ctcompany = ? AND ctvendor = ? LIMIT 1", {companyNumber, vendorId})
        .isValid();
}

DeleteOutcome deleteVendor(const QString& companyNumber, const QString& vendorId)
{
    // A text comparison, which orders ids as numbers do because they are padded to six digits; an
    // empty id is refused too.
    if (!(vendorId > BuiltInVendor)) return DeleteOutcome::Protected;
    if (vendorHasContracts(companyNumber, vendorId)) return DeleteOutcome::HasContracts;
    Database db = companyDatabase();
    db.exec("DELETE FROM vendors WHERE VdID = ?", {vendorId});
    return DeleteOutcome::Deleted;
}

} // namespace orv::vendors
