// Checks every table of the shipped databases against its layout: table names, columns in
// ordinal order, primary-key columns in key order and the named indexes that the system seeks
// on. The expected layouts are written out here by hand, not read from the schema scripts.
#include "data/Database.h"
#include "support/TestAppFolder.h"

#include <QFileInfo>
#include <QMap>
#include <QSet>
#include <gtest/gtest.h>

using namespace orv;

namespace {

// The expected shape of one table. Entries are filled by position, so a new field belongs at the
// end with a default, or the whole list below has to change.
struct TableLayout {
    const char* file;
    // Read from the first entry of a file only, as the file is opened once; entries of the same
    // file must agree.
    bool keyed;                 // opened with the shared database password
    const char* table;
    QStringList columns;        // in ordinal order
    // An empty list is checked as well: the table must then really have no key column.
    QStringList primaryKey;     // in key order; empty when the table has no key
    // Stays null when there is nothing further to check. An entry may have an index here and no
    // primary key, as Bonus does with BonusKey.
    const char* indexName = nullptr;   // a further named index, if any
    QStringList indexColumns = {};
};

// Order and letter case both count, as the generated names are compared exactly with the stored
// ones. The merit table ends in MeritDec with a capital D, so its columns are spelled out instead.
const QStringList kMonths = {"jan", "feb", "mar", "apr", "may", "jun", "jul", "aug", "sep", "oct", "nov", "dec"};

// prefix + jan .. dec (optionally + suffix).
QStringList months(const QString& prefix, const QString& suffix = {})
{
    QStringList out;
    // months("", "actual") yields janactual to decactual, and months("B") yields Bjan to Bdec.
    for (const QString& m : kMonths) out << prefix + m + suffix;
    return out;
}

// prefix + 01 .. nn (or 1 .. n without padding).
QStringList numbered(const QString& prefix, int from, int to, bool pad = true)
{
    // Both ends are included, so from 1 to 12 gives twelve names; a from above to gives an empty
    // list.
    QStringList out;
    // Padding is to two digits: 7 becomes 07 and 12 stays 12. Without it, numbered("subreserve",
    // 2, 6, false) runs from subreserve2 to subreserve6.
    for (int k = from; k <= to; ++k) out << prefix + (pad ? QString("%1").arg(k, 2, 10, QChar('0')) : QString::number(k));
    return out;
}

// The twelve actual and twelve budget months carried by accounts and the roll-up tables.
QStringList monthBlock() { return months("", "actual") + months("", "bud"); }

// Lets a single column stand between two runs, as in months("wfa") + "wfatot" + months("wfb"). The
// list is taken by value, so appending to a shared constant such as kContractKey leaves the
// constant as it was.
QStringList operator+(QStringList a, const char* b) { a << QString(b); return a; }

// Both the first five columns and the key of Contracts. CTnotes begins with the same five and adds
// ctdate to its key, so one contract can have several notes as long as their dates differ.
const QStringList kContractKey = {"ctcompany", "ctcostcenter", "ctaccount", "ctvendor", "Ctcontractno"};
// Shared by ecorates and ecoratesbkp, which must keep the same 15 columns: three key columns and
// twelve rates.
const QStringList kEcoRates = QStringList{"indiceid", "indiceyear", "indicemonth"} + numbered("indicerate", 1, 12);
// Shared by the Portuguese and English tables, so a column added to one language is expected in
// the other too.
const QStringList kTexts = {"textid", "textaux1", "textaux2", "texto"};
// Shared by FLBDTIN and voucher, two tables without a primary key.
const QStringList kVoucher = {"Mes", "Ccusto", "Conta", "Desconta", "valor", "Dolares", "Docum", "Dia",
                              "subconta", "bud_type", "chave_in", "acc_type"};
// Follows the month block in accounts, summary, virtual, corporate and mask. costcentertots has no
// moavgytd, so it names its three totals itself.
const QStringList kTotals = {"yeartodateactual", "yeartodatebudget", "budgetcy", "moavgytd"};

// The list is built at the first call and lives until the program ends. The test keeps pointers to
// its entries, so it must stay a static that is not changed afterwards.
const std::vector<TableLayout>& layouts()
{
    // A table added to a shipped file needs an entry here, otherwise the final comparison of table
    // names fails. Names are written in the letter case in which they are stored.
    static const std::vector<TableLayout> cases = {
        // ---- company list
        {"company.mdb", true, "company",
         {"CoNumber", "CoName", "CoCentersize", "CoAccountsize", "CoVouchersize", "CoVendorSize", "CoBudgetCurr",
          "CoCountryCurr", "CoTransFlag", "CoCurrentFY", "Coavgrate", "Codailyrate", "CoLanguage", "CoDayLoc",
          "CoDateFormat", "CoLogoFile", "CoUse", "CoMonthLoc", "CoMonthFormat"},
         {"CoNumber"}},
        {"company.mdb", true, "fiscalyear",
         QStringList{"fyconumber", "fyFiscalyear", "fystatus", "fyallowcontracts", "fyallowsubjects", "fyavgcurrent",
                     "fyavglast", "fybasehistory", "fybasemonth", "fybasesalary", "fybegins", "fybonus1acc",
                     "fybonus2acc", "fycurrent", "fyends", "fyfilename", "fyhstavgcfy"}
             + QStringList{"Fyjanflag", "Fyfebflag", "Fymarflag", "Fyaprflag", "Fymayflag", "Fyjunflag", "Fyjulflag",
                           "Fyaugflag", "Fysepflag", "Fyoctflag", "Fynovflag", "Fydecflag"}
             + QStringList{"fyhstavgLfy", "fyhststart", "fyhstyears", "fyimport", "fylastbudget", "fylastupdated",
                           "fymanualflag", "fymeritflag", "fymonthsprocessed", "fySalaryAccount"},
         {"fyconumber", "fyFiscalyear", "fystatus"}},

        // ---- language database (System and accnames: columns by name, order free)
        {"language.mdb", true, "System", {"syslang", "Sys1"}, {}},
        {"language.mdb", true, "users",
         QStringList{"userid", "userpass", "username", "useractive"} + numbered("userright", 1, 20), {"userid"}},
        {"language.mdb", true, "Portuguese", kTexts, {"textid"}},
        {"language.mdb", true, "English", kTexts, {"textid"}},
        {"language.mdb", true, "accnames", {"accnumber", "accname"}, {"accnumber"}},

        // ---- currency database
        {"currency.mdb", false, "currency",
         {"CurrencyID", "CurrencyName", "CurrencyCountry", "CurrrencySymbol", "CurrencyAbreviation"}, {"CurrencyID"}},
        {"currency.mdb", false, "currencyrate",
         {"CurrencyId", "CurrencyYear", "CurrencyMonth", "CurrencyDay", "ExchangeRate"}, {}, "currencyid",
         {"CurrencyId", "CurrencyYear", "CurrencyMonth", "CurrencyDay"}},
        {"currency.mdb", false, "curraverages",
         {"CurrencyId", "CurrencyYear", "CurrencyMo", "AvgExchRate", "daysnegotiated"}, {}, "currencyid",
         {"CurrencyId", "CurrencyYear", "CurrencyMo"}},
        {"currency.mdb", false, "ecoindex", {"indiceID", "indiceName", "indicedesc"}, {"indiceID"}},
        {"currency.mdb", false, "ecorates", kEcoRates, {"indiceid", "indiceyear", "indicemonth"}},
        {"currency.mdb", false, "ecoratesbkp", kEcoRates, {"indiceid", "indiceyear", "indicemonth"}},

        // ---- company database of the tutorial company
        {"DBCT001.mdb", true, "Contracts",
         kContractKey
             + QStringList{"ctamountContracted", "ctamountrevised", "ctCostcentershare", "cttitle", "ctdescription",
                           "ctFirstMoPay", "ctpaymentmode", "ctproject", "ctecoindex", "ctduration", "ctdatestarts",
                           "ctdateexpires", "ctdatecancelled", "ctrenewflag", "ctshareflag", "ctincurrentfy",
                           "ctinrevisedfy", "ctinnextfy", "ctnotes", "ctsubject", "ctnotesCount", "cttype",
                           "ctnoticeflag", "ctnoticeperiod", "ctnotice", "ctnoticeClause", "ctcorrectioncycle",
                           "ctcorrectionPerc", "ctCorrectionClause", "ctdatecorrection", "ctdateincluded",
                           "ctlastupdate"}
             + numbered("ctaud", 1, 12),
         kContractKey},
        {"DBCT001.mdb", true, "CTnotes", kContractKey + QStringList{"ctdate", "cttexto"}, kContractKey + "ctdate"},
        {"DBCT001.mdb", true, "vendors",
         {"VdID", "vdname", "vdphone", "vdfax", "Vdadd1", "vdadd2", "vdcity", "vdstate", "vdcountry", "vdZip",
          "vdcontact", "vdJobtitle", "vdemail"},
         {"VdID"}},
        {"DBCT001.mdb", true, "auditflags", {"AudCo", "Audseq", "Auddesc"}, {}},
        {"DBCT001.mdb", true, "history",
         {"hstcompany", "hstccenterno", "hstaccnumber", "hstvendornumber", "HSTfiscalyear", "hstactual", "hstbudget"},
         {"hstcompany", "hstccenterno", "hstaccnumber", "hstvendornumber", "HSTfiscalyear"}},
        {"DBCT001.mdb", true, "maskdef", {"maskseq", "maskuse", "maskstart", "masksize", "maskfiller"}, {}},

        // ---- fiscal-year database of the tutorial company, 1992, current
        {"F0011992A.mdb", false, "accounts",
         QStringList{"ccenterno", "accnumber", "vendornumber"} + monthBlock() + kTotals + "manualflag",
         {"ccenterno", "accnumber", "vendornumber"}},
        {"F0011992A.mdb", false, "costcenter",
         QStringList{"costcenterno", "CostCenterName", "CostCenterType", "SumCcenter", "SumCCvirtual", "SumMain",
                     "CurrencyId", "employees", "CostCenterAccount", "translation", "avgrate", "dailyrate",
                     "implocalcy", "impbudcy", "costcentersalaryacct"}
             + months("vac") + "costcentersalarybud",
         {"costcenterno"}},
        {"F0011992A.mdb", false, "budgetrules",
         {"CcenterNo", "AccNumber", "AccName", "CorporateGroup", "PersonalGroup", "CalcFlag", "CalcMode",
          "VacationLink", "CalcConstant", "BaseAccount", "SubjectId"},
         {"CcenterNo", "AccNumber"}, "budgetrules_account", {"AccNumber", "CcenterNo"}},
        {"F0011992A.mdb", false, "summary", QStringList{"ccenterno", "accnumber"} + monthBlock() + kTotals,
         {"ccenterno", "accnumber"}},
        {"F0011992A.mdb", false, "virtual", QStringList{"ccenterno", "accnumber"} + monthBlock() + kTotals,
         {"ccenterno", "accnumber"}},
        {"F0011992A.mdb", false, "corporate",
         QStringList{"accnumber", "accname"} + monthBlock() + kTotals + "acctype", {"accnumber"}},
        {"F0011992A.mdb", false, "costcentertots",
         QStringList{"costcenterno", "typebudget"} + monthBlock()
             + QStringList{"yeartodateactual", "yeartodatebudget", "budgetcy"},
         {"costcenterno", "typebudget"}},
        {"F0011992A.mdb", false, "mask",
         QStringList{"accnumber", "accname"} + monthBlock() + kTotals + QStringList{"acctype", "contrdel"},
         {"accnumber"}},
        {"F0011992A.mdb", false, "CorpGroup",
         QStringList{"GRcorpGroup", "GRCorpAccount", "GRcorpName", "GRcorpClass", "GrCorpPrint", "GrCorpDisplay",
                     "GrCorpActYTD", "GrCorpBudYTD"}
             + months("grcorpa") + months("grcorpb"),
         {"GRcorpGroup"}},
        // The personal groups keep their amounts one place before those of the corporate groups;
        // the account is the last column.
        {"F0011992A.mdb", false, "PersonalGroup",
         QStringList{"GRpersGroup", "GRpersName", "GRpersClass", "GrpersPrint", "GrpersDisplay", "GrPersActYTD",
                     "GrpersBudYTD"}
             + months("grpersa") + months("grpersb") + "GRpersAccount",
         {"GRpersGroup"}},
        {"F0011992A.mdb", false, "whatif",
         QStringList{"whatifkey"} + months("wfa") + "wfatot" + months("wfb") + "wfbtot", {}},
        {"F0011992A.mdb", false, "payroll",
         {"PayCostCenter", "PayEmployeeID", "PayEmployeeName", "PayLocalSalary", "PayBudgetSalary", "PaySalaryType",
          "PayIncrease", "PayStartMonth", "PayVacationMonth", "payexchangerate", "payincreasetype", "paycurrency",
          "paybeginpay", "payendpay"},
         {}},
        {"F0011992A.mdb", false, "merit",
         {"meritfy", "Meritjan", "Meritfeb", "Meritmar", "Meritapr", "Meritmay", "Meritjun", "Meritjul", "Meritaug",
          "Meritsep", "Meritoct", "Meritnov", "MeritDec"},
         {}},
        {"F0011992A.mdb", false, "Bonus", QStringList{"Bid", "Bacc"} + months("B"), {}, "BonusKey", {"Bid"}},
        {"F0011992A.mdb", false, "scoreboard",
         {"BmID", "BMName", "BmVal", "Bmreference", "BmAB", "BmYT", "BmConstant", "BmIndFlag", "BmDirection",
          "BmIndLow", "BmIndAvg", "BmIndHigh", "bmscore", "Bmperc"},
         {"BmID"}},
        {"F0011992A.mdb", false, "FLBDTIN", kVoucher, {}},
        {"F0011992A.mdb", false, "voucher", kVoucher, {}},
        {"F0011992A.mdb", false, "subject",
         QStringList{"subjectid", "subjectName", "subjectInstances", "subjectvalue", "Sublongdesc", "subFreq",
                     "subStart", "subYear", "SubMonthEnd", "SubYearEnd", "subinsdesc", "subusadesc", "subvaldesc",
                     "subcurrentfy", "subrevisedfy", "subnextfy", "subreserve1", "subjectusage"}
             + numbered("subreserve", 2, 6, false) + "subRenew" + numbered("Sefinst", 1, 12)
             + numbered("Sefusa", 1, 12) + numbered("Sefval", 1, 12) + numbered("Subcum", 1, 3, false) + "subbudget",
         {"subjectid"}},
        {"F0011992A.mdb", false, "valuedetail", QStringList{"subjectid"} + numbered("det", 1, 12), {}},
        {"F0011992A.mdb", false, "instancesdetail", QStringList{"subjectid"} + numbered("det", 1, 12), {}},
        {"F0011992A.mdb", false, "WEDRules",
         {"WEDID", "WedCcenter", "WedCcenterR", "WedAccount", "WedAccountR", "WedAmount", "WedAmountR", "WedVoucher",
          "WedVoucherR", "WedVoucherB", "WedDay", "WedDayR"},
         {"WEDID"}},
        {"F0011992A.mdb", false, "Accnotes", {"Costcenter", "Account", "vendor", "notedate", "notetexto"}, {}},
        {"F0011992A.mdb", false, "formula", {"ccenterno", "accnumber", "formulatext"}, {}},
    };
    return cases;
}

// gtest prints std::string as readable text, so a mismatch shows the names themselves.
std::string text(const QString& s) { return s.toStdString(); }
// Joining turns a whole list into one value: a difference in order, count or letter case fails a
// single comparison, and the output shows both lists in full. An empty list becomes an empty text.
std::string text(const QStringList& l) { return l.join(", ").toStdString(); }

// Reads the key from the table definition itself, independently of db.indexColumns, which the test
// asks separately for the index named PrimaryKey.
QStringList primaryKeyOf(Database& db, const QString& table)
{
    // Sorted by position within the key, because table_info reports columns in ordinal order and a
    // key may name them in another.
    QMap<int, QString> pk;
    Recordset info = db.query("PRAGMA table_info(\"" + table + "\")");
    // pk is 0 for a column outside the key and otherwise its place counted from 1: for fiscalyear,
    // fyconumber has 1, fyFiscalyear 2 and fystatus 3.
    for (; !info.eof(); info.moveNext())
        if (info.integer("pk") > 0) pk.insert(int(info.integer("pk")), info.text("name"));
    // values() follows ascending map keys, which here is key order. A table without a key gives an
    // empty list.
    return pk.values();
}

} // namespace

