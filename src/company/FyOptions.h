#pragma once
#include <QString>
#include <QStringList>
#include <array>

namespace orv {

class Recordset;

// The option fields of a fiscal year's row in fiscalyear, as stored.
struct FyOptionFields {
    QString begins = "01";        // fybegins
    QString ends = "12";          // fyends
    QString salaryAccount = " ";  // fySalaryAccount
    QString baseMonth = "01";     // fybasemonth
    QString hstStart = "01";      // fyhststart
    bool avgLast = false;         // fyavglast
    bool avgCurrent = false;      // fyavgcurrent
    bool current = false;         // fycurrent
    bool import = false;          // fyimport
    QString bonus1 = " ";         // fybonus1acc
    QString bonus2 = " ";         // fybonus2acc
    bool merit = false;           // fymeritflag
    bool hstAvgCfy = false;       // fyhstavgCfy
    bool hstAvgLfy = false;       // fyhstAvgLfy
    int hstYears = 0;             // fyhstyears
    bool allowContracts = false;  // fyallowcontracts
    bool allowSubjects = false;   // fyallowsubjects
    bool manual = false;          // fyManualflag
    QString baseHistory = "0";    // fybasehistory: "1" budget, "0" actual
    QString baseSalary = "0";     // fybasesalary: "1" budget, "0" actual

    friend bool operator==(const FyOptionFields&, const FyOptionFields&) = default;
};

// Reads the option fields of the row a record set stands on.
FyOptionFields readOptionFields(const Recordset& rs);
// Writes the option fields into the row being edited or added (fylastupdated not included).
void writeOptionFields(Recordset& rs, const FyOptionFields& f);

// The status word of a status letter: "Current", "Revised", "Next FY", "Backup", "Closed";
// an empty text for any other letter.
QString fyStatusWord(const QString& letter);

// The check boxes of the fiscal-year options.
enum class FyBox {
    Pay,          // Chkpay "Use Payroll data"
    Sacfy,        // ChkSacfy "Avg. current FY"
    SALFY,        // ChkSALFY "Avg. Last FY"
    SCFY,         // ChkSCFY "Current FY"
    SuseActual,   // ChkSuseactual
    SuseBudget,   // ChkSusebudget
    Merit,        // Chkmerit
    SBonus,       // ChkSBonus
    Hcfy,         // ChkHcfy
    Hlfy,         // ChkHlfy
    UseAct,       // ChkuseAct
    UseBud,       // ChkuseBud
    Manual,       // Chkmanual
    Con,          // Chkcon
    Sub,          // Chksub
};
constexpr int fyBoxCount = 15;

// The state of the option controls of the new-year and year-update windows and the rules that
// tie them together. A change of a box runs its rule, and a change a rule makes to another box
// runs that box's rule in turn; setting a box to the value it has runs nothing. The windows
// mirror this state in their controls.
class FyOptionForm {
public:
    // Every box unchecked, the month lists at "01", the past-years list empty and disabled.
    FyOptionForm() = default;
    // The opening state of the new-year window: "Current FY", both "Use actual" boxes,
    // "Average Current FY" and "Respect manual entry" checked.
    static FyOptionForm newYearDefaults();

    bool checked(FyBox box) const { return m_boxes[int(box)]; }
    void setChecked(FyBox box, bool on);

    // Month lists, by position 0..11 ("01".."12"); -1 selects nothing.
    static const QStringList& monthList();
    // The hidden list of last months: entry i is the last month of a year beginning with
    // entry i of the month list.
    static const QStringList& lastMonthList();
    // The past-years list "1".."9".
    static const QStringList& pastYearsList();

    int firstMonth() const { return m_firstMonth; }
    void setFirstMonth(int position);
    QString firstMonthText() const;
    QString lastMonthText() const { return m_lastMonth; }
    int baseMonth() const { return m_baseMonth; }
    void setBaseMonth(int position) { m_baseMonth = position; }
    int historyStart() const { return m_hstStart; }
    void setHistoryStart(int position) { m_hstStart = position; }
    // Past years: the selected position (-1 none) and the list's text (" " once disabled).
    int pastYears() const { return m_pastYears; }
    void setPastYears(int position);
    QString pastYearsText() const;
    bool pastYearsEnabled() const { return m_pastYearsEnabled; }
    bool bonusEnabled() const { return m_bonusEnabled; }

    // The account boxes (salary and the two bonus accounts).
    QString salaryAccount;
    QString bonus1;
    QString bonus2;
    // The account boxes keep only digits and the point.
    static bool acceptAccountChar(QChar c);

    // Loads a year's row as the update window does, box after box in its order, each change
    // running its rule; the salary box shows salaryAccountShown (the session's, trimmed).
    void load(const FyOptionFields& f, const QString& salaryAccountShown);
    // The fields to save. Empty account boxes become " "; with bonusOffMeansNone the two bonus
    // accounts are " " while "Bonus accounts" is unchecked (the update window), otherwise
    // they are the boxes' texts (the new-year window).
    FyOptionFields fields(bool bonusOffMeansNone) const;

private:
    void rule(FyBox box);

    std::array<bool, fyBoxCount> m_boxes{};
    int m_firstMonth = 0;
    QString m_lastMonth = "12";
    int m_baseMonth = 0;
    int m_hstStart = 0;
    int m_pastYears = -1;
    bool m_pastYearsBlank = false;
    bool m_pastYearsEnabled = false;
    bool m_bonusEnabled = false;
};

} // namespace orv
