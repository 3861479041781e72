#pragma once
#include "views/ViewAmounts.h"

#include <QList>
#include <QString>
#include <memory>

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
    Ratio yearRatio;             // the "Tot" row: actual against budget of the year
    Ratio toDateRatio;           // actual to date against budget to date
};

// The amounts of a group's panel: months in fiscal order from firstMonth, the average over
// monthsProcessed months (0 when no month is processed) and the ratios.
GroupPanel groupAmounts(const GroupRow& group, int firstMonth, int monthsProcessed);
// The accounts of the group, read from the open fiscal year's budget rules.
QList<GroupAccount> groupAccounts(GroupKind kind, const GroupRow& group);

// The accounts of a group asked for a part at a time, so that a window can read them beside it:
// those of one read of the open fiscal year, opened for the reader's life (by one thread at a
// time), by cost center and account.
class GroupAccountReader {
public:
    // The accounts of the centers from fromCenter (included) to toCenter (left out), the ends
    // that are not null.
    GroupAccountReader(GroupKind kind, const GroupRow& group, const QString& fromCenter = {}, const QString& toCenter = {});
    ~GroupAccountReader();
    GroupAccountReader(const GroupAccountReader&) = delete;
    GroupAccountReader& operator=(const GroupAccountReader&) = delete;

    // Appends up to limit accounts to out; false once the last has been read.
    bool read(QList<GroupAccount>& out, qsizetype limit);

private:
    struct State;
    std::unique_ptr<State> m;
};

} // namespace orv::views
