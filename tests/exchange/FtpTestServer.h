#pragma once
// A real FTP server on the loopback interface for the upload tests: Debian's pyftpdlib, started
// on a port the system gives it over a temporary folder with a user of its own, stopped when the
// object goes. The server takes its port itself and says which, so that tests running side by
// side never meet each other's servers.
// With Security::Tls it requires explicit FTP over TLS on the control and data connections,
// with a self-signed certificate for 127.0.0.1 that the server makes for itself (certificate()).
// A fault makes it break off: an upload after its first bytes (the part received stays in the
// folder, as on a server whose connection drops), or, for Tls, every connection right in the
// TLS handshake (a connection reset by the server or by the network between). A gated server
// holds each upload before its first byte until the test lets it go (letGo) or has it refused
// (refuse), as a slow or failing server does while the run waits for it.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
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
    enum class Security { Plain, Tls };
    enum class Fault { None, CutsUploads, ResetsHandshake, Gated };

    explicit FtpTestServer(Security security = Security::Plain, Fault fault = Fault::None)
    {
        m_password = QUuid::createUuid().toString(QUuid::WithoutBraces).left(16);
        if (security == Security::Tls) makeCertificate();
        const QString python = QFile::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        const QString script = fault == Fault::ResetsHandshake ? resettingScript() : serverScript();
        m_process.start(python, {"-c", script, "0", m_root.path(), user(), m_password, m_certificate, m_key,
                                 fault == Fault::CutsUploads ? "cut" : fault == Fault::Gated ? "gate" : "", gatePath()});
        m_process.waitForStarted(5000);
        // the first line the server writes names its port
        for (int i = 0; i < 100 && m_port == 0 && m_process.state() == QProcess::Running; ++i) {
            m_process.waitForReadyRead(100);
            m_log += QString::fromUtf8(m_process.readAll());
            static const QRegularExpression said(QStringLiteral("^PORT (\\d+)$"), QRegularExpression::MultilineOption);
            if (const QRegularExpressionMatch m = said.match(m_log); m.hasMatch()) m_port = m.captured(1).toInt();
        }
        for (int i = 0; i < 100 && m_port != 0 && !accepting(); ++i) QThread::msleep(50);
    }
    ~FtpTestServer()
    {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    FtpTestServer(const FtpTestServer&) = delete;
    FtpTestServer& operator=(const FtpTestServer&) = delete;

    bool running() { return m_process.state() == QProcess::Running && m_port != 0 && accepting(); }
    // The server's self-signed certificate (PEM), empty for a plain server.
    const QString& certificate() const { return m_certificate; }
    QString server() const { return "127.0.0.1:" + QString::number(m_port); }
    static QString user() { return QStringLiteral("orvtest"); }
    const QString& password() const { return m_password; }
    // A folder below the server's root.
    QString folder(const QString& path) const { return QDir(m_root.path()).filePath(path); }
    void makeFolder(const QString& path) const { QDir(m_root.path()).mkpath(path); }
    // A gated server: the uploads held go on, and those to come are not held.
    void letGo() const { openGate("go"); }
    // A gated server: the uploads held, and those to come, are refused.
    void refuse() const { openGate("refuse"); }

    // Everything the server has logged so far.
    QString log()
    {
        while (m_process.waitForReadyRead(300)) m_log += QString::fromUtf8(m_process.readAll());
        m_log += QString::fromUtf8(m_process.readAll());
        return m_log;
    }


private:
    QString gatePath() const { return QDir(m_keys.path()).filePath("gate"); }
    void openGate(const char* how) const
    {
        // Written whole under another name and renamed, so that the server never reads it half.
        const QString part = gatePath() + ".part";
        QFile f(part);
        if (f.open(QIODevice::WriteOnly)) f.write(how);
        f.close();
        QFile::rename(part, gatePath());
    }

    static QString serverScript()
    {
        return QStringLiteral(
            "import logging, sys\n"
            "from pyftpdlib.authorizers import DummyAuthorizer\n"
            "from pyftpdlib.handlers import FTPHandler\n"
            "from pyftpdlib.log import config_logging\n"
            "from pyftpdlib.servers import FTPServer\n"
            "port, root, user, password, cert, key, fault, gate = sys.argv[1:9]\n"
            "handler = FTPHandler\n"
            "if cert:\n"
            "    from pyftpdlib.handlers import TLS_FTPHandler\n"
            "    handler = TLS_FTPHandler\n"
            "    handler.certfile = cert\n"
            "    handler.keyfile = key\n"
            "    handler.tls_control_required = True\n"
            "    handler.tls_data_required = True\n"
            "    from pyftpdlib.handlers import TLS_DTPHandler\n"
            "    class DataHandler(TLS_DTPHandler):\n"
            "        # answer a data connection's handshake before the transfer command, as libcurl\n"
            "        # starts it as soon as the connection stands\n"
            "        def readable(self):\n"
            "            return self._ssl_accepting or super().readable()\n"
            "    handler.dtp_handler = DataHandler\n"
            "if fault == 'cut':\n"
            "    import socket, struct\n"
            "    class CuttingHandler(handler.dtp_handler):\n"
            "        # breaks the data connection off after the first bytes of an upload, by a reset\n"
            "        def handle_read(self):\n"
            "            super().handle_read()\n"
            "            if self.receive and self.tot_bytes_received > 0 and not self._closed:\n"
            "                self._resp = ('426 Connection closed; transfer aborted.', logging.info)\n"
            "                self.socket.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack('ii', 1, 0))\n"
            "                self.close()\n"
            "        handle_read_event = handle_read\n"
            "    handler.dtp_handler = CuttingHandler\n"
            "if fault == 'gate':\n"
            "    import os, time\n"
            "    class GatedHandler(handler):\n"
            "        # holds an upload until the test writes the gate: go, or refuse\n"
            "        def ftp_STOR(self, file, mode='w'):\n"
            "            while not os.path.exists(gate):\n"
            "                time.sleep(0.02)\n"
            "            if open(gate).read() != 'go':\n"
            "                self.respond('451 Requested action aborted: local error in processing.')\n"
            "                return\n"
            "            return super().ftp_STOR(file, mode)\n"
            "    handler = GatedHandler\n"
            "authorizer = DummyAuthorizer()\n"
            "authorizer.add_user(user, password, root, perm='elradfmwMT')\n"
            "handler.authorizer = authorizer\n"
            "config_logging(level=logging.DEBUG)\n"
            "server = FTPServer(('127.0.0.1', int(port)), handler)\n"
            "print('PORT %d' % server.address[1], flush=True)\n"
            "server.serve_forever()\n");
    }

    // A server that greets, accepts AUTH TLS and resets the connection at the client's first
    // handshake message.
    static QString resettingScript()
    {
        return QStringLiteral(
            "import socket, struct, sys\n"
            "server = socket.socket()\n"
            "server.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)\n"
            "server.bind(('127.0.0.1', int(sys.argv[1])))\n"
            "server.listen(5)\n"
            "print('PORT %d' % server.getsockname()[1], flush=True)\n"
            "while True:\n"
            "    c, _ = server.accept()\n"
            "    try:\n"
            "        c.sendall(b'220 Ready.\\r\\n')\n"
            "        c.recv(1024)\n"
            "        c.sendall(b'234 AUTH TLS successful.\\r\\n')\n"
            "        c.recv(1024)\n"
            "    except OSError:\n"
            "        pass\n"
            "    c.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack('ii', 1, 0))\n"
            "    c.close()\n");
    }

    // A self-signed certificate for 127.0.0.1, valid for a day, made with the openssl tool.
    void makeCertificate()
    {
        m_certificate = QDir(m_keys.path()).filePath("server.pem");
        m_key = QDir(m_keys.path()).filePath("server.key");
        QProcess openssl;
        openssl.start("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1", "-subj",
                                  "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", m_key,
                                  "-out", m_certificate});
        openssl.waitForFinished(30000);
    }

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
    QTemporaryDir m_keys;   // outside the served folder
    QString m_certificate, m_key;
    QProcess m_process;
    int m_port = 0;
    QString m_password;
    QString m_log;
};

// A port on the loopback interface that refuses connections while the object lives: bound,
// never listening, so no other test can take it meanwhile.
class ClosedPort {
public:
    ClosedPort()
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        ::bind(m_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&addr), &len);
        m_port = ntohs(addr.sin_port);
    }
    ~ClosedPort() { ::close(m_fd); }
    ClosedPort(const ClosedPort&) = delete;
    ClosedPort& operator=(const ClosedPort&) = delete;
    int port() const { return m_port; }

private:
    int m_fd = -1;
    int m_port = 0;
};

} // namespace orv::test
