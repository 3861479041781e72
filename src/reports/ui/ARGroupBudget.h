#pragma once
#include "reports/ui/BudgetReport.h"

namespace orv {

// The monthly budget of the account groups of one class: each group one detail block with its
// number, (corporate groups) its account, its name, its twelve budget months in fiscal order
// on two lines of six and its yearly total. One design for both kinds of group; the two
// layouts below differ only in their table, fields, texts and a few places.
class GroupBudgetReport : public BudgetReport {
public:
    // The record source; the class is its one parameter.
    QString query() const;

protected:
    struct Variant {
        bool corporate = true;
        QString table;           // "CorpGroup" / "PersonalGroup"
        QString prefix;          // "GRcorp" / "GRpers": group number, name and class fields
        QString monthPrefix;     // "GrCorpB" / "GrPersB"
        QString captionKey;
        QStringList titles;      // expense, revenue, capital
        QString storedTitle;
        int titleWidth = 7110;
        int firstMonthLeft = 2880;
        int yearLabelWidth = 900;
        int detailHeight = 825;
        bool opaqueFooter = true;
        QString levelText;
        int levelWidth = 3510;
        // Portuguese texts: index of Label17 for E, R, C, and the labels from text 2 on
        int titleTexts[3] = {1, 19, 20};
        QStringList captionTargets;
    };
    GroupBudgetReport(const QString& layoutName, const Variant& variant);

    void buildLayout() override;
    void reportStart() override;

private:
    void applyReportCaptions();
    void detailFormat();
    void detailBeforePrint();

    Variant m_v;
};

// The corporate groups (table CorpGroup).
class ARGroupCorpBud : public GroupBudgetReport {
public:
    ARGroupCorpBud();
    static ARGroupCorpBud& instance();
};

// The personal groups (table PersonalGroup): no account column.
class ARGroupPersBud : public GroupBudgetReport {
public:
    ARGroupPersBud();
    static ARGroupPersBud& instance();
};

} // namespace orv
