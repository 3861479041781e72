/*
 * Turns an existing synthetic company into one that a budget generation can run on, with random
 * but repeatable data. It sets the session, empties the tables it fills, inserts subjects and
 * merit rows, then walks the rules to give each a flag, history and perhaps contracts. Centers and
 * payroll follow, and the year's record in company.mdb comes last. Rules and cost centers must
 * exist already, since they are only updated, and session().fyDatabaseFile must be set by the
 * caller.
 */
#include "GenerationCompany.h"

#include "data/Database.h"
#include "data/Session.h"

#include <QHash>
#include <random>

namespace orv::bench {

namespace {

// Zero-padded text keys, so 7 at width 4 becomes "0007" and keys sort as text in number order.
QString pad(qint64 n, int width) { return QString::number(n).rightJustified(width, '0'); }

} // namespace

GenerationMix addGenerationData(unsigned seed)
{
    Session& s = session();
    s.companyNumber = "001";
    s.companyDatabaseFile = "dbct001.mdb";
    s.openFiscalYear = "1992";
    s.nextYear = "1993";
    s.currentFy = "1992";
    s.fyStatus = "R";
    s.fyBegins = "01";
    s.fyEnds = "12";
    s.fyHstYears = 2;
    s.fyAllowContracts = true;
    s.fyAllowSubjects = true;
    s.fyManualFlag = false;
    // Option 1 in every month, a January start and no manual flag are also what
    // floorAssumptionsHold asks for.
    s.monthOption.fill(1);

    std::mt19937 rng(seed);
    // Gives 0 to n - 1. Each call uses up one draw, so adding, dropping or moving a call changes
    // all data generated after it. The arguments in the braced lists below are evaluated left to
    // right, which keeps the order of draws fixed.
    const auto pick = [&](int n) { return int(rng() % unsigned(n)); };
    GenerationMix mix;

    Database fy = Database::openApp(s.fyDatabaseFile);
    Database company = Database::openApp(s.companyDatabaseFile);
    fy.exec("BEGIN");
    company.exec("BEGIN");
    // Emptied so that a second run on the same files does not pile rows on top of the first.
    for (const char* t : {"payroll", "merit", "Bonus", "subject", "instancesdetail", "valuedetail", "whatif"})
        fy.exec(QString("DELETE FROM ") + t);
    company.exec("DELETE FROM Contracts");
    company.exec("DELETE FROM history");

    // Subject groups 0001..0050 of three monthly or quarterly subjects, and instance totals.
    for (int g = 1; g <= 50; ++g)
        for (int k = 0; k < 3; ++k) {
            // Four digits of group and three of subject: group 12, second subject gives "0012001".
            // Rules refer to subjects by this key.
            const QString id = pad(g, 4) + pad(k, 3);
            // Amounts are stored in ten-thousandths, so the value lies between 1 and 5000 whole
            // units. Within a group the second subject has the other frequency and the third the
            // other renewal flag.
            fy.exec("INSERT INTO subject (subjectid, subjectName, subjectInstances, subjectvalue, subFreq, subStart,"
                    " subYear, SubMonthEnd, SubYearEnd, subjectusage, subRenew, Subcum1, Subcum2, Subcum3, Sefinst05)"
                    " VALUES (?, 'Subject', ?, ?, ?, '01', '1991', '12', '1993', 1, '0', ?, '0', '0', 10)",
                {id, 1 + pick(5), qint64(1 + pick(5000)) * 10000, k == 1 ? "02" : "00", k == 2 ? "1" : "0"});
            // The totals row has the subject key plus "00", the key instancesFloor builds from a
            // rule's SubjectId.
            QVariantList q{id + "00"};
            for (int m = 0; m < 12; ++m) q << double(pick(100));
            fy.exec("INSERT INTO instancesdetail VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)", q);
        }
    fy.exec("INSERT INTO merit VALUES ('m1', 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0)");
    fy.exec("INSERT INTO merit VALUES ('m2', 4, 4, 5, 4, 4, 5, 4, 4, 5, 4, 4, 5)");

    // Rules, walked in key order a block at a time (the company is never held in memory): the
    // first account of each center is its salary account; the others take a flag.
    struct Account {
        QString center, account;
    };
    std::vector<Account> block;
    // Each query resumes after the last key of the previous block: 2500 rules come as 1024, 1024
    // and 452, and a fourth, empty block ends the walk. The pair of center and account must be
    // unique, or a duplicate across a block's edge would be skipped. The updates made meanwhile
    // leave both key columns alone, so the walk is not disturbed.
    const auto nextBlock = [&] {
        const QString select = "SELECT CcenterNo, AccNumber FROM budgetrules ";
        const QString order = "ORDER BY CcenterNo, AccNumber LIMIT 1024";
        Recordset rs = block.empty()
            ? fy.query(select + order)
            : fy.query(select + "WHERE (CcenterNo, AccNumber) > (?, ?) " + order, {block.back().center, block.back().account});
        block.clear();
        for (; !rs.eof(); rs.moveNext()) block.push_back({rs.text(0), rs.text(1)});
        return !block.empty();
    };
    QString previous, lastCenter;
    // Drawn evenly by index, so "E" comes up three times in five.
    static const char* const modes[] = {"E", "E", "E", "R", "C"};
    QHash<QString, int> countOf; // flag -> rules
    while (nextBlock())
        for (const Account& a : block) {
            QString flag, base = " ", subject = "0000000";
            double constant = 0;
            // A center's first account gets flag S with constant 0, a blank base and no subject.
            // It is also the min(AccNumber) that becomes the center's CostCenterAccount below.
            if (a.center != lastCenter) {
                lastCenter = a.center;
                flag = "S";
            } else {
                const int r = pick(100);
                if (r < 35)
                    flag = "H";
                else if (r < 50)
                    flag = "S";
                else if (r < 65)
                    flag = "C";
                else if (r < 75)
                    flag = "K";
                else if (r < 85)
                    flag = "I";
                else
                    flag = "B";
                // The first account of a center never comes here, so previous is an account of the
                // same center with a smaller key. Bases therefore point backwards and cannot form
                // a loop.
                if (flag == "B" || (flag == "H" && pick(10) == 0)) base = previous;
                if (flag == "K" || flag == "I" || (flag == "H" && pick(5) == 0))
                    subject = pad(1 + pick(50), 4) + pad(pick(3), 3);
                constant = flag == "S" ? 5 + pick(30) : (flag == "I" ? 1 + pick(20) : pick(41) - 20);
            }
            previous = a.account;
            // An H rule with a base is counted as "H+", which goes into mix.based and not into
            // mix.history.
            ++countOf[flag + (flag == "H" && !base.trimmed().isEmpty() ? "+" : "")];
            fy.exec("UPDATE budgetrules SET CalcFlag = ?, CalcMode = ?, CalcConstant = ?, BaseAccount = ?,"
                    " SubjectId = ?, VacationLink = ? WHERE CcenterNo = ? AND AccNumber = ?",
                {flag, flag == "S" ? "E" : modes[pick(5)], constant, base, subject,
                    flag == "S" && pick(4) == 0 ? "1" : "0", a.center, a.account});
            // Two past years of history for every account (history and base accounts read them).
            for (const char* yr : {"1991", "1990"})
                company.exec("INSERT INTO history VALUES ('001', ?, ?, '001', ?, ?, ?)",
                    {a.center, a.account, yr, qint64(pick(12000000)) * 100, qint64(pick(12000000)) * 100});
            // The loop draws its limit anew on each test: the first pass always runs, the second
            // in half the cases, and a third cannot, so an account has one or two contracts.
            if (flag == "C")
                for (int k = 0; k < 1 + pick(2); ++k)
                    company.exec("INSERT INTO Contracts (ctcompany, ctcostcenter, ctaccount, ctvendor, Ctcontractno,"
                                 " ctamountContracted, ctamountrevised, ctCostcentershare, ctFirstMoPay, ctpaymentmode,"
                                 " ctecoindex, ctdatestarts, ctdateexpires, ctdatecancelled, ctincurrentfy,"
                                 " ctinrevisedfy, ctinnextfy, ctsubject, ctcorrectioncycle, ctcorrectionPerc,"
                                 " ctdatecorrection)"
                                 " VALUES ('001', ?, ?, '000002', ?, 0, ?, ?, ?, ?, '000', '199001', '199912', '0',"
                                 " 'Y', 'Y', 'Y', ?, '12', 100, '0')",
                        {a.center, a.account, "CT-" + QString::number(k), qint64(1 + pick(100000)) * 10000,
                            double(pick(2) ? 0 : 50), pad(1 + pick(12), 2), QString::number(1 + pick(3)),
                            pick(4) == 0 ? pad(1 + pick(50), 4) + "000" : QString("0000000")});
        }
    mix.salary = countOf.value("S");
    mix.history = countOf.value("H");
    mix.contracts = countOf.value("C");
    mix.subjects = countOf.value("K");
    mix.instances = countOf.value("I");
    mix.based = countOf.value("B") + countOf.value("H+");

    // Working centers, in center order: salary account (the center's first account), employees,
    // vacation plan, five payroll lines each.
    for (Recordset centers
         = fy.query("SELECT CcenterNo, min(AccNumber) FROM budgetrules GROUP BY CcenterNo ORDER BY CcenterNo");
         !centers.eof(); centers.moveNext()) {
        const QString center = centers.text(0);
        // The values follow the order of the placeholders: account, employees, twelve vacation
        // months, center. Employees are 5 to 24, never the zero that salaryFloor has to guard
        // against when dividing.
        QVariantList v{centers.text(1), 5 + pick(20)};
        for (int m = 0; m < 12; ++m) v << pick(3);
        v << center;
        fy.exec("UPDATE costcenter SET CostCenterAccount = ?, employees = ?, vacjan = ?, vacfeb = ?, vacmar = ?,"
                " vacapr = ?, vacmay = ?, vacjun = ?, vacjul = ?, vacaug = ?, vacsep = ?, vacoct = ?, vacnov = ?,"
                " vacdec = ? WHERE costcenterno = ?",
            v);
        // The first line has salary type "A" and the other four "M", so both salary branches of
        // salaryFloor are used. The increase is 0 or 3 percent from month 07.
        for (int e = 0; e < 5; ++e)
            fy.exec("INSERT INTO payroll (PayCostCenter, PayEmployeeID, PayEmployeeName, PayLocalSalary,"
                    " PayBudgetSalary, PaySalaryType, PayIncrease, PayStartMonth, PayVacationMonth, payexchangerate,"
                    " payincreasetype, paycurrency, paybeginpay, payendpay) VALUES (?, ?, 'Employee', ?, ?, ?, ?, '07',"
                    " '00', 1, 1, '001', '01', '12')",
                {center, center + pad(e, 3), qint64(2000 + pick(8000)) * 10000, qint64(2000 + pick(8000)) * 10000,
                    e == 0 ? "A" : "M", double(pick(2) * 3)});
    }
    // Bonus accounts: the second account number of the chart in every center that has it.
    fy.exec("INSERT INTO Bonus VALUES ('b1', '400037', 0, 0, 0, 0, 0, 50, 0, 0, 0, 0, 0, 50)");
    // salaryFloor looks the rows up by the ids b1 and b2, and the two accounts must match
    // fybonus1acc and fybonus2acc in the year's record below.
    fy.exec("INSERT INTO Bonus VALUES ('b2', '400074', 0, 0, 10, 0, 0, 10, 0, 0, 10, 0, 0, 10)");
    company.exec("COMMIT");
    fy.exec("COMMIT");

    Database list = Database::openApp("company.mdb");
    // Removes the record of an earlier run, so that the year is listed once.
    list.exec("DELETE FROM fiscalyear WHERE fyconumber = '001' AND fyFiscalyear = '1992' AND fystatus = 'R'");
    // Repeats the session's year, status, start, end and history years, which must stay in step.
    // Six months processed go with the six month flags set from January to June.
    list.exec(
        "INSERT INTO fiscalyear (fyconumber, fyFiscalyear, fystatus, fybegins, fyends, fybasehistory, fybasemonth,"
        " fybasesalary, fybonus1acc, fybonus2acc, fyhststart, fyhstyears, fymonthsprocessed, fySalaryAccount,"
        " fyfilename, fyimport, fyhstavgcfy, fyhstavgLfy, fymeritflag, fyallowcontracts, fyallowsubjects,"
        " Fyjanflag, Fyfebflag, Fymarflag, Fyaprflag, Fymayflag, Fyjunflag)"
        " VALUES ('001', '1992', 'R', '01', '12', '0', '01', '0', '400037', '400074', '01', 2, 6, ' ', ?, -1,"
        " -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1)",
        {s.fyDatabaseFile.left(9)});
    return mix;
}

} // namespace orv::bench
