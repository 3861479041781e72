#pragma once
#include <QString>
#include <stdexcept>

struct sqlite3;

namespace orv {

// An error of the database engine: its number, its text, the step that failed and the file it
// failed on. The step (often the statement) is kept for a debugger; no message shows it.
class DbError : public std::runtime_error {
public:
    // file: the database file the failure concerns, when the engine failed on one;
    // systemError: the operating system's error number behind a failed read or write.
    DbError(int code, const QString& text, const QString& context = {}, const QString& file = {},
            int systemError = 0);
    // The last error of the engine on a connection, on that connection's main file.
    static DbError fromEngine(sqlite3* db, const QString& context);

    int code() const { return m_code; }
    const QString& text() const { return m_text; }
    const QString& context() const { return m_context; }
    // The name of the database file (without its folder), empty when not known.
    const QString& file() const { return m_file; }
    // "<number> - <description>", the form in which trapped errors are shown.
    QString numberAndText() const { return QString::number(m_code) + " - " + m_text; }

    // The key of the row to store is there already (a primary key or a unique index).
    bool isDuplicateKey() const;

    // Why the engine failed, in the user's words, when its number tells more than its text
    // (the file is in use by another user or program, the disk is full, the database password
    // does not open the file...); empty otherwise.
    QString cause() const;
    // The cause on a line of its own when there is one, then the number and the description.
    QString userText() const;
    // A whole message: what could not be done, why, what was kept (when given), and the
    // engine's number and text last.
    QString message(const QString& notDone, const QString& kept = {}) const;

private:
    int m_code;
    QString m_text;
    QString m_context;
    QString m_file;
    int m_systemError;
};

} // namespace orv
