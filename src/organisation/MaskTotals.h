#pragma once

namespace orv {

class Database;

// Rebuilds table mask of the open fiscal year from its accounts by session().maskDefinition:
// for each used segment every account adds into the row keyed by the account number's first
// (start - 1) characters followed by the segment's number of zeros. A row keeps its name and
// class while accounts reach it; a new row is named "Total for mask  <segment>" and takes the
// class of the account that creates it ("E" without a rule); rows that no account reaches are
// deleted. Callers run it only when maskSupport is 1. Drives the bars of the caller named by
// session().progressCaller and shows no message; with no accounts it changes nothing. One
// transaction: a database error leaves the table as it was and passes to the caller.
void rebuildMaskTotals();
// The same work on the caller's connection, inside the caller's transaction (for a run that
// rebuilds the mask totals as part of its own transaction).
void rebuildMaskTotals(Database& db);

} // namespace orv
