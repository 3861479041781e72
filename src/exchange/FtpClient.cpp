#include "exchange/FtpClient.h"

#include "data/Settings.h"

#include <QFile>
#include <QStringList>
#include <QUrl>
#include <curl/curl.h>
#include <mutex>

namespace orv {

namespace {

bool libraryReady()
{
    static std::once_flag once;
    static bool ready = false;
    std::call_once(once, [] { ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; });
    return ready;
}

size_t readFromFile(char* buffer, size_t size, size_t count, void* file)
{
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

FtpClient::Outcome FtpClient::putFile(const FtpEndpoint& endpoint, const QString& localPath, const QString& remotePath)
{
    if (!libraryReady()) return Outcome::NoSession;
    CURL* curl = curl_easy_init();
    if (!curl) return Outcome::NoSession;
    QFile file(localPath);
    if (!file.open(QIODevice::ReadOnly)) {
        curl_easy_cleanup(curl);
        return Outcome::PutFailed;
    }
    const QByteArray url = urlFor(endpoint.server, remotePath);
    const QByteArray user = endpoint.user.toUtf8(), password = endpoint.password.toUtf8();
    const QByteArray agent = endpoint.agent.toUtf8();
    const QByteArray caFile = endpoint.caFile.trimmed().toLocal8Bit();
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_USERNAME, user.constData());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, password.constData());
    curl_easy_setopt(curl, CURLOPT_USERAGENT, agent.constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "ftp");
    // TLS where the server offers it; only where plain FTP is allowed may a server without TLS
    // be used unencrypted.
    curl_easy_setopt(curl, CURLOPT_USE_SSL, long(endpoint.allowPlain ? CURLUSESSL_TRY : CURLUSESSL_ALL));
    curl_easy_setopt(curl, CURLOPT_FTPSSLAUTH, long(CURLFTPAUTH_TLS));
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caFile.isEmpty()) curl_easy_setopt(curl, CURLOPT_CAINFO, caFile.constData());
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, readFromFile);
    curl_easy_setopt(curl, CURLOPT_READDATA, &file);
    curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(file.size()));
    curl_easy_setopt(curl, CURLOPT_TRANSFERTEXT, 0L);            // binary (TYPE I)
    curl_easy_setopt(curl, CURLOPT_FTPPORT, nullptr);            // passive
    curl_easy_setopt(curl, CURLOPT_FTP_USE_EPSV, 0L);            // plain PASV
    curl_easy_setopt(curl, CURLOPT_FTP_FILEMETHOD, long(CURLFTPMETHOD_NOCWD));
    curl_easy_setopt(curl, CURLOPT_FRESH_CONNECT, 1L);           // a connection of its own
    curl_easy_setopt(curl, CURLOPT_FORBID_REUSE, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 30L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, 60L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    const CURLcode rc = curl_easy_perform(curl);
    long connectedPort = 0;
    curl_easy_getinfo(curl, CURLINFO_PRIMARY_PORT, &connectedPort);
    curl_easy_cleanup(curl);
    switch (rc) {
    case CURLE_OK: return Outcome::Sent;
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_FTP_WEIRD_SERVER_REPLY:
    case CURLE_LOGIN_DENIED:
        return Outcome::NoConnection;
    case CURLE_USE_SSL_FAILED:
        return Outcome::NoTls;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_ISSUER_ERROR:
        return Outcome::Untrusted;
    case CURLE_OPERATION_TIMEDOUT:
        return connectedPort == 0 ? Outcome::NoConnection : Outcome::PutFailed;
    default:
        return Outcome::PutFailed;
    }
}

} // namespace orv
