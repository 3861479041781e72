#include "exchange/ClsMovin.h"

#include "data/OpenYear.h"
#include "data/Session.h"
#include "data/Values.h"
#include "exchange/MovementNumbers.h"

namespace orv {

namespace {

QChar firstChar(const QString& s, char fallback)
{
    return s.isEmpty() ? QChar(fallback) : s.at(0);
}

// Sets a field to a text, in its own buffer when that is not shared and large enough: a
// record read line after line then keeps its buffers.
void assignText(QString& field, QStringView text)
{
    if (QStringView(field) == text) return;   // consecutive lines repeat many fields
    if (field.isDetached() && field.capacity() >= text.size()) {
        field.resize(text.size());
        std::copy(text.begin(), text.end(), field.data());
    } else {
        field = text.toString();
    }
}

} // namespace

MovementFormat MovementFormat::of(const OpenYear& year, long accTypeStart, long accTypeLength)
{
    MovementFormat f;
    f.fieldSeparator = firstChar(year.fieldSeparator, '\t');
    f.decimalSep = firstChar(year.decimalSep, '.');
    f.thousandsSep = firstChar(year.thousandsSep, ',');
    f.tutorial = year.companyNumber == QLatin1String("001");
    f.monthLoc = year.monthLoc;
    f.dayLoc = year.dayLoc;
    f.voucherSize = year.voucherSize;
    f.accTypeStart = accTypeStart;
    f.accTypeLength = accTypeLength;
    return f;
}

MovementFormat MovementFormat::ofSession()
{
    const Session& s = session();
    return of(OpenYear::ofSession(), s.accTypeStart, s.accTypeLength);
}

bool carriesTypeCode(const QString& account, const QString& code, long start, long length)
{
    if (start < 1 || length < 0) return false;
    // Compared as views: the staging judges two accounts of every line this way.
    return QStringView(account).mid(start - 1, length) == QStringView(code).left(length);
}

void ClsMovin::delimitedString(const QString& line)
{
    const MovementFormat format = MovementFormat::ofSession();
    delimitedString(line, format);
    m_format = nullptr;
}

void ClsMovin::delimitedString(const QString& line, const MovementFormat& format)
{
    m_format = &format;
    assignText(m_line, line);
    const char16_t sep = format.fieldSeparator.unicode();
    const QStringView text(line);
    const char16_t* chars = text.utf16();
    const qsizetype length = text.size();
    qsizetype start = 0;   // 0-based position of the field's first character
    int field = 1;
    for (;;) {
        qsizetype end = start;
        while (end < length && chars[end] != sep) ++end;
        QStringView value;
        if (start < length && chars[start] == u'"') {
            // The quote and the character just before the separator are dropped.
            const qsizetype n = end - start - 2;
            if (n < 0)
                throw MovementLineError("a field holds a lone double quote: " + line.toStdString());
            value = text.mid(start + 1, n);
        } else {
            value = text.mid(start, end - start);
        }
        setField(field, value, format);
        start = end + 1;
        ++field;
        // Stops after the last separator of the line (its empty last field stays unread),
        // at the end of the line, or after the eleventh field.
        if (end + 1 >= length || field >= 12) break;
    }
    // The fields the line does not reach are empty.
    for (; field <= 11; ++field) setField(field, QStringView(), format);
}

void ClsMovin::setField(int number, QStringView text, const MovementFormat& format)
{
    switch (number) {
    case 1: assignText(m_date, text); break;
    case 2: assignText(m_ccusto, text); break;
    case 3: assignText(m_conta, text); break;
    case 4: assignText(m_desconta, text); break;
    case 5: assignText(m_contacr, text); break;
    case 6: assignText(m_descontacr, text); break;
    case 7: assignText(m_docum, text); break;
    case 8: assignText(m_dia, text); break;
    case 9:
    case 10: {
        const QChar dec = format.decimalSep;
        const QChar thou = format.thousandsSep;
        const bool tutorial = format.tutorial;
        bool ok = true;
        if (number == 9) {
            m_valor = movementAmount(text, dec, thou, tutorial, &ok);
            m_amountFlag = !ok;
        } else {
            // The tutorial company writes the dollar amount with "." as its decimal point.
            if (tutorial && dec != QLatin1Char('.'))
                m_dolares = movementAmount(text.toString().replace('.', dec), dec, thou, false, &ok);
            else
                m_dolares = movementAmount(text, dec, thou, false, &ok);
            m_dollarFlag = !ok;
        }
        break;
    }
    case 11: assignText(m_acctype, text.isEmpty() ? QStringView(u"E") : text); break;
    default: break;
    }
}

QStringView ClsMovin::Mes() const
{
    return QStringView(m_date).mid(qMax(0, m_format ? m_format->monthLoc : session().monthLoc), 2);
}

bool ClsMovin::StoreNewItem(StagedRowSink& rs, AccountTypeSettings& types) const
{
    if (m_amountFlag || m_dollarFlag) return false;
    MovementFormat f = m_format ? *m_format : MovementFormat::ofSession();
    if (types.mode == AccountTypeSettings::Mode::Select) {
        f.accTypeStart = 1;
        f.accTypeLength = 1;
        if (!m_format) {
            session().accTypeStart = 1;
            session().accTypeLength = 1;
        }
        if (types.listChoice == 0 || types.listChoice == 1) {
            QString& code = types.listChoice == 0 ? types.expenseCode : types.revenueCode;
            const QChar dec = f.decimalSep;
            for (const QString* account : {&m_conta, &m_contacr}) {
                if (isBlank(*account)) continue;
                Currency value;
                if (!localeNumber(*account, dec, &value)) return false;
                if (!value.isZero()) code = account->left(1);
            }
        }
    }
    const long start = f.accTypeStart, length = f.accTypeLength;
    // The staged row is written into buffers the record keeps between lines: its texts are
    // copies that nobody else holds, so that the next line can write them again in place.
    StagedRow& row = m_row;
    const auto stored = [](QStringView text) { return text.isEmpty() ? QStringView(u" ") : text; };
    assignText(row.mes, stored(Mes()));
    assignText(row.ccusto, stored(m_ccusto));
    assignText(row.docum, stored(QStringView(m_docum).left(qMax(0, f.voucherSize))));
    assignText(row.dia, stored(QStringView(m_dia).mid(qMax(0, f.dayLoc), 2)));
    assignText(row.subconta, u"001");
    assignText(row.budType, u"H");
    assignText(m_key, m_ccusto);
    m_key.append(m_conta);
    assignText(row.chaveIn, stored(m_key));
    assignText(row.accType, stored(QStringView(m_acctype).left(250)));

    auto stageSide = [&](const QString& account, const QString& description, int expenseSign) {
        const bool expense = carriesTypeCode(account, types.expenseCode, start, length);
        const bool revenue = carriesTypeCode(account, types.revenueCode, start, length);
        if (!expense && !revenue) return;
        // The revenue sign wins when an account carries both codes.
        const int sign = revenue ? -expenseSign : expenseSign;
        assignText(row.conta, stored(account));
        assignText(row.desconta, stored(QStringView(description).left(40)));
        row.valor = sign > 0 ? m_valor : -m_valor;
        row.dolares = sign > 0 ? m_dolares : -m_dolares;
        rs.add(row);
    };
    stageSide(m_conta, m_desconta, +1);
    stageSide(m_contacr, m_descontacr, -1);
    return true;
}

} // namespace orv
