// The zip archive the Excel export writes as it goes, read back by Python's own reader.
#include "platform/report/ReportTestSupport.h"

#include "platform/fileformat/ZipWriter.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace orv;
using namespace orv::fileformat;
using orv::test::runTool;

TEST(ZipWriter, EntriesReadBackWholeWithTheirChecksums)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("a.zip");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ZipWriter zip(f);
    // Nothing is written to this entry before the next one begins, so it must be closed as a valid
    // entry of size 0.
    zip.begin("empty.txt");
    zip.begin("xl/sheet.xml");   // written in pieces, larger than the writer's buffer
    // The same rows are gathered here, so the size and MD5 of what Python unpacks can be compared
    // with what went in.
    QByteArray expected;
    for (int i = 0; i < 20000; ++i) {
        const QByteArray line = "<row r=\"" + QByteArray::number(i) + "\">Ação</row>\n";
        expected += line;
        zip.write(line);
    }
    // an entry packed whole apart ends the one written in pieces
    const QByteArray apart = expected.left(5000);
    auto packed = std::make_shared<ZipWriter::Packed>(apart);
    // The entry is packed before it is handed over, so the archive receives finished data between
    // two entries that it packs as they are written.
    packed->pack();
    zip.add("xl/apart.xml", packed);
    zip.begin(QString::fromUtf8("nome com acentuação.txt"));
    zip.write("x");
    // The directory a zip reader starts from stands at the end of the archive, so finishing must
    // come before the file is closed and read.
    ASSERT_TRUE(zip.finish());
    f.close();

    // testzip reads every entry and gives None, or the name of the first bad one. The loop then
    // prints name, unpacked size and MD5 in directory order.
    const QString script = QStringLiteral(
        "import sys,zipfile,hashlib\n"
        "z=zipfile.ZipFile(sys.argv[1])\n"
        "print(z.testzip())\n"
        "for i in z.infolist(): print(i.filename, i.file_size, hashlib.md5(z.read(i)).hexdigest())\n");
    const QStringList lines = runTool(test::python(), {"-c", script, path}).trimmed().split('\n');
    // One line comes from testzip and four from the entries.
    ASSERT_EQ(lines.size(), 5) << lines.join('\n').toStdString();
    EXPECT_EQ(lines[0], "None");   // no entry fails its checksum
    EXPECT_EQ(lines[1], "empty.txt 0 d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(lines[2], QString("xl/sheet.xml %1 %2")
                            .arg(expected.size())
                            .arg(QString::fromLatin1(QCryptographicHash::hash(expected, QCryptographicHash::Md5).toHex())));
    EXPECT_EQ(lines[3], QString("xl/apart.xml 5000 %1")
                            .arg(QString::fromLatin1(QCryptographicHash::hash(apart, QCryptographicHash::Md5).toHex())));
    EXPECT_TRUE(lines[4].startsWith(QString::fromUtf8("nome com acentuação.txt 1 ")));
}

TEST(ZipWriter, AnArchivePast65535EntriesIsReadWhole)
{
    // a workbook of a sheet per page reaches this at some 65,000 pages
    QTemporaryDir dir;
    const QString path = dir.filePath("many.zip");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ZipWriter zip(f);
    // The plain end record of a zip counts entries in 16 bits, where 70000 would wrap to 4464, so
    // the archive needs the zip64 records.
    const int count = 70000;
    for (int i = 0; i < count; ++i) {
        zip.begin(QString("s/%1.xml").arg(i));
        // Each entry holds its own number, so a wrong offset would show as wrong content.
        zip.write(QByteArray::number(i));
    }
    ASSERT_TRUE(zip.finish());
    f.close();
    const QString script = QStringLiteral(
        "import sys,zipfile\n"
        "z=zipfile.ZipFile(sys.argv[1])\n"
        "n=z.namelist()\n"
        "print(len(n), z.read(n[-1]).decode(), z.testzip())\n");
    // The last entry is s/69999.xml, so the expected output is "70000 69999 None".
    EXPECT_EQ(runTool(test::python(), {"-c", script, path}).trimmed(), QString("%1 %2 None").arg(count).arg(count - 1));
}
