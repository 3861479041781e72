#pragma once
#include <QString>

namespace orv {

// Where the database copies go: the FTP server ("host" or "host:port"), the account, its
// password and the agent name the program announces. All of them come from the settings file.
struct FtpEndpoint {
    QString server, user, password, agent;
    static FtpEndpoint fromSettings();
};

// Sends files to an FTP server over libcurl. Every file travels over its own connection:
// open, log in, passive mode, binary transfer to an absolute path, close. The password is
// handed to the library only and never appears in a message or a log.
class FtpClient {
public:
    enum class Outcome {
        Sent,
        NoSession,    // the transfer library could not be started
        NoConnection, // the server could not be reached or refused the login
        PutFailed     // the file could not be stored (no such folder, refused, broken off)
    };

    // Sends the local file to the absolute remote path ("/public_ftp/folder/name").
    static Outcome putFile(const FtpEndpoint& endpoint, const QString& localPath, const QString& remotePath);
};

} // namespace orv
