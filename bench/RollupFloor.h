#pragma once

namespace orv {
class Database;
}

namespace orv::bench {

// The roll-up tables (summary, virtual, company totals, cost-center totals, groups) written
// with set-based statements (INSERT ... SELECT ... GROUP BY): the floor the program's rebuild
// is measured against. Gives the same rows as the rebuild on the synthetic companies.
void setBasedRollups(Database& db);
// The mask totals, likewise.
void setBasedMask(Database& db);

} // namespace orv::bench
