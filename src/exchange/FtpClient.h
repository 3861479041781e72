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
        PutFailed,    // the server refused to store the file (no such folder, no permission)
        CutOff,       // the connection broke off during the upload
        ServerFull,   // the server has no room for the file
        Unreadable,   // the local file could not be read
        NoTls,        // the server offers no TLS and plain FTP is not allowed
        TlsFailed,    // the encrypted connection could not be set up (broken off, not understood)
        Untrusted,    // the server's certificate could not be verified
        Failed        // anything else; the library's words tell what
    };
    struct Result {
        Outcome outcome = Outcome::Sent;
        QString detail;              // the library's number and words for a failure
        bool partSent = false;       // after CutOff: a part of the file had been sent
        bool partialRemoved = false; // and that part was deleted from the server again
    };

    // Sends the local file to the absolute remote path ("/public_ftp/folder/name"). When the
    // connection breaks off during the transfer, the part that reached the server is deleted
    // over a new connection.
    static Result putFile(const FtpEndpoint& endpoint, const QString& localPath, const QString& remotePath);
};

} // namespace orv
