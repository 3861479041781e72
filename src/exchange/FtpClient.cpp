/*
 * Uploads one local file to an FTP server with libcurl and sorts curl's result codes into outcomes
 * a caller can put into words. putFile() initialises the library, opens the file, builds a
 * Connection with the shared options and adds those of the upload before it performs the transfer.
 * When the transfer breaks off after bytes were sent, removeRemote() tries to delete the partial
 * file over a second Connection. A Connection owns its curl handle and the error buffer curl
 * writes to, so it has to outlive the transfer.
 */
#include "exchange/FtpClient.h"

#include "data/Settings.h"

#include <QFile>
#include <QStringList>
#include <QUrl>
#include <curl/curl.h>
#include <mutex>

namespace orv {

namespace {

// Runs curl's global setup once, even when threads arrive together. A failure is remembered and
// not tried again, so every later upload ends as NoSession.
bool libraryReady()
{
    static std::once_flag once;
    static bool ready = false;
    std::call_once(once, [] { ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; });
    return ready;
}

size_t readFromFile(char* buffer, size_t size, size_t count, void* file)
{
    // At the end of the file this gives 0, which tells curl the upload is complete. A read error
    // gives -1 and is turned into an abort, which putFile() reports as Unreadable.
    const qint64 n = static_cast<QFile*>(file)->read(buffer, qint64(size * count));
    return n < 0 ? CURL_READFUNC_ABORT : size_t(n);
}

// "ftp://host[:port]/%2Fpublic_ftp/folder/name": the "%2F" makes the path absolute.
QByteArray urlFor(const QString& server, const QString& remotePath)
{
    QByteArray url = "ftp://" + server.trimmed().toUtf8() + "/%2F";
    QStringList parts = remotePath.split('/', Qt::SkipEmptyParts);
    QByteArrayList encoded;
    for (const QString& p : parts) encoded << QUrl::toPercentEncoding(p);
    return url + encoded.join('/');
}

} // namespace

FtpEndpoint FtpEndpoint::fromSettings()
{
    FtpEndpoint e;
    e.server = Settings::ftpServer();
    e.user = Settings::ftpUser();
    e.password = Settings::ftpPassword();
    e.agent = Settings::ftpAgent();
    e.caFile = Settings::ftpCaFile();
    e.allowPlain = Settings::ftpAllowPlain();
    return e;
}

namespace {

// The connection settings every transfer of the endpoint shares.
struct Connection {
    CURL* curl = nullptr;
    QByteArray url, user, password, agent, caFile;
    // curl keeps a pointer to this buffer and writes into it during the transfer, so it must live
    // as long as the handle.
    char error[CURL_ERROR_SIZE] = {};

    Connection(const FtpEndpoint& endpoint, const QByteArray& target) : curl(curl_easy_init())
    {
        // Without a handle no option is set; callers test curl before they use the object.
        if (!curl) return;
        url = target;
        user = endpoint.user.toUtf8();
        password = endpoint.password.toUtf8();
        agent = endpoint.agent.toUtf8();
        caFile = endpoint.caFile.trimmed().toLocal8Bit();
        curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
        curl_easy_setopt(curl, CURLOPT_URL, url.constData());
        curl_easy_setopt(curl, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, password.constData());
        curl_easy_setopt(curl, CURLOPT_USERAGENT, agent.constData());
        // Restricts the handle to ftp URLs, whatever the server setting contains.
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "ftp");
        // TLS where the server offers it; only where plain FTP is allowed may a server without
        // TLS be used unencrypted.
        curl_easy_setopt(curl, CURLOPT_USE_SSL, long(endpoint.allowPlain ? CURLUSESSL_TRY : CURLUSESSL_ALL));
        curl_easy_setopt(curl, CURLOPT_FTPSSLAUTH, long(CURLFTPAUTH_TLS));
        // Both checks belong together: the first verifies the certificate's chain, the second that
        // it was issued for this host name.
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
        // With no file named, curl's default certificate store stays in force.
        if (!caFile.isEmpty()) curl_easy_setopt(curl, CURLOPT_CAINFO, caFile.constData());
        curl_easy_setopt(curl, CURLOPT_FTPPORT, nullptr);            // passive
        curl_easy_setopt(curl, CURLOPT_FTP_USE_EPSV, 0L);            // plain PASV
        // The full path goes into the transfer command itself, without changing directory on the
        // way.
        curl_easy_setopt(curl, CURLOPT_FTP_FILEMETHOD, long(CURLFTPMETHOD_NOCWD));
        curl_easy_setopt(curl, CURLOPT_FRESH_CONNECT, 1L);           // a connection of its own
        curl_easy_setopt(curl, CURLOPT_FORBID_REUSE, 1L);
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 30L);
        // Together with the next line: below 1 byte per second for 60 seconds counts as a timeout.
        // There is no limit on the whole transfer, so a large file may take as long as it keeps
        // moving.
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, 60L);
        // Keeps curl from using signals for timeouts, which is needed when transfers run on worker
        // threads.
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    }
    ~Connection()
    {
        if (curl) curl_easy_cleanup(curl);
    }
    // A copy would clean up the same handle twice and leave curl writing into the other object's
    // buffer.
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // The library's number and words for a failure.
    QString detail(CURLcode rc) const
    {
        // curl's own text names the particular cause but is not filled for every failure; the
        // general text of the code then stands in.
        const QString words = error[0] ? QString::fromUtf8(error) : QString::fromUtf8(curl_easy_strerror(rc));
        return QString::number(int(rc)) + " - " + words;
    }
};

