#pragma once
#include <QString>
#include <array>

namespace orv {

class Database;

// The thirteen boxes of the new-vendor window, in the field order of the vendors table: id,
// name, phone, fax, two address lines, city, state, country, ZIP, contact, job title, e-mail.
using NewVendorBoxes = std::array<QString, 13>;

// Adds a vendor: the id exactly as typed, every other field as typed followed by one blank.
// False, with nothing written, when the id has fewer than six characters or is taken; throws
// DbError, with nothing written, when the database refuses the row otherwise.
bool addNewVendor(Database& company, const NewVendorBoxes& boxes);
// The same on the session's company database, opened for this one addition.
bool addNewVendor(const NewVendorBoxes& boxes);

// The message of every refusal and its title.
inline const char* const NewVendorRefusal = "Vendor already exist or Vendor Id is not valid.";
inline const char* const NewVendorTitle = "Add vendors";

// The typing rule of box k (0..12): whether only digits (and Backspace) are taken, and the length
// at which a typed key moves the focus on (the id box drops that key, the others keep it).
bool newVendorDigitsOnly(int box);
int newVendorMoveOnLength(int box);

} // namespace orv
