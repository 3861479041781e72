/*
 * Holds the performance indicators as an editable table and stores them one row at a time. load()
 * turns the records into cell texts, and an edit through setData marks its row as changed and
 * reports it through onEdited. A caller finds the pending rows with changedRow and
 * retypedNumberRow and passes them to save(), which either clears the mark or keeps a refusal with
 * the row. Values the program writes through setCell, setStatus and setDirectionStyle do not mark
 * a row. The same code draws the triangles and arrows that data() hands out for the status and
 * direction columns.
 */
#include "analysis/ui/ScoreboardModel.h"
#include "common/StoredKeys.h"

#include "analysis/Scoreboard.h"
#include "analysis/Variance.h"
#include "data/DbError.h"
#include "data/Format.h"
#include "data/Values.h"
#include "platform/ui/UnsavedEntry.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace orv::analysisui {

namespace {

// A row's cells as one value, as a refusal keeps them.
template <class Cells>
QString cellsText(const Cells& cells)
{
    QStringList texts;
    for (const QString& c : cells) texts << c;
    // The separator keeps the cell borders in the text: "1" and "23" differ from "12" and "3",
    // which would both read 123 if simply joined.
    return texts.join(QChar(0x1f));
}

} // namespace

namespace {

const QColor green(0, 160, 0), yellow(230, 200, 0), red(210, 0, 0);

// The tip lies at the middle of the top edge for up and of the bottom edge for down; the opposite
// edge of the rectangle is the base.
QPainterPath triangle(const QRectF& r, bool up)
{
    QPainterPath p;
    if (up) {
        p.moveTo(r.center().x(), r.top());
        p.lineTo(r.bottomRight());
        p.lineTo(r.bottomLeft());
    } else {
        p.moveTo(r.topLeft());
        p.lineTo(r.topRight());
        p.lineTo(r.center().x(), r.bottom());
    }
    p.closeSubpath();
    return p;
}

// An arrow in a box: shaft and head, up or down.
void arrow(QPainter& p, const QRectF& r, bool up, const QColor& c)
{
    p.setPen(QPen(c, 3));
    const double x = r.center().x();
    // The shaft stops 4 px inside both ends, so the 8 px head covers its end and the line does not
    // stick out at the tip.
    p.drawLine(QPointF(x, r.top() + 4), QPointF(x, r.bottom() - 4));
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    const double w = r.width() / 2;
    p.drawPath(triangle(up ? QRectF(x - w, r.top(), 2 * w, 8) : QRectF(x - w, r.bottom() - 8, 2 * w, 8), up));
}

} // namespace

// Draws the picture for a style name: a 16x16 triangle for the six single styles, or two arrows
// side by side for the two paired ones. Another name gives a null pixmap. Nothing is cached, so
// each call paints again.
QPixmap scoreboardPicture(const QString& style)
{
    struct Tri {
        const char* name;
        QColor colour;
        bool up;
    };
    for (const Tri& t : {Tri{"GreenUp", green, true}, Tri{"GreenDown", green, false}, Tri{"YellowUp", yellow, true},
                         Tri{"YellowDown", yellow, false}, Tri{"RedUp", red, true}, Tri{"RedDown", red, false}}) {
        if (style != QLatin1String(t.name)) continue;
        QPixmap pm(16, 16);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(t.colour.darker(140), 1));
        p.setBrush(t.colour);
        p.drawPath(triangle(QRectF(1.5, 2.5, 13, 11), t.up));
        return pm;
    }
    const bool greenUp = style == "GreenUpRedDown";
    if (!greenUp && style != "GreenDownRedUp") return {};
    QPixmap pm = greenUp ? QPixmap(36, 22) : QPixmap(38, 25);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const double half = pm.width() / 2.0;
    // Each arrow gets half the width less a margin of 2 px on both sides. At 36x22, half is 18, so
    // the green box runs from x = 2 to 16 and the red one from 20 to 34. The red arrow always
    // points the opposite way to the green one.
    arrow(p, QRectF(2, 1, half - 4, pm.height() - 2), greenUp, green);
    arrow(p, QRectF(half + 2, 1, half - 4, pm.height() - 2), !greenUp, red);
    return pm;
}

// The captions stand in column order, and headerData looks them up by column number.
ScoreboardModel::ScoreboardModel(QObject* parent) : QAbstractTableModel(parent)
{
    m_captions = {"PI #", "Performance Indicator", "Factor", "Reference", "A/B", "Y/T", "Constant",
                  "Select your benchmark objective", "Direction", "Worst", "Average", "Best", "Score", "Status",
                  "Deviation %"};
}

