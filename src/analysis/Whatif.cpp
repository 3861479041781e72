/*
 * Loads the what-if amounts, scales them by percentage factors and turns them into grid rows.
 * loadWhatifAmounts gives the base, lineFactor and yearFactor turn typed percentages into factors,
 * and runWhatif builds a new set of amounts without touching the base. budgetRows and
 * projectFiveYears read only source 0, so they are right only while runWhatif keeps that source in
 * step with the others.
 */
#include "analysis/Whatif.h"

#include "data/Database.h"
#include "data/Format.h"
#include "data/Session.h"

namespace orv::analysis {

WhatifAmounts loadWhatifAmounts(Database& fy)
{
    WhatifAmounts t{};
    int cls = 0, source = 0;
    for (Recordset rs = fy.table("whatif"); !rs.eof(); rs.moveNext()) {
        const QString key = rs.text(0);
        const QChar c = key.size() > 0 ? key.at(0) : QChar();
        const QChar s = key.size() > 1 ? key.at(1) : QChar();
        if (c == 'E') cls = 0;
        else if (c == 'R') cls = 1;
        else if (c == 'C') cls = 2;
        const int si = QStringLiteral("ASCHK").indexOf(s);
        if (!s.isNull() && si >= 0) source = si;
        // Field 0 is the key, so amount col stands in field col + 1. A second row with the same
        // class and source overwrites the first; nothing is added up.
        for (int col = 0; col < 26 && col + 1 < rs.fieldCount(); ++col) t[cls][source][col] = rs.currency(col + 1);
    }
    return t;
}

namespace {

double percentOf(const QString& text)
{
    bool ok = false;
    const double p = parseNumber(text, &ok);
    return ok ? p : 0.0;
}

} // namespace

double lineFactor(bool checked, bool up, QString& percentText)
{
    if (!checked) return 1.0;
    double p = percentOf(percentText);
    if (!(p > 0)) return 1.0;
    if (up) return p / 100.0 + 1.0;
    if (p > 100) {
        percentText = QStringLiteral("100");
        p = 100;
    }
    return 1.0 - p / 100.0;
}

double yearFactor(bool up, QString& percentText)
{
    if (percentText.trimmed().isEmpty()) return 1.0;
    bool ok = false;
    double p = parseNumber(percentText, &ok);
    if (!ok) return 1.0;
    // Unlike lineFactor, a negative percentage counts here: -10 with up gives 0.9.
    if (up) return p / 100.0 + 1.0;
    if (p > 100) {
        percentText = QStringLiteral("100");
        p = 100;
    }
    return 1.0 - p / 100.0;
}

WhatifAmounts runWhatif(const WhatifAmounts& base, const WhatifFactors& factors)
{
    WhatifAmounts sim{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 5; ++j)
            for (int c = 0; c < 26; ++c) {
                // Source 0 must come first, since it is assigned here and the other sources then
                // adjust it. With 1000 in all at factor 1.1 and a source of 400 at 1.5, it goes
                // 1100 - 400 + 600 = 1300.
                if (j == 0) {
                    sim[i][0][c] = base[i][0][c] * factors[i][0];
                } else {
                    sim[i][0][c] -= base[i][j][c];
                    sim[i][j][c] = base[i][j][c] * factors[i][j];
                    sim[i][0][c] += sim[i][j][c];
                }
            }
    return sim;
}

QList<WhatifRow> budgetRows(const WhatifAmounts& t)
{
    QList<WhatifRow> rows;
    auto row = [&](const QString& label, int col) {
        const Currency r = t[1][0][col], e = t[0][0][col], c = t[2][0][col];
        rows << WhatifRow{label, r.toDouble(), e.toDouble(), c.toDouble(), ((r - e) - c).toDouble()};
    };
    for (int m = 1; m <= 12; ++m) row(QString::number(m), whatifBudgetColumn(m));
    row(QStringLiteral("Tot"), whatifBudgetTotal);
    return rows;
}

QList<WhatifRow> projectFiveYears(const WhatifAmounts& sim, const std::array<double, 5>& f, int openYear)
{
    Currency r = sim[1][0][whatifBudgetTotal], e = sim[0][0][whatifBudgetTotal], c = sim[2][0][whatifBudgetTotal];
    Currency b = (r - e) - c;
    Currency sr, se, sc, sb;
    QList<WhatifRow> rows;
    for (int n = 1; n <= 5; ++n) {
        const double fn = f[n - 1];
        rows << WhatifRow{QString::number(openYear + n - 1), r.toDouble() * fn, e.toDouble() * fn, c.toDouble() * fn,
                          b.toDouble() * fn};
        // The scaled amounts carry into the next year, so factors compound: 1000 with factors 1,
        // 1.1 and 1.1 shows 1000, 1100 and 1210. The balance is carried by itself and may differ
        // from the other three in the last decimal.
        r = r * fn;
        e = e * fn;
        c = c * fn;
        b = b * fn;
        sr += r;
        se += e;
        sc += c;
        sb += b;
    }
    rows << WhatifRow{QStringLiteral("Tot"), sr.toDouble(), se.toDouble(), sc.toDouble(), sb.toDouble()};
    return rows;
}

WhatifAmounts loadWhatifAmounts()
{
    Database fy = Database::openApp(session().fyDatabaseFile);
    return loadWhatifAmounts(fy);
}

} // namespace orv::analysis
