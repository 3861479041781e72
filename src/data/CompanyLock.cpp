#include "data/CompanyLock.h"

#include "data/Session.h"

#include <QFile>
#include <stdexcept>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orv {

// An open lock file holding an exclusive lock. Releasing removes the file while it is still
// locked, so that the folder keeps no lock files of companies nobody has open; a run that
// opened the file just before finds it gone and takes the one now under the name.
struct CompanyLock::Handle {
    QString path;
    int fd = -1;
    ~Handle()
    {
        ::unlink(QFile::encodeName(path).constData());
        ::close(fd);
    }
};

namespace {

std::shared_ptr<CompanyLock::Handle>& keptHandle()
{
    static std::shared_ptr<CompanyLock::Handle> kept;
    return kept;
}

QString lockPath(const QString& companyNumber) { return session().appPath + CompanyLock::fileName(companyNumber); }

[[noreturn]] void fail(const QString& path, int error)
{
    throw std::runtime_error(("The lock file " + path + " can not be used: " + QString::fromLocal8Bit(std::strerror(error)))
                                 .toStdString());
}

bool sameFile(int fd, const QByteArray& path)
{
    struct stat opened {}, named {};
    return ::fstat(fd, &opened) == 0 && ::stat(path.constData(), &named) == 0 && opened.st_dev == named.st_dev &&
           opened.st_ino == named.st_ino;
}

} // namespace

QString CompanyLock::fileName(const QString& companyNumber) { return ".company" + companyNumber + ".lock"; }

CompanyLock CompanyLock::take(const QString& companyNumber)
{
    return take(session().appPath, companyNumber);
}

CompanyLock CompanyLock::take(const QString& appPath, const QString& companyNumber)
{
    const QString path = appPath + CompanyLock::fileName(companyNumber);
    CompanyLock lock;
    if (keptHandle() && keptHandle()->path == path) {
        // Opening the file again would not be refused by the lock this run holds, and closing
        // that second descriptor could drop it on some file systems.
        lock.m_handle = keptHandle();
        return lock;
    }
    const QByteArray native = QFile::encodeName(path);
    // A few turns: each one that finds the file replaced under its name (released and removed
    // by its holder meanwhile) tries the file that is there now.
    for (int turn = 0; turn < 20; ++turn) {
        int fd = ::open(native.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (fd < 0 && errno == EACCES) fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) fail(path, errno);
        ::fchmod(fd, 0666);   // every user of a shared folder must be able to lock it in turn
        const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        const int error = errno;
        if (!sameFile(fd, native)) {
            ::close(fd);
            continue;
        }
        if (locked) {
            lock.m_handle = std::make_shared<Handle>();
            lock.m_handle->path = path;
            lock.m_handle->fd = fd;
            return lock;
        }
        ::close(fd);
        if (error == EWOULDBLOCK) return lock;   // another run holds it
        fail(path, error);
    }
    return lock;
}

void CompanyLock::keep() const { keptHandle() = m_handle; }

void CompanyLock::releaseKept(const QString& companyNumber)
{
    if (keptHandle() && keptHandle()->path == lockPath(companyNumber)) keptHandle().reset();
}

} // namespace orv
