#pragma once
#include "data/OpenYear.h"
#include "organisation/clsCenter.h"
#include "platform/RunMessages.h"

#include <QString>
#include <QStringList>

namespace orv {

// Counts of one run of the cost-center list import.
struct CenterImportResult {
    bool completed = false;   // the file was read and stored (put aside as ".TX_" when a center was added)
    qint64 inputLines = 0;
    qint64 duplicates = 0;
    qint64 errors = 0;
    QStringList added;        // list entries (number + " " + name) of the centers added
    RunMessages messages;     // what the window says once the run has ended, in order
};

// "F" + companyNumber + "CC" + ".TXT".
QString centerListFileName();

// The caption of the import's messages, and the question its window asks before the run: the
// file must be in the application folder; the import runs on Yes.
QString centerListImportTitle();
QString centerListImportQuestion();

// The import of the cost-center list file of the application folder into table costcenter of
// the open fiscal year, once the user answered the question above. Reports a missing file; adds
// each valid line as a working center with the default settings; tells the counts of input
// lines, duplicates and lines in error; then keeps the file under the extension ".TX_" (a file
// of which no center was added keeps its name, and the message says so). The
// centers are stored in one transaction: a failure (a file that cannot be read, a database
// error) is reported, stores nothing and leaves the file in place. What it tells is in the
// result's messages, for its window to say.
CenterImportResult runCenterListImport();

// What a run of the import takes: the open year as its window took it, and the values a new
// center takes of it.
struct CenterImportSettings {
    OpenYear year;
    CenterDefaults defaults;
};
// The settings of the session's open year (on the window's thread); an empty salary account
// becomes the blank " " in the session.
CenterImportSettings centerImportSettings();
// The same import, reading no session: it opens its own connections and may run on a worker
// thread of its own.
CenterImportResult runCenterListImport(const CenterImportSettings& settings);

} // namespace orv
