#include "budget/ContractProjection.h"

#include "budget/BudgetSql.h"
#include "budget/CalcSupport.h"
#include "data/Database.h"
#include "data/Files.h"
#include "data/Values.h"

namespace orv {

QString contractTermsColumns()
{
    return QStringLiteral("ctamountrevised, ctCostcentershare, ctFirstMoPay, ctpaymentmode, ctecoindex, ctdatestarts,"
                          " ctdateexpires, ctdatecancelled, ctdatecorrection, ctcorrectioncycle, ctcorrectionPerc,"
                          " ctsubject");
}

ContractTerms contractTermsAt(const BudgetStatement& st, int first)
{
    ContractTerms c;
    c.amount = st.currency(first).toDouble();
    c.sharePercent = st.real(first + 1);
    c.firstPayMonth = st.text(first + 2);
    c.paymentCycle = st.text(first + 3);
    c.ecoIndex = st.text(first + 4);
    c.startKey = st.text(first + 5);
    c.expiryKey = st.text(first + 6);
    c.cancelled = st.text(first + 7);
    c.correctionDate = st.text(first + 8);
    c.correctionCycle = st.text(first + 9);
    c.correctionPercent = st.real(first + 10);
    c.subject = st.text(first + 11);
    return c;
}

using namespace calc;

EcoRatesFile::EcoRatesFile() = default;
EcoRatesFile::EcoRatesFile(const QString& currencyFile) : m_file(currencyFile) {}
EcoRatesFile::~EcoRatesFile() = default;

std::optional<double> EcoRatesFile::rate(const QString& indexId, int year, int month, int months)
{
    if (months < 1 || months > 12) return std::nullopt;
    const QString yearText = QString::number(year);
    const QString monthText = QString::number(month).rightJustified(2, '0');
    const QString key = indexId + '|' + yearText + '|' + monthText;
    auto it = m_rows.find(key);
    if (it == m_rows.end()) {
        if (!m_db)
            m_db = std::make_unique<Database>(m_file.isEmpty() ? Database::openApp(currencyFileName())
                                                                : Database(m_file, isProtectedFile(currencyFileName())));
        BudgetStatement st(*m_db,
            "SELECT indicerate01, indicerate02, indicerate03, indicerate04, indicerate05,"
            " indicerate06, indicerate07, indicerate08, indicerate09, indicerate10,"
            " indicerate11, indicerate12 FROM ecorates"
            " WHERE indiceid = ? AND indiceyear = ? AND indicemonth = ?");
        st.bindText(1, indexId).bindText(2, yearText).bindText(3, monthText);
        Row row;
        if (st.next()) {
            row.found = true;
            for (int i = 0; i < 12; ++i) row.rates[i] = st.real(i);
        }
        it = m_rows.insert(key, row);
    }
    if (!it->found) return std::nullopt;
    return it->rates[months - 1];
}

namespace {

qint64 keyOf(int year, int month) { return qint64(year) * 100 + month; }

// The months of the fiscal year and the contract's payment months, shared by the contract's
// own payments and the postings of its linked subjects. Payments fall on the first payment
// month of the contract's start year and every cycle months after it, across the years
// between the start and the fiscal year; those within the start and expiry months are paid.
struct PaymentFrame {
    int yearStart = 0; // month index of the year's first month
    QString startKey, expiryKey, cancelKey;
    int firstPayment = 0; // month index, -1 when the first payment month is no month
    double share = 1;

