#pragma once
#include <QString>
#include <QList>
#include <QStringList>

namespace orv {

struct OpenYear;

// A merge of working cost centers: the members in the order chosen, the target first, and the
// rules-from center whose budget rule an account of the target takes first.
struct MergeRequest {
    QStringList members;   // center numbers; members[0] is the target
    QString rulesFrom;
};

// What the merge report shows besides the request.
struct MergeStatistics {
    qint64 contracts = 0;        // rows of Contracts after the merge
    qint64 contractsKept = 0;    // members' contracts left under their own center
    qint64 rulesBefore = 0;      // budget rules before the merge
    qint64 rulesMerged = 0;      // budget rules of the members
};

// What a merge would do, for the merge report to show before the user confirms it.
struct MergePreview {
    MergeStatistics statistics;
    // The members' budget rules: account, center, account name, corporate group, personal group,
    // calculation flag and mode, vacation link, constant, base account, subject.
    QList<QStringList> rules;
    // The members' contracts that would stay under their own center: center, account, vendor,
    // contract number.
    QList<QStringList> contractsKept;
};

// Merges the members into the target, in the open fiscal-year database and the open company's
// database, in one transaction over both files:
//  - work tables BudBkp (the rules before the merge), AccWKC, budWKC (the members' accounts and
//    rules) and CTWKC (the members' contracts of the open company; what stays in it was not
//    moved), dropped again before the transaction ends;
//  - the target gets one account per account number of the members (vendor slot "001"), their
//    amounts summed, each new account with the rules-from center's rule for it, else the rule
//    of the member met first (target first, then the members in order); an account the target
//    had keeps the target's manual-entry flag, an account new to it is flagged when a member's
//    account was;
//  - the members' payroll lines and account notes move to the target (notes to slot "001");
//  - the members' vacation plans and employees are added into the target, their cost-center
//    rows deleted;
//  - the members' contracts move under the target with their notes, the target's own first;
//    a contract whose key the target already holds stays under its own center.
// Returns the contracts left unmoved. A failing step rolls everything back and passes on as
// DbError; nothing is changed then. Work tables that an earlier merge left behind are dropped
// with the merge's own.
qint64 mergeCostCenters(const MergeRequest& request);
// The same on the open year a run took when it started (on a worker thread: it reads no session).
qint64 mergeCostCenters(const MergeRequest& request, const OpenYear& year);

// Runs the same merge in its transaction, reads what the merge report shows, and rolls
// everything back: nothing is stored until the user confirms and mergeCostCenters runs.
// DbError passes on.
MergePreview previewMerge(const MergeRequest& request);

} // namespace orv
