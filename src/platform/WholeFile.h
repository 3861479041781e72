#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

namespace orv {

// A file to write and what it is to hold.
struct FileContent {
    QString path;
    QByteArray bytes;
};

// Why files were not written: the file that failed and the system's reason.
struct WriteFailure {
    QString path;
    QString why;
};

// Writes the files whole or not at all: each is written beside its target under a temporary
// name, and only when every one is complete do they take their names, replacing files already
// there. On a failure (a full disk, a missing folder, no right to write) no partial file is
// left, a file already there keeps what it held, and `failure` tells which file and why.
bool writeWhole(const QList<FileContent>& files, WriteFailure* failure);

// The message for a failure: the file, the reason, and what is left under the file's name.
QString notWrittenText(const WriteFailure& failure);

} // namespace orv
