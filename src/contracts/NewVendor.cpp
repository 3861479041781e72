#include "contracts/NewVendor.h"

#include "data/Database.h"
#include "data/DbError.h"
#include "data/Session.h"

namespace orv {

bool addNewVendor(Database& company, const NewVendorBoxes& boxes)
{
    if (boxes[0].size() < 6) return false;
    Recordset rs = company.table(QStringLiteral("vendors"));
    try {
        rs.addNew();
        rs.setValue(0, boxes[0]);
        for (int k = 1; k < 13; ++k) rs.setValue(k, boxes[k] + ' ');
        rs.update(); // a taken id fails on the key
    } catch (const DbError& e) {
        rs.cancelUpdate();
        if (e.isDuplicateKey()) return false;
        throw;   // the file in use, the disk full: said as such by the window
    }
    return true;
}

bool newVendorDigitsOnly(int box) { return box == 0 || box == 2 || box == 3 || box == 9; }

int newVendorMoveOnLength(int box)
{
    static const int Lengths[13] = {6, 49, 19, 19, 49, 49, 29, 29, 29, 9, 49, 49, 49};
    return box >= 0 && box < 13 ? Lengths[box] : 0;
}

bool addNewVendor(const NewVendorBoxes& boxes)
{
    Database company = Database::openApp(session().companyDatabaseFile);
    return addNewVendor(company, boxes);
}

} // namespace orv
