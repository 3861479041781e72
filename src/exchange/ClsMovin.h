#pragma once
#include "data/Currency.h"

#include <QString>
#include <stdexcept>

namespace orv {

// How the import tells the type of an account. Select mode: every movement is taken as the
// type chosen from the list (0 Expense, 1 Revenue, 2 Capital), and the staging takes the
// expense or revenue code from the first character of the movement's accounts. Account mode:
// the type is read from session().accTypeLength digits of the account number, starting at
// session().accTypeStart, and compared with the codes.
struct AccountTypeSettings {
    enum class Mode { Select, Account };
    Mode mode = Mode::Account;
    int listChoice = 0;
    QString expenseCode = QStringLiteral("1");
    QString revenueCode = QStringLiteral("1");
    QString capitalCode = QStringLiteral("1");
};

// Whether an account carries a type code: the `length` characters of the account from
// position `start` (1-based; fewer when the account ends first) equal the first `length`
// characters of the code. The staging and the posting both judge accounts this way.
bool carriesTypeCode(const QString& account, const QString& code, long start, long length);

struct OpenYear;

// How the lines of a movement file are written and cut, as an import run takes it from the open
// year when it starts: the field separator, the number separators, the company (the tutorial
// company writes its amounts in a form of its own), where the month and the day stand in their
// fields, the voucher's length and where an account's type code stands (Account mode).
struct MovementFormat {
    QChar fieldSeparator = QLatin1Char('\t');
    QChar decimalSep = QLatin1Char('.');
    QChar thousandsSep = QLatin1Char(',');
    bool tutorial = false;
    int monthLoc = 0;
    int dayLoc = 0;
    int voucherSize = 0;
    long accTypeStart = 0;
    long accTypeLength = 0;

    // The open year's, with the type code's place given.
    static MovementFormat of(const OpenYear& year, long accTypeStart, long accTypeLength);
    // The session's (on the application's thread).
    static MovementFormat ofSession();
};

// One row of the staging table FLBDTIN, in its column order.
struct StagedRow {
    QString mes, ccusto, conta, desconta;
    Currency valor, dolares;
    QString docum, dia, subconta, budType, chaveIn, accType;
};

// Where the staging writes its rows (the table FLBDTIN during an import).
class StagedRowSink {
public:
    virtual ~StagedRowSink() = default;
    virtual void add(const StagedRow& row) = 0;
};

// A line whose field cannot be cut out: a field made of a lone double quote.
class MovementLineError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// One line of a movement file: eleven fields separated by session().fieldSeparator (date,
// cost center, debit account and description, credit account and description, voucher, day,
// local amount, dollar amount, account type).
class ClsMovin {
public:
    // Fills the record from one line. Reads fieldSeparator, companyNumber, decimalSep and
    // thousandsSep of the session. Throws MovementLineError for a field that cannot be cut out.
    void delimitedString(const QString& line);
    // The same by the format given, which the record then keeps (and which must outlive it) for
    // Mes() and StoreNewItem() instead of the session: a run on a worker thread reads no session.
    void delimitedString(const QString& line, const MovementFormat& format);

    // The month: the two characters of the date field after its first monthLoc characters.
    QStringView Mes() const;
    const QString& dateField() const { return m_date; }
    const QString& Ccusto() const { return m_ccusto; }
    const QString& Conta() const { return m_conta; }
    const QString& Desconta() const { return m_desconta; }
    const QString& Contacr() const { return m_contacr; }
    const QString& Descontacr() const { return m_descontacr; }
    const QString& Docum() const { return m_docum; }
    const QString& Dia() const { return m_dia; }   // the whole day field
    Currency Valor() const { return m_valor; }
    Currency Dolares() const { return m_dolares; }
    const QString& acctype() const { return m_acctype; }
    const QString& line() const { return m_line; }
    bool amountFlag() const { return m_amountFlag; }
    bool dollarFlag() const { return m_dollarFlag; }

    // Stages the movement: a row for each side (debit, credit) whose account carries the
    // expense or the revenue code, signed by the side and the type. True when both amounts
    // were numbers and the staging ran to its end (also when no side was staged); false when
    // an amount was not a number, or in Select mode an account is not a number (nothing is
    // staged then). In Select mode it writes the expense or revenue code into `types` and sets
    // the session's accTypeStart and accTypeLength to 1 (a record cut by a format of its own takes
    // the type code from the first character instead, and leaves the session alone). Errors of the sink pass to the caller.
    bool StoreNewItem(StagedRowSink& rs, AccountTypeSettings& types) const;

private:
    void setField(int number, QStringView text, const MovementFormat& format);

    QString m_date, m_ccusto, m_conta, m_desconta, m_contacr, m_descontacr, m_docum, m_dia;
    Currency m_valor, m_dolares;
    QString m_acctype = QStringLiteral("E");
    QString m_line;
    // The staged row and its key, kept between lines so that their buffers are reused.
    mutable StagedRow m_row;
    mutable QString m_key;
    bool m_amountFlag = false;
    bool m_dollarFlag = false;
    const MovementFormat* m_format = nullptr;   // none: the session's
};

} // namespace orv
