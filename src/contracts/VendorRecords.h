#pragma once
#include "common/KeyFilter.h"

#include <QChar>
#include <QString>
#include <QStringList>
#include <vector>

namespace orv {

// The vendors of the open company (table "vendors" of the company database): thirteen text
// fields, the six-digit id first. The vendor "000001" is built into every company and is never
// deleted.
namespace vendors {

inline constexpr int FieldCount = 13;
inline const QString BuiltInVendor = QStringLiteral("000001");

// Field names in stored order (VdID, vdname, vdphone ... vdemail).
const QStringList& fieldNames();
// How many characters the editor lets the user type into a field.
int typedLimit(int field);
// Phone, fax, ZIP and the id take digits only.
bool digitsOnly(int field);

// The key filter of the editor's boxes: a box that already holds its limit takes no key
// (Backspace included) and the focus moves on; otherwise the digit-only boxes drop every key
// but digits and Backspace (character 8).
KeyVerdict typedKey(int field, int currentLength, QChar key);

// The stored form of an edited box: a single blank when it is empty or blank, else the text
// without leading and trailing blanks.
QString normalised(const QString& text);

// Every vendor row, fields in stored order, rows in stored order.
std::vector<QStringList> loadAll();
// Writes the editable fields (phone to e-mail) of one vendor, normalised.
void saveContactFields(const QStringList& row);

// Whether the company has at least one contract with the vendor.
bool vendorHasContracts(const QString& companyNumber, const QString& vendorId);

enum class DeleteOutcome { Protected, HasContracts, Deleted };
// Deletes a vendor that no contract of the company uses; ids not above "000001" are refused.
DeleteOutcome deleteVendor(const QString& companyNumber, const QString& vendorId);

} // namespace vendors
} // namespace orv