    bool cancelled(const QString& monthKey) const { return cancelKey != "0" && !(monthKey < cancelKey); }
    bool payable(const QString& payKey) const { return !(payKey < startKey) && !(payKey > expiryKey); }
    // Whether month index i falls on a payment month of the given cycle.
    bool paysIn(int i, int cycle) const
    {
        if (firstPayment < 0 || i < firstPayment) return false;
        return (i - firstPayment) % (cycle >= 1 ? cycle : 12) == 0;
    }
    // Paid in month index i: on the cycle, not cancelled, within the contract's months.
    bool paidIn(int i, int cycle) const
    {
        if (!paysIn(i, cycle)) return false;
        const QString key = monthKeyText(i);
        return !cancelled(key) && payable(key);
    }
};

} // namespace

ContractProjection projectContract(const ContractTerms& c, const FiscalYearFrame& year, IndexRates& rates,
    const std::vector<SubjectTerms>& linkedSubjects)
{
    ContractProjection out;
    PaymentFrame pf;
    const int first = leadingInt(year.fyBegins);
    const int openYear = leadingInt(year.openFiscalYear);
    const int nextYear = leadingInt(year.nextYear);
    pf.yearStart = year.firstMonthIndex();
    pf.startKey = c.startKey.trimmed();
    pf.expiryKey = c.expiryKey.trimmed();
    pf.cancelKey = QString::number(qint64(leadingNumber(c.cancelled)));
    const int firstPayMonth = leadingInt(c.firstPayMonth);
    pf.firstPayment = firstPayMonth >= 1 && firstPayMonth <= 12
        ? leadingInt(pf.startKey.left(4)) * 12 + firstPayMonth - 1
        : -1;
    pf.share = c.shareApplies && c.sharePercent > 0 ? c.sharePercent / 100.0 : 1.0;
    const int cycle = leadingInt(c.paymentCycle);
    const int last = leadingInt(year.fyEnds);

    const qint64 yearStart = keyOf(openYear, first);
    const qint64 yearEnd = first == 1 ? keyOf(openYear, last) : keyOf(nextYear, last);

    // A contract that expires before the year or starts after it has no payment in it.
    if (pf.expiryKey < QString::number(yearStart) || pf.startKey > QString::number(yearEnd)) return out;
    out.inYear = true;

    double amount = c.amount;
    const double fraction = c.correctionPercent / 100.0;

    // Corrections by the economic index: at the correction date and every correction cycle
    // after it; those before the year apply now, those inside it from their month on.
    QString correctionDate = c.correctionDate.trimmed();
    if (correctionDate == "0" || correctionDate.isEmpty() || correctionDate.size() != 6) correctionDate = "000000";
    const QString index = c.ecoIndex.trimmed();
    const int correctionCycle = leadingInt(c.correctionCycle);
    const bool corrects = !isBlank(index) && index != "000" && correctionDate != "000000" && correctionCycle >= 1
        && correctionCycle <= 12;
    int corrYear = leadingInt(correctionDate.left(4));
    int corrMonth = leadingInt(correctionDate.mid(4, 2));
    auto correct = [&](int y, int m) {
        if (const std::optional<double> r = rates.rate(index, y, m, correctionCycle)) amount *= 1 + fraction * *r / 100;
    };
    auto nextCorrection = [&] {
        corrMonth += correctionCycle;
        if (corrMonth > 12) {
            corrMonth -= 12;
            ++corrYear;
        }
    };
    if (corrects)
        while (keyOf(corrYear, corrMonth) < yearStart) {
            correct(corrYear, corrMonth);
            nextCorrection();
        }

    // The payments of the contract itself.
    for (int k = 0; k < 12; ++k) {
        const int i = pf.yearStart + k;
        const int cal = i % 12 + 1;
        const int y = i / 12;
        if (corrects && keyOf(y, cal) == keyOf(corrYear, corrMonth)) {
            correct(y, cal);
            nextCorrection();
        }
        if (!pf.paidIn(i, cycle)) continue;
        const Currency paid = Currency::fromDouble(pf.share * amount);
        out.amounts[cal - 1] += paid;
        out.total += paid;
    }

    // The subjects of the linked group, posted into the contract's payment months at the
    // subject's own cycle (the schedule leaves the months past the subject's end at 0).
    for (const SubjectTerms& subject : linkedSubjects) {
        const SubjectSchedule schedule = scheduleSubject(subject, year);
        for (int k = 0; k < 12; ++k) {
            const int i = pf.yearStart + k;
            const int cal = i % 12 + 1;
            if (!pf.paidIn(i, schedule.step) || i > schedule.endIndex) continue;
            const Currency paid = Currency::fromDouble(pf.share * schedule.amounts[cal - 1].toDouble());
            out.amounts[cal - 1] += paid;
            out.total += paid;
        }
    }
    return out;
}

void postProjection(const ContractProjection& p, const std::array<int, 12>& monthOption,
    const std::array<Currency, 12>& actual, std::array<Currency, 12>& budget)
{
    for (int i = 0; i < 12; ++i) {
        if (monthOption[i] == 2)
            budget[i] = actual[i];
        else if (monthOption[i] == 1)
            budget[i] += p.amounts[i];
    }
}

} // namespace orv
