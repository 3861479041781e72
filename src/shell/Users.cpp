/*
 * Keeps the users of the language database and checks their logins. Each database operation opens
 * its own connection, and single users are looked up through userRow, so an ID is matched the same
 * way at login, when adding, changing or deleting. Columns are addressed by ordinal, which ties
 * readUser and the writing functions to the same column order. A login runs from checkLogin
 * through findUser and verifyPassword; loadUserIntoSession is a separate step that copies the
 * record without checking anything.
 */
#include "shell/Users.h"

#include "data/Database.h"
#include "data/Files.h"
#include "data/Session.h"

#include <cstring>
#include <sodium.h>
#include <stdexcept>

namespace orv {

namespace {

const QString kUsers = QStringLiteral("users");
// Ordinal of the active flag; right k follows at ordinal 3 + k.
constexpr int kActiveColumn = 3;

void initSodium()
{
    // Runs once, on the first call. sodium_init gives 1 when the library is already initialised,
    // hence the test for not negative; a failure is remembered, and later calls throw as well.
    static const bool ready = sodium_init() >= 0;
    if (!ready) throw std::runtime_error("libsodium could not be initialised");
}

UserRecord readUser(const Recordset& rs)
{
    UserRecord u;
    u.userId = rs.text(0);
    u.passwordHash = rs.text(1);
    u.userName = rs.text(2);
    u.active = rs.boolean(kActiveColumn);
    // Right 1 is read from ordinal 4 and right 20 from ordinal 23; entry 0 stays false.
    for (int k = 1; k <= 20; ++k)
        u.rights[k] = rs.boolean(kActiveColumn + k);
    return u;
}

Recordset userRow(Database& db, const QString& userId)
{
    // userid is a NOCASE column: the lookup ignores the case of letters.
    return db.dynaset(kUsers, QStringLiteral("userid = ?"), {userId});
}

} // namespace

QString hashPassword(const QString& password)
{
    initSodium();
    const QByteArray pw = password.toUtf8();
    // The text written here carries its own random salt and cost settings, so verifying needs no
    // other column, and hashing the same password twice gives different texts.
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, pw.constData(), static_cast<unsigned long long>(pw.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("not enough memory to hash a password");
    return QString::fromLatin1(out);
}

bool verifyPassword(const QString& password, const QString& hash)
{
    initSodium();
    const QByteArray stored = hash.trimmed().toLatin1();
    // The library's size includes the closing zero, so a stored text must be shorter than the
    // buffer. This also keeps the memcpy below within bounds.
    if (!stored.startsWith("$argon2") || stored.size() >= crypto_pwhash_STRBYTES) return false;
    // The library reads a buffer of its full hash size: hand it a zero-padded copy.
    char buffer[crypto_pwhash_STRBYTES] = {};
    std::memcpy(buffer, stored.constData(), static_cast<size_t>(stored.size()));
    const QByteArray pw = password.toUtf8();
    return crypto_pwhash_str_verify(buffer, pw.constData(), static_cast<unsigned long long>(pw.size())) == 0;
}

bool acceptableNewPassword(const QString& password, const QString& confirmation)
{
    // Eight blanks are long enough but are refused by the first test.
    return !password.trimmed().isEmpty() && password.size() >= 8 && confirmation == password;
}

std::optional<UserRecord> findUser(const QString& userId)
{
    Database db = Database::openApp(languageFileName());
    Recordset rs = userRow(db, userId);
    if (rs.eof()) return std::nullopt;
    return readUser(rs);
}

QList<UserRecord> listUsers()
{
    QList<UserRecord> users;
    Database db = Database::openApp(languageFileName());
    for (Recordset rs = db.table(kUsers); !rs.eof(); rs.moveNext())
        users << readUser(rs);
    return users;
}

LoginCheck checkLogin(const QString& userId, const QString& password, UserRecord* user)
{
    const std::optional<UserRecord> row = findUser(userId.trimmed());
    if (!row) return LoginCheck::UnknownUser;
    // The password is checked even for an inactive user, so that both refusals take as long.
    const bool matches = verifyPassword(password.trimmed(), row->passwordHash);
    if (!matches || !row->active) return LoginCheck::WrongPassword;
    // The caller's record is filled only on success; after a refusal it is as it was.
    if (user) *user = *row;
    return LoginCheck::Ok;
}

void loadUserIntoSession(const UserRecord& user)
{
    Session& s = session();
    s.loggedIn = true;
    s.userId = user.userId;
    s.userPassword = user.passwordHash;
    s.userName = user.userName;
    for (int k = 1; k <= 20; ++k)
        s.userRights[k] = user.rights[k];
}

bool addUser(const UserRecord& user, const QString& password)
{
    // Hashing is slow by design and can throw, so it is done before the database is opened and the
    // transaction begins.
    const QString hash = hashPassword(password);
    Database db = Database::openApp(languageFileName());
    Transaction tx(db);
    // The test and the insert share one transaction; this return leaves it before anything is
    // written.
    if (!userRow(db, user.userId).eof()) return false;
    Recordset rs = db.table(kUsers);
    rs.addNew();
    rs.setValue(0, user.userId);
    rs.setValue(1, hash);
    rs.setValue(2, user.userName);
    rs.setValue(kActiveColumn, user.active);
    for (int k = 1; k <= 16; ++k)
        rs.setValue(kActiveColumn + k, user.rights[k]);
    // Written as false whatever the given record holds for these rights.
    for (int k = 17; k <= 20; ++k)
        rs.setValue(kActiveColumn + k, false);
    rs.update();
    tx.commit();
    return true;
}

std::optional<QString> setPassword(const QString& userId, const QString& password)
{
    const QString hash = hashPassword(password);
    Database db = Database::openApp(languageFileName());
    Recordset rs = userRow(db, userId);
    if (rs.eof()) return std::nullopt;
    rs.edit();
    rs.setValue(1, hash);
    rs.update();
    return hash;
}

bool updateUserRights(const QString& userId, bool active, const std::array<bool, 21>& rights)
{
    Database db = Database::openApp(languageFileName());
    Recordset rs = userRow(db, userId);
    if (rs.eof()) return false;
    rs.edit();
    rs.setValue(kActiveColumn, active);
    // Ordinals 20 to 23, rights 17 to 20, are not set here, so the row keeps its values for them.
    for (int k = 1; k <= 16; ++k)
        rs.setValue(kActiveColumn + k, rights[k]);
    rs.update();
    return true;
}

bool deleteUser(const QString& userId)
{
    // The comparison ignores case because the lookup does: "administ" would otherwise find the
    // administrator's row and delete it.
    if (userId.compare(QLatin1String(kAdministrator), Qt::CaseInsensitive) == 0) return false;
    Database db = Database::openApp(languageFileName());
    Recordset rs = userRow(db, userId);
    if (rs.eof()) return false;
    rs.deleteRow();
    return true;
}

} // namespace orv
