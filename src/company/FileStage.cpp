/*
 * Replaces, copies and deletes files so that an old file stays in place until its successor is
 * complete. New content is first written under a hidden name in the target's own folder and then
 * renamed. FileStage does this for a group of files: stage() hands out the temporary names, the
 * caller writes them, place() swaps them in, and commit() drops the originals; without commit()
 * the destructor puts the originals back. Hidden files that an interrupted run leaves behind are
 * recognised by their names and cleared up for each company.
 */
#include "company/FileStage.h"

#include "data/Database.h"
#include "data/Files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <optional>
#include <sqlite3.h>

namespace orv {

namespace {

// A hidden name beside path, unused so far: ".<name>.<tag><n>".
QString hiddenSibling(const QString& path, const QString& tag)
{
    // F0011992R.mdb with the tag new gives .F0011992R.mdb.new0, or new1 when that exists. The name
    // is only tested, not reserved; it counts as used once the caller has created the file.
    const QFileInfo fi(path);
    for (int n = 0;; ++n) {
        const QString candidate = fi.absoluteDir().filePath("." + fi.fileName() + "." + tag + QString::number(n));
        if (!QFileInfo::exists(candidate)) return candidate;
    }
}

// QFile::rename() does not overwrite, so the callers first remove the target or set it aside.
void renameOrThrow(const QString& from, const QString& to)
{
    if (!QFile::rename(from, to))
        throw FileError("The file " + QDir::toNativeSeparators(from) + " could not be renamed to " +
                        QFileInfo(to).fileName() + ".");
}

// A hidden staging file: the file it stands for, and whether it is an original set aside.
struct Leftover {
    QString target;
    bool aside = false;
};

// Every staging name adds one leading "." and one suffix ".new<n>", ".copy<n>" or ".old<n>"
// (a copy into a staged file adds both twice: "..F0011992R.mdb.new0.copy0").
std::optional<Leftover> parseLeftover(const QString& name)
{
    static const QRegularExpression suffix(QStringLiteral("\\.(new|copy|old)\\d+$"));
    QString rest = name;
    int suffixes = 0;
    bool aside = false;
    // Suffixes are peeled from the end. A single .old0 marks an original set aside; with
    // .new0.copy0 the second pass sets aside to false again, so such a file counts as a mere copy.
    for (QRegularExpressionMatch m = suffix.match(rest); m.hasMatch(); m = suffix.match(rest)) {
        aside = suffixes == 0 && m.captured(1) == QLatin1String("old");
        rest.chop(m.capturedLength());
        ++suffixes;
    }
    int dots = 0;
    while (dots < rest.size() && rest[dots] == '.') ++dots;
    // The leading dots must match the suffixes in number, which keeps other hidden files out:
    // ..F0011992R.mdb.new0.copy0 has two of each and stands for F0011992R.mdb, while two dots with
    // one suffix are rejected.
    if (suffixes == 0 || dots != suffixes || dots == rest.size()) return std::nullopt;
    return Leftover{rest.mid(dots), aside && suffixes == 1};
}

// The company whose file a name is: "F" + number + year + status + ".mdb" or "dbct" + number +
// ".mdb", without regard to case; empty for any other file.
QString companyOfFile(const QString& fileName)
{
    static const QRegularExpression pattern(QStringLiteral("^(?:f(\\d{3})\\d{4}\\w|dbct(\\d{3}))\\.mdb$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = pattern.match(fileName);
    if (!m.hasMatch()) return {};
    // F0011992R.mdb gives 001 from the first group; dbct001.mdb leaves that group empty and gives
    // 001 from the second.
    return m.captured(1).isEmpty() ? m.captured(2) : m.captured(1);
}

QStringList hiddenFiles(const QString& folder)
{
    QStringList names;
    // On Unix a leading dot makes a file hidden, and entryList() leaves such files out unless
    // QDir::Hidden is given.
    for (const QString& n : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name))
        if (n.startsWith('.')) names << n;
    return names;
}

} // namespace

// Must not run while a stage or copy for the same company is under way, since its temporary files
// look just like leftovers. The number must not be empty, because files that belong to no company
// have an empty number and would match.
void removeStageLeftovers(const QString& folder, const QString& companyNumber)
{
    const QDir dir(folder);
    for (const QString& name : hiddenFiles(folder)) {
        const std::optional<Leftover> left = parseLeftover(name);
        if (!left || companyOfFile(left->target) != companyNumber) continue;
        // New files and copies may be incomplete and are removed. An original set aside goes back
        // to its name only when no file stands there; otherwise both stay.
        if (!left->aside) {
            QFile::remove(dir.filePath(name));
        } else {
            const QString target = resolvePath(dir.filePath(left->target));
            if (!QFileInfo::exists(target)) QFile::rename(dir.filePath(name), target);
        }
    }
}

QStringList companiesWithStageLeftovers(const QString& folder)
{
    QStringList numbers;
    for (const QString& name : hiddenFiles(folder))
        if (const std::optional<Leftover> left = parseLeftover(name)) {
            const QString number = companyOfFile(left->target);
            if (!number.isEmpty() && !numbers.contains(number)) numbers << number;
        }
    return numbers;
}

void copyDatabase(const QString& source, const QString& target, bool keyed)
{
    const QString from = resolvePath(source);
    if (!QFileInfo(from).isFile())
        throw FileError("The file " + QDir::toNativeSeparators(source) + " does not exist.");
    // The copy is built beside the target, so the final rename stays within one folder and a
    // failed copy does not touch the old target.
    const QString temp = hiddenSibling(target, "copy");
    try {
        Database src(from, keyed);
        Database dst(temp, keyed, Database::Mode::Create);
        // The SQLite backup interface copies the database through its engine, so the copy is a
        // consistent state even when other connections have the source open.
        sqlite3_backup* backup = sqlite3_backup_init(dst.handle(), "main", src.handle(), "main");
        if (!backup)
            throw DbError::fromEngine(dst.handle(), "Copying " + QFileInfo(from).fileName());
        // -1 copies all pages in one call, so anything but SQLITE_DONE is a failure, a busy or
        // locked database included. The backup is finished before rc is tested, so that it is
        // released on the failing path too.
        const int rc = sqlite3_backup_step(backup, -1);
        sqlite3_backup_finish(backup);
        if (rc != SQLITE_DONE)
            throw DbError(rc, QString::fromUtf8(sqlite3_errstr(rc)), "Copying " + QFileInfo(from).fileName(),
                          QFileInfo(target).fileName());
    } catch (...) {
        // Both databases were closed when the exception left the try block, so the partial copy
        // can be removed here.
        QFile::remove(temp);
        throw;
    }
    const QString to = resolvePath(target);
    // Up to this point the old target is untouched. If it cannot be removed, the copy is dropped
    // and the old file stays.
    if (QFileInfo::exists(to) && !QFile::remove(to)) {
        QFile::remove(temp);
        throw FileError("The file " + QDir::toNativeSeparators(to) + " is in use and could not be replaced.");
    }
    renameOrThrow(temp, to);
}

// Follows the same order as copyDatabase(), but copies bytes, so it suits files that are not open
// databases, such as a logo.
void copyPlainFile(const QString& source, const QString& target)
{
    const QString temp = hiddenSibling(target, "copy");
    if (!QFile::copy(source, temp))
        throw FileError("The file " + QDir::toNativeSeparators(source) + " could not be copied.");
    const QString to = resolvePath(target);
    if (QFileInfo::exists(to) && !QFile::remove(to)) {
        QFile::remove(temp);
        throw FileError("The file " + QDir::toNativeSeparators(to) + " is in use and could not be replaced.");
    }
    renameOrThrow(temp, to);
}

// A file that does not exist counts as deleted.
void deleteFile(const QString& path)
{
    const QString p = resolvePath(path);
    if (QFileInfo::exists(p) && !QFile::remove(p))
        throw FileError("The file " + QDir::toNativeSeparators(p) + " could not be deleted.");
}

// Covers each way out without commit(), exceptions included, even after place() has succeeded.
FileStage::~FileStage()
{
    if (!m_done) rollback();
}

// Changes nothing on disk: the caller must write the new file under the returned name before
// place().
QString FileStage::stage(const QString& target)
{
    Entry e;
    e.target = resolvePath(target);
    e.temp = hiddenSibling(e.target, "new");
    m_entries << e;
    return e.temp;
}

// All or nothing: a missing new file or a failed rename also takes back the entries already
// placed. The originals stay under their hidden names afterwards, so the whole step can still be
// undone until commit().
void FileStage::place()
{
    try {
        for (Entry& e : m_entries) {
            if (!QFileInfo(e.temp).isFile())
                throw FileError("The new file " + QFileInfo(e.target).fileName() + " was not written.");
            if (QFileInfo::exists(e.target)) {
                e.aside = hiddenSibling(e.target, "old");
                renameOrThrow(e.target, e.aside);
            }
            // Set before the rename, so that rollback() also puts the original back when this
            // rename fails. If setting the original aside fails, placed is still false and the
            // target is left alone.
            e.placed = true;
            renameOrThrow(e.temp, e.target);
        }
    } catch (...) {
        rollback();
        throw;
    }
}

void FileStage::commit()
{
    for (const Entry& e : std::as_const(m_entries)) {
        if (!e.aside.isEmpty()) QFile::remove(e.aside);
        // After place() nothing is left under this name; it matters for an entry that was staged
        // but not placed.
        QFile::remove(e.temp);
    }
    m_entries.clear();
    // The mark is not reset, so an object serves one round: the destructor would not undo files
    // staged after this.
    m_done = true;
}

void FileStage::rollback()
{
    // Backwards, so that a target staged twice ends with its first original, not with the first
    // new file.
    for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it) {
        Entry& e = *it;
        if (e.placed) {
            // The new file reached its place unless it is still under its temporary name.
            if (!QFileInfo::exists(e.temp)) QFile::remove(e.target);
            // The target's name is free here, since the new file was either removed or had not
            // reached it. Results are not checked, as the destructor also comes this way and must
            // not throw.
            if (!e.aside.isEmpty()) QFile::rename(e.aside, e.target);
        }
        QFile::remove(e.temp);
    }
    m_entries.clear();
    m_done = true;
}

} // namespace orv
