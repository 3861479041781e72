#pragma once
#include <QString>
#include <QStringList>

namespace orv {

// A merge of working cost centers: the members in the order chosen, the target first, and the
// rules-from center whose budget rule an account of the target takes first.
struct MergeRequest {
    QStringList members;   // center numbers; members[0] is the target
    QString rulesFrom;
};

// What the merge report shows besides the request.
struct MergeStatistics {
    qint64 contracts = 0;        // rows of Contracts after the merge
    qint64 contractsKept = 0;    // members' contracts left under their own center (rows of CTWKC)
    qint64 rulesBefore = 0;      // rows of BudBkp
    qint64 rulesMerged = 0;      // rows of budWKC
};

// Merges the members into the target, in the open fiscal-year database and the open company's
// database, in one transaction over both files:
//  - backups AccBkp, BudBkp, CenterBkp, PayBkp, AccNotesBkp (fiscal year) and CTBKP, NotesBKP
//    (company) of the tables it changes, and work tables AccWKC, budWKC (the members' accounts
//    and rules) and CTWKC (the members' contracts of the open company; what stays in it was not
//    moved);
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
// DbError; nothing is changed then.
qint64 mergeCostCenters(const MergeRequest& request);

// The counts of the merge just made, read from its work and backup tables.
MergeStatistics mergeStatistics(qint64 contractsKept);

// Puts accounts, budgetrules, costcenter, payroll and Accnotes back from AccBkp, BudBkp,
// CenterBkp, PayBkp and AccNotesBkp, and Contracts and CTnotes from CTBKP and NotesBKP, in one
// transaction over both files: each
// table is emptied and refilled with its backup's rows in their stored order, so keys,
// indexes and column defaults stay as they are. DbError passes on; nothing is changed then.
void undoMerge();

// Drops the backup and work tables of a merge (those that exist).
void dropMergeTables();

} // namespace orv
