#pragma once
#include "company/MaskGrid.h"

#include "data/OpenYear.h"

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
};

// The company's name in its row of the company list; nothing when the list has no row of that
// number. Database failures pass to the caller as DbError.
std::optional<QString> companyListName(const QString& companyNumber);

// Saves the editor's settings: the company row (name, translation and rate flags, date
// layouts, logo; the currencies go into the session and the row alike), the session values, a
// newly chosen logo copied into the application folder under the company's own logo name, and
// the mask definition. Returns false (after reporting) when a step failed.
bool updateCompany(const CompanyEdit& edit);
// The same in two halves. The first checks the user's right (with its message) before anything
// changes; the second saves, asks nothing and may run on a worker thread of its own (its
// messages then show on the application's thread, see msgBox).
bool mayUpdateCompany();
bool runCompanyUpdate(const CompanyEdit& edit);

// What saving the editor's settings on a worker did, for the window's thread to take into the
// session once the run has ended (takeCompanyUpdate): the company row was written (and with it
// the logo and rate flags stored), and the whole update was saved with the mask definition.
struct CompanyUpdate {
    bool rowWritten = false;
    bool saved = false;
    QString logo;
    bool dailyRate = false;
    bool avgRate = false;
    int maskSupport = 0;
    std::array<std::array<int, 4>, 9> maskDefinition{};
};
// The save of runCompanyUpdate on the open year its window handed over: it reads no session.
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

// The questions before a deletion: the tutorial company "001" is refused ("Can not delete
// Tutorial company!"), any other asks "Are you sure you want to delete this Company". True when
// the deletion may go on.
bool confirmCompanyDeletion();

// Deletes the open company: its company row and all its fiscalyear rows in one transaction,
// then the year files those rows named and the company database. The session then has no year
// open (fyStatus "X"). Files that cannot be deleted are reported. Returns false (after
// reporting) when the rows could not be deleted; nothing was changed then.
bool deleteCompany();

} // namespace orv
