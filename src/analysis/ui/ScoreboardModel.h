#pragma once
#include "platform/ui/UnsavedEntry.h"

#include <QAbstractTableModel>
#include <QPixmap>
#include <QStringList>
#include <array>
#include <functional>

namespace orv::analysis {
struct IndicatorRecord;
}

namespace orv::analysisui {

// The pictures of the scoreboard by style name: the six status triangles ("GreenUp",
// "GreenDown", "YellowUp", "YellowDown", "RedUp", "RedDown") and the two direction pictures
// ("GreenUpRedDown", "GreenDownRedUp"). A null picture for any other name.
QPixmap scoreboardPicture(const QString& style);

// The indicator rows of the scoreboard table as the grid shows them: fifteen cells per row,
// 12 (score) and 13 (status) not stored, and the pictures of the status and direction cells.
// Typed changes mark the row changed; save() writes a row back.
class ScoreboardModel : public QAbstractTableModel {
public:
    enum Column { Id, Name, Factor, Reference, AB, YT, Constant, Objective, Direction, Worst, Average, Best, Score,
                  Status, Deviation, ColumnCount };
    // The picture of a cell by style name (columns 8 and 13).
    static constexpr int StyleRole = Qt::UserRole + 1;

    explicit ScoreboardModel(QObject* parent = nullptr);

    // Shows the indicators of the table, as read in stored order.
    void load(const QList<analysis::IndicatorRecord>& indicators);
    // Writes the row's stored fields. When the table refuses them (or the number typed is another
    // indicator's) the row stays changed and keeps the message of the refusal (refusal()), which
    // save returns; empty when stored.
    QString save(int row);
    // The message of the last refused write of a changed row; empty when it was not refused.
    QString refusal(int row);
    // The first changed row from row on, or -1.
    int changedRow(int from = 0) const;
    // Forgets the changes not stored: the rows count as stored (the window closes without them).
    void forgetChanges();

    // The indicator's number as stored, and the indicator as the user knows it: "indicator 09
    // (Sales growth)", by its stored number.
    QString storedNumber(int row) const { return m_rows.at(row).storedId; }
    QString indicatorName(int row) const;
    // A changed row whose number was typed over and the user has not agreed to the new number
    // yet, from row on; -1 when none.
    int retypedNumberRow(int from = 0) const;
    // The user agreed to the row's new number (it is stored with the row).
    void agreeToNumber(int row) { m_rows[row].agreedId = m_rows[row].cells[Id]; }
    // Another indicator has the number typed into the row (false when that can not be read: the
    // store says so).
    bool numberHeldElsewhere(int row) const;
    // The row takes its stored number back.
    void keepStoredNumber(int row);

    QString cell(int row, int column) const { return m_rows.at(row).cells[column]; }
    void setCell(int row, int column, const QString& text);
    void setStatus(int row, const QString& style);
    void setDirectionStyle(int row, const QString& style);
    bool isChanged(int row) const { return m_rows.at(row).changed; }
    // The list texts, shown for a row that holds only a code in the reference or objective cell,
    // and for a direction stored as the program's own text or code.
    void setListTexts(const QStringList& references, const QStringList& objectives, const QStringList& directions);
    void setCaptions(const QStringList& captions);

    // A cell changed by typing (row, column), after the model took it.
    std::function<void(int, int)> onEdited;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    struct Row {
        qint64 rowId = -1;
        std::array<QString, ColumnCount> cells;
        QString storedId;   // the number the row is stored under
        QString agreedId;   // a new number the user agreed to
        QString status;
        QString direction;
        bool changed = false;
        ui::Refusal refusal;   // with the cells it refused and its cause
    };
    QList<Row> m_rows;
    QStringList m_references;
    QStringList m_objectives;
    QStringList m_directions;
    QStringList m_captions;
};

} // namespace orv::analysisui
