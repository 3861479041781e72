#pragma once
#include "access/CommandAccess.h"

#include <QList>
#include <QString>
#include <array>
#include <optional>

namespace orv {

// The users of the language database (table `users`): user ID, password hash, name, active
// flag and twenty rights (right k at ordinal 3 + k). Passwords are never stored or kept in
// clear: `userpass` holds an argon2id hash (libsodium's crypto_pwhash_str form), and only the
// hash is held in the session.
struct UserRecord {
    QString userId;
    QString passwordHash;
    QString userName;
    bool active = false;
    std::array<bool, 21> rights{};   // 1..20; entry 0 unused
};

// The built-in administrator, who cannot be deleted and whose rights cannot be edited.
inline constexpr char kAdministrator[] = "ADMINIST";

// A new argon2id hash of a password.
QString hashPassword(const QString& password);
// True when the password matches the stored hash. A stored value that is not a hash never matches.
bool verifyPassword(const QString& password, const QString& hash);
// The rule for a new password as typed: not blank, at least eight characters, and the
// confirmation the same text.
bool acceptableNewPassword(const QString& password, const QString& confirmation);

// The row of a user ID (compared without regard to case), or nothing.
std::optional<UserRecord> findUser(const QString& userId);
// Every user, in stored order.
QList<UserRecord> listUsers();

// One login attempt: the ID and password as typed (leading and trailing blanks are removed).
// A user whose active flag is not set is answered like a wrong password.
enum class LoginCheck { Ok, UnknownUser, WrongPassword };
LoginCheck checkLogin(const QString& userId, const QString& password, UserRecord* user = nullptr);
// Stores a logged-in user in the session: loggedIn, userId, userName, the password hash and the
// twenty rights.
void loadUserIntoSession(const UserRecord& user);

// Adds a user with a new hash of the password; rights 17 to 20 stay No. False when the ID is
// already taken (nothing is written).
bool addUser(const UserRecord& user, const QString& password);
// Stores a new hash of the password for the user; returns the hash, or nothing when the user
// has no row.
std::optional<QString> setPassword(const QString& userId, const QString& password);
// Writes the active flag and rights 1 to 16 of a user; false when the user has no row.
bool updateUserRights(const QString& userId, bool active, const std::array<bool, 21>& rights);
// Deletes a user; false when the user has no row. The administrator is never deleted.
bool deleteUser(const QString& userId);

} // namespace orv