// Deletes a file on the server over a connection of its own: true when the server did.
bool removeRemote(const FtpEndpoint& endpoint, const QString& remotePath)
{
    Connection c(endpoint, "ftp://" + endpoint.server.trimmed().toUtf8() + "/");
    if (!c.curl) return false;
    // The path goes out as a plain FTP command, not as part of a URL, so it is not
    // percent-encoded.
    const QByteArray command = "DELE " + remotePath.toUtf8();
    curl_slist* commands = curl_slist_append(nullptr, command.constData());
    curl_easy_setopt(c.curl, CURLOPT_QUOTE, commands);
    // No listing is fetched; the command is the whole purpose of the connection. A refused DELE
    // makes the perform fail, so the result code tells whether the file was deleted.
    curl_easy_setopt(c.curl, CURLOPT_NOBODY, 1L);
    const CURLcode rc = curl_easy_perform(c.curl);
    // curl does not copy the list, so it may be freed only after the perform.
    curl_slist_free_all(commands);
    return rc == CURLE_OK;
}

} // namespace

FtpClient::Result FtpClient::putFile(const FtpEndpoint& endpoint, const QString& localPath, const QString& remotePath)
{
    if (!libraryReady()) return {Outcome::NoSession};
    QFile file(localPath);
    if (!file.open(QIODevice::ReadOnly)) return {Outcome::Unreadable, file.errorString()};
    Connection c(endpoint, urlFor(endpoint.server, remotePath));
    if (!c.curl) return {Outcome::NoSession};
    curl_easy_setopt(c.curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c.curl, CURLOPT_READFUNCTION, readFromFile);
    curl_easy_setopt(c.curl, CURLOPT_READDATA, &file);
    curl_easy_setopt(c.curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(file.size()));
    curl_easy_setopt(c.curl, CURLOPT_TRANSFERTEXT, 0L);   // binary (TYPE I)
    const CURLcode rc = curl_easy_perform(c.curl);
    // Stays 0 when no connection was made, which is how the timeout and broken-line cases below
    // tell the two situations apart.
    long connectedPort = 0;
    curl_easy_getinfo(c.curl, CURLINFO_PRIMARY_PORT, &connectedPort);
    curl_off_t sent = 0;
    curl_easy_getinfo(c.curl, CURLINFO_SIZE_UPLOAD_T, &sent);
    // Starts as the general failure with curl's number and words; the cases below change only the
    // outcome and keep the detail.
    Result r{Outcome::Failed, c.detail(rc)};
    switch (rc) {
    case CURLE_OK: return {Outcome::Sent};
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_FTP_WEIRD_SERVER_REPLY:
    case CURLE_LOGIN_DENIED:
        r.outcome = Outcome::NoConnection;
        break;
    case CURLE_UPLOAD_FAILED:
    case CURLE_REMOTE_ACCESS_DENIED:
    case CURLE_REMOTE_FILE_NOT_FOUND:
        r.outcome = Outcome::PutFailed;
        break;
    case CURLE_REMOTE_DISK_FULL:
        r.outcome = Outcome::ServerFull;
        break;
    case CURLE_READ_ERROR:
    // The code curl returns when readFromFile() aborts.
    case CURLE_ABORTED_BY_CALLBACK:
        r.outcome = Outcome::Unreadable;
        break;
    case CURLE_USE_SSL_FAILED:
        r.outcome = Outcome::NoTls;
        break;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
        r.outcome = Outcome::Untrusted;
        break;
    case CURLE_SSL_CONNECT_ERROR:
        r.outcome = Outcome::TlsFailed;
        break;
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_PARTIAL_FILE:
    case CURLE_GOT_NOTHING:
    case CURLE_OPERATION_TIMEDOUT:
        // Broken off before the server was reached: no connection; after: a transfer cut short.
        r.outcome = connectedPort == 0 ? Outcome::NoConnection : Outcome::CutOff;
        break;
    default:
        break;
    }
    // With nothing sent both flags keep their defaults and no deletion is tried.
    if (r.outcome == Outcome::CutOff && sent > 0) {
        r.partSent = true;
        r.partialRemoved = removeRemote(endpoint, remotePath);
    }
    return r;
}

} // namespace orv
