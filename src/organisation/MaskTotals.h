#pragma once
#include <QStringView>

#include <array>
#include <memory>

namespace orv {

class Database;
struct OpenYear;

// Rebuilds table mask of the open fiscal year from its accounts by session().maskDefinition:
// for each used segment every account adds into the row keyed by the account number's first
// (start - 1) characters followed by the segment's number of zeros. A row keeps its name and
// class while accounts reach it; a new row is named "Total for mask  <segment>" and takes the
// class of the account that creates it ("E" without a rule); rows that no account reaches are
// deleted. Callers run it only when maskSupport is 1. Drives the mask-total bars handed to the
// run (runBars()) and shows no message; with no accounts it changes nothing. One
// transaction: a database error leaves the table as it was and passes to the caller.
void rebuildMaskTotals();
// The same work on the caller's connection, inside the caller's transaction (for a run that
// rebuilds the mask totals as part of its own transaction).
void rebuildMaskTotals(Database& db);
// The same for the year a run was handed (on any thread: they read no session).
void rebuildMaskTotals(const OpenYear& year);
void rebuildMaskTotals(Database& db, const OpenYear& year);

// The mask rows of accounts handed one by one, for a run whose own walk over the accounts
// (in stored order) reads what the mask totals need; write() then stores them as
// rebuildMaskTotals does. The progress bars are the walk's.
class MaskTotalsBuilder {
public:
    MaskTotalsBuilder();
    // By the mask definition and months of the year handed over instead of the session's.
    explicit MaskTotalsBuilder(const OpenYear& year);
    ~MaskTotalsBuilder();
    // An account: its number, its 24 months (actual January..December, budget
    // January..December) and its rule's calculation mode, trimmed (empty without a rule).
    void add(QStringView account, const std::array<qint64, 24>& amounts, QStringView type);
    void write(Database& db);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace orv
