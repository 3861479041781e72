#pragma once
#include "company/MaskGrid.h"

#include "data/OpenYear.h"
#include "platform/RunMessages.h"

#include <QString>
#include <array>
#include <optional>

namespace orv {

// The settings of the open company as the company editor holds them at Update.
struct CompanyEdit {
    QString name;
    QString budgetCurrency;
    QString countryCurrency;
    bool translation = false;
    bool dailyRate = false;        // the daily box; the monthly-average box is not read
    QString dateFormat;
    int dayLoc = 0;
    QString monthFormat;
    int monthLoc = 0;
    QString logoTitle = " ";       // the stored logo name, " " for none
    QString logoSource = " ";      // a newly chosen picture's full path, " " when none was chosen
    bool hasPicture = false;       // the preview shows a picture
    int maskSupport = 0;
    MaskSegments segments;
    bool operator==(const CompanyEdit&) const = default;
};

// The company's name in its row of the company list; nothing when the list has no row of that
// number. Database failures pass to the caller as DbError.
std::optional<QString> companyListName(const QString& companyNumber);

// What saving the editor's settings did: the company row was written (and with it the logo and
// rate flags stored), and the whole update was saved with the mask definition; what the save
// has to say (its refusal or failure), for its window to say once it has ended. The session
// takes what was saved on the window's thread (takeCompanyUpdate).
struct CompanyUpdate {
    bool rowWritten = false;
    bool saved = false;
    QString logo;
    bool dailyRate = false;
    bool avgRate = false;
    int maskSupport = 0;
    std::array<std::array<int, 4>, 9> maskDefinition{};
    RunMessages messages;
};

// Saves the editor's settings: the company row (name, translation and rate flags, date
// layouts, logo; the currencies go into the session and the row alike), the session values, a
// newly chosen logo copied into the application folder under the company's own logo name, and
// the mask definition. Checks the user's right first; a refusal or a failed step is in the
// result's messages.
CompanyUpdate updateCompany(const CompanyEdit& edit);
// The same in parts. The first is the check of the user's right before anything changes: the
// message of its refusal, empty when the update may go on. The second saves on the open year its
// window handed over: it asks nothing, reads no session and may run on a worker thread of its
// own. The third takes what it saved into the session, on the window's thread.
RunMessages refuseCompanyUpdate();
CompanyUpdate runCompanyUpdate(const CompanyEdit& edit, const OpenYear& year);
void takeCompanyUpdate(const CompanyEdit& edit, const CompanyUpdate& update);

// The rows of the open year's mask table that saving this definition replaces (with the names
// given to them): all of them when it differs from the session's definition, else none.
qint64 maskRowsReplaced(int maskSupport, const MaskSegments& segments);

// Writes the company's mask definition into its company database and the session. When the
// definition changed, empties the open year's mask table and, with mask support on, rebuilds it,
// in one transaction; an unchanged definition keeps the mask rows and their names, and a failure
// keeps the rows and the session's definition as they were.
void saveMaskDefinition(int maskSupport, const MaskSegments& segments);
// The same on the year handed over, leaving the session as it is: gives the year with the
// definition saved.
OpenYear saveMaskDefinition(const OpenYear& year, int maskSupport, const MaskSegments& segments);

// Before a deletion: the tutorial company "001" is refused ("Can not delete Tutorial company!",
// title companyDeletionTitle()); empty when the deletion may go on. Its window then asks
// companyDeletionQuestion() (Ok and Cancel) and deletes on Ok.
RunMessages refuseCompanyDeletion();
QString companyDeletionTitle();      // "Delete Company"
QString companyDeletionQuestion();   // "Are you sure you want to delete this Company"

// What the deletion did, and what it has to say, for its window to say.
struct CompanyDeletion {
    bool deleted = false;
    RunMessages messages;
};
// Deletes the open company: its company row and all its fiscalyear rows in one transaction,
// then the year files those rows named and the company database. The session then has no year
// open (fyStatus "X") and the company's lock is released. Files that cannot be deleted are
// told. Not deleted (and nothing changed) when the user may not, for the tutorial company, or
// when the rows could not be deleted.
CompanyDeletion deleteCompany();

} // namespace orv
