// Builds one shipped database file from SQL scripts:
//   orvanta_mkdb <settings.ini> <out.mdb> keyed|plain <script.sql>...
// Protected files are keyed with the key derived from the settings file's database password.
// Also prints that key in the form the engine's shell takes:
//   orvanta_mkdb --key <settings.ini>
#include "data/Database.h"
#include "data/Settings.h"

#include <QFile>
#include <QFileInfo>
#include <QDir>
#include <cstdio>

using namespace orv;

int main(int argc, char** argv)
{
    if (argc == 3 && QString(argv[1]) == "--key") {
        Settings::setFilePathOverride(QString::fromLocal8Bit(argv[2]));
        std::printf("%s\n", Database::rawKeyText().toLatin1().constData());
        return 0;
    }
    if (argc < 5) {
        std::fprintf(stderr, "usage: orvanta_mkdb <settings.ini> <out.mdb> keyed|plain <script.sql>...\n");
        return 2;
    }
    Settings::setFilePathOverride(QString::fromLocal8Bit(argv[1]));
    const QString out = QString::fromLocal8Bit(argv[2]);
    const bool keyed = QString(argv[3]) == "keyed";
    const QString tmp = out + ".tmp";
    QFile::remove(tmp);
    QDir().mkpath(QFileInfo(out).absolutePath());
    try {
        {
            Database db(tmp, keyed, Database::Mode::Create);
            db.exec("BEGIN");
            for (int i = 4; i < argc; ++i) {
                QFile f(QString::fromLocal8Bit(argv[i]));
                if (!f.open(QIODevice::ReadOnly)) {
                    std::fprintf(stderr, "cannot read %s\n", argv[i]);
                    return 1;
                }
                try {
                    db.exec(QString::fromUtf8(f.readAll()));
                } catch (const DbError& e) {
                    std::fprintf(stderr, "%s: %s\n", argv[i], e.what());
                    return 1;
                }
            }
            db.exec("COMMIT");
        }
        QFile::remove(out);
        if (!QFile::rename(tmp, out)) {
            std::fprintf(stderr, "cannot write %s\n", argv[2]);
            return 1;
        }
    } catch (const DbError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        QFile::remove(tmp);
        return 1;
    }
    return 0;
}
