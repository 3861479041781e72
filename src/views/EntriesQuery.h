#pragma once
#include "data/Currency.h"

#include <QString>
#include <vector>

namespace orv {
class Database;
}

namespace orv::views {

// What the entries drill-down lists: the vouchers of one account narrowed by the mode:
// "W" one cost center and month, "R" one cost center (every month), "T" one month (every cost
// center), "G" every month and cost center.
struct EntriesRequest {
    QString mode;
    QString month;    // two-digit calendar month
    QString center;
    QString account;
    // The drill-down values of the session.
    static EntriesRequest fromSession();
};

// The window's texts that the captions are made of (English, or the Portuguese caption block).
struct EntriesTexts {
    QString titlePrefix = QStringLiteral("Explain ");
    QString accountLabel = QStringLiteral("Entries for account: ");
    QString centerLabel = QStringLiteral(" cost center: ");
    QString monthLabel = QStringLiteral(" month: ");
};

struct EntriesCaptions {
    bool known = false;   // false for a mode other than W, R, T and G
    QString window;
    QString grid;
};
EntriesCaptions entriesCaptions(const EntriesRequest& request, const EntriesTexts& texts);

// One voucher as the list shows it.
struct EntryRow {
    QString voucher;       // DOCUM
    QString month;         // MES
    QString day;           // DIA
    Currency amount;       // VALOR
    Currency dollars;      // DOLARES
    QString description;   // Acc_type
};
// The vouchers of the request in order of month and day (then as stored); none for an unknown
// mode.
std::vector<EntryRow> loadEntries(Database& fy, const EntriesRequest& request);
// The same from the session's fiscal year, opened for the one read.
std::vector<EntryRow> loadEntries(const EntriesRequest& request);

} // namespace orv::views
