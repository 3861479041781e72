#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <stdexcept>

namespace orv {

// A file operation that failed: what was attempted, on which file, and why.
class FileError : public std::runtime_error {
public:
    explicit FileError(const QString& text) : std::runtime_error(text.toStdString()), m_text(text) {}
    const QString& text() const { return m_text; }

private:
    QString m_text;
};

// Copies a database file through the engine's backup interface, so the copy is a consistent
// image of the source even while another connection has it open. Keyed files are read and
// written with the shared key. The target is written whole before it takes its name: a failed
// copy leaves an existing target as it was.
void copyDatabase(const QString& source, const QString& target, bool keyed);

// Copies an ordinary file (a logo picture) the same way: into a temporary name first, then
// renamed over the target.
void copyPlainFile(const QString& source, const QString& target);

// Deletes a file; FileError when it exists and cannot be deleted.
void deleteFile(const QString& path);

// What runs of the program that ended during a file operation (a crash, a power cut) left in
// the folder for the files of one company (its year files "F<number>..." and its company
// database): staged new files and copies in progress are removed; an original set aside
// whose file is missing is put back. An original set aside beside a file that took its place
// stays, as nothing tells whether the operation had finished. The caller holds the company's
// lock, so no living run is writing these files.
void removeStageLeftovers(const QString& folder, const QString& companyNumber);
// The companies that have such leftovers in the folder, in name order, each once.
QStringList companiesWithStageLeftovers(const QString& folder);

// A set of new files that replace (or create) files of the application folder together.
// Each new file is first written under a hidden temporary name beside its target (stage);
// place() then moves the existing targets aside and the new files into their places, and
// either commit() drops the set-aside originals or rollback() puts them back. A stage that is
// destroyed without commit() rolls back, so a failed operation leaves the folder as it was.
class FileStage {
public:
    FileStage() = default;
    ~FileStage();
    FileStage(const FileStage&) = delete;
    FileStage& operator=(const FileStage&) = delete;

    // The temporary path to write the new content of target into.
    QString stage(const QString& target);
    // Puts every staged file in place; on failure restores what was moved and throws.
    void place();
    void commit();
    void rollback();

private:
    struct Entry {
        QString target;
        QString temp;
        QString aside;     // where the original target was moved, empty when there was none
        bool placed = false;
    };
    QList<Entry> m_entries;
    bool m_done = false;
};

} // namespace orv
