#include "exchange/Posting.h"

#include "data/Database.h"
#include "data/Files.h"
#include "data/Months.h"
#include "data/Session.h"
#include "data/Values.h"
#include "exchange/MovementNumbers.h"
#include "data/Statement.h"
#include "exchange/TranslationRate.h"
#include "exchange/WrongEntryRules.h"

#include <QHash>
#include <memory>
#include <optional>

namespace orv {

namespace {

struct AccountDelta {
    qint64 rowId;   // of the accounts row
    Currency amount;
};

struct CenterDelta {
    Currency local, budget;
};

// The type of a new rule: calculation mode and default groups.
struct RuleType {
    QString mode, corporateGroup, personalGroup;
};

RuleType ruleTypeOf(const QString& account, const AccountTypeSettings& types)
{
    static const RuleType byChoice[3] = {{"E", "001", "001"}, {"R", "002", "002"}, {"C", "003", "003"}};
    if (types.mode == AccountTypeSettings::Mode::Select) return byChoice[qBound(0, types.listChoice, 2)];
    const Session& s = session();
    const QString* codes[3] = {&types.expenseCode, &types.revenueCode, &types.capitalCode};
    for (int i = 0; i < 3; ++i)
        if (carriesTypeCode(account, *codes[i], s.accTypeStart, s.accTypeLength)) return byChoice[i];
    // No code fits: an expense account in the expense default groups.
    return byChoice[0];
}

QString accountsColumns()
{
    QStringList cols = {"ccenterno", "accnumber", "vendornumber"};
    cols << monthBlockColumns() << "yeartodateactual" << "yeartodatebudget" << "budgetcy" << "moavgytd" << "manualflag";
    return cols.join(", ");
}

} // namespace

void postStagedMovements(Database& fy, const PostingSettings& settings, RateTable& rates,
                         const std::function<void(bool)>& markMonth, PostingResult& result)
{
    const Session& s = session();
    const QChar dec = s.decimalSep.isEmpty() ? QChar('.') : s.decimalSep.at(0);
    const QString monthColumn = actualColumn(settings.month + 1);

    result.rulesBefore = fy.scalar("SELECT count(*) FROM budgetrules").toLongLong();
    if (!settings.incremental) {
        fy.exec("UPDATE accounts SET " + monthColumn + " = 0");
        markMonth(false);
        fy.exec("UPDATE costcenter SET implocalcy = 0, impbudcy = 0");
    }
    WrongEntryRules rules;
    if (settings.identifyWrongEntries) rules = WrongEntryRules::load(fy, dec);

    Statement centerLookup(fy.handle(), "SELECT translation, CurrencyId, dailyrate, CostCenterAccount"
                                                " FROM costcenter WHERE costcenterno = ?");
    Statement accountRow(fy.handle(), "SELECT rowid FROM accounts WHERE ccenterno = ? AND accnumber = ?"
                                              " AND vendornumber = ?");
    Statement insertAccount(fy.handle(), "INSERT INTO accounts (" + accountsColumns() +
                                                     ") VALUES (?, ?, ?" + QString(", 0").repeated(29) + ")");
    Statement ruleExists(fy.handle(), "SELECT 1 FROM budgetrules WHERE CcenterNo = ? AND AccNumber = ?");
    Statement insertRule(fy.handle(),
                                 "INSERT INTO budgetrules (CcenterNo, AccNumber, AccName, CorporateGroup, PersonalGroup,"
                                 " CalcFlag, CalcMode, VacationLink, CalcConstant, BaseAccount, SubjectId)"
                                 " VALUES (?, ?, ?, ?, ?, ?, ?, ' ', 0, ' ', '0000000')");
    // Names of new rules from the account-name list (tutorial company only).
    const bool namesFromList = settings.accountNameMode == QLatin1String("N") && s.companyNumber == QLatin1String("001");
    std::optional<Database> language;
    std::unique_ptr<Statement> accountName;
    if (namesFromList) {
        language.emplace(Database::openApp(languageFileName()));
        accountName = std::make_unique<Statement>(language->handle(),
                                                          "SELECT accname FROM accnames WHERE accnumber = ?");
    }

    // The amounts are gathered per account and per center and written once at the end: a month
    // file names the same accounts over and over.
    QHash<QByteArray, AccountDelta> accounts;
    QHash<QString, CenterDelta> centers;
    QByteArray previousCenter = " ";   // no center has this number
    CenterDelta* centerTotals = nullptr;
    CenterTranslation center;
    QString ccusto, salaryAccount;
    QByteArray key;

    Statement staged(fy.handle(), "SELECT Mes, Ccusto, Conta, Desconta, valor, Dolares, Docum, Dia, subconta,"
                                          " bud_type FROM FLBDTIN ORDER BY rowid");
    while (staged.step()) {
        const QByteArrayView centerBytes = staged.bytes(1);
        const Currency valor = staged.amount(4), dolares = staged.amount(5);

        if (centerBytes != previousCenter) {
            previousCenter = centerBytes.toByteArray();
            ccusto = QString::fromUtf8(previousCenter);
            centerLookup.bind(1, ccusto);
            if (centerLookup.step()) {
                center.translation = centerLookup.text(0);
                center.currencyId = centerLookup.text(1);
                center.dailyRate = centerLookup.text(2);
                salaryAccount = centerLookup.text(3).trimmed();
            } else {
                center.translation = QStringLiteral("N");
            }
            centerLookup.reset();
            centerTotals = nullptr;
        }

        const bool translated = center.translation == QLatin1String("Y") || s.transFlag;
        std::optional<Currency> amount;
        if (translated) {
            const QString mes = staged.text(0), dia = staged.text(7);
            const TranslationFactor f = translationRate(center, mes, dia, rates);
            if (f.missing()) {
                MissingRate missing;
                missing.movement = {ccusto, staged.text(2), staged.text(6), dia, plainAmountText(valor, dec)};
                missing.currencies = f.missingCurrencies.join(", ");
                missing.period = s.openFiscalYear + "-" + mes + (f.daily ? "-" + dia : QString());
                result.missingRates << missing;
            } else {
                amount = valor * f.factor;
            }
        } else {
            amount = dolares;
        }

        if (amount) {
            if (!centerTotals) centerTotals = &centers[ccusto];
            centerTotals->local += valor;
            centerTotals->budget += *amount;

            key.clear();
            key.append(centerBytes).append('\x1f').append(staged.bytes(2)).append('\x1f').append(staged.bytes(8));
            auto it = accounts.find(key);
            if (it == accounts.end()) {
                const QString conta = staged.text(2), subconta = staged.text(8);
                accountRow.bind(1, ccusto);
                accountRow.bind(2, conta);
                accountRow.bind(3, subconta);
                qint64 rowId = accountRow.step() ? accountRow.integer(0) : -1;
                accountRow.reset();
                if (rowId < 0) {
                    insertAccount.bind(1, ccusto);
                    insertAccount.bind(2, conta);
                    insertAccount.bind(3, subconta);
                    insertAccount.run();
                    rowId = fy.lastInsertId();
                    // A new account gets a rule unless the center already has one for it.
                    ruleExists.bind(1, ccusto);
                    ruleExists.bind(2, conta);
                    const bool hasRule = ruleExists.step();
                    ruleExists.reset();
                    if (!hasRule) {
                        QString name = staged.text(3);
                        if (accountName) {
                            accountName->bind(1, conta);
                            if (accountName->step()) name = accountName->text(0);
                            accountName->reset();
                        }
                        const RuleType type = ruleTypeOf(conta, settings.types);
                        const QString flag = !salaryAccount.isEmpty() && conta == salaryAccount ? QStringLiteral("S")
                                                                                                : staged.text(9);
                        insertRule.bind(1, ccusto);
                        insertRule.bind(2, conta);
                        insertRule.bind(3, storedText(name));
                        insertRule.bind(4, type.corporateGroup);
                        insertRule.bind(5, type.personalGroup);
                        insertRule.bind(6, flag);
                        insertRule.bind(7, type.mode);
                        insertRule.run();
                        result.newAccounts << NewAccount{ccusto, conta, name};
                    }
                }
                it = accounts.insert(key, AccountDelta{rowId, {}});
            }
            it->amount += *amount;
            ++result.postedRows;
        }

        if (settings.identifyWrongEntries) {
            const WedMovement m{ccusto, staged.text(2), staged.text(6), staged.text(7), plainAmountText(valor, dec)};
            if (rules.matches(m)) result.wrongEntries << ListedMovement{m.ccusto, m.conta, m.docum, m.dia, m.valor};
        }
    }

    Statement addToAccount(fy.handle(), "UPDATE accounts SET " + monthColumn + " = COALESCE(" + monthColumn +
                                                    ", 0) + ? WHERE rowid = ?");
    for (const AccountDelta& d : std::as_const(accounts)) {
        addToAccount.bind(1, d.amount);
        addToAccount.bind(2, d.rowId);
        addToAccount.run();
    }
    Statement addToCenter(fy.handle(), "UPDATE costcenter SET implocalcy = COALESCE(implocalcy, 0) + ?,"
                                               " impbudcy = COALESCE(impbudcy, 0) + ? WHERE costcenterno = ?");
    for (auto it = centers.cbegin(); it != centers.cend(); ++it) {
        addToCenter.bind(1, it->local);
        addToCenter.bind(2, it->budget);
        addToCenter.bind(3, it.key());
        addToCenter.run();
    }

    for (Recordset rs = fy.query("SELECT costcenterno, CurrencyId, implocalcy, impbudcy FROM costcenter"
                                 " WHERE CostCenterType = 'W' ORDER BY costcenterno");
         !rs.eof(); rs.moveNext())
        result.amounts << CenterAmounts{rs.text(0), rs.text(1), rs.currency(2), rs.currency(3)};
    result.ruleCopy = rules.rules();
}

} // namespace orv
