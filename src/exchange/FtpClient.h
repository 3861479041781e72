#pragma once
#include <QString>

namespace orv {

// Where the database copies go: the FTP server ("host" or "host:port"), the account, its
// password and the agent name the program announces; the file of the certificate authorities
// that vouch for the server (empty: the system's store), and whether plain FTP is allowed for a
// server without TLS. All of them come from the settings file.
struct FtpEndpoint {
    QString server, user, password, agent;
    QString caFile;
    bool allowPlain = false;
    static FtpEndpoint fromSettings();
};

// Sends files to an FTP server over libcurl. Every file travels over its own connection:
// open, log in, passive mode, binary transfer to an absolute path, close. The connection is
// explicit FTP over TLS (control and data encrypted, the server's certificate and name
// verified); only where the endpoint allows plain FTP may a server without TLS be used
// unencrypted. The password is handed to the library only
// and never appears in a message or a log.
class FtpClient {
public:
    enum class Outcome {
        Sent,
        NoSession,    // the transfer library could not be started
        NoConnection, // the server could not be reached or refused the login
        PutFailed,    // the file could not be stored (no such folder, refused, broken off)
        NoTls,        // the server offers no TLS and plain FTP is not allowed
        Untrusted     // the server's certificate could not be verified
    };

    // Sends the local file to the absolute remote path ("/public_ftp/folder/name").
    static Outcome putFile(const FtpEndpoint& endpoint, const QString& localPath, const QString& remotePath);
};

} // namespace orv
