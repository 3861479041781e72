#pragma once
#include <QList>
#include <QString>
#include <Qt>
#include <optional>

class QTableView;

namespace orv::ui {

// A saved column layout of a grid: its caption and, per column, caption, width, visibility,
// display format and alignment, in the order the columns are shown.
class GridLayout {
public:
    struct Column {
        QString caption;
        int width = 100;          // pixels
        bool visible = true;
        QString format;           // display format ("currency", "####0.00"), kept for the grid's owner
        int alignment = 0;        // Qt alignment flags, 0 = the model's own
    };
    // Model header role under which a column's display format is kept.
    static constexpr int FormatRole = Qt::UserRole + 40;

    QString caption;
    QList<Column> columns;

    // The layout a grid shows now (captions from the model's headers).
    static GridLayout capture(const QTableView& view);
    // Puts the layout onto a grid: a model that can (a QStandardItemModel) takes the number of
    // columns and their captions; widths, visibility, order, formats and alignments follow.
    void apply(QTableView& view) const;

    // Writes the layout to a file, replacing it; false (with the reason) when that fails.
    bool save(const QString& path, QString* error = nullptr) const;
    // Reads a layout file; nothing (with the reason) when it is missing or unreadable.
    static std::optional<GridLayout> load(const QString& path, QString* error = nullptr);

    // The folder of the layout files: the application folder (appPath), where the program's
    // databases are, so that a program installed in a folder it may not write to keeps them.
    static QString folder();
    // folder() and a file name as the windows give it ("\ovtree2.grd": the leading separator
    // is dropped).
    static QString filePath(const QString& fileName);
    // Tests: use this folder instead (empty: back to the rule above).
    static void setFolderOverride(const QString& folder);
};

} // namespace orv::ui
