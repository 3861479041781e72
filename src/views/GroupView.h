#pragma once
#include "views/ViewAmounts.h"

#include <QList>
#include <QString>

namespace orv::views {

// The two kinds of account groups of a fiscal year: corporate groups (table CorpGroup) and
// personal groups (table PersonalGroup).
enum class GroupKind { Corporate, Personal };

// One group row as the group views read it.
struct GroupRow {
    QString id;
    QString account;   // the group's account (corporate groups only)
    QString name;
    QString groupClass;   // "E", "R" or "C"
    Currency actualToDate, budgetToDate;
    MonthAmounts months;
};

// The groups of the open fiscal year in stored order.
QList<GroupRow> loadGroups(GroupKind kind);

// An account whose budget rule puts it in a group.
struct GroupAccount {
    QString center, account, mode, name;
    bool differentType = false;   // its calculation mode differs from the group's class
};

// What the panel of a group view shows for one group.
struct GroupPanel {
    MonthlyGrid grid;
    Currency budgetTotal;        // the budget of the twelve months
    double monthlyAverage = 0;   // actual of the twelve months / months processed
    QList<GroupAccount> accounts;
    Ratio yearRatio;             // the "Tot" row: actual against budget of the year
    Ratio toDateRatio;           // actual to date against budget to date
};

// Computes the panel of a group: months in fiscal order from firstMonth, the average over
// monthsProcessed months (0 when no month is processed), and the accounts of the group read
// from the open fiscal year's budget rules.
GroupPanel groupPanel(GroupKind kind, const GroupRow& group, int firstMonth, int monthsProcessed);
// The part of the panel that needs no database.
GroupPanel groupAmounts(const GroupRow& group, int firstMonth, int monthsProcessed);
QList<GroupAccount> groupAccounts(GroupKind kind, const GroupRow& group);

} // namespace orv::views
