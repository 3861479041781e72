#include "platform/WholeFile.h"

#include <QFile>
#include <QSaveFile>
#include <memory>
#include <vector>

namespace orv {

namespace {

// Writes all the bytes. A write that the disk cuts short comes back short without a reason; the
// write of what is left then fails and gives it.
bool writeAll(QSaveFile& out, const QByteArray& bytes)
{
    for (qint64 done = 0; done < bytes.size();) {
        const qint64 n = out.write(bytes.constData() + done, bytes.size() - done);
        if (n <= 0) return false;
        done += n;
    }
    return out.error() == QFileDevice::NoError;
}

} // namespace

bool writeWhole(const QList<FileContent>& files, WriteFailure* failure)
{
    auto failed = [failure](const QString& path, const QString& why) {
        if (failure) *failure = {path, why};
        return false;
    };
    // A save file that is not committed removes its temporary file when it goes. The files are
    // unbuffered, so that every failed write is seen here: commit does not notice when its own
    // flush of the last buffered bytes fails.
    std::vector<std::unique_ptr<QSaveFile>> staged;
    for (const FileContent& f : files) {
        QSaveFile& out = *staged.emplace_back(std::make_unique<QSaveFile>(f.path));
        if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || !writeAll(out, f.bytes))
            return failed(f.path, out.errorString());
    }
    for (size_t i = 0; i < staged.size(); ++i)
        if (!staged[i]->commit()) return failed(files[int(i)].path, staged[i]->errorString());
    return true;
}

QString notWrittenText(const WriteFailure& failure)
{
    QString why = failure.why.trimmed();
    while (why.endsWith('.')) why.chop(1);
    if (why.isEmpty()) why = QStringLiteral("the system gave no reason");
    const QString left = QFile::exists(failure.path) ? QStringLiteral("The file already there was left as it was.")
                                                     : QStringLiteral("No file was left under that name.");
    return QStringLiteral("The file %1 could not be written: %2. %3").arg(failure.path, why, left);
}

} // namespace orv
