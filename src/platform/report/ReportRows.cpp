// The rows a report reads (its data source, loaded once, then read by row and by name), where its
// groups change, and the sums its fields keep over them.
#include "platform/report/ReportRunner.h"
#include "platform/report/BoundValue.h"

#include "data/DbError.h"
#include "data/Files.h"
#include "data/Format.h"
#include "data/Recordset.h"

#include <QFileInfo>
#include <sqlite3.h>

namespace orv::report {

void Accum::add(const QVariant& v, bool currency)
{
    // an amount as stored, in ten-thousandths, or a count: the values a report sums line by line
    // (a null one holds zero)
    if (typeIdOf(v) == QMetaType::LongLong) {
        whole += v.data_ptr().get<qlonglong>();
        return;
    }
    if (holdsNothing(v)) return;
    if (holdsCurrency(v)) { whole += currencyIn(v).raw(); return; }
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort:
        whole += v.toLongLong();
        return;
    default: break;
    }
    bool ok = false;
    const double d = v.typeId() == QMetaType::QString ? v.toString().trimmed().toDouble(&ok) : v.toDouble(&ok);
    if (!ok) return;
    if (currency) whole += roundHalfEven(d);
    else { fraction += d; anyDouble = true; }
}

QVariant Accum::result(bool currency) const
{
    if (currency) return QVariant::fromValue(Currency::fromRaw(whole));
    if (anyDouble) return double(whole) + fraction;
    return qlonglong(whole);
}

void Report::Runner::loadRows()
{
    fields.clear();
    fieldIndexes.clear();
    givenRows.clear();
    columnsByPlace.clear();
    feed.reset();
    source.reset();
    sourceDone = false;
    db.reset();
    read = 0;
    unbound = false;
    if (r.m_hasRows) {
        fields = r.m_rowFields;
        givenRows = r.m_rows;
    } else if (!r.m_recordSource.isEmpty()) {
        const QString path = resolvePath(r.m_databaseName);
        // once the statement is prepared, the feed's thread alone uses the connection
        db = std::make_unique<Database>(path, isProtectedFile(QFileInfo(path).fileName()), Database::Mode::Existing,
                                        Database::Threads::OneOwner);
        // the rows are read once, in order: a small page cache serves, and the report's
        // memory does not hold the engine's full cache besides its pages
        db->exec(QStringLiteral("PRAGMA cache_size = -256"));
        const QByteArray sql = r.m_recordSource.toUtf8();
        sqlite3_stmt* stmt = nullptr;
        const int rc = sqlite3_prepare_v2(db->handle(), sql.constData(), int(sql.size()), &stmt, nullptr);
        source.reset(stmt);
        if (rc != SQLITE_OK) throw DbError::fromEngine(db->handle(), r.m_recordSource);
        const int expected = sqlite3_bind_parameter_count(stmt);
        if (expected != r.m_params.size())
            throw DbError(SQLITE_RANGE, QStringLiteral("%1 values given for %2 parameters").arg(r.m_params.size()).arg(expected),
                          r.m_recordSource.left(200));
        for (int i = 0; i < r.m_params.size(); ++i) bindValue(stmt, i + 1, r.m_params[i]);
        const int n = sqlite3_column_count(stmt);
        for (int c = 0; c < n; ++c) fields << QString::fromUtf8(sqlite3_column_name(stmt, c));
        feed = std::make_unique<RowFeed>(db->handle(), stmt, n, r.m_recordSource);
    } else {
        unbound = true;
    }
}

// Whether there is a row i; the record source is read up to it.
bool Report::Runner::hasRow(int i)
{
    if (!source) return i < givenRows.size();
    while (read <= i) {
        if (sourceDone) return false;
        // the row two back is read over
        if (!feed->next(window[read & 1])) {
            sourceDone = true;
            return false;
        }
        ++read;
    }
    return true;
}

void Report::Runner::StatementEnd::operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }

