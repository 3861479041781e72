/*
 * Builds the roll-up and mask tables from generated SQL, so that the joining, grouping and adding
 * happen inside the engine. Each entry point first copies the accounts, with the class from their
 * rules, into the temporary table x and fills its targets from that copy. The roll-ups add up the
 * stored yeartodatebudget of the accounts, so the account totals must be current before they run.
 * Both functions begin and commit their own transaction, so the caller must not have one open.
 */
#include "RollupFloor.h"

#include "data/Database.h"
#include "data/Months.h"
#include "data/Session.h"

#include <tuple>

namespace orv::bench {

namespace {

// Positions 0 to 11 are the actual months and 12 to 23 the budget months. The end is exclusive, so
// (0, 12) adds the twelve actual months of one row.
QString sumList(const QString& prefix, int from, int to)
{
    QStringList parts;
    const QStringList& cols = monthBlockColumns();
    for (int i = from; i < to; ++i) parts << prefix + cols[i];
    return parts.join(" + ");
}

// SUM() of the 24 months, then year-to-date actual, year-to-date budget, year budget and, when
// asked, the monthly average over monthsProcessed months.
QString amountSums(int monthsProcessed, bool average = true)
{
    // The order of these parts must follow the column list of the INSERT that uses them, since SQL
    // pairs the two by position.
    QStringList parts;
    for (const QString& c : monthBlockColumns()) parts << "SUM(" + c + ")";
    parts << "SUM(" + sumList("", 0, 12) + ")" << "SUM(coalesce(yeartodatebudget, 0))" << "SUM(" + sumList("", 12, 24) + ")";
    // Whole-number amounts divide without a fraction here: a sum of 1000 over 6 months gives 166.
    if (average) parts << "SUM(" + sumList("", 0, 12) + ") / " + QString::number(monthsProcessed);
    return parts.join(", ");
}

// The left joins keep an account without a rule, under class E and groups 001. They rely on one
// rule per center and account and one row per center: a second match would count the account's
// amounts twice.
const QString accountsWithLinks =
    "SELECT a.*, coalesce(r.CalcMode, 'E') AS cls, coalesce(r.AccName, ' ') AS nm,"
    " coalesce(r.CorporateGroup, '001') AS cg, coalesce(r.PersonalGroup, '001') AS pg,"
    " c.SumCcenter AS sl, c.SumCCvirtual AS vl FROM accounts a"
    " LEFT JOIN budgetrules r ON r.CcenterNo = a.ccenterno AND r.AccNumber = a.accnumber"
    " LEFT JOIN costcenter c ON c.costcenterno = a.ccenterno";

} // namespace

void setBasedRollups(Database& db)
{
    const QString months = monthBlockColumns().join(", ");
    const QString totals = "yeartodateactual, yeartodatebudget, budgetcy, moavgytd";
    const QString sums = amountSums(session().monthsProcessed);
    db.exec("BEGIN");
    // The accounts joined with their rules and links once, then grouped for each table.
    db.exec("DROP TABLE IF EXISTS temp.x");
    db.exec("CREATE TEMP TABLE x AS " + accountsWithLinks);
    const QString src = "temp.x";
    db.exec("DELETE FROM summary");
    db.exec("DELETE FROM virtual");
    db.exec("DELETE FROM corporate");
    db.exec("DELETE FROM costcentertots");
    // The link '0000' stands for no summary center. The vendor is not in the grouping, so the
    // vendor rows of an account merge into one.
    db.exec("INSERT INTO summary (ccenterno, accnumber, " + months + ", " + totals + ") SELECT sl, accnumber, " + sums +
            " FROM " + src + " WHERE sl IS NOT NULL AND sl <> '0000' GROUP BY sl, accnumber");
    db.exec("INSERT INTO virtual (ccenterno, accnumber, " + months + ", " + totals + ") SELECT vl, accnumber, " + sums +
            " FROM " + src + " WHERE vl IS NOT NULL AND vl <> '0000' GROUP BY vl, accnumber");
    // MIN settles on one value where centers disagree: 'C' wins over 'E' and 'R', and the ' ' of
    // an account without a rule wins over a name such as 'Account 400000'.
    db.exec("INSERT INTO corporate (accnumber, accname, " + months + ", " + totals + ", acctype) SELECT accnumber, MIN(nm), " +
            sums + ", MIN(cls) FROM " + src + " GROUP BY accnumber");
    // An account enters the union once for its own center and once for each link it has: one in
    // center 0002 linked to 9003 and 9503 adds to all three.
    db.exec("INSERT INTO costcentertots (costcenterno, typebudget, " + months +
            ", yeartodateactual, yeartodatebudget, budgetcy) SELECT center, cls, " +
            amountSums(1, false) + " FROM (SELECT ccenterno AS center, * FROM " + src +
            " UNION ALL SELECT sl, * FROM " + src + " WHERE sl IS NOT NULL AND sl <> '0000'" +
            " UNION ALL SELECT vl, * FROM " + src + " WHERE vl IS NOT NULL AND vl <> '0000')" +
            " GROUP BY center, cls");
    // The group tables keep their rows and are only updated, so the amounts of a group id without
    // a row there show up in no group.
    for (const auto& [table, key, prefix, ytdA, ytdB, group] :
         {std::tuple<QString, QString, QString, QString, QString, QString>{"CorpGroup", "GRcorpGroup", "grcorp",
                                                                           "GrCorpActYTD", "GrCorpBudYTD", "cg"},
          {"PersonalGroup", "GRpersGroup", "grpers", "GrPersActYTD", "GrpersBudYTD", "pg"}}) {
        QStringList sumCols, set;
        for (const QString& c : monthBlockColumns()) sumCols << "SUM(" + c + ") AS " + c;
        db.exec("DROP TABLE IF EXISTS temp.g");
        db.exec("CREATE TEMP TABLE g AS SELECT " + group + " AS id, " + sumCols.join(", ") + ", SUM(" + sumList("", 0, 12) +
                ") AS ya, SUM(coalesce(yeartodatebudget, 0)) AS yb FROM " + src + " GROUP BY " + group);
        // The update below looks up g by id 26 times for each group row; the index spares a scan
        // each time.
        db.exec("CREATE UNIQUE INDEX temp.gid ON g (id)");
        // A group that no account names finds no row in g; coalesce turns that null into 0, so no
        // earlier amount stays behind.
        set << ytdA + " = coalesce((SELECT ya FROM g WHERE id = " + key + "), 0)"
            << ytdB + " = coalesce((SELECT yb FROM g WHERE id = " + key + "), 0)";
        for (int m = 1; m <= 12; ++m)
            set << prefix + "a" + monthAbbrev(m) + " = coalesce((SELECT " + actualColumn(m) + " FROM g WHERE id = " + key +
                       "), 0)";
        for (int m = 1; m <= 12; ++m)
            set << prefix + "b" + monthAbbrev(m) + " = coalesce((SELECT " + budgetColumn(m) + " FROM g WHERE id = " + key +
                       "), 0)";
        db.exec("UPDATE " + table + " SET " + set.join(", "));
    }
    db.exec("COMMIT");
}

void setBasedMask(Database& db)
{
    const auto& def = session().maskDefinition;
    db.exec("DROP TABLE IF EXISTS temp.x");
    db.exec("CREATE TEMP TABLE x AS SELECT a.*, coalesce(r.CalcMode, 'E') AS cls FROM accounts a"
            " LEFT JOIN budgetrules r ON r.CcenterNo = a.ccenterno AND r.AccNumber = a.accnumber");
    // An account counts once in a mask row: a segment leaves out the accounts whose key an
    // earlier segment already gave.
    QStringList parts, earlierKeys;
    for (int i = 1; i <= 8; ++i)
        if (def[size_t(i)][0] == 1) {
            // The key keeps the digits before the masked position and fills up with zeros: with
            // position 4 and 3 zeros, 401147 becomes 401000.
            const QString key = QString("substr(accnumber, 1, %1) || '%2'")
                                    .arg(def[size_t(i)][1] - 1)
                                    .arg(QString(def[size_t(i)][3], '0'));
            // With the keys 1 digit + 5 zeros and 3 digits + 3 zeros, account 400037 gives 400000
            // both times and counts only in the first segment, while 401147 counts in 400000 and
            // in 401000.
            parts << QString("SELECT %1 AS k, %2 AS seg, * FROM temp.x").arg(key).arg(i) +
                         (earlierKeys.isEmpty() ? QString() : " WHERE " + key + " NOT IN (" + earlierKeys.join(", ") + ")");
            earlierKeys << key;
        }
    // Here the budget to date is added up from the processed months, not taken from the stored
    // yeartodatebudget as in the roll-ups. At least one month must be processed, or SUM would have
    // no argument.
    QString ytdBudget;
    for (int m = 1; m <= 12; ++m)
        if (session().monthProcessed[size_t(m - 1)]) ytdBudget += (ytdBudget.isEmpty() ? "" : " + ") + budgetColumn(m);
    QStringList sums;
    for (const QString& c : monthBlockColumns()) sums << "SUM(" + c + ")";
    db.exec("BEGIN");
    db.exec("DELETE FROM mask");
    db.exec("INSERT INTO mask (accnumber, accname, " + monthBlockColumns().join(", ") +
            ", yeartodateactual, yeartodatebudget, budgetcy, moavgytd, acctype, contrdel)"
            " SELECT k, 'Total for mask  ' || MIN(seg), " + sums.join(", ") + ", SUM(" + sumList("", 0, 12) + "), SUM(" +
            ytdBudget + "), SUM(" + sumList("", 12, 24) + "), SUM(" + sumList("", 0, 12) + ") / " +
            QString::number(session().monthsProcessed) + ", MIN(cls), ' ' FROM (" + parts.join(" UNION ALL ") +
            ") GROUP BY k");
    db.exec("COMMIT");
}

} // namespace orv::bench
