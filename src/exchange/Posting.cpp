#include "exchange/Posting.h"

#include "budget/AccountTotals.h"
#include "data/Database.h"
#include "data/Files.h"
#include "data/Months.h"
#include "data/OpenYear.h"
#include "data/Session.h"
#include "data/Values.h"
#include "exchange/MovementNumbers.h"
#include "data/Statement.h"
#include "exchange/TranslationRate.h"
#include "exchange/WrongEntryRules.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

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

RuleType ruleTypeOf(const QString& account, const AccountTypeSettings& types, long typeStart, long typeLength)
{
    static const RuleType byChoice[3] = {{"E", "001", "001"}, {"R", "002", "002"}, {"C", "003", "003"}};
    if (types.mode == AccountTypeSettings::Mode::Select) return byChoice[qBound(0, types.listChoice, 2)];
    const QString* codes[3] = {&types.expenseCode, &types.revenueCode, &types.capitalCode};
    for (int i = 0; i < 3; ++i)
        if (carriesTypeCode(account, *codes[i], typeStart, typeLength)) return byChoice[i];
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

// A center whose rows are being posted: its translation and what was gathered for it.
struct OpenCenter {
    QString number, salaryAccount;
    CenterTranslation translation;
    CenterDelta totals;
    bool posted = false;
    quint64 lastUse = 0;
    // The center's accounts met so far, by account and vendor number.
    QHash<std::pair<QString, QString>, AccountDelta> accounts;
    // The rows of all the center's accounts, read when it is opened for the first time (one
    // read of the center's accounts instead of one look-up per account).
    std::optional<QHash<std::pair<QString, QString>, qint64>> rows;
};

struct MovementPosting::Impl {
    Impl(Database& fy, const PostingSettings& settings, RateTable& rates, PostingResult& result);

    // The open center of a number, opened when it is not (the one used longest ago is
    // written and closed when too many are open).
    OpenCenter& centerOf(const QString& number);
    // Adds the gathered amounts of a center's accounts and its totals to the stored ones.
    void write(OpenCenter& c);
    qint64 accountRowId(OpenCenter& c, const StagedRow& row);

    Database& fy;
    const PostingSettings settings;
    // The open year the run took, or the session's when the settings hold none.
    const OpenYear year;
    const long typeStart, typeLength;
    RateTable& rates;
    PostingResult& result;
    const QChar dec;
    WrongEntryRules rules;

    Statement centerLookup, centerAccounts, accountRow, insertAccount, ruleExists, insertRule, addToCenter;
    // Names of new rules from the account-name list (tutorial company only).
    std::optional<Database> language;
    std::unique_ptr<Statement> accountName;

    // The amounts are gathered per center and written when the center is closed. A file sorted
    // by center closes each once; the centers met last stay open, so that lines that go back
    // and forth between a few centers do not write their accounts over and over. Only these
    // centers' accounts are held, however large the year.
    static constexpr size_t maxOpenCenters = 16;
    std::vector<std::unique_ptr<OpenCenter>> open;
    OpenCenter* current = nullptr;
    QSet<QString> opened;   // the centers opened before
    quint64 uses = 0;
    // The amounts of the closed centers' accounts by rowid, written at the end in rowid order:
    // while the lines are staged only the staged rows' pages change, and the accounts' pages
    // are then changed one after the other.
    std::vector<std::pair<qint64, Currency>> pending;
};

MovementPosting::Impl::Impl(Database& db, const PostingSettings& st, RateTable& r, PostingResult& res)
    : fy(db), settings(st), year(st.year ? *st.year : OpenYear::ofSession()),
      typeStart(st.year ? st.accTypeStart : session().accTypeStart),
      typeLength(st.year ? st.accTypeLength : session().accTypeLength), rates(r), result(res),
      dec(year.decimalSep.isEmpty() ? QChar('.') : year.decimalSep.at(0)),
      centerLookup(fy.handle(), "SELECT translation, CurrencyId, dailyrate, CostCenterAccount"
                                " FROM costcenter WHERE costcenterno = ?"),
      centerAccounts(fy.handle(), "SELECT accnumber, vendornumber, rowid FROM accounts WHERE ccenterno = ?"),
      accountRow(fy.handle(), "SELECT rowid FROM accounts WHERE ccenterno = ? AND accnumber = ? AND vendornumber = ?"),
      insertAccount(fy.handle(), "INSERT INTO accounts (" + accountsColumns() + ") VALUES (?, ?, ?" +
                                     QString(", 0").repeated(29) + ")"),
      ruleExists(fy.handle(), "SELECT 1 FROM budgetrules WHERE CcenterNo = ? AND AccNumber = ?"),
      insertRule(fy.handle(), "INSERT INTO budgetrules (CcenterNo, AccNumber, AccName, CorporateGroup, PersonalGroup,"
                              " CalcFlag, CalcMode, VacationLink, CalcConstant, BaseAccount, SubjectId)"
                              " VALUES (?, ?, ?, ?, ?, ?, ?, ' ', 0, ' ', '0000000')"),
      addToCenter(fy.handle(), "UPDATE costcenter SET implocalcy = COALESCE(implocalcy, 0) + ?,"
                               " impbudcy = COALESCE(impbudcy, 0) + ? WHERE costcenterno = ?")
{
    if (settings.accountNameMode == QLatin1String("N") && year.companyNumber == QLatin1String("001")) {
        language.emplace(year.open(languageFileName()));
        accountName = std::make_unique<Statement>(language->handle(), "SELECT accname FROM accnames WHERE accnumber = ?");
    }
}

void MovementPosting::Impl::write(OpenCenter& c)
{
    for (const AccountDelta& d : std::as_const(c.accounts)) pending.emplace_back(d.rowId, d.amount);
    c.accounts.clear();
    if (c.posted) {
        addToCenter.bind(1, c.totals.local);
        addToCenter.bind(2, c.totals.budget);
        addToCenter.bind(3, c.number);
        addToCenter.run();
    }
    c.totals = {};
    c.posted = false;
}

OpenCenter& MovementPosting::Impl::centerOf(const QString& number)
{
    if (current && current->number == number) return *current;
    auto it = std::find_if(open.begin(), open.end(), [&](const auto& c) { return c->number == number; });
    if (it == open.end()) {
        if (open.size() >= maxOpenCenters) {
            auto oldest = std::min_element(open.begin(), open.end(),
                                           [](const auto& a, const auto& b) { return a->lastUse < b->lastUse; });
            write(**oldest);
            open.erase(oldest);
        }
        auto c = std::make_unique<OpenCenter>();
        c->number = number;
        centerLookup.bind(1, number);
        if (centerLookup.step()) {
            c->translation.translation = centerLookup.text(0);
            c->translation.currencyId = centerLookup.text(1);
            c->translation.dailyRate = centerLookup.text(2);
            c->salaryAccount = centerLookup.text(3).trimmed();
        } else {
            c->translation.translation = QStringLiteral("N");
        }
        centerLookup.reset();
        // The first time only: a file that goes back and forth between many centers reopens
        // them, and then looks its accounts up one by one.
        if (!opened.contains(number)) {
            opened.insert(number);
            c->rows.emplace();
            centerAccounts.bind(1, number);
            while (centerAccounts.step())
                c->rows->insert({centerAccounts.text(0), centerAccounts.text(1)}, centerAccounts.integer(2));
            centerAccounts.reset();
        }
        open.push_back(std::move(c));
        it = open.end() - 1;
    }
    current = it->get();
    current->lastUse = ++uses;
    return *current;
}

// The row of the movement's account, created with a rule when it is new.
qint64 MovementPosting::Impl::accountRowId(OpenCenter& c, const StagedRow& row)
{
    const QString& ccusto = c.number;
    qint64 rowId = -1;
    if (c.rows) {
        rowId = c.rows->value({row.conta, row.subconta}, -1);
    } else {
        accountRow.bind(1, ccusto);
        accountRow.bind(2, row.conta);
        accountRow.bind(3, row.subconta);
        rowId = accountRow.step() ? accountRow.integer(0) : -1;
        accountRow.reset();
    }
    if (rowId >= 0) return rowId;

    insertAccount.bind(1, ccusto);
    insertAccount.bind(2, row.conta);
    insertAccount.bind(3, row.subconta);
    insertAccount.run();
    rowId = fy.lastInsertId();
    // A new account gets a rule unless the center already has one for it.
    ruleExists.bind(1, ccusto);
    ruleExists.bind(2, row.conta);
    const bool hasRule = ruleExists.step();
    ruleExists.reset();
    if (!hasRule) {
        QString name = row.desconta;
        if (accountName) {
            accountName->bind(1, row.conta);
            if (accountName->step()) name = accountName->text(0);
            accountName->reset();
        }
        const RuleType type = ruleTypeOf(row.conta, settings.types, typeStart, typeLength);
        const QString flag = !c.salaryAccount.isEmpty() && row.conta == c.salaryAccount ? QStringLiteral("S") : row.budType;
        insertRule.bind(1, ccusto);
        insertRule.bind(2, row.conta);
        insertRule.bind(3, storedText(name));
        insertRule.bind(4, type.corporateGroup);
        insertRule.bind(5, type.personalGroup);
        insertRule.bind(6, flag);
        insertRule.bind(7, type.mode);
        insertRule.run();
        result.newAccounts << NewAccount{ccusto, row.conta, name};
    }
    return rowId;
}

MovementPosting::MovementPosting(Database& fy, const PostingSettings& settings, RateTable& rates,
                                 const std::function<void(bool)>& markMonth, PostingResult& result)
    : d(std::make_unique<Impl>(fy, settings, rates, result))
{
    result.rulesBefore = fy.scalar("SELECT count(*) FROM budgetrules").toLongLong();
    if (!settings.incremental) {
        // The month of every account is rebuilt: written with the amounts posted to it,
        // cleared at the end where none was.
        markMonth(false);
        fy.exec("UPDATE costcenter SET implocalcy = 0, impbudcy = 0");
    }
    if (settings.identifyWrongEntries) d->rules = WrongEntryRules::load(fy, d->dec);
}

MovementPosting::~MovementPosting() = default;

void MovementPosting::add(const StagedRow& row)
{
    Impl& p = *d;
    const OpenYear& s = p.year;
    OpenCenter& c = p.centerOf(row.ccusto);

    const bool translated = c.translation.translation == QLatin1String("Y") || s.transFlag;
    std::optional<Currency> amount;
    if (translated) {
        const TranslationFactor f = translationRate(c.translation, row.mes, row.dia, p.rates, s);
        if (f.missing()) {
            MissingRate missing;
            missing.movement = {c.number, row.conta, row.docum, row.dia, plainAmountText(row.valor, p.dec)};
            missing.currencies = f.missingCurrencies.join(", ");
            missing.period = s.openFiscalYear + "-" + row.mes + (f.daily ? "-" + row.dia : QString());
            p.result.missingRates << missing;
        } else {
            amount = row.valor * f.factor;
        }
    } else {
        amount = row.dolares;
    }

    if (amount) {
        c.totals.local += row.valor;
        c.totals.budget += *amount;
        c.posted = true;
        const std::pair<QString, QString> key(row.conta, row.subconta);
        auto it = c.accounts.find(key);
        if (it == c.accounts.end()) it = c.accounts.insert(key, AccountDelta{p.accountRowId(c, row), {}});
        it->amount += *amount;
        ++p.result.postedRows;
    }

    if (p.settings.identifyWrongEntries) {
        const WedMovement m{c.number, row.conta, row.docum, row.dia, plainAmountText(row.valor, p.dec)};
        if (p.rules.matches(m, s.voucherSize))
            p.result.wrongEntries << ListedMovement{m.ccusto, m.conta, m.docum, m.dia, m.valor, row.valor};
    }
}

void MovementPosting::finish(MonthActuals* handOver)
{
    for (const auto& c : d->open) d->write(*c);
    d->open.clear();
    d->current = nullptr;
    // Each account's amount once, in rowid order: added to its month (incremental), or as its
    // month.
    auto& pending = d->pending;
    std::sort(pending.begin(), pending.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    MonthActuals actuals;
    actuals.month = d->settings.month + 1;
    actuals.add = d->settings.incremental;
    for (size_t i = 0; i < pending.size();) {
        const qint64 row = pending[i].first;
        Currency amount;
        for (; i < pending.size() && pending[i].first == row; ++i) amount += pending[i].second;
        actuals.rows.emplace_back(row, amount);
    }
    pending.clear();
    if (handOver)
        *handOver = std::move(actuals);
    else
        writeMonthActuals(d->fy, actuals);
    for (Recordset rs = d->fy.query("SELECT costcenterno, CurrencyId, implocalcy, impbudcy FROM costcenter"
                                    " WHERE CostCenterType = 'W' ORDER BY costcenterno");
         !rs.eof(); rs.moveNext())
        d->result.amounts << CenterAmounts{rs.text(0), rs.text(1), rs.currency(2), rs.currency(3)};
    d->result.ruleCopy = d->rules.rules();
}

void postStagedMovements(Database& fy, const PostingSettings& settings, RateTable& rates,
                         const std::function<void(bool)>& markMonth, PostingResult& result)
{
    MovementPosting posting(fy, settings, rates, markMonth, result);
    Statement staged(fy.handle(), "SELECT Mes, Ccusto, Conta, Desconta, valor, Dolares, Docum, Dia, subconta,"
                                  " bud_type FROM FLBDTIN ORDER BY rowid");
    StagedRow row;
    while (staged.step()) {
        row.mes = staged.text(0);
        row.ccusto = staged.text(1);
        row.conta = staged.text(2);
        row.desconta = staged.text(3);
        row.valor = staged.amount(4);
        row.dolares = staged.amount(5);
        row.docum = staged.text(6);
        row.dia = staged.text(7);
        row.subconta = staged.text(8);
        row.budType = staged.text(9);
        posting.add(row);
    }
    posting.finish();
}

} // namespace orv
