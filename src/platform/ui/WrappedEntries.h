#pragma once
#include <QStyledItemDelegate>

#include <QFont>
#include <QHash>

#include <QLabel>
#include <QList>
#include <QPointer>

class QFont;
class QListView;
class QString;
class QTextLayout;
class QTableView;
class QTreeView;

namespace orv::ui {

// Lists and trees of names that may be longer than the view is wide: each entry wraps onto as
// many lines as the view's width needs, at a space where one falls on the line and anywhere in a
// word longer than the line, so that every name shows whole in a view narrower than the name.
// The view keeps at least `characters` average letters of width for its entries beside its
// scroll bar, needs no sideways scroll bar, and lays its entries out anew when its width changes.
void wrapEntries(QListView* list, int characters);
void wrapEntries(QTreeView* tree, int characters);

// A table whose `columns` hold names or descriptions that may be longer than the table is wide:
// their cells wrap so, each such column at least `characters` average letters wide (and as wide as
// its caption), the other columns as wide as their contents, the last column taking what the table
// has left; every row as tall as its lines. The table keeps the width its columns need beside its
// scroll bar, and lays its rows out anew when their content or the columns' widths change.
void wrapColumns(QTableView* table, const QList<int>& columns, int characters);

// A table whose `column` takes the width its other columns leave (those as they are sized), its
// cells wrapping so where that is narrower than their text; every row as tall as its lines, laid
// out anew, and the window refitted, when the column's width changes.
void wrapStretchedColumn(QTableView* table, int column);

// Lays a text out wrapped so in `width` pixels, its lines one under the other from the top.
void layOutWrapped(QTextLayout& layout, int width);

// The height of a text wrapped so in `width` pixels.
int wrappedTextHeight(const QFont& font, const QString& text, int width);

// The delegate that paints and measures the entries so wrapped (set by wrapEntries and
// wrapColumns). Given the view's own delegate, it leaves the editing of an entry to that one (its
// editors keep their limits and keys).
class WrappedEntryDelegate : public QStyledItemDelegate {
public:
    explicit WrappedEntryDelegate(QObject* parent = nullptr, QAbstractItemDelegate* editing = nullptr);
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    // The size of an entry on one line as the style gives it, by its text: a list of thousands of
    // entries is laid out anew at every change of its width, and laying a text out is what
    // measuring it costs. Kept for entries without a picture, a check box or a size of their own,
    // while the view's font and style stay.
    QSize oneLine(const QStyleOptionViewItem& option, const QModelIndex& index) const;
    QPointer<QAbstractItemDelegate> m_editing;
    mutable QHash<QString, QSize> m_oneLine;
    mutable QFont m_oneLineFont;
    mutable const QStyle* m_oneLineStyle = nullptr;
};

// A label whose text wraps as the entries above do (at spaces, and anywhere in a word longer than
// the line) onto as many lines as its width needs, and which asks its layout for the height of
// those lines: a layout sizes its window by the minimum sizes of its controls, which by themselves
// know nothing of the lines a wrapped text takes at its width. Plain text.
class WrappedLabel : public QLabel {
public:
    explicit WrappedLabel(const QString& text, QWidget* parent = nullptr);
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
};

} // namespace orv::ui
