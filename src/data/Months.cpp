/*
 * Turns month numbers into names, column names and positions in a fiscal year. The column names
 * rest on monthAbbrev(), which wraps numbers outside 1..12, while shortMonthName() and monthName()
 * return an empty string for them.
 */
#include "data/Months.h"

namespace orv {

namespace {
const char* const Abbrev[12] = {"jan", "feb", "mar", "apr", "may", "jun", "jul", "aug", "sep", "oct", "nov", "dec"};
// The added 12 keeps zero and negative numbers in range: 0 becomes 12, as 13 becomes 1.
int clampMonth(int m) { return ((m - 1) % 12 + 12) % 12 + 1; }
} // namespace

QString monthAbbrev(int m) { return QString::fromLatin1(Abbrev[clampMonth(m) - 1]); }
QString shortMonthName(int m, int language)
{
    static const char* en[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    static const char* pt[] = {"Jan", "Fev", "Mar", "Abr", "Mai", "Jun", "Jul", "Ago", "Set", "Out", "Nov", "Dez"};
    if (m < 1 || m > 12) return {};
    return QString::fromLatin1(language == 1 ? pt[m - 1] : en[m - 1]);
}
QString monthName(int m, int language)
{
    static const char* en[] = {"January", "February", "March",     "April",   "May",      "June",
                               "July",    "August",   "September", "October", "November", "December"};
    // UTF-16 literals because of the ç in Março; the other tables are plain ASCII, which
    // fromLatin1() reads unchanged.
    static const char16_t* pt[] = {u"Janeiro", u"Fevereiro", u"Março",    u"Abril",    u"Maio",     u"Junho",
                                   u"Julho",   u"Agosto",    u"Setembro", u"Outubro", u"Novembro", u"Dezembro"};
    if (m < 1 || m > 12) return {};
    return language == 1 ? QString::fromUtf16(pt[m - 1]) : QString::fromLatin1(en[m - 1]);
}
QString actualColumn(int m) { return monthAbbrev(m) + "actual"; }
QString budgetColumn(int m) { return monthAbbrev(m) + "bud"; }

const QStringList& monthBlockColumns()
{
    static const QStringList cols = [] {
        QStringList c;
        for (int m = 1; m <= 12; ++m) c << actualColumn(m);
        for (int m = 1; m <= 12; ++m) c << budgetColumn(m);
        return c;
    }();
    return cols;
}

int calendarMonth(int fiscal, int first)
{
    if (first < 1 || first > 12) first = 1;
    // With first = 4, fiscal month 10 is (3 + 9) % 12 + 1 = 1, January.
    return ((first - 1 + fiscal - 1) % 12 + 12) % 12 + 1;
}

// Text that is no number converts to 0, which the other overload takes as January.
int calendarMonth(int fiscal, const QString& fyBegins) { return calendarMonth(fiscal, fyBegins.trimmed().toInt()); }

int fiscalMonth(int calendar, int first)
{
    if (first < 1 || first > 12) first = 1;
    // With first = 4, January gives -3, lifted to 9 by the added 12, and so fiscal month 10.
    return ((calendar - first) % 12 + 12) % 12 + 1;
}

} // namespace orv