// Replaces all rows, and with them any edits and refusals not yet stored. A number the record
// lacks becomes an empty cell. The score and status are not part of the record and start empty.
void ScoreboardModel::load(const QList<analysis::IndicatorRecord>& indicators)
{
    beginResetModel();
    m_rows.clear();
    auto number = [](const std::optional<double>& v) { return v ? analysis::plainNumberText(*v) : QString(); };
    for (const analysis::IndicatorRecord& i : indicators) {
        Row r;
        r.rowId = i.rowId;
        r.cells[Id] = i.id;
        // The number as stored is kept apart from the cell, so that a retyped number can be
        // recognized and put back.
        r.storedId = i.id;
        r.cells[Name] = i.name;
        r.cells[Factor] = number(i.factor);
        r.cells[Reference] = i.reference;
        r.cells[AB] = i.ab;
        r.cells[YT] = i.yt;
        r.cells[Constant] = i.constant;
        r.cells[Objective] = i.objective;
        r.cells[Direction] = i.direction;
        r.cells[Worst] = number(i.worst);
        r.cells[Average] = number(i.average);
        r.cells[Best] = number(i.best);
        r.cells[Deviation] = number(i.deviation);
        m_rows << r;
    }
    endResetModel();
}

// Stores one row and returns an empty text, or returns the message why it was not stored. After a
// refusal the row stays changed and keeps its typed cells, so it is still found as pending.
QString ScoreboardModel::save(int row)
{
    const Row& r = m_rows.at(row);
    // A number column takes the typed number; a text that is none is stored as 0.
    auto number = [&r](int c) {
        bool ok = false;
        const double v = parseNumber(r.cells[c], &ok);
        return ok ? v : 0.0;
    };
    analysis::IndicatorRecord i;
    i.rowId = r.rowId;
    i.id = r.cells[Id];
    i.name = r.cells[Name];
    i.factor = number(Factor);
    i.reference = r.cells[Reference];
    i.ab = r.cells[AB];
    i.yt = r.cells[YT];
    i.constant = r.cells[Constant];
    i.objective = r.cells[Objective];
    i.direction = r.cells[Direction];
    i.worst = number(Worst);
    i.average = number(Average);
    i.best = number(Best);
    i.deviation = number(Deviation);
    const QString notStored = "The changes to " + indicatorName(row) + " were not stored.";
    // The lookup of the number lies inside the try as well, so a database error there also ends as
    // a refusal of this row.
    try {
        // Two indicators can not share a number: the one that holds it is named, not the table's rule.
        if (storedText(r.cells[Id]) != storedText(r.storedId)) {
            if (const auto holder = analysis::indicatorNumbered(r.cells[Id], r.rowId)) {
                m_rows[row].refusal.refused(notStored + "\r\nThe number " + r.cells[Id].trimmed() +
                                                " is that of indicator " + holder->id.trimmed() + " (" +
                                                holder->name.trimmed() +
                                                "); two indicators can not have the same number. Type another "
                                                "number, or " + r.storedId.trimmed() + " to keep the one it has.\r\n" +
                                                refusedEditKept(),
                    cellsText(r.cells));
                return m_rows[row].refusal.message();
            }
        }
        analysis::saveIndicator(i);
    } catch (const DbError& e) {
        m_rows[row].refusal.refused(e.message(notStored, refusedEditKept()), e, cellsText(r.cells));
        return m_rows[row].refusal.message();
    }
    m_rows[row].changed = false;
    m_rows[row].refusal.clear();
    // The number just stored is the new basis for comparison. Without this line the row would
    // count as renumbered at its next edit.
    m_rows[row].storedId = r.cells[Id];
    m_rows[row].agreedId.clear();
    return {};
}

// Uses the stored number, not the typed one: indicator 7 retyped as 12 is still called 7 until it
// is saved. The name is the one now in the cell.
QString ScoreboardModel::indicatorName(int row) const
{
    const Row& r = m_rows.at(row);
    return "indicator " + r.storedId.trimmed() + " (" + r.cells[Name].trimmed() + ")";
}

// Finds the next changed row, starting at from, whose number differs from the stored one and has
// not been agreed to; -1 if there is none. With 7 stored and 12 typed the row is found. Once
// agreedId is "12" it is passed over, and typing 13 brings it back.
int ScoreboardModel::retypedNumberRow(int from) const
{
    for (int row = changedRow(from); row >= 0; row = changedRow(row + 1)) {
        const Row& r = m_rows.at(row);
        if (storedText(r.cells[Id]) != storedText(r.storedId) && r.cells[Id] != r.agreedId) return row;
    }
    return -1;
}

bool ScoreboardModel::numberHeldElsewhere(int row) const
{
    try {
        return analysis::indicatorNumbered(m_rows.at(row).cells[Id], m_rows.at(row).rowId).has_value();
    } catch (const DbError&) {
        // A failed lookup answers false, so false does not prove that the number is free. save()
        // looks it up again and reports the error there.
        return false;
    }
}

// Takes back only the number. The row stays marked as changed, so its other edits are still
// stored.
void ScoreboardModel::keepStoredNumber(int row)
{
    m_rows[row].agreedId.clear();
    setCell(row, Id, m_rows.at(row).storedId);
}

int ScoreboardModel::changedRow(int from) const
{
    // A negative start counts as 0, and a start past the last row finds nothing. Callers can
    // therefore go on with row + 1 without checking the end.
    for (int r = std::max(0, from); r < m_rows.size(); ++r)
        if (m_rows[r].changed) return r;
    return -1;
}