TEST(ShippedLayout, EveryTableOfEveryFile)
{
    // Grouping opens each file once, however many tables it has. A group comes into being with its
    // first entry, so front() below has something to return.
    QMap<QString, std::vector<const TableLayout*>> byFile;
    for (const TableLayout& t : layouts()) byFile[t.file].push_back(&t);

    // A copy of the build's application folder, with the settings that key the protected files.
    const test::TestAppFolder app;
    for (auto it = byFile.cbegin(); it != byFile.cend(); ++it) {
        // Adds the file name to failures reported within this pass; the inner trace adds the
        // table.
        SCOPED_TRACE(it.key().toStdString());
        const QString path = app.file(it.key());
        // Ends the whole test, since without the file there is nothing to open. The table checks
        // below use EXPECT instead, so one run reports as many differences as it can.
        ASSERT_TRUE(QFileInfo::exists(path)) << "missing shipped file";
        // Opening with the wrong keying fails, so this also checks which files are protected.
        Database db(path, it.value().front()->keyed);

        // Lower case on both sides, as this set serves only to compare which tables exist; letter
        // case has its own check below.
        QSet<QString> expectedTables;
        for (const TableLayout* t : it.value()) {
            SCOPED_TRACE(t->table);
            // Noted before the queries run, so a table whose checks throw still counts as
            // expected.
            expectedTables << QString(t->table).toLower();
            // The try surrounds a single table: an error from the engine is recorded as a failure
            // and the next table is still checked.
            try {
                // The table name as stored, letter case included.
                EXPECT_EQ(text(db.scalar("SELECT name FROM sqlite_master WHERE type='table' AND name = ? COLLATE NOCASE",
                                         {QString(t->table)})
                                   .toString()),
                          std::string(t->table));
                // Compares position as well as name, since code may address a field by number, as
                // rs.text(2) does.
                EXPECT_EQ(text(db.columns(t->table)), text(t->columns));
                EXPECT_EQ(text(primaryKeyOf(db, t->table)), text(t->primaryKey));
                // The key must also be reachable under the name PrimaryKey, the name a table
                // recordset is opened with in order to seek. Tables without a key skip this check.
                if (!t->primaryKey.isEmpty()) {
                    EXPECT_EQ(text(db.indexColumns(t->table, "PrimaryKey")), text(t->primaryKey));
                }
                if (t->indexName) {
                    // Column order decides which leading part can be sought: budgetrules_account
                    // starts with AccNumber, while the primary key of the same table starts with
                    // CcenterNo.
                    EXPECT_EQ(text(db.indexColumns(t->table, t->indexName)), text(t->indexColumns));
                }
            } catch (const DbError& e) {
                ADD_FAILURE() << e.what();
            }
        }

        // No table beyond the listed ones.
        QSet<QString> actualTables;
        // Names beginning with sqlite_ are reserved for the engine's own tables and do not belong
        // to the layout. The type filter leaves out indexes, which sqlite_master lists as well.
        Recordset rs = db.query("SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%'");
        for (; !rs.eof(); rs.moveNext()) actualTables << rs.text(0).toLower();
        // A QSet has no dependable order, so both sets are copied into lists that can be sorted.
        QStringList actual(actualTables.cbegin(), actualTables.cend()), expected(expectedTables.cbegin(), expectedTables.cend());
        actual.sort();
        expected.sort();
        // One comparison catches both directions: a table in the file that is not listed, and a
        // listed table that the file lacks.
        EXPECT_EQ(text(actual), text(expected));
    }
}
