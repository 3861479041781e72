/*
 * Turns a list of search conditions over the contracts into one SELECT with bound values. Entries
 * are added to a ConditionList, where a choice of negation, operator or value goes to the newest
 * entry, and build then walks the list. It checks the structure first and writes two texts side by
 * side: the statement with placeholders and a readable one with the values in it. An entry holds
 * only an index into the field table, which gives the column, the caption for messages and the
 * type that decides how a value is bound. The query's error has to be looked at before the
 * statement is run.
 */
#include "contracts/ContractQueryBuilder.h"

#include "data/Currency.h"

namespace orv::contractquery {

const std::array<Field, FieldCount>& fields()
{
    // The position of a row is the number an Entry stores, so 8 is the cancellation date; a row
    // put in between shifts the fields after it. FieldCount has to follow the number of rows.
    static const std::array<Field, FieldCount> table{{
        {"Account", "ctaccount", 'S', 'V'},
        {"Amount - Current", "ctamountcontracted", 'N', 'V'},
        {"Amount - Revised", "ctamountrevised", 'N', 'V'},
        {"Automatic Renewal", "ctrenewflag", 'N', 'Y'},
        {"Company", "ctcompany", 'S', 'V'},
        {"Contract Number", "ctcontractno", 'S', 'V'},
        {"Cost Center", "ctcostcenter", 'S', 'V'},
        {"Cost Center Share", "ctcostcentershare", 'N', 'V'},
        {"Date - Cancellation", "ctdatecancelled", 'S', 'D'},
        {"Date - Correction", "ctdatecorrection", 'S', 'D'},
        {"Date - End", "ctdateexpires", 'S', 'D'},
        {"Date - Start", "ctdatestarts", 'S', 'D'},
        {"Description", "ctdescription", 'S', 'V'},
        {"Economic Index", "ctecoindex", 'S', 'V'},
        {"First Month", "ctfirstmopay", 'S', 'M'},
        {"Flag - Current Fy", "ctincurrentfy", 'N', 'Y'},
        {"Flag - Next FY", "ctinnextfy", 'N', 'Y'},
        {"Flag - Notes", "ctnotes", 'N', 'Y'},
        {"Flag - Notice", "ctnoticeflag", 'N', 'Y'},
        {"Flag - Notice type", "ctnotice", 'N', 'Y'},
        {"Flag - Revised Fy", "ctinrevisedfy", 'N', 'Y'},
        {"Flag - Share", "ctshareflag", 'N', 'Y'},
        {"Notice Period", "ctnoticeperiod", 'S', 'V'},
        {"Payment Cycle", "ctpaymentmode", 'S', 'P'},
        {"Project", "ctproject", 'S', 'V'},
        {"Subject", "ctsubject", 'S', 'V'},
        {"Supplier", "ctvendor", 'S', 'V'},
        {"Title", "cttitle", 'S', 'V'},
        {"Type of Contract", "cttype", 'S', 'T'},
    }};
    return table;
}

QStringList englishCaptions()
{
    QStringList out;
    for (const Field& f : fields()) out << QString::fromLatin1(f.caption);
    return out;
}

QString connectiveSql(Connective c)
{
    switch (c) {
    case Connective::And: return QStringLiteral(" AND ");
    case Connective::Or: return QStringLiteral(" OR ");
    case Connective::Open: return QStringLiteral(" ( ");
    case Connective::Close: return QStringLiteral(" ) ");
    }
    // Reached only by a value outside the enumeration.
    return {};
}

QString connectiveCaption(Connective c) { return connectiveSql(c).trimmed(); }

const QStringList& cycleNames()
{
    // The cycle number is the position plus one, so the order matters.
    static const QStringList names{"Monthly",        "Bimonthly",      "Quarterly",      "Every 4 months",
                                   "Every 5 months", "Every 6 months", "Every 7 months", "Every 8 months",
                                   "Every 9 months", "Every 10 months", "Every 11 months", "Annual"};
    return names;
}

const QStringList& operatorNames()
{
    // The position is the operator code that setOperator stores: LIKE stands at 3, the "3" that
    // operatorSql and build test for.
    static const QStringList names{"EQUAL TO", "LESS THAN", "GREATER THAN", "LIKE"};
    return names;
}

QString Entry::sqlText() const
{
    // isField has to be asked first: a connective has field -1, which as size_t would lie far
    // outside the table.
    return isField() ? QString::fromLatin1(fields()[size_t(field)].column) : connectiveSql(connective);
}

QString Entry::dataType() const { return isField() ? QString(QChar::fromLatin1(fields()[size_t(field)].dataType)) : QString(); }

bool ConditionList::addField(int field)
{
    // This range check is what lets sqlText, dataType and build index the field table without a
    // check of their own.
    if (field < 0 || field >= FieldCount || m_entries.size() >= Capacity) return false;
    Entry e;
    e.field = field;
    m_entries << e;
    return true;
}

bool ConditionList::addConnective(Connective c)
{
    if (m_entries.size() >= Capacity) return false;
    Entry e;
    e.connective = c;
    m_entries << e;
    return true;
}

void ConditionList::setNegation(int listIndex)
{
    // On a connective the choice is stored but has no effect, since build writes only the
    // connective's text for such an entry.
    if (!m_entries.isEmpty()) m_entries.last().negation = QString::number(listIndex);
}

void ConditionList::setOperator(int listIndex)
{
    // The index has to be 0 to 3, the codes operatorSql knows.
    if (!m_entries.isEmpty()) m_entries.last().operatorCode = QString::number(listIndex);
}

void ConditionList::setValue(const QString& value)
{
    if (!m_entries.isEmpty()) m_entries.last().value = value;
}

void ConditionList::removeNewest()
{
    if (!m_entries.isEmpty()) m_entries.removeLast();
}

void ConditionList::clear() { m_entries.clear(); }

QString operatorSql(const QString& negation, const QString& operatorCode)
{
    // Only IS NOT negates: an operator chosen without IS or IS NOT reads as IS.
    const bool is = negation != "1";
    // Negation picks the opposite comparison instead of putting NOT before the condition: code "1"
    // with negation "1" gives ">= ". The signs can follow the column name directly, but LIKE is a
    // word and needs the blank before it.
    if (operatorCode == "0") return is ? QStringLiteral("= ") : QStringLiteral("<> ");
    if (operatorCode == "1") return is ? QStringLiteral("< ") : QStringLiteral(">= ");
    if (operatorCode == "2") return is ? QStringLiteral("> ") : QStringLiteral("<= ");
    if (operatorCode == "3") return is ? QStringLiteral(" LIKE ") : QStringLiteral(" NOT LIKE ");
    return {};
}

namespace {

// A begins-with pattern of the query manager ("*" any text, "?" one character) as the engine's
// LIKE pattern with "\" as escape character, so that "%" and "_" typed by the user match
// themselves.
QString likePattern(const QString& typed)
{
    QString out;
    for (QChar c : typed) {
        // Each typed character is looked at once, so the "%" made from "*" is not escaped in turn:
        // "A*_1" becomes "A%\_1".
        if (c == '*') out += '%';
        else if (c == '?') out += '_';
        else if (c == '%' || c == '_' || c == '\\') out += QString(QChar('\\')) + c;
        else out += c;
    }
    return out;
}

bool isAmountColumn(const QString& column)
{
    // The comparison is case-sensitive, so these names have to be spelled as in the field table.
    return column == "ctamountcontracted" || column == "ctamountrevised";
}

// The value of an 'N' field as the engine compares it: amounts in ten-thousandths, yes/no
// flags as their stored "Y"/"N", other numbers as doubles.
QVariant numericValue(const Field& f, const QString& text, QString* error)
{
    const QString t = text.trimmed();
    if (f.inputKind == 'Y') {
        // Blanks around the word and its case do not matter: " true " gives "Y".
        if (t.compare("TRUE", Qt::CaseInsensitive) == 0) return QStringLiteral("Y");
        if (t.compare("FALSE", Qt::CaseInsensitive) == 0) return QStringLiteral("N");
        *error = QString::fromLatin1(f.caption) + ": TRUE or FALSE expected";
        return {};
    }
    if (isAmountColumn(QString::fromLatin1(f.column))) {
        bool ok = false;
        const Currency amount = Currency::parse(t, &ok, '.', QChar());
        if (!ok) {
            *error = QString::fromLatin1(f.caption) + ": not a number";
            return {};
        }
        return QVariant::fromValue(amount);
    }
    bool ok = false;
    const double d = t.toDouble(&ok);
    if (!ok) {
        *error = QString::fromLatin1(f.caption) + ": not a number";
        return {};
    }
    return d;
}

// Why the list does not make a condition the engine can run: nothing, a field without operator,
// AND or OR without a condition on either side, two conditions without AND or OR between them,
// parentheses that do not match. Empty when the list is sound.
QString structureError(const QList<Entry>& entries)
{
    if (entries.isEmpty()) return QStringLiteral("There are no conditions: pick a field first.");
    // Counts the parentheses still open. "( A OR B )" goes to 1 at the first entry and back to 0
    // at the last.
    int depth = 0;
    // What the previous entry lets follow: a condition or "(" (true), or AND, OR or ")" (false).
    bool expectCondition = true;
    for (const Entry& e : entries) {
        if (e.isField()) {
            const QString caption = QString::fromLatin1(fields()[size_t(e.field)].caption);
            // Two fields in a row, or a field right after ")", end here.
            if (!expectCondition) return caption + ": two conditions must be joined by AND or OR.";
            if (e.operatorCode.isEmpty()) return caption + ": choose an operator (EQUAL TO, LESS THAN, GREATER THAN or LIKE).";
            // A blank typed is a value (blank text fields hold one); nothing at all is not.
            if (e.value.isEmpty()) return caption + ": give the value to compare with.";
            expectCondition = false;
            // The switch below must not see a field entry: its connective still has the default
            // And and would be read as a real AND.
            continue;
        }
        switch (e.connective) {
        case Connective::And:
        case Connective::Or:
            if (expectCondition) return connectiveCaption(e.connective) + " must stand between two conditions.";
            // After AND or OR the list may not end or close; a field or "(" has to come next.
            expectCondition = true;
            break;
        case Connective::Open:
            // expectCondition stays true after "(", so a field or another "(" can follow.
            if (!expectCondition) return QStringLiteral("\"(\" must stand at the start or after AND, OR or \"(\".");
            ++depth;
            break;
        case Connective::Close:
            // A condition still expected means "()" or an AND or OR right before ")"; a depth of 0
            // means there is nothing to close. After a good ")" another ")" or a connective may
            // follow.
            if (expectCondition || depth == 0) return QStringLiteral("The parentheses do not match.");
            --depth;
            break;
        }
    }
    if (expectCondition) {
        // The list is not empty here, and its last entry is a connective, because a field would
        // have set expectCondition to false.
        const Entry& last = entries.last();
        return (last.connective == Connective::Open ? QStringLiteral("The parentheses do not match.")
                                                     : connectiveCaption(last.connective)
                                                         + " must stand between two conditions.");
    }
    // Only parentheses left open can remain here, as ")" is refused before the depth could fall
    // below 0.
    if (depth != 0) return QStringLiteral("The parentheses do not match.");
    return {};
}

} // namespace

Query build(const ConditionList& list)
{
    Query q;
    // A structure error does not stop the loop below, so sql, params and shownText are filled even
    // for a list that can not be run.
    q.error = structureError(list.entries());
    q.sql = QStringLiteral("Select * from contracts where ");
    q.shownText = q.sql;
    for (const Entry& e : list.entries()) {
        if (!e.isField()) {
            q.sql += connectiveSql(e.connective);
            q.shownText += connectiveSql(e.connective);
            continue;
        }
        const Field& f = fields()[size_t(e.field)];
        const QString column = QString::fromLatin1(f.column);
        const QString op = operatorSql(e.negation, e.operatorCode);
        // Each field entry adds one "?" here and one value to params below, so the two stay in
        // step.
        q.sql += column + op + '?';
        q.shownText += column + op;
        if (f.dataType == 'S') {
            // Text: LIKE is a begins-with match.
            const bool like = e.operatorCode == "3";
            q.shownText += '\'' + e.value + (like ? QStringLiteral("*'") : QStringLiteral("'"));
            // The closing "*" is added before the pattern is converted, so it becomes the "%" of
            // the begins-with match: "AB" is bound as "AB%", and a typed "50%" as "50\%%". With
            // the other operators the text is bound as typed, and "*" has no special meaning.
            q.params << (like ? likePattern(e.value + '*') : e.value);
            // Has to come right behind the "?" of this condition; it names the backslash that
            // likePattern puts before "%", "_" and "\".
            if (like) q.sql += QStringLiteral(" ESCAPE '\\'");
        } else {
            // Numbers and flags: the value as typed, converted to what the column holds.
            q.shownText += e.value;
            QString error;
            const QVariant v = numericValue(f, e.value, &error);
            // The first error stays: one in the structure wins over one in a value, and an earlier
            // value over a later one.
            if (!v.isValid() && q.error.isEmpty()) q.error = error;
            // A value that could not be converted is added too, as an invalid QVariant, so later
            // values keep their places.
            q.params << v;
        }
    }
    return q;
}

// Selects the same columns from the same table as build does, so an empty result has the shape of
// a real one.
QString emptyResultSql() { return QStringLiteral("Select * from contracts where ctcompany='a'"); }

} // namespace orv::contractquery