const QVariantList* Report::Runner::rowAt(int i) const
{
    if (i < 0) return nullptr;
    if (!source) return i < givenRows.size() ? &givenRows[i] : nullptr;
    return i < read && i >= read - 2 ? &window[i & 1] : nullptr;
}

const QVariant* Report::Runner::currentValue(const Field& f) const
{
    Field::BoundColumn& known = f.boundColumn;
    if (known.run != runNumber || known.dataField.constData() != f.dataField.constData() ||
        known.dataField.size() != f.dataField.size())
        known = {runNumber, f.dataField, indexOf(f.dataField)};
    const QVariantList* values = rowAt(current);
    return known.column >= 0 && values && known.column < values->size() ? &values->at(known.column) : nullptr;
}

QVariant Report::Runner::valueAt(int row, const QString& name) const
{
    const int c = indexOf(name);
    const QVariantList* values = rowAt(row);
    if (c < 0 || !values) return {};
    return values->value(c);
}

bool Report::Runner::groupChangesAt(int row, int level) const
{
    // compared where they lie, without copies of the values
    const int c = indexOf(r.groupHeader(level).dataField);
    static const QVariant none;
    auto valueOf = [c](const QVariantList* values) -> const QVariant& {
        return c >= 0 && values && c < values->size() ? values->at(c) : none;
    };
    const QVariant& now = valueOf(rowAt(row));
    const QVariant& before = valueOf(rowAt(row - 1));
    // the group's number is mostly a text, shared by the rows read one after another
    if (const QString *a = textIn(now), *b = textIn(before); a && b)
        return !(a->size() == b->size() && (a->constData() == b->constData() || *a == *b));
    return now != before;
}

int Report::Runner::indexOf(const QString& name) const
{
    if (auto met = columnsByPlace.find(name.constData());
        met != columnsByPlace.end() && met->second.name.size() == name.size())
        return met->second.column;
    // names come from the layout and its events: a run meets only a few, but a place is let go
    // of now and then so that a run that makes its names as it goes does not keep them all
    if (columnsByPlace.size() >= 1024) columnsByPlace.clear();
    const int column = columnOf(name);
    columnsByPlace[name.constData()] = {name, column};
    return column;
}

int Report::Runner::columnOf(const QString& name) const
{
    auto known = fieldIndexes.constFind(name);
    if (known != fieldIndexes.constEnd()) return *known;
    int found = -1;
    for (int c = 0; c < fields.size() && found < 0; ++c)
        if (fields[c].compare(name, Qt::CaseInsensitive) == 0) found = c;
    fieldIndexes.insert(name, found);
    return found;
}

// ---- sums
void Report::Runner::resolveSums()
{
    sums.clear();
    const int n = r.groupCount();
    for (Section* s : r.allSections())
        for (const auto& c : s->controls()) {
            auto* f = dynamic_cast<Field*>(c.get());
            if (!f || f->summary == Field::Summary::None) continue;
            int level = -1;
            if (f->summary == Field::Summary::Group) {
                level = n - 1;
                for (int k = 0; k < n; ++k) {
                    const bool named = !f->summaryGroup.isEmpty() && r.groupHeader(k).name() == f->summaryGroup;
                    const bool inGroup = f->summaryGroup.isEmpty() && (s == &r.groupHeader(k) || s == &r.groupFooter(k));
                    if (named || inGroup) level = k;
                }
            }
            if (std::none_of(sums.begin(), sums.end(), [f](const Sum& sum) { return sum.field == f; }))
                sums.push_back({f, level, {}});
        }
}

void Report::Runner::resetSums(int level)
{
    for (Sum& sum : sums)
        if (sum.level == level) sum.acc = {};
}

void Report::Runner::accumulate()
{
    if (unbound) return;
    for (Sum& sum : sums)
        if (const QVariant* v = currentValue(*sum.field)) sum.acc.add(*v, sum.field->currency);
}

} // namespace orv::report
