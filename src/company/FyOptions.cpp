/*
 * Moves a fiscal year's options between the fiscalyear row and the state behind the option
 * windows. A row is read into plain FyOptionFields, load() replays these through the box rules,
 * later changes go through the setters, and fields() turns the state back into values for
 * writeOptionFields(). Since the rules let one box switch another, the order of calls in load()
 * decides which box stays checked when a row holds conflicting flags. List positions are
 * zero-based, so load() subtracts one from the stored months and from the year count.
 */
#include "company/FyOptions.h"

#include "data/Recordset.h"
#include "data/Values.h"

namespace orv {

FyOptionFields readOptionFields(const Recordset& rs)
{
    FyOptionFields f;
    f.begins = rs.text("fybegins");
    f.ends = rs.text("fyends");
    f.salaryAccount = rs.text("fySalaryAccount");
    f.baseMonth = rs.text("fybasemonth");
    f.hstStart = rs.text("fyhststart");
    f.avgLast = rs.boolean("fyavglast");
    f.avgCurrent = rs.boolean("fyavgcurrent");
    f.current = rs.boolean("fycurrent");
    f.import = rs.boolean("fyimport");
    f.bonus1 = rs.text("fybonus1acc");
    f.bonus2 = rs.text("fybonus2acc");
    f.merit = rs.boolean("fymeritflag");
    f.hstAvgCfy = rs.boolean("fyhstavgCfy");
    f.hstAvgLfy = rs.boolean("fyhstAvgLfy");
    f.hstYears = int(rs.integer("fyhstyears"));
    f.allowContracts = rs.boolean("fyallowcontracts");
    f.allowSubjects = rs.boolean("fyallowsubjects");
    f.manual = rs.boolean("fyManualflag");
    f.baseHistory = rs.text("fybasehistory");
    f.baseSalary = rs.text("fybasesalary");
    return f;
}

// Only sets values: opening the row for editing or adding, and saving it afterwards, is left to
// the caller. The three account fields pass through storedText() here as well, so fields that did
// not come from FyOptionForm::fields() are treated the same way.
void writeOptionFields(Recordset& rs, const FyOptionFields& f)
{
    rs.setValue("fybegins", f.begins);
    rs.setValue("fyends", f.ends);
    rs.setValue("fySalaryAccount", storedText(f.salaryAccount));
    rs.setValue("fybasemonth", f.baseMonth);
    rs.setValue("fyhststart", f.hstStart);
    rs.setValue("fyavglast", f.avgLast);
    rs.setValue("fyavgcurrent", f.avgCurrent);
    rs.setValue("fycurrent", f.current);
    rs.setValue("fyimport", f.import);
    rs.setValue("fybonus1acc", storedText(f.bonus1));
    rs.setValue("fybonus2acc", storedText(f.bonus2));
    rs.setValue("fymeritflag", f.merit);
    rs.setValue("fyhstavgCfy", f.hstAvgCfy);
    rs.setValue("fyhstAvgLfy", f.hstAvgLfy);
    rs.setValue("fyallowcontracts", f.allowContracts);
    rs.setValue("fyallowsubjects", f.allowSubjects);
    rs.setValue("fyManualflag", f.manual);
    rs.setValue("fybasehistory", f.baseHistory);
    rs.setValue("fybasesalary", f.baseSalary);
    rs.setValue("fyhstyears", f.hstYears);
}

// The match is exact and case-sensitive, so "a" or "A " also gives the empty text.
QString fyStatusWord(const QString& letter)
{
    if (letter == "A") return "Current";
    if (letter == "R") return "Revised";
    if (letter == "N") return "Next FY";
    if (letter == "B") return "Backup";
    if (letter == "C") return "Closed";
    return {};
}

FyOptionForm FyOptionForm::newYearDefaults()
{
    FyOptionForm f;
    // Set directly, without running the rules: in a fresh form the partner boxes are still
    // unchecked, and none of these five boxes enables the past-years list or the bonus accounts.
    for (FyBox b : {FyBox::SCFY, FyBox::SuseActual, FyBox::Hcfy, FyBox::UseAct, FyBox::Manual})
        f.m_boxes[int(b)] = true;
    return f;
}

const QStringList& FyOptionForm::monthList()
{
    static const QStringList l{"01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12"};
    return l;
}

const QStringList& FyOptionForm::lastMonthList()
{
    static const QStringList l{"12", "01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11"};
    return l;
}

const QStringList& FyOptionForm::pastYearsList()
{
    static const QStringList l{"1", "2", "3", "4", "5", "6", "7", "8", "9"};
    return l;
}

void FyOptionForm::setChecked(FyBox box, bool on)
{
    // This test ends the mutual calls between paired boxes. Checking SuseActual unchecks
    // SuseBudget, whose rule asks for SuseActual to be checked; it already is, so the chain stops.
    // The new value has to be stored before the rule runs, as the rule reads it back through
    // checked().
    if (m_boxes[int(box)] == on) return;
    m_boxes[int(box)] = on;
    rule(box);
}

void FyOptionForm::rule(FyBox box)
{
    const bool on = checked(box);
    switch (box) {
    case FyBox::Con:
        // Con and Sub exclude each other, but unchecking one does not check the other, so both may
        // be off.
        if (on) setChecked(FyBox::Sub, false);
        break;
    case FyBox::Sub:
        if (on) setChecked(FyBox::Con, false);
        break;
    case FyBox::Hlfy:
        // Checking Hlfy selects position 0 ("1") over any earlier choice, so a stored count must
        // be set after this box, as load() does.
        m_pastYearsEnabled = on;
        if (on) {
            m_pastYears = 0;
            m_pastYearsBlank = false;
        } else {
            m_pastYears = -1;
            m_pastYearsBlank = true;
        }
        break;
    case FyBox::Pay:
    case FyBox::Sacfy:
    case FyBox::SALFY:
    case FyBox::SCFY:
        // At most one of these four boxes stays checked. A box switched off here runs this same
        // case with on false and changes nothing more, so all four can also be off.
        if (on)
            for (FyBox other : {FyBox::Pay, FyBox::Sacfy, FyBox::SALFY, FyBox::SCFY})
                if (other != box) setChecked(other, false);
        break;
    case FyBox::SuseActual:
        // Here unchecking one box checks its partner, so after the first change exactly one of the
        // two is checked. UseAct and UseBud work alike.
        setChecked(FyBox::SuseBudget, !on);
        break;
    case FyBox::SuseBudget:
        setChecked(FyBox::SuseActual, !on);
        break;
    case FyBox::UseAct:
        setChecked(FyBox::UseBud, !on);
        break;
    case FyBox::UseBud:
        setChecked(FyBox::UseAct, !on);
        break;
    case FyBox::SBonus:
        m_bonusEnabled = on;
        break;
    case FyBox::Merit:
    case FyBox::Hcfy:
    case FyBox::Manual:
        break;
    }
}

void FyOptionForm::setFirstMonth(int position)
{
    // A position outside the list changes neither month, so the first and last month stay a
    // matching pair: position 3 gives "04" and "03".
    if (position < 0 || position >= 12) return;
    m_firstMonth = position;
    m_lastMonth = lastMonthList().at(position);
}

QString FyOptionForm::firstMonthText() const { return monthList().value(m_firstMonth); }

void FyOptionForm::setPastYears(int position)
{
    m_pastYears = (position >= 0 && position < pastYearsList().size()) ? position : -1;
    m_pastYearsBlank = false;
}

QString FyOptionForm::pastYearsText() const
{
    // Without a selection the text is the blank if Hlfy was just switched off, otherwise empty;
    // fields() would read either as 0.
    if (m_pastYears >= 0) return pastYearsList().at(m_pastYears);
    return m_pastYearsBlank ? blank() : QString();
}

bool FyOptionForm::acceptAccountChar(QChar c) { return (c >= '0' && c <= '9') || c == '.'; }

void FyOptionForm::load(const FyOptionFields& f, const QString& salaryAccountShown)
{
    salaryAccount = salaryAccountShown;
    if (f.bonus1 != blank() || f.bonus2 != blank()) {
        bonus1 = f.bonus1.trimmed();
        bonus2 = f.bonus2.trimmed();
        setChecked(FyBox::SBonus, true);
    }
    setChecked(FyBox::Merit, f.merit);
    setChecked(FyBox::Hcfy, f.hstAvgCfy);
    setChecked(FyBox::Hlfy, f.hstAvgLfy);
    setChecked(FyBox::Manual, f.manual);
    // When a row has several of these four flags set, the last one checked wins, in the order
    // SCFY, Pay, Sacfy, SALFY: current and avgLast both true leave only SALFY checked.
    setChecked(FyBox::SCFY, f.current);
    setChecked(FyBox::Pay, f.import);
    setChecked(FyBox::Sacfy, f.avgCurrent);
    setChecked(FyBox::SALFY, f.avgLast);
    // Any text that does not read as the number 1, an empty one included, counts as actual.
    if (f.baseSalary.trimmed().toInt() == 1) {
        setChecked(FyBox::SuseBudget, true);
        setChecked(FyBox::SuseActual, false);
    } else {
        setChecked(FyBox::SuseActual, true);
        setChecked(FyBox::SuseBudget, false);
    }
    if (f.baseHistory.trimmed().toInt() == 1) {
        setChecked(FyBox::UseBud, true);
        setChecked(FyBox::UseAct, false);
    } else {
        setChecked(FyBox::UseAct, true);
        setChecked(FyBox::UseBud, false);
    }
    // With both flags set Sub wins, because checking it unchecks Con.
    setChecked(FyBox::Con, f.allowContracts);
    setChecked(FyBox::Sub, f.allowSubjects);
    // A text that is no number gives 0 - 1 = -1, which setFirstMonth() ignores, so the form keeps
    // the month it had.
    setFirstMonth(f.begins.trimmed().toInt() - 1);
    // Here -1 is kept and means no selection; "13" gives 12 and is held at 11, the position of
    // "12".
    m_baseMonth = qBound(-1, f.baseMonth.trimmed().toInt() - 1, 11);
    m_hstStart = qBound(-1, f.hstStart.trimmed().toInt() - 1, 11);
    // A count of 3 selects position 2, which shows "3"; a count of 0 selects nothing.
    setPastYears(f.hstYears - 1);
}

FyOptionFields FyOptionForm::fields(bool bonusOffMeansNone) const
{
    FyOptionFields f;
    f.begins = firstMonthText();
    f.ends = m_lastMonth;
    f.salaryAccount = storedText(salaryAccount);
    // value() returns an empty text for position -1, where at() would be out of range.
    f.baseMonth = monthList().value(m_baseMonth);
    f.hstStart = monthList().value(m_hstStart);
    f.avgLast = checked(FyBox::SALFY);
    f.avgCurrent = checked(FyBox::Sacfy);
    f.current = checked(FyBox::SCFY);
    f.import = checked(FyBox::Pay);
    const bool noBonus = bonusOffMeansNone && !checked(FyBox::SBonus);
    f.bonus1 = noBonus ? blank() : storedText(bonus1);
    f.bonus2 = noBonus ? blank() : storedText(bonus2);
    f.merit = checked(FyBox::Merit);
    f.hstAvgCfy = checked(FyBox::Hcfy);
    f.hstAvgLfy = checked(FyBox::Hlfy);
    f.hstYears = checked(FyBox::Hlfy) ? pastYearsText().trimmed().toInt() : 0;
    f.allowContracts = checked(FyBox::Con);
    f.allowSubjects = checked(FyBox::Sub);
    f.manual = checked(FyBox::Manual);
    f.baseHistory = checked(FyBox::UseBud) ? "1" : "0";
    f.baseSalary = checked(FyBox::SuseBudget) ? "1" : "0";
    return f;
}

} // namespace orv
