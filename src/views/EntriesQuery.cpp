/*
 * Turns a drill-down request into captions and into the list of matching vouchers. The mode letter
 * decides both: entriesCaptions names exactly the fields that loadEntries filters on, so a new
 * mode needs a branch in each. An unknown mode gives captions with known false and an empty list,
 * without a query.
 */
#include "views/EntriesQuery.h"

#include "data/Database.h"
#include "data/Session.h"

namespace orv::views {

EntriesRequest EntriesRequest::fromSession()
{
    const Session& s = session();
    // Filled by position, and all four fields are QString: reordering the struct would still
    // compile but mix up the values.
    return {s.explainMode, s.explainMonth, s.explainCenter, s.explainAccount};
}

EntriesCaptions entriesCaptions(const EntriesRequest& r, const EntriesTexts& t)
{
    EntriesCaptions c;
    c.known = true;
    if (r.mode == "W") {
        // The window title joins the values without separators: month "04", center "100" and
        // account "5000" give "Explain 041005000" with the default texts. The grid caption labels
        // each one.
        c.window = t.titlePrefix + r.month + r.center + r.account;
        c.grid = t.accountLabel + r.account + t.centerLabel + r.center + t.monthLabel + r.month;
    } else if (r.mode == "T") {
        c.window = t.titlePrefix + r.month + r.account;
        c.grid = t.accountLabel + r.account + t.monthLabel + r.month;
    } else if (r.mode == "G") {
        c.window = t.titlePrefix + r.account;
        c.grid = t.accountLabel + r.account;
    } else if (r.mode == "R") {
        c.window = t.titlePrefix + r.center + r.account;
        c.grid = t.accountLabel + r.account + t.centerLabel + r.center;
    } else {
        c.known = false;
    }
    return c;
}

std::vector<EntryRow> loadEntries(Database& fy, const EntriesRequest& r)
{
    QString where;
    QVariantList params;
    if (r.mode == "W") {
        where = "mes = ? AND ccusto = ? AND conta = ?";
        // The values must stand in the order of the question marks in the condition.
        params = {r.month, r.center, r.account};
    } else if (r.mode == "T") {
        where = "mes = ? AND conta = ?";
        params = {r.month, r.account};
    } else if (r.mode == "G") {
        where = "conta = ?";
        params = {r.account};
    } else if (r.mode == "R") {
        where = "ccusto = ? AND conta = ?";
        params = {r.center, r.account};
    } else {
        return {};
    }
    std::vector<EntryRow> rows;
    // Only fixed condition texts are joined into the query; rowid settles the order within a day.
    Recordset rs = fy.query("SELECT Docum, Mes, Dia, valor, Dolares, acc_type FROM voucher WHERE " + where
                                + " ORDER BY mes, dia, rowid",
                            params);
    for (; !rs.eof(); rs.moveNext())
        rows.push_back({rs.text(0), rs.text(1), rs.text(2), rs.currency(3), rs.currency(4), rs.text(5)});
    return rows;
}

std::vector<EntryRow> loadEntries(const EntriesRequest& request)
{
    Database fy = Database::openApp(session().fyDatabaseFile);
    return loadEntries(fy, request);
}

} // namespace orv::views
