/*
 * Turns the contracts a search finds into rows of display texts. The search function opens the
 * company database, runs the built query and hands each record to rowTexts, which walks the column
 * table and picks a formatter by each column's Shown value. The column table and the group table
 * describe the same grid, so a change of position in one has to be matched in the other. A DbError
 * during the first run discards the rows gathered so far and leads to a fallback query, with the
 * refusal reported through the two optional out parameters.
 */
#include "contracts/ContractQueryResults.h"

#include "contracts/ContractQueryBuilder.h"
#include "data/Database.h"
#include "data/Format.h"
#include "data/Session.h"
#include "data/Recordset.h"

namespace orv::contractresults {

const std::array<Column, ColumnCount>& columns()
{
    // The order here is the order of the texts rowTexts returns. A group caption stands only on
    // the first column of its group and is nullptr on the rest, so a column put in front of a
    // group's first one has to take over the caption.
    static const std::array<Column, ColumnCount> table{{
        {"Contract", "Contract #", "CTcontractNo", Shown::Stored, 11},
        {nullptr, "Type", "CTtype", Shown::TypeWord, 12},
        {nullptr, "Title", "CTtitle", Shown::Stored, 13},
        {nullptr, "Description", "CTDescription", Shown::Stored, 14},
        {nullptr, "Notice Clause", "CTNoticeClause", Shown::Stored, 41},
        {nullptr, "Type", "CTNotice", Shown::NoticeUnit, 42},
        {nullptr, "Period", "CTNoticePeriod", Shown::NoticePeriod, 43},
        {"Links", "Company", "CTcompany", Shown::Stored, 16},
        {nullptr, "Supplier", "CTvendor", Shown::Stored, 17},
        {nullptr, "Cost center", "CTCostcenter", Shown::Stored, 18},
        {nullptr, "Project", "CTproject", Shown::Stored, 19},
        {nullptr, "Account", "CTAccount", Shown::Stored, 20},
        {nullptr, "Subject", "CTSubject", Shown::SubjectNumber, 21},
        {nullptr, "Last Update", "CTLastUpdate", Shown::Stored, 46},
        {"Dates", "Start", "CTdateStarts", Shown::YearMonth, 23},
        {nullptr, "End", "CTdateExpires", Shown::YearMonth, 24},
        {nullptr, "Cancel", "CTDateCancelled", Shown::YearMonth, 25},
        {nullptr, "Adjust", "CTDateCorrection", Shown::YearMonth, 47},
        {"Flags", "Curr ", "CTinCurrentFY", Shown::Flag, 27},
        {nullptr, "Renew", "CTrenewFlag", Shown::Flag, 28},
        {nullptr, "Rev", "CtinRevisedFY", Shown::Flag, 29},
        {nullptr, "Share", "CTShareFlag", Shown::Flag, 30},
        {nullptr, "Next", "CtinNextFy", Shown::Flag, 31},
        {nullptr, "Notes", "CTnotes", Shown::Flag, 32},
        {nullptr, "Notice", "CTNoticeFlag", Shown::Flag, 44},
        {"Payment", "Current amount", "CTAmountContracted", Shown::Amount, 34},
        {nullptr, "First", "CTFirstMoPay", Shown::Stored, 35},
        {nullptr, "Revised Amount", "CTAmountRevised", Shown::Amount, 36},
        {nullptr, "Index", "CTEcoindex", Shown::Stored, 37},
        {nullptr, "Payment Cycle", "CTPaymentmode", Shown::Cycle, 38},
        {nullptr, "Share %", "CTCostCenterShare", Shown::Number, 39},
        {nullptr, "Correction Cycle", "CTCorrectionCycle", Shown::Cycle, 45},
        {nullptr, "Last Update", "CTCorrectionPerc", Shown::Number, -1},
    }};
    return table;
}

const std::array<Group, 5>& groups()
{
    // Each group starts where the one before it ends: 0+7=7, 7+7=14, 14+4=18, 18+7=25, and 25+8=33
    // equals ColumnCount. A column added to one group raises its count and shifts the first column
    // of the groups after it.
    static const std::array<Group, 5> table{{
        {"Contract", 0, 7, 10},
        {"Links", 7, 7, 15},
        {"Dates", 14, 4, 22},
        {"Flags", 18, 7, 26},
        {"Payment", 25, 8, 33},
    }};
    return table;
}

QString contractTypeWord(const QString& stored)
{
    if (stored == "E") return QStringLiteral("Expense");
    if (stored == "C") return QStringLiteral("Capital");
    if (stored == "R") return QStringLiteral("Revenue");
    return stored;
}

QString cycleWord(const QString& stored)
{
    bool ok = false;
    const int n = stored.toInt(&ok);
    // Comparing with the number written back lets only the plain form through: "03" converts to 3
    // but differs from "3", so it is returned as stored.
    if (!ok || n < 1 || n > 12 || stored != QString::number(n)) return stored;
    // The list counts from 0, so "1" takes entry 0 and "12" entry 11; the range check above keeps
    // the index valid.
    return contractquery::cycleNames().at(n - 1);
}

QString maskedNumber(const QString& stored, const QString& mask)
{
    // With the mask "0000-000", 1234567 gives "1234-567", and with "0000-00", 202401 gives
    // "2024-01". An empty text does not convert and comes back unchanged, as does a negative
    // number.
    const QString t = stored.trimmed();
    bool ok = false;
    const qlonglong n = t.toLongLong(&ok);
    if (!ok || n < 0) return stored;
    QString digits = QString::number(n);
    QString out = mask;
    // Goes from the last place to the first, taking the last remaining digit each time. Separators
    // are skipped, and places left when the digits run out keep the mask's zero: 12 in "0000-00"
    // becomes "0000-12".
    for (int i = int(out.size()) - 1; i >= 0; --i) {
        if (out[i] != '0') continue;
        if (!digits.isEmpty()) {
            out[i] = digits.back();
            digits.chop(1);
        }
    }
    // Digits beyond the mask's places stand in front of it.
    return digits + out;
}

QString flagWord(const QString& stored) { return stored.trimmed() == "Y" ? QStringLiteral("True") : QStringLiteral("False"); }

QStringList rowTexts(const Recordset& rs)
{
    // Read ahead of the loop because the notice unit and period columns come before the flag's own
    // column. Without the flag both show a single blank, whatever the row still stores in them.
    const bool notice = rs.text("CTNoticeFlag").trimmed() == "Y";
    QStringList out;
    for (const Column& c : columns()) {
        const QString field = QString::fromLatin1(c.field);
        switch (c.shown) {
        case Shown::Stored: out << rs.text(field); break;
        case Shown::TypeWord: out << contractTypeWord(rs.text(field)); break;
        case Shown::NoticeUnit:
            // With the flag set, a stored value other than "Y" reads as months.
            out << (notice ? (rs.text(field).trimmed() == "Y" ? QStringLiteral("Days") : QStringLiteral("Month"))
                           : QStringLiteral(" "));
            break;
        case Shown::NoticePeriod: out << (notice ? rs.text(field) : QStringLiteral(" ")); break;
        case Shown::SubjectNumber: out << maskedNumber(rs.text(field), "0000-000"); break;
        case Shown::YearMonth: out << maskedNumber(rs.text(field), "0000-00"); break;
        case Shown::Flag: out << flagWord(rs.text(field)); break;
        case Shown::Amount: out << formatNumber(rs.currency(field), "##,###,###,##0.00"); break;
        case Shown::Cycle: out << cycleWord(rs.text(field)); break;
        case Shown::Number: out << formatNumber(rs.real(field), "##0.00"); break;
        }
    }
    return out;
}

QList<QStringList> search(const contractquery::Query& query, bool* rejected, QString* reason)
{
    QList<QStringList> rows;
    if (rejected) *rejected = false;
    if (reason) reason->clear();
    try {
        // An error the query already carries is thrown as a DbError, so it takes the same path as
        // a refusal by the engine and the SQL is not run.
        if (!query.error.isEmpty()) throw DbError(0, query.error);
        Database db = Database::openApp(session().companyDatabaseFile);
        for (Recordset rs = db.query(query.sql, query.params); !rs.eof(); rs.moveNext()) rows << rowTexts(rs);
    } catch (const DbError& e) {
        // The fallback search finds no contract.
        rows.clear();
        if (rejected) *rejected = true;
        // The query's own error text goes first; the engine's message is used only when the query
        // carried none.
        if (reason) *reason = query.error.isEmpty() ? e.message("The search could not be run.") : query.error;
        // The database of the first attempt belonged to the try block and is gone here, so the
        // fallback opens its own. An error thrown from this point on is not caught here and
        // reaches the caller.
        Database db = Database::openApp(session().companyDatabaseFile);
        for (Recordset rs = db.query(contractquery::emptyResultSql()); !rs.eof(); rs.moveNext()) rows << rowTexts(rs);
    }
    return rows;
}

} // namespace orv::contractresults
