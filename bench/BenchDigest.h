#pragma once
// Digests of what a run leaves in the open year, to tell two runs or two builds apart.
#include <QString>

namespace orv::bench {

// What a generation run leaves in the accounts (every month, the totals columns and the manual
// flag of every row, in stored order) and the run totals of the session.
QString accountsDigest();

// Every row an import run changes or rebuilds: the year's accounts, rules, centers, staged rows,
// vouchers, roll-ups and group totals, in stored order.
QString yearDigest();

} // namespace orv::bench
