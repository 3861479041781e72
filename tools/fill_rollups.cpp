// Fills the roll-up tables (and, with mask summarisation on, the mask totals) of a shipped
// fiscal-year database with the program's own rebuild, so that the tutorial year opens with
// its consolidated views filled:
//   orvanta_fill_rollups <application folder> <fiscal-year file, e.g. F0011992A.mdb>
// The company list, the company database and the settings file must be in the folder.
#include "data/Database.h"
#include "data/Session.h"
#include "data/Settings.h"
#include "organisation/MaskTotals.h"
#include "organisation/Rollups.h"
#include "platform/HeadlessDesktop.h"
#include "common/YearSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdio>

using namespace orv;

namespace {

// Takes the completion message of the roll-up without writing it to the build log.
class QuietDesktop : public HeadlessDesktop {
public:
    MsgResult message(const QString&, MsgButtons, MsgIcon, const QString&) override { return MsgResult::Ok; }
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: orvanta_fill_rollups <application folder> <fiscal-year file>\n");
        return 2;
    }
    QuietDesktop quiet;
    setDesktop(&quiet);
    Session& s = session();
    s.appPath = QDir(QString::fromLocal8Bit(argv[1])).absolutePath() + "/";
    Settings::setFilePathOverride(s.appPath + "orvanta.ini");
    s.fyDatabaseFile = QString::fromLocal8Bit(argv[2]);
    // "F" + company (3) + year (4) + status (1) + ".mdb"
    s.companyNumber = s.fyDatabaseFile.mid(1, 3);
    s.openFiscalYear = s.fyDatabaseFile.mid(4, 4);
    s.fyStatus = s.fyDatabaseFile.mid(8, 1).toUpper();
    s.companyDatabaseFile = Session::companyDatabaseFileFor(s.fyDatabaseFile);
    try {
        {
            Database list = Database::openApp("company.mdb");
            Recordset co = list.query("SELECT CoCentersize, CoAccountsize FROM company WHERE CoNumber = ?", {s.companyNumber});
            if (!co.eof()) {
                s.centerSize = int(co.integer(0));
                s.accountSize = int(co.integer(1));
            }
        }
        if (!loadYearSettings())
            std::fprintf(stderr, "orvanta_fill_rollups: no fiscal-year row for %s; no months processed\n",
                         qPrintable(s.fyDatabaseFile));
        (void)rebuildRollups(RollupsMessage::Withheld);   // a tool: nothing to say
        if (s.maskSupport == 1) rebuildMaskTotals();
    } catch (const DbError& e) {
        std::fprintf(stderr, "orvanta_fill_rollups: %s\n", e.what());
        setDesktop(nullptr);
        return 1;
    }
    setDesktop(nullptr);
    return 0;
}
