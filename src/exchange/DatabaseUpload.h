#pragma once
#include "data/OpenYear.h"
#include "exchange/FtpClient.h"
#include "platform/RunMessages.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>

namespace orv {

// One of the three files every upload sends.
struct UploadFile {
    QString file;          // "Company", "Language", "dbct" + company
    QString contents;      // "Controls" or "Contracts"
    double sizeKb = 0;     // length in bytes / 1024
    QString uploadName;    // the copy's name: "u" + company + source name
    QString source;        // the source file name in the application folder
};

// A fiscal year of the open company that the user may select.
struct UploadYear {
    bool selected = false;
    QString year;
    QString status;        // "Current", "Revised", "Next" or "Closed"
    QString databaseName;  // fyfilename (nine characters)
    double sizeKb = 0;
    QString uploadName;    // "u" + company + fyfilename + ".mdb"
};

// Sends copies of the open company's databases to the FTP server of the settings: the company
// list reduced to this company and the selected years, the language database without its
// users, the company database and the selected fiscal-year databases. The copies are made in
// the application folder under names beginning with "u" and the company number, sent each over
// its own connection under "/public_ftp/<folder>/", and deleted again however the run ends: only
// the files this run made, never others of the folder.
// The run takes the open company as a value (its folder, number and database key) and reads no
// session, so that it may go on a worker thread while its window goes on.
class DatabaseUpload {
public:
    enum class Outcome { NothingSelected, Uploaded, Failed };

    // How the run reports: the status line (green for progress and success, red for refusal
    // and failure) and the log of the files sent. Called on the run's thread.
    struct Report {
        std::function<void(const QString& text, bool green)> status;
        std::function<void(const QString& line)> log;
        // Whether the outcome's line (outcomeStatus) goes to status as the run ends; a window that
        // says the run's messages first shows it itself once they are answered.
        bool outcomeToStatus = true;
    };
    // The status line of an outcome: its text, and whether it is green.
    static std::pair<QString, bool> outcomeStatus(Outcome outcome);

    explicit DatabaseUpload(OpenYear company = OpenYear::ofSession());

    // The three fixed files (company list, language database, company database) of the open
    // company, or of the company given.
    static QList<UploadFile> fixedFiles();
    static QList<UploadFile> fixedFiles(const OpenYear& company);
    // The fiscal years of the company in the company list, backups left out; the current,
    // revised and next years are selected.
    static QList<UploadYear> years();
    // The folder under "/public_ftp/" from the settings, without surrounding slashes.
    static QString folderFromSettings();

    // Prepares the copies and sends them. The messages of failures (title "Orvanta uploading")
    // are kept in messages() for the window to say once upload() has returned.
    Outcome upload(const QList<UploadYear>& years, const QString& folder, const FtpEndpoint& endpoint,
                   const Report& report);

    // The copies the last run made (all deleted again by the time upload() returns).
    const QStringList& copiesMade() const { return m_copies; }
    // What the last run has to say, in order.
    const RunMessages& messages() const { return m_messages; }

private:
    Outcome prepareAndSend(const QList<UploadYear>& years, const QString& folder, const FtpEndpoint& endpoint,
                           const Report& report);
    bool sendAll(const QString& folder, const FtpEndpoint& endpoint, const Report& report);
    bool send(const QString& name, const QString& folder, const FtpEndpoint& endpoint, const Report& report);
    void copyFile(const QString& source, const QString& copyName);
    void removeCopies();

    OpenYear m_company;
    QStringList m_copies;   // full paths
    RunMessages m_messages;
};

} // namespace orv
