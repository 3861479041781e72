#pragma once
// A real FTP server on the loopback interface for the upload tests: Debian's pyftpdlib, started
// on a free port over a temporary folder with a user of its own, stopped when the object goes.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QUuid>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace orv::test {

class FtpTestServer {
public:
    FtpTestServer()
    {
        m_port = freePort();
        m_password = QUuid::createUuid().toString(QUuid::WithoutBraces).left(16);
        const QString python = QFile::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start(python, {"-m", "pyftpdlib", "-D", "-i", "127.0.0.1", "-p", QString::number(m_port), "-d",
                                 m_root.path(), "-w", "-u", user(), "-P", m_password});
        m_process.waitForStarted(5000);
        for (int i = 0; i < 100 && !accepting(); ++i) QThread::msleep(50);
    }
    ~FtpTestServer()
    {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    FtpTestServer(const FtpTestServer&) = delete;
    FtpTestServer& operator=(const FtpTestServer&) = delete;

    bool running() { return m_process.state() == QProcess::Running && accepting(); }
    QString server() const { return "127.0.0.1:" + QString::number(m_port); }
    static QString user() { return QStringLiteral("orvtest"); }
    const QString& password() const { return m_password; }
    // A folder below the server's root.
    QString folder(const QString& path) const { return QDir(m_root.path()).filePath(path); }
    void makeFolder(const QString& path) const { QDir(m_root.path()).mkpath(path); }
    // Everything the server has logged so far.
    QString log()
    {
        while (m_process.waitForReadyRead(300)) m_log += QString::fromUtf8(m_process.readAll());
        m_log += QString::fromUtf8(m_process.readAll());
        return m_log;
    }

    // A port nothing listens on (bound and released again).
    static int freePort()
    {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
        ::close(fd);
        return ntohs(addr.sin_port);
    }

private:
    bool accepting() const
    {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = htons(quint16(m_port));
        const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
        ::close(fd);
        return ok;
    }

    QTemporaryDir m_root;
    QProcess m_process;
    int m_port = 0;
    QString m_password;
    QString m_log;
};

} // namespace orv::test
