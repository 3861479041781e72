#pragma once
#include "platform/RunMessages.h"

#include <QByteArrayView>

#include <array>
#include <functional>
#include <memory>

namespace orv {

class Database;
struct OpenYear;

// Rebuilds the roll-up tables of the open fiscal year (appPath + fyDatabaseFile) from its
// accounts: empties and refills summary, virtual, corporate and costcentertots, and zeroes and
// refills the amounts of the CorpGroup and PersonalGroup rows. Each account reaches the
// cost-center totals of its center and of its summary and virtual centers (under its class),
// the summary and virtual rows of its account number, the company total of its account
// number and its two groups (when those group rows exist). An account without a budget rule
// counts as expense ("E") in groups "001".
//
// Drives the roll-up bars handed to the run (runBars()), one step per accounts row, and hands
// back "Database update successfully completed!" for its window to say. With no accounts it
// changes nothing and has nothing to say. The rebuild is one transaction: a database error rolls
// it back, leaves the previous tables in place and passes to the caller as DbError.
// A run that did not complete withholds the success message and tells its own.
enum class RollupsMessage { Shown, Withheld };
[[nodiscard]] RunMessages rebuildRollups(RollupsMessage message = RollupsMessage::Shown);
// The same for the year a run was handed (on any thread: it reads no session).
[[nodiscard]] RunMessages rebuildRollups(const OpenYear& year, RollupsMessage message = RollupsMessage::Shown);
// The same work on the caller's connection, inside the caller's transaction, with the same
// progress and no message: for a run that rebuilds the roll-ups as part of its own
// transaction. False (and nothing changed) when the year has no accounts.
// eachAccount, when given, is called for every account of the walk (in stored order) with its
// number, its 24 months (actual, then budget) and its class ("E" without a rule): a run that
// also needs these (the mask totals) reads them in the same walk.
using AccountVisitor = std::function<void(QByteArrayView account, const std::array<qint64, 24>& months,
                                          QByteArrayView mode)>;
bool rebuildRollups(Database& db, const AccountVisitor& eachAccount = {});
// The same with the year's months processed handed over instead of read from the session.
bool rebuildRollups(Database& db, int monthsProcessed, const AccountVisitor& eachAccount = {});

// One account as the roll-ups take it: the stored bytes of its center and number (null views
// for Null), its 24 months (actual, then budget), its stored year-to-date budget, and its
// rule's groups, calculation mode and name as stored (ignored without a rule).
struct RollupAccount {
    QByteArrayView center, account;
    const std::array<qint64, 24>* months = nullptr;
    qint64 ytdBudget = 0;
    bool hasRule = false;
    QByteArrayView corporateGroup, personalGroup, mode, name;
};

// The roll-ups of rebuildRollups(db, eachAccount) gathered from accounts handed over one by one,
// in stored order, by a run that walks the accounts itself; write() then replaces the tables on
// db. Drives the same progress bars, one step per account.
class RollupsBuilder {
public:
    RollupsBuilder(Database& db, qint64 accountRows, const AccountVisitor& eachAccount = {});
    // The same with the year's months processed (for the monthly averages) handed over.
    RollupsBuilder(Database& db, qint64 accountRows, int monthsProcessed, const AccountVisitor& eachAccount = {});
    ~RollupsBuilder();
    void add(const RollupAccount& a);
    void write();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace orv
