/*
 * Turns one line of a list file into a new cost-center row. delimitedString cuts the number and
 * name into the members, and StoreNewItem then checks the number and writes both with default
 * settings. The split has to come first, as StoreNewItem takes its number and name from the last
 * line split.
 */
#include "organisation/clsCenter.h"

#include "data/DbError.h"
#include "data/Recordset.h"
#include "data/Session.h"

#include <sqlite3.h>

namespace orv {

void clsCenter::delimitedString(const QString& line) { delimitedString(line, session().fieldSeparator); }

void clsCenter::delimitedString(const QString& line, QString sep)
{
    m_sourceLine = line;
    m_number.clear();
    m_name.clear();
    if (sep.isEmpty()) sep = QStringLiteral("\t");
    const int length = int(line.size());
    int start = 0;   // 0-based position of the field's first character
    int field = 1;
    int end;
    do {
        end = int(line.indexOf(sep, start));
        if (end < 0) end = length;
        if (field == 1) m_number = extractField(start, end);
        else m_name = extractField(start, end);
        start = end + 1;
        ++field;
    } while (end + 1 < length && field < 3);
}

QString clsCenter::extractField(int start, int end) const
{
    if (start < m_sourceLine.size() && m_sourceLine[start] == '"')
        return m_sourceLine.mid(start + 1, qMax(0, end - start - 2));
    return m_sourceLine.mid(start, qMax(0, end - start));
}

// Checks the number before setting any field. With centerSize 4, "0100" passes and "100" is
// refused.
bool clsCenter::writeCenterFields(Recordset& rs, const CenterDefaults& s)
{
    if (m_number.size() != s.centerSize) return false;
    for (QChar c : m_number)
        if (!c.isDigit() || c.unicode() > '9') return false;
    rs.setValue("costcenterno", m_number);
    // The member itself is changed, so Cnome returns the made-up name afterwards.
    if (m_name.trimmed().isEmpty()) m_name = "Cost Center " + m_number;
    rs.setValue("CostCenterName", m_name);
    rs.setValue("CostCenterAccount", s.salaryAccount.isEmpty() ? QStringLiteral(" ") : s.salaryAccount);
    rs.setValue("CostCenterType", QStringLiteral("W"));
    const QString zeros(s.centerSize, '0');
    rs.setValue("SumMain", zeros);
    rs.setValue("SumCCvirtual", zeros);
    rs.setValue("SumCcenter", zeros);
    rs.setValue("translation", QStringLiteral("N"));
    rs.setValue("avgrate", QStringLiteral("N"));
    rs.setValue("dailyrate", QStringLiteral("Y"));
    rs.setValue("CurrencyId", s.countryCurrency);
    rs.setValue("employees", QVariant(0));
    static const char* const vacation[12] = {"vacjan", "vacfeb", "vacmar", "vacapr", "vacmay", "vacjun",
                                             "vacjul", "vacaug", "vacsep", "vacoct", "vacnov", "vacdec"};
    for (const char* c : vacation) rs.setValue(QString::fromLatin1(c), QVariant(0));
    return true;
}

bool clsCenter::StoreNewItem(Recordset& rs, int& status)
{
    Session& s = session();
    // The blank is written to the session itself, so it stays after this call.
    if (s.salaryAccount.isEmpty()) s.salaryAccount = QStringLiteral(" ");
    return StoreNewItem(rs, status, {s.fieldSeparator, s.centerSize, s.salaryAccount, s.countryCurrency});
}

bool clsCenter::StoreNewItem(Recordset& rs, int& status, const CenterDefaults& defaults)
{
    status = 0;
    rs.addNew();
    if (!writeCenterFields(rs, defaults)) {
        rs.cancelUpdate();
        status = 1;
        return false;
    }
    // Set before the update, so status is 2 for a stored row, for a duplicate number and when
    // another error is thrown.
    status = 2;
    try {
        rs.update();
    } catch (const DbError& e) {
        // Ends the pending new row before returning or rethrowing, so that rs is not left in the
        // middle of an addition.
        rs.cancelUpdate();
        if (e.code() == SQLITE_CONSTRAINT_PRIMARYKEY || e.code() == SQLITE_CONSTRAINT_UNIQUE) return false;   // number exists
        throw;
    }
    return true;
}

} // namespace orv
