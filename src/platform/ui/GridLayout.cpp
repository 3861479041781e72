/*
 * Carries a grid's column layout between a live table view, a GridLayout value and a JSON file.
 * capture lists the columns in the order shown, and save writes that list out. load rebuilds it,
 * and apply puts entry i on model column i, so the list order becomes the grid's order. The path
 * usually comes from filePath, which joins a name to the current folder.
 */
#include "platform/ui/GridLayout.h"

#include "data/Session.h"

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardItemModel>
#include <QTableView>

namespace orv::ui {

namespace {

// Returns a reference to one string kept for the whole program, so setFolderOverride writes
// through it and folder reads the same value.
QString& folderOverride()
{
    static QString f;
    return f;
}

} // namespace

GridLayout GridLayout::capture(const QTableView& view)
{
    GridLayout l;
    const QAbstractItemModel* m = view.model();
    if (!m) return l;
    const QHeaderView* h = view.horizontalHeader();
    for (int v = 0; v < m->columnCount(); ++v) {
        // v is a position on screen and c the model column shown there: if column 2 was dragged to
        // the front, it becomes entry 0 of the list.
        const int c = h->logicalIndex(v);
        Column col;
        col.caption = m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        col.width = view.columnWidth(c);
        col.visible = !view.isColumnHidden(c);
        col.format = m->headerData(c, Qt::Horizontal, FormatRole).toString();
        // A header without an alignment yields 0 here, which apply takes as leaving the model's
        // own.
        col.alignment = m->headerData(c, Qt::Horizontal, Qt::TextAlignmentRole).toInt();
        l.columns.append(col);
    }
    return l;
}

void GridLayout::apply(QTableView& view) const
{
    QAbstractItemModel* m = view.model();
    if (!m) return;
    // Only a QStandardItemModel is resized to the layout; with other models the loop below stops
    // at the shorter of the two column counts.
    if (auto* sm = qobject_cast<QStandardItemModel*>(m)) sm->setColumnCount(int(columns.size()));
    QHeaderView* h = view.horizontalHeader();
    // back to the model's own order first, so visual index i is column i below
    for (int c = 0; c < m->columnCount(); ++c) {
        // Columns before c are already in place, so v is never less than c and the move disturbs
        // none of them. With the order 2,0,1, moving column 0 to the front gives 0,2,1, and moving
        // column 1 then gives 0,1,2.
        const int v = h->visualIndex(c);
        if (v != c) h->moveSection(v, c);
    }
    for (int c = 0; c < columns.size() && c < m->columnCount(); ++c) {
        const Column& col = columns[c];
        m->setHeaderData(c, Qt::Horizontal, col.caption, Qt::DisplayRole);
        m->setHeaderData(c, Qt::Horizontal, col.format, FormatRole);
        if (col.alignment) m->setHeaderData(c, Qt::Horizontal, col.alignment, Qt::TextAlignmentRole);
        view.setColumnWidth(c, col.width);
        view.setColumnHidden(c, !col.visible);
    }
}

bool GridLayout::save(const QString& path, QString* error) const
{
    QJsonArray cols;
    for (const Column& c : columns)
        cols.append(QJsonObject{{QStringLiteral("caption"), c.caption},
                                {QStringLiteral("width"), c.width},
                                {QStringLiteral("visible"), c.visible},
                                {QStringLiteral("format"), c.format},
                                {QStringLiteral("alignment"), c.alignment}});
    const QJsonObject root{{QStringLiteral("caption"), caption}, {QStringLiteral("columns"), cols}};
    // QJsonObject keeps its keys sorted, so equal layouts give equal bytes and the comparison
    // below can work on the raw text.
    const QByteArray text = QJsonDocument(root).toJson();
    // A file that holds this layout already is left as it is: windows save their designed
    // layouts each time they open, and writing them again (flushed to disk) would change nothing.
    QFile existing(path);
    if (existing.open(QIODevice::ReadOnly) && existing.readAll() == text) return true;
    QSaveFile f(path);
    // QSaveFile writes to a temporary file and replaces the target only in commit, so a failed
    // write leaves the earlier layout in place.
    if (!f.open(QIODevice::WriteOnly) || f.write(text) < 0 || !f.commit()) {
        if (error) *error = f.errorString();
        return false;
    }
    return true;
}

std::optional<GridLayout> GridLayout::load(const QString& path, QString* error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error) *error = f.errorString();
        return std::nullopt;
    }
    QJsonParseError pe;
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &pe);
    // Only text that fails to parse or has no object at its root is refused; an object without
    // "columns" loads as a layout with none.
    if (pe.error != QJsonParseError::NoError || !doc.isObject()) {
        if (error) *error = QStringLiteral("not a grid layout file: %1").arg(path);
        return std::nullopt;
    }
    GridLayout l;
    const QJsonObject root = doc.object();
    l.caption = root.value(QStringLiteral("caption")).toString();
    for (const QJsonValue& v : root.value(QStringLiteral("columns")).toArray()) {
        const QJsonObject o = v.toObject();
        Column c;
        c.caption = o.value(QStringLiteral("caption")).toString();
        // Missing or mistyped values take defaults: an empty entry becomes a visible column 100
        // pixels wide, with no caption or format.
        c.width = o.value(QStringLiteral("width")).toInt(100);
        c.visible = o.value(QStringLiteral("visible")).toBool(true);
        c.format = o.value(QStringLiteral("format")).toString();
        c.alignment = o.value(QStringLiteral("alignment")).toInt();
        l.columns.append(c);
    }
    return l;
}

QString GridLayout::folder()
{
    if (!folderOverride().isEmpty()) return folderOverride();
    return session().appPath;
}

QString GridLayout::filePath(const QString& fileName)
{
    // Every leading separator must go, because QDir::filePath returns an absolute name unchanged
    // and the folder would be ignored.
    QString name = fileName;
    while (name.startsWith('\\') || name.startsWith('/')) name.remove(0, 1);
    return QDir(folder()).filePath(name);
}

void GridLayout::setFolderOverride(const QString& folder) { folderOverride() = folder; }

} // namespace orv::ui