// Removes the marks and refusals but not the typed texts: the cells keep showing the edits until
// load() is called again.
void ScoreboardModel::forgetChanges()
{
    for (Row& r : m_rows) {
        r.changed = false;
        r.refusal.clear();
        r.agreedId.clear();
    }
}

// Writes a cell for the program. Unlike setData it neither marks the row nor calls onEdited, so a
// handler of onEdited can use it without being called again. The row and column must exist.
void ScoreboardModel::setCell(int row, int column, const QString& text)
{
    if (m_rows[row].cells[column] == text) return;
    m_rows[row].cells[column] = text;
    Q_EMIT dataChanged(index(row, column), index(row, column));
}

void ScoreboardModel::setStatus(int row, const QString& style)
{
    m_rows[row].status = style;
    Q_EMIT dataChanged(index(row, Status), index(row, Status));
}

// The style chooses the picture only; the text of the direction is a separate value in the cells.
void ScoreboardModel::setDirectionStyle(int row, const QString& style)
{
    m_rows[row].direction = style;
    Q_EMIT dataChanged(index(row, Direction), index(row, Direction));
}

// The order of each list carries the codes: references start at code 1, objectives and directions
// at code 0. The directions must also follow the order of analysis::directionTexts(), because
// data() uses the position found there.
void ScoreboardModel::setListTexts(const QStringList& references, const QStringList& objectives,
                                   const QStringList& directions)
{
    m_references = references;
    m_objectives = objectives;
    m_directions = directions;
}

void ScoreboardModel::setCaptions(const QStringList& captions)
{
    m_captions = captions;
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
}

int ScoreboardModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

int ScoreboardModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

// The display role may replace a code by its list text, while the edit role returns the cell as it
// is held, so an editor starts from the real value.
QVariant ScoreboardModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size()) return {};
    const Row& r = m_rows.at(index.row());
    const int c = index.column();
    switch (role) {
    case Qt::DisplayRole: {
        if (c == Status) return {};
        const QString t = r.cells[c];
        // A row that holds only the code shows the list text of that code.
        if (c == Reference && t.size() == 1 && t.at(0) >= '1' && t.at(0) <= '8')
            return m_references.value(t.at(0).digitValue() - 1, t);
        // Objective codes count from 0 and reference codes from 1: "2" is entry 2 here but entry 1
        // above. A code without an entry in the list shows as itself.
        if (c == Objective && t.size() == 1 && t.at(0) >= '0' && t.at(0) <= '3')
            return m_objectives.value(t.at(0).digitValue(), t);
        // A direction stored as the program's own text (or its code) shows in the language of
        // the window, as the list offers it; a text of another kind shows as stored.
        if (c == Direction) {
            const qsizetype own = analysis::directionTexts().indexOf(t.trimmed());
            if (own >= 0) return m_directions.value(int(own), t);
            if (t.trimmed() == "0" || t.trimmed() == "1") return m_directions.value(t.trimmed().toInt(), t);
        }
        return t;
    }
    case Qt::EditRole: return r.cells[c];
    case Qt::DecorationRole:
        if (c == Status && !r.status.isEmpty()) return scoreboardPicture(r.status);
        if (c == Direction && !r.direction.isEmpty()) return scoreboardPicture(r.direction);
        return {};
    // Gives the style name behind the picture, which a pixmap does not reveal.
    case StyleRole:
        if (c == Status) return r.status;
        if (c == Direction) return r.direction;
        return {};
    case Qt::TextAlignmentRole:
        if (c == Factor || (c >= Worst && c <= Score) || c == Deviation) return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    default: return {};
    }
}

bool ScoreboardModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable)) return false;
    const QString text = value.toString();
    Row& r = m_rows[index.row()];
    // Confirming an editor without a change succeeds but leaves the row unmarked, so it is not
    // stored needlessly.
    if (r.cells[index.column()] == text) return true;
    r.cells[index.column()] = text;
    r.changed = true;
    Q_EMIT dataChanged(index, index);
    // Called last, when the cell and the mark are already set, so the handler sees the finished
    // edit. The reference r must not be used after it, since a handler may replace the rows.
    if (onEdited) onEdited(index.row(), index.column());
    return true;
}

QVariant ScoreboardModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) return m_captions.value(section);
    // An indicator is known by its number.
    if (orientation == Qt::Horizontal && role == StoredKeyRole) return section == Id;
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags ScoreboardModel::flags(const QModelIndex& index) const
{
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Editing depends on the column order: everything up to Best can be typed, and the columns
    // after it can not. A column inserted before Best becomes editable without further change.
    if (index.column() <= Best) f |= Qt::ItemIsEditable;
    return f;
}

// The cells must be joined in the same way as in save(), because the refusal compares the present
// text with the one it kept.
QString ScoreboardModel::refusal(int row)
{
    // The refusal holds for the cells it refused while its cause stands.
    return m_rows[row].refusal.now(cellsText(m_rows.at(row).cells));
}

} // namespace orv::analysisui
