#pragma once
// Golden files: a text the code produces (a report exported to text, for example) compared with
// a reference kept under tests/. Run the tests with ORVANTA_UPDATE_GOLDEN=1 in the environment
// to write the references anew from what the code produces now; review the difference before
// committing it.
#include "support/TestAppFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace orv::test {

// relativePath: below tests/ ("organisation/ui/golden/ARorgchart.txt").
inline void expectMatchesGolden(const QString& actual, const QString& relativePath)
{
    const QString path = QDir(sourceDir()).filePath(QStringLiteral("tests/") + relativePath);
    if (qEnvironmentVariableIntValue("ORVANTA_UPDATE_GOLDEN") == 1) {
        QDir().mkpath(QFileInfo(path).path());
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
        out.write(actual.toUtf8());
        return;
    }
    QFile in(path);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << "no reference " << path.toStdString()
                                              << " (run with ORVANTA_UPDATE_GOLDEN=1 to write it)";
    EXPECT_EQ(QString::fromUtf8(in.readAll()).toStdString(), actual.toStdString()) << "differs from " << path.toStdString();
}

} // namespace orv::test
