#pragma once
#include "data/SharedTexts.h"
#include "data/Statement.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QString>
#include <vector>

namespace orv {

class Database;

// The budget rules' account names of one cost center at a time, for a walk over a year's
// accounts by center and then account: each center's rules are read once, in account order, and
// the accounts are matched to them by their stored bytes as the engine compares text. Joining
// the rules and the centers to the accounts in the query would seek a rule and a center for
// every account row.
class CenterRuleNames {
public:
    // The rules of one calculation mode only (CalcFlag) when calcFlag is not null.
    explicit CenterRuleNames(Database& fy, const QString& calcFlag = {});

    // Reads the rules of a center given by its stored bytes. False, with no rules, when the
    // center has no cost-center row; centerName (when given) gets the center's name.
    bool readCenter(QByteArrayView center, QString* centerName = nullptr);
    // The rule name of an account of the center read, or null when it has no rule there. The
    // accounts are asked in ascending order, as a walk by account gives them.
    const QString* nameOf(QByteArrayView account);

private:
    struct Rule {
        size_t account = 0, accountSize = 0;   // the account's stored bytes in m_accounts
        QString name;
        QByteArrayView accountIn(const std::vector<char>& accounts) const
        {
            return QByteArrayView(accounts.data() + account, qsizetype(accountSize));
        }
    };
    Statement m_center;
    Statement m_rules;
    QByteArray m_calcFlag;
    // The center's rules by account, their account numbers one after the other: the lists keep
    // their room from center to center, and a rule takes no allocation of its own.
    std::vector<Rule> m_centerRules;
    std::vector<char> m_accounts;
    StoredTexts m_names;   // the names read so far
    qsizetype m_next = 0;        // the first rule not below the last account asked
};

} // namespace orv
