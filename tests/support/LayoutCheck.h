#pragma once
// What a person sees of a window: the controls that lie (partly) outside the window, the texts
// that do not fit their label, button, box, drop-down, list or tree (in a panel that scrolls as
// well), the text boxes without scroll bars that cut their text, the tables that cut their cells
// or captions, hide columns that no sideways scroll bar reaches or their first column, or hide
// columns or rows although the window could grow or its layout could give them the room its
// neighbours leave, tables, lists, trees and text boxes that scroll to rows or lines the room
// their window leaves unused would show (summed over the window), and a window frame that lies
// outside its MDI area; tab bars that cut or hide a caption; chart axes that leave out, cut or repeat a label;
// lists, trees and tables that show fewer than three whole entries of the three or more they hold;
// and, with the drop-downs opened, the entries their lists cut.
#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QBarCategoryAxis>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScreen>
#include <QSet>
#include <QScrollBar>
#include <QSpacerItem>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QtMath>
#include <QTreeView>
#include <QValueAxis>
#include <QWidget>
#include <cmath>
#include <functional>

#include "platform/ui/AmountFit.h"
#include "platform/ui/ColumnFit.h"
#include "platform/ui/RowsShown.h"
#include "platform/ui/WrappedCheckBox.h"
#include "platform/ui/WrappedEntries.h"
#include "support/ChartChecks.h"

namespace orv::test {

// A table shows all of its rows up to this many, or at least this many when it has more, where
// the window could grow to show them.
inline constexpr int kRowsShown = 8;
// A list, tree or table shows at least this many whole entries when it holds as many, however
// small the window: fewer cannot be chosen among.
inline constexpr int kRowsAtLeast = 3;

namespace layout_detail {

inline QString nameOf(const QWidget* w)
{
    QString name = w->objectName();
    if (name.isEmpty()) {
        // An unnamed control is named by its class and its text, or by its named parent.
        name = w->metaObject()->className();
        if (auto* l = qobject_cast<const QLabel*>(w)) name += " \"" + l->text().left(30) + "\"";
        if (auto* b = qobject_cast<const QAbstractButton*>(w)) name += " \"" + b->text().left(30) + "\"";
        if (auto* g = qobject_cast<const QGroupBox*>(w)) name += " \"" + g->title().left(30) + "\"";
        for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
            if (!p->objectName().isEmpty()) {
                name += " in " + p->objectName();
                break;
            }
    }
    return name;
}

// The control belongs to the content of a scroll area (a table's editor, a scrolled panel):
// it may lie outside what shows, the scroll bars reach it.
inline bool scrolledContent(const QWidget* w, const QWidget* window)
{
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (auto* area = qobject_cast<const QAbstractScrollArea*>(p->parentWidget()))
            if (area->viewport() == p) return true;
    return false;
}

// The control lies in a panel that scrolls (a QScrollArea's widget): what it shows of its text
// is checked as anywhere, its place is reached by scrolling.
inline bool inScrolledPanel(const QWidget* w, const QWidget* window)
{
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (auto* area = qobject_cast<const QScrollArea*>(p->parentWidget()))
            if (area->viewport() == p) return true;
    return false;
}

// Internal parts of Qt's own controls, which the control itself lays out (the controls of a
// scrolled panel are the window's own).
inline bool internalPart(const QWidget* w, const QWidget* window)
{
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if ((qobject_cast<const QAbstractScrollArea*>(p) && !qobject_cast<const QScrollArea*>(p)) ||
            qobject_cast<const QComboBox*>(p))
            return true;
    return qobject_cast<const QScrollBar*>(w) || w->objectName().startsWith("qt_");
}

// The part of w that shows: its rectangle clipped by every parent up to the window.
inline QRect shownPart(const QWidget* w, const QWidget* window)
{
    QRect r(w->mapTo(window, QPoint(0, 0)), w->size());
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        r &= QRect(p->mapTo(window, QPoint(0, 0)), p->size());
        if (p == window) break;
    }
    return r;
}

inline int textWidth(const QFontMetrics& fm, const QString& text)
{
    int width = 0;
    for (const QString& line : text.split('\n')) width = std::max(width, fm.horizontalAdvance(line));
    return width;
}

inline QString withoutMnemonic(QString text)
{
    text.replace("&&", "\x01");
    text.remove('&');
    text.replace("\x01", "&");
    return text;
}

// The widest line and the height of a plain text laid out in lines of `width` pixels, wrapped as
// `mode` says.
inline QSize wrappedSize(const QString& text, const QFont& font, int width, QTextOption::WrapMode mode)
{
    QString lines = text;
    lines.replace('\n', QChar::LineSeparator);
    QTextLayout layout(lines, font);
    QTextOption option;
    option.setWrapMode(mode);
    layout.setTextOption(option);
    qreal height = 0, widest = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(std::max(1, width));
        height += line.height();
        widest = std::max(widest, line.naturalTextWidth());
    }
    layout.endLayout();
    return QSize(int(std::ceil(widest)), int(std::ceil(height)));
}

// A label that wraps its text takes its lines at its width: it cuts lines below its height, and a
// word wider than its width where it wraps only at spaces.
inline void checkLabel(const QLabel* label, const QString& name, QStringList& out)
{
    if (label->text().isEmpty() || !label->pixmap().isNull()) return;
    const QRect box = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
    int width = 0, height = 0;
    if (Qt::mightBeRichText(label->text()) && label->textFormat() != Qt::PlainText) {
        QTextDocument doc;
        doc.setDefaultFont(label->font());
        doc.setDocumentMargin(0);
        doc.setHtml(label->text());
        if (label->wordWrap()) {
            // As the label lays it out: at spaces, in lines of its width.
            QTextOption option = doc.defaultTextOption();
            option.setWrapMode(QTextOption::WordWrap);
            doc.setDefaultTextOption(option);
            doc.setTextWidth(std::max(1, box.width()));
        }
        width = int(std::ceil(doc.idealWidth()));
        height = int(std::ceil(doc.size().height()));
    } else {
        const QString text = label->buddy() ? withoutMnemonic(label->text()) : label->text();
        if (label->wordWrap()) {
            // The program's wrapping label wraps at spaces, and anywhere in a word longer than the
            // line; Qt's own at spaces only, a longer word running past the label's edge.
            const bool anywhere = dynamic_cast<const ui::WrappedLabel*>(label) != nullptr;
            const QSize need = wrappedSize(text, label->font(), box.width(),
                                           anywhere ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::WordWrap);
            width = need.width();
            height = need.height();
        } else {
            width = textWidth(label->fontMetrics(), text);
            height = label->fontMetrics().height() * int(text.count('\n') + 1);
        }
    }
    if (width > box.width() + 1)
        out << QString("%1: text \"%2\" needs %3 px, the label shows %4").arg(name, label->text().left(40)).arg(width).arg(box.width());
    else if (height > box.height() + 2)
        out << QString("%1: text \"%2\" needs %3 px of height, the label has %4")
                   .arg(name, label->text().left(40)).arg(height).arg(box.height());
}

inline void checkButton(const QAbstractButton* button, const QString& name, QStringList& out)
{
    if (button->text().isEmpty()) return;
    // A check box whose caption wraps takes its lines at its width, as the program's wrapping
    // label does (at spaces, and anywhere in a longer word).
    if (auto* wrapped = dynamic_cast<const ui::WrappedCheckBox*>(button)) {
        const QRect box = wrapped->captionRect();
        const QSize need = wrappedSize(button->text(), button->font(), box.width(), QTextOption::WrapAtWordBoundaryOrAnywhere);
        if (need.width() > box.width() + 1)
            out << QString("%1: caption \"%2\" needs %3 px, the box shows %4")
                       .arg(name, withoutMnemonic(button->text())).arg(need.width()).arg(box.width());
        else if (need.height() > box.height() + 2)
            out << QString("%1: caption \"%2\" needs %3 px of height, the box has %4")
                       .arg(name, withoutMnemonic(button->text())).arg(need.height()).arg(box.height());
        return;
    }
    // A tool button inside a tool bar or grid cell shows its icon; the others must show their text.
    const int need = button->sizeHint().width();
    if (need > button->width() + 1 && qobject_cast<const QAbstractButton*>(button))
        out << QString("%1: caption \"%2\" needs %3 px, the button has %4")
                   .arg(name, withoutMnemonic(button->text())).arg(need).arg(button->width());
}

inline void checkGroupBox(const QGroupBox* box, const QString& name, QStringList& out)
{
    if (box->title().isEmpty()) return;
    const int need = box->fontMetrics().horizontalAdvance(withoutMnemonic(box->title())) + 16;
    if (need > box->width() + 1)
        out << QString("%1: caption \"%2\" needs %3 px, the box has %4").arg(name, box->title()).arg(need).arg(box->width());
}

// A field cuts the value it holds (a number or a name longer than the field is wide).
inline void checkLineEdit(const QLineEdit* edit, const QString& name, QStringList& out)
{
    const QString text = edit->displayText();
    if (text.trimmed().isEmpty()) return;
    const QMargins margins = edit->textMargins();
    const int frame = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit) : 0;
    // The field's frame, its text margins and the two pixels a line edit keeps on each side.
    const int room = edit->width() - 2 * frame - margins.left() - margins.right() - 4;
    const int need = edit->fontMetrics().horizontalAdvance(text);
    if (need > room + 1)
        out << QString("%1: value \"%2\" needs %3 px, the field shows %4").arg(name, text.left(40)).arg(need).arg(room);
}

// A text box that shows no scroll bar (a long text wrapped over the lines it needs) cuts the
// lines of its text that do not fit its height.
inline void checkTextBox(const QPlainTextEdit* box, const QString& name, QStringList& out)
{
    if (box->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff || box->toPlainText().isEmpty()) return;
    const qreal margin = box->document()->documentMargin();
    QTextLayout layout(box->toPlainText(), box->font());
    QTextOption option = box->document()->defaultTextOption();
    option.setWrapMode(box->wordWrapMode());
    layout.setTextOption(option);
    qreal height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(box->viewport()->width() - 2 * margin - box->cursorWidth());
        height += line.height();
    }
    layout.endLayout();
    const int need = int(std::ceil(height + 2 * margin));
    if (need > box->viewport()->height() + 1)
        out << QString("%1: text \"%2\" needs %3 px of height, the box shows %4")
                   .arg(name, box->toPlainText().left(40)).arg(need).arg(box->viewport()->height());
}

// What an entry of a list or a tree, or a cell of a table, cuts of its text ("" when it shows
// whole). On one line: a text wider than the room from the entry's left to its right or to the
// view's edge, whichever comes first (to its own right where the view scrolls sideways to it),
// less the margin a view item keeps on each side of its text. Wrapped (a view or column that wraps
// its entries): lines that need more height than the entry has, or a word wider than the line
// where the view wraps only at spaces.
inline QString cutEntry(const QAbstractItemView* view, const QModelIndex& index, bool scrollsSideways = false)
{
    const QString text = index.data().toString();
    const QRect rect = view->visualRect(index);
    // An entry covered by a control of its own (an editor) shows that control instead.
    if (text.isEmpty() || !rect.isValid() || view->indexWidget(index) || view->isPersistentEditorOpen(index)) return {};
    const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    const int right = scrollsSideways ? rect.right() + 1 : std::min(rect.right() + 1, view->viewport()->width());
    const int room = right - rect.left() - 2 * margin;
    const QFont font = index.data(Qt::FontRole).isValid() ? index.data(Qt::FontRole).value<QFont>() : view->font();
    auto* list = qobject_cast<const QListView*>(view);
    auto* tree = qobject_cast<const QTreeView*>(view);
    auto* table = qobject_cast<const QTableView*>(view);
    // The program's wrapping delegate wraps at spaces and, in a word longer than the line, anywhere;
    // Qt's own wraps at spaces only, in a list, tree or table told to wrap.
    const bool anywhere = dynamic_cast<const ui::WrappedEntryDelegate*>(view->itemDelegateForIndex(index)) != nullptr;
    const bool wraps = anywhere || (list && list->wordWrap()) || (tree && tree->wordWrap()) || (table && table->wordWrap());
    if (!wraps) {
        const int need = textWidth(QFontMetrics(font), text);
        if (need > room + 1) return QString("entry \"%1\" needs %2 px, shows %3").arg(text.left(40)).arg(need).arg(room);
        return {};
    }
    const QSize wrapped =
        wrappedSize(text, font, room, anywhere ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::WordWrap);
    if (wrapped.width() > room + 1)
        return QString("entry \"%1\" has a word of %2 px on lines of %3").arg(text.left(40)).arg(wrapped.width()).arg(room);
    if (wrapped.height() > rect.height() + 1)
        return QString("entry \"%1\" needs %2 px of height wrapped, has %3").arg(text.left(40)).arg(wrapped.height()).arg(rect.height());
    return {};
}

// The entries a list or a tree cuts (a tree's in its tree column, down every open branch), each
// as what cutEntry says; a list that pictures its entries as icons aside is not looked at.
inline QStringList cutEntries(const QAbstractItemView* view)
{
    QStringList cut;
    const QAbstractItemModel* model = view->model();
    if (!model) return cut;
    if (auto* list = qobject_cast<const QListView*>(view)) {
        if (list->viewMode() != QListView::ListMode) return cut;
        for (int r = 0; r < model->rowCount(list->rootIndex()); ++r)
            if (!list->isRowHidden(r)) {
                const QString c = cutEntry(view, model->index(r, list->modelColumn(), list->rootIndex()));
                if (!c.isEmpty()) cut << c;
            }
    } else if (auto* tree = qobject_cast<const QTreeView*>(view)) {
        const int column = std::max(0, tree->treePosition());
        // A tree whose column is as wide as its entries scrolls sideways to them.
        const QScrollBar* sideways = tree->horizontalScrollBar();
        const bool scrollsSideways =
            tree->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff && sideways->maximum() > sideways->minimum();
        for (QModelIndex i = model->index(0, column, tree->rootIndex()); i.isValid(); i = tree->indexBelow(i)) {
            const QString c = cutEntry(view, i.siblingAtColumn(column), scrollsSideways);
            if (!c.isEmpty()) cut << c;
        }
    }
    return cut;
}

// A list or tree cuts an entry: the first one cut named.
inline void checkEntries(const QAbstractItemView* view, const QString& name, QStringList& out)
{
    const QStringList cut = cutEntries(view);
    if (!cut.isEmpty())
        out << QString("%1: %2%3").arg(name, cut.first(), cut.size() > 1 ? QString(" (and %1 more)").arg(cut.size() - 1) : QString());
}

// A closed drop-down cuts the entry it shows (an editable one shows it in its field, checked as one).
inline void checkComboBox(const QComboBox* combo, const QString& name, QStringList& out)
{
    if (combo->isEditable() || combo->currentText().trimmed().isEmpty()) return;
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = false;
    option.frame = combo->hasFrame();
    option.currentText = combo->currentText();
    option.currentIcon = combo->itemIcon(combo->currentIndex());
    option.iconSize = combo->iconSize();
    const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
    int need = combo->fontMetrics().horizontalAdvance(combo->currentText());
    if (!option.currentIcon.isNull()) need += option.iconSize.width() + 4;
    if (need > field.width() + 1)
        out << QString("%1: entry \"%2\" needs %3 px, the drop-down shows %4")
                   .arg(name, combo->currentText().left(40)).arg(need).arg(field.width());
}

// The height of a cell's text wrapped into lines of `width` pixels as a table paints it: at word
// boundaries, and within a word longer than a line.
inline int wrappedTextHeight(const QString& text, const QFont& font, int width)
{
    QString lines = text;
    lines.replace('\n', QChar::LineSeparator);
    QTextLayout layout(lines, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    qreal height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        height += line.height();
    }
    layout.endLayout();
    return qCeil(height);
}

// The rows of a table's column whose cell text does not show whole: wider than the column on one
// line, or, where the table wraps its cells, taller once wrapped than its row.
inline QStringList cutCells(const QTableView* table, int column)
{
    QStringList cut;
    const int margin = table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1;
    const int room = table->columnWidth(column) - 2 * margin;
    const QFontMetrics fm(table->font());
    const QAbstractItemModel* model = table->model();
    for (int r = 0; r < model->rowCount(table->rootIndex()); ++r) {
        if (table->isRowHidden(r)) continue;
        const QString text = model->index(r, column, table->rootIndex()).data().toString();
        if (fm.horizontalAdvance(text) <= room + 1) continue;
        if (table->wordWrap()) {
            if (wrappedTextHeight(text, table->font(), room) <= table->rowHeight(r)) continue;
        }
        cut << text;
    }
    return cut;
}

// The entries an opened drop-down's list cuts: a list entry wider than the list, a column of a
// list in columns narrower than its caption, or than a cell that it neither shows on one line nor
// wraps into its row's height, or lying beyond the list's right edge; and a list reaching beyond
// the screen.
inline void checkPopup(QComboBox* combo, const QString& name, QStringList& out)
{
    if (combo->count() == 0 || !combo->isEnabled()) return;
    combo->showPopup();
    QApplication::processEvents();
    QAbstractItemView* view = combo->view();
    const int room = view->viewport()->width();
    if (const QScreen* screen = combo->screen(); screen && !screen->availableGeometry().contains(view->window()->frameGeometry())) {
        const QRect r = view->window()->frameGeometry();
        out << QString("%1: opened, the list at %2,%3 %4x%5 reaches beyond the screen %6x%7")
                   .arg(name).arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height())
                   .arg(screen->availableGeometry().width()).arg(screen->availableGeometry().height());
    }
    if (auto* table = qobject_cast<QTableView*>(view)) {
        const QHeaderView* header = table->horizontalHeader();
        for (int c = 0; c < header->count(); ++c) {
            if (header->isSectionHidden(c)) continue;
            const QString heading = table->model()->headerData(c, Qt::Horizontal).toString();
            const int caption = header->isHidden() ? 0 : header->sectionSizeHint(c);
            if (caption > header->sectionSize(c) + 2)
                out << QString("%1: opened, column %2 caption \"%3\" needs %4 px, has %5")
                           .arg(name).arg(c).arg(heading).arg(caption).arg(header->sectionSize(c));
            const int need = static_cast<const QAbstractItemView*>(table)->sizeHintForColumn(c);
            if (need > header->sectionSize(c) + 2) {
                const QStringList cut = cutCells(table, c);
                if (!cut.isEmpty())
                    out << QString("%1: opened, column %2 \"%3\" cuts \"%4\" (%5 px wide on one line, has %6)")
                               .arg(name).arg(c).arg(heading, cut.first().left(40)).arg(need).arg(header->sectionSize(c));
            }
            const int right = header->sectionViewportPosition(c) + header->sectionSize(c);
            if (right > room + 1)
                out << QString("%1: opened, column %2 \"%3\" ends at %4 of %5 px")
                           .arg(name).arg(c).arg(heading).arg(right).arg(room);
        }
    } else {
        for (int r = 0; r < combo->count(); ++r) {
            const QModelIndex index = combo->model()->index(r, combo->modelColumn(), combo->rootModelIndex());
            const int need = view->fontMetrics().horizontalAdvance(index.data().toString()) + 8;
            if (need > room + 1) {
                out << QString("%1: opened, entry \"%2\" needs %3 px, the list shows %4")
                           .arg(name, index.data().toString().left(40)).arg(need).arg(room);
                break;
            }
        }
    }
    combo->hidePopup();
    QApplication::processEvents();
}

// The table's columns and rows that do not show. room: how much the window could still grow;
// below: how much it could grow downwards where it stands.
inline void checkTable(const QAbstractItemView* view, const QString& name, QSize room, int below, QStringList& out)
{
    const QHeaderView* header = nullptr;
    int rows = 0, rowHeights = 0, shownRows = 0;
    if (auto* table = qobject_cast<const QTableView*>(view)) {
        header = table->horizontalHeader();
        const QHeaderView* vertical = table->verticalHeader();
        rows = vertical->count() - vertical->hiddenSectionCount();
        const int wanted = std::min(rows, kRowsShown);
        for (int i = 0, counted = 0; i < vertical->count() && counted < wanted; ++i)
            if (!vertical->isSectionHidden(vertical->logicalIndex(i))) {
                rowHeights += vertical->sectionSize(vertical->logicalIndex(i));
                ++counted;
            }
        shownRows = wanted;
    } else if (auto* tree = qobject_cast<const QTreeView*>(view)) {
        header = tree->header();
    }
    if (!header || !view->model()) return;

    // Columns: all of them show unless the window is as wide as the area; beyond that, those past
    // the table's right edge are reached by its sideways scroll bar, and its first column shows.
    int columnsWidth = 0;
    for (int i = 0; i < header->count(); ++i)
        if (!header->isSectionHidden(i)) columnsWidth += header->sectionSize(i);
    const int viewportWidth = view->viewport()->width();
    const int missingWidth = columnsWidth - viewportWidth;
    const QScrollBar* sideways = view->horizontalScrollBar();
    const bool scrollsSideways =
        view->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff && sideways->maximum() > sideways->minimum();
    const auto heading = [view](int c) { return view->model()->headerData(c, Qt::Horizontal).toString(); };
    if (missingWidth > 1 && room.width() > 1)
        out << QString("%1: columns need %2 px, the table shows %3 (the window could grow by %4)")
                   .arg(name).arg(columnsWidth).arg(viewportWidth).arg(room.width());
    for (int v = 0; v < header->count(); ++v) {
        const int c = header->logicalIndex(v);
        if (header->isSectionHidden(c)) continue;
        const int left = header->sectionViewportPosition(c);
        if (left < 0)
            out << QString("%1: its first column %2 \"%3\" lies %4 px out of view, the table scrolled sideways")
                       .arg(name).arg(c).arg(heading(c)).arg(-left);
        break;
    }
    if (missingWidth > 1 && !scrollsSideways)
        for (int c = 0; c < header->count(); ++c) {
            const int right = header->sectionViewportPosition(c) + header->sectionSize(c);
            if (!header->isSectionHidden(c) && right > viewportWidth + 1)
                out << QString("%1: column %2 \"%3\" ends at %4 of %5 px, and no sideways scroll bar reaches it")
                           .arg(name).arg(c).arg(heading(c)).arg(right).arg(viewportWidth);
        }

    // Cells: a column cuts its caption when narrower than it, and a cell when its text shows
    // neither on one line nor, where the column wraps, in its row's height: a fault at any size of
    // the window, as scrolling sideways shows no more of a column than its width.
    if (auto* table = qobject_cast<const QTableView*>(view)) {
        for (int c = 0; c < header->count(); ++c) {
            if (header->isSectionHidden(c)) continue;
            const int caption = header->isHidden() ? 0 : header->sectionSizeHint(c);
            if (caption > header->sectionSize(c) + 2)
                out << QString("%1: column %2 caption \"%3\" needs %4 px, has %5")
                           .arg(name).arg(c).arg(heading(c)).arg(caption).arg(header->sectionSize(c));
            for (int r = 0; r < table->model()->rowCount(table->rootIndex()); ++r) {
                if (table->isRowHidden(r)) continue;
                const QString cut = cutEntry(view, table->model()->index(r, c, table->rootIndex()), scrollsSideways);
                if (cut.isEmpty()) continue;
                out << QString("%1: column %2 \"%3\" %4").arg(name).arg(c).arg(heading(c), cut);
                break;
            }
        }
    }

    // Rows: the first rows up to kRowsShown show whole.
    if (shownRows > 0) {
        const int viewportHeight = view->viewport()->height();
        if (rowHeights > viewportHeight + 1 && room.height() > 1)
            out << QString("%1: %2 of its %3 rows need %4 px, the table shows %5 (the window could grow by %6)")
                       .arg(name).arg(shownRows).arg(rows).arg(rowHeights).arg(viewportHeight).arg(room.height());
        // All the rows, when the window could grow downwards far enough to show them.
        else if (rows > shownRows && below > 1) {
            const QHeaderView* vertical = static_cast<const QTableView*>(view)->verticalHeader();
            int allRows = 0;
            for (int i = 0; i < vertical->count(); ++i)
                if (!vertical->isSectionHidden(i)) allRows += vertical->sectionSize(i);
            if (allRows > viewportHeight + 1 && allRows - viewportHeight <= below)
                out << QString("%1: its %2 rows need %3 px, the table shows %4 (the window could grow downwards by %5)")
                           .arg(name).arg(rows).arg(allRows).arg(viewportHeight).arg(below);
        }
    }
}

// The width the columns of a table or tree need to show their captions and the cells they show
// (each column at the wider of the two), whatever widths they were given. A column that takes
// input keeps its width: it is as wide as the largest value that may be typed into it.
inline int columnsNeed(const QAbstractItemView* view, const QHeaderView* header)
{
    const QAbstractItemModel* model = view->model();
    const bool typed = view->editTriggers() != QAbstractItemView::NoEditTriggers;
    int need = 0;
    for (int c = 0; c < header->count(); ++c) {
        if (header->isSectionHidden(c)) continue;
        if (typed && model->rowCount(view->rootIndex()) > 0 &&
            (model->flags(model->index(0, c, view->rootIndex())) & Qt::ItemIsEditable)) {
            need += header->sectionSize(c);
            continue;
        }
        const int caption = header->isHidden() ? 0 : header->sectionSizeHint(c);
        // An amount column needs the widest amount of its range, whatever its cells hold now.
        auto* table = qobject_cast<const QTableView*>(view);
        need += std::max({caption, view->sizeHintForColumn(c), table ? ui::amountColumnLeast(table, c) : 0});
    }
    return need;
}

// The least size of the window's layout with the view given `more` room: the view's least size
// raised by that much, every other list, table, text box and chart
// of the window kept at the size it shows (they give nothing up), the rest (frames of fields,
// buttons, empty room a layout stretches) down to what it needs. Every size is put back as it was.
// Forgets every size the layouts of the window and of all its controls hold from before, so that
// the next measure takes the controls' least sizes as they are now.
inline void forgetLayoutSizes(QWidget* window)
{
    const std::function<void(QLayout*)> forget = [&forget](QLayout* layout) {
        for (int i = 0; i < layout->count(); ++i) {
            QLayoutItem* item = layout->itemAt(i);
            item->invalidate();
            if (QLayout* inner = item->layout()) forget(inner);
        }
        layout->invalidate();
    };
    // A widget's place in its parent's layout keeps its sizes until the widget says they changed.
    for (QWidget* w : window->findChildren<QWidget*>()) {
        w->updateGeometry();
        if (w->layout()) forget(w->layout());
    }
    if (window->layout()) forget(window->layout());
}

// blankGiven: another table gives up the empty room below its last row, keeping the height its
// rows take, and that of kRowsAtLeast rows (a list keeps room for a few entries). blankOf, where
// given, says for every other view (table, list, tree, text box) the empty room it gives up.
inline QSize layoutNeedWith(QWidget* window, QAbstractScrollArea* view, QSize more, bool blankGiven = false,
                            const std::function<int(const QAbstractScrollArea*)>& blankOf = {})
{
    QLayout* layout = window->layout();
    struct Kept {
        QAbstractScrollArea* area;
        QSize least;
        QRect geometry;
    };
    QList<Kept> kept;
    for (QAbstractScrollArea* other : window->findChildren<QAbstractScrollArea*>()) {
        if (other == view || !other->isVisibleTo(window) || other->isAncestorOf(view) || internalPart(other, window) ||
            scrolledContent(other, window))
            continue;
        kept << Kept{other, other->minimumSize(), other->geometry()};
        QSize keep = other->size();
        if (auto* table = qobject_cast<QTableView*>(other); blankGiven && table && table->model() &&
                                                           table->model()->rowCount(table->rootIndex()) > 0)
            keep.rheight() -= std::max(0, table->viewport()->height() -
                                              std::max(table->verticalHeader()->length(),
                                                       kRowsAtLeast * table->verticalHeader()->defaultSectionSize()));
        if (blankOf) keep.rheight() -= blankOf(other);
        other->setMinimumSize(other->minimumSize().expandedTo(keep));
    }
    kept << Kept{view, view->minimumSize(), view->geometry()};
    // Resized first: a text box that follows its text sets its least height again as it is
    // resized, which would undo a least height set before the resize.
    view->resize(view->size() + more);
    view->setMinimumSize(view->minimumSize().expandedTo(view->size()));
    forgetLayoutSizes(window);
    const QSize need = layout->totalMinimumSize();
    for (auto it = kept.rbegin(); it != kept.rend(); ++it) {
        it->area->setMinimumSize(it->least);
        it->area->setGeometry(it->geometry);
    }
    forgetLayoutSizes(window);
    return need;
}

// The least width at which a cell of a table that wraps its cells shows its text whole: wrapped
// into its row's height (at spaces, or also within a longer word where the program's wrapping
// delegate draws it), beside its picture.
inline int wrappedCellLeast(const QTableView* table, const QModelIndex& index)
{
    const QString text = index.data().toString();
    if (text.isEmpty()) return 0;
    const int margin = table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1;
    const int picture = index.data(Qt::DecorationRole).isValid() ? table->iconSize().width() + margin : 0;
    const QFont font = index.data(Qt::FontRole).isValid() ? index.data(Qt::FontRole).value<QFont>() : table->font();
    const bool anywhere = dynamic_cast<const ui::WrappedEntryDelegate*>(table->itemDelegateForIndex(index)) != nullptr;
    const QTextOption::WrapMode mode = anywhere ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::WordWrap;
    const int height = table->rowHeight(index.row());
    const auto fits = [&](int room) {
        const QSize s = wrappedSize(text, font, room, mode);
        return s.width() <= room + 1 && s.height() <= height + 1;
    };
    int low = 1, high = textWidth(QFontMetrics(font), text);
    if (fits(high))
        while (low < high) {
            const int mid = (low + high) / 2;
            if (fits(mid)) high = mid;
            else low = mid + 1;
        }
    // As the table measures a cell: the text's margins, the grid line and the pixel its layout
    // rounds up.
    return high + 2 * margin + picture + (table->showGrid() ? 1 : 0) + 1;
}

// The width a column needs for its caption and its cells: in a table that wraps its cells, the
// least that wraps each into its row's height; on one line, the widest cell as the table measures
// them, and a column that takes typed input its width (as wide as the largest value that may be
// typed into it); an amount column at least the widest amount of its range.
inline int columnLeast(const QAbstractItemView* view, const QHeaderView* header, int c, bool withLinked = true)
{
    const QAbstractItemModel* model = view->model();
    const QModelIndex root = view->rootIndex();
    auto* table = qobject_cast<const QTableView*>(view);
    int cells = 0;
    if (table && table->wordWrap()) {
        for (int r = 0, measured = 0; r < model->rowCount(root) && measured < 200; ++r)
            if (!table->isRowHidden(r)) {
                ++measured;
                cells = std::max(cells, wrappedCellLeast(table, model->index(r, c, root)));
            }
    } else if (view->editTriggers() != QAbstractItemView::NoEditTriggers && model->rowCount(root) > 0 &&
               (model->flags(model->index(0, c, root)) & Qt::ItemIsEditable)) {
        return header->sectionSize(c);
    } else {
        cells = view->sizeHintForColumn(c);
    }
    const int caption = header->isHidden() ? 0 : header->sectionSizeHint(c);
    // A grid whose columns stand under another's needs what the other's need as well, and the
    // grid they stand under what theirs need.
    int linked = 0;
    if (table && withLinked) {
        const auto least = [c, &linked](const QTableView* other) {
            if (c < other->horizontalHeader()->count())
                linked = std::max(linked, columnLeast(other, other->horizontalHeader(), c, false));
        };
        if (const QTableView* leader = ui::columnsLeader(table)) least(leader);
        for (const QTableView* other : table->window()->findChildren<const QTableView*>())
            if (other != table && ui::columnsLeader(other) == table) least(other);
    }
    return std::max({caption, cells, linked, table ? ui::amountColumnLeast(table, c) : 0});
}

// A table that scrolls sideways shows, as it opens, the columns its width holds at what their
// captions and cells need: its first column past the right edge is said when the columns up to it
// would show whole in that width (those before it wider than they need).
inline void checkFirstHiddenColumn(const QAbstractItemView* view, const QHeaderView* header, const QString& name,
                                   QStringList& out)
{
    const int shown = view->viewport()->width();
    int need = 0;
    for (int v = 0; v < header->count(); ++v) {
        const int c = header->logicalIndex(v);
        if (header->isSectionHidden(c)) continue;
        need += columnLeast(view, header, c);
        const int right = header->sectionPosition(c) + header->sectionSize(c);
        if (right <= shown + 1) continue;
        if (need <= shown + 1)
            out << QString("%1: column %2 \"%3\" ends at %4 px, past the %5 px it shows, while the columns up to it need "
                           "%6 px for their captions and cells")
                       .arg(name).arg(c).arg(view->model()->headerData(c, Qt::Horizontal).toString())
                       .arg(right).arg(shown).arg(need);
        return;
    }
}

// A table or tree that scrolls sideways to columns its window has the room to show: their
// captions and cells fit what it shows, or need no more than the window's layout could give it
// (the room its neighbours do not need, and the window's growth within the area); a table that
// hides rows the room its neighbours do not need would show. What the table check already says
// (the window could grow by as much) is not said again.
inline void checkRoomInWindow(QAbstractItemView* view, QWidget* window, QSize room, const QString& name,
                              QStringList& out)
{
    const QHeaderView* header = nullptr;
    auto* table = qobject_cast<QTableView*>(view);
    if (table) header = table->horizontalHeader();
    else if (auto* tree = qobject_cast<QTreeView*>(view)) header = tree->header();
    if (!header || !view->model() || !window->layout()) return;
    const QSize could = window->size() + room;   // the window grown as far as the area lets it
    const auto fits = [could](QSize need) { return need.width() <= could.width() + 1 && need.height() <= could.height() + 1; };
    const auto size = [](QSize s) { return QString("%1x%2").arg(s.width()).arg(s.height()); };
    int columnsWidth = 0;
    for (int c = 0; c < header->count(); ++c)
        if (!header->isSectionHidden(c)) columnsWidth += header->sectionSize(c);
    const QSize viewport = view->viewport()->size();
    const bool existingSaid = room.width() > 1;   // checkTable's "the window could grow by"
    // A table that measures only some of its rows (a large one) keeps the widths its columns were
    // given for the largest values they may show: its cells are not all known.
    const int precision = header->resizeContentsPrecision();
    const bool measured = precision < 0 || view->model()->rowCount(view->rootIndex()) <= precision;
    if (columnsWidth > viewport.width() + 1 && view->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff && !existingSaid) {
        const int need = measured ? columnsNeed(view, header) : columnsWidth;
        if (need <= viewport.width() + 1) {
            out << QString("%1: scrolls sideways to columns of %2 px whose captions and cells need %3 px, and it shows %4")
                       .arg(name).arg(columnsWidth).arg(need).arg(viewport.width());
        } else if (const QSize with = layoutNeedWith(window, view, QSize(need - viewport.width(), 0)); fits(with)) {
            out << QString("%1: scrolls sideways: its columns need %2 px for their captions and cells, it shows %3; its "
                           "window's layout needs %4 to show them, and the window could be %5")
                       .arg(name).arg(need).arg(viewport.width()).arg(size(with), size(could));
        } else {
            checkFirstHiddenColumn(view, header, name, out);
        }
    }
    if (!table) return;
    const int rowsHeight = table->verticalHeader()->length();
    const int missing = rowsHeight - viewport.height();
    // A sideways scroll bar that the columns would not need takes no height either.
    const QScrollBar* sideways = view->horizontalScrollBar();
    const int bar = sideways->isVisible() && columnsNeed(view, header) <= viewport.width() + 1 ? sideways->height() : 0;
    // Rows: the room the window has beside the table as it stands (the window's growth downwards
    // is checkTable's).
    if (missing <= 1) return;
    if (const QSize with = layoutNeedWith(window, view, QSize(0, missing - bar), true);
        with.width() <= window->width() + 1 && with.height() <= window->height() + 1)
        out << QString("%1: its %2 rows need %3 px, the table shows %4; its window's layout needs %5 to show them (the "
                       "tables beside it giving up the room below their rows), and the window is %6")
                   .arg(name).arg(table->verticalHeader()->count() - table->verticalHeader()->hiddenSectionCount())
                   .arg(rowsHeight).arg(viewport.height()).arg(size(with), size(window->size()));
}

// A table that scrolls to rows its window could show by growing in the area. Its rows together
// need no more than the area's height (a list longer than any screen scrolls as it must), yet it
// hides some of them while its window is shorter than the area by at least one of its rows: the
// window leaves empty the room its grid needs. What the table check says already is not said again.
inline void checkRowsRoom(const QAbstractItemView* view, const QString& name, int areaHeight, int room,
                          QStringList& out)
{
    auto* table = qobject_cast<const QTableView*>(view);
    if (!table || !view->model() || areaHeight <= 0) return;
    const QHeaderView* vertical = table->verticalHeader();
    int allRows = 0, rows = 0, rowHeight = 0;
    for (int i = 0; i < vertical->count(); ++i)
        if (!vertical->isSectionHidden(i)) {
            allRows += vertical->sectionSize(i);
            rowHeight = std::max(rowHeight, vertical->sectionSize(i));
            ++rows;
        }
    const int shown = view->viewport()->height();
    if (rows == 0 || allRows <= shown + 1 || allRows > areaHeight || room < rowHeight) return;
    for (const QString& said : out)
        if (said.startsWith(name + ": ") && said.contains("the window could grow")) return;
    out << QString("%1: its %2 rows need %3 px, the table shows %4 and scrolls, while its window could grow by %5 "
                   "in an area of %6 px")
               .arg(name).arg(rows).arg(allRows).arg(shown).arg(room).arg(areaHeight);
}

// The tables of the window that scroll to rows fitting the area's height, while another table of
// the window shows all of its rows and leaves empty room below them (beyond the kRowsAtLeast rows
// a table keeps), at least three rows of the one that scrolls: the window gives the room one grid
// needs to another that does not use it.
inline void checkBlankBesideHiddenRows(QWidget* window, int areaHeight, QStringList& out)
{
    if (areaHeight <= 0) return;
    QList<const QTableView*> tables;
    for (const QTableView* t : window->findChildren<QTableView*>())
        if (t->isVisibleTo(window) && t->model() && !internalPart(t, window) && !scrolledContent(t, window) &&
            t->model()->rowCount(t->rootIndex()) > 0)
            tables << t;
    for (const QTableView* scrolled : tables) {
        const QHeaderView* rows = scrolled->verticalHeader();
        const int missing = rows->length() - scrolled->viewport()->height();
        if (missing <= 1 || rows->length() > areaHeight || rows->count() == 0) continue;
        const int rowHeight = rows->length() / std::max(1, rows->count() - rows->hiddenSectionCount());
        for (const QTableView* other : tables) {
            if (other == scrolled) continue;
            // A table keeps the height of kRowsAtLeast rows however few it holds.
            const QHeaderView* its = other->verticalHeader();
            const int shown = std::max(1, its->count() - its->hiddenSectionCount());
            const int blank = other->viewport()->height() - std::max(its->length(), kRowsAtLeast * its->length() / shown);
            if (blank < 3 * rowHeight) continue;
            out << QString("%1: its rows need %2 px more than it shows, while %3 beside it leaves %4 px empty below its "
                           "rows")
                       .arg(nameOf(scrolled)).arg(missing).arg(nameOf(other)).arg(blank);
            break;
        }
    }
}

// The height of what a view that scrolls holds (a table's, list's or tree's rows, a text box's
// lines as they wrap at its width), and the height of one of its rows or lines; {0, 0} for a view
// this check does not measure (a list of icons, a chart). Rows are counted up to `limit` pixels.
struct ContentHeight {
    int content = 0;
    int row = 0;
};
inline ContentHeight contentHeight(const QAbstractScrollArea* area, int limit)
{
    ContentHeight h;
    if (auto* table = qobject_cast<const QTableView*>(area)) {
        if (!table->model()) return h;
        const QHeaderView* vertical = table->verticalHeader();
        h.content = vertical->length();
        h.row = vertical->count() > vertical->hiddenSectionCount() ? h.content / (vertical->count() - vertical->hiddenSectionCount())
                                                                   : vertical->defaultSectionSize();
    } else if (auto* tree = qobject_cast<const QTreeView*>(area)) {
        if (!tree->model()) return h;
        for (QModelIndex i = tree->model()->index(0, 0, tree->rootIndex()); i.isValid() && h.content <= limit;
             i = tree->indexBelow(i)) {
            const int height = tree->visualRect(i).height();
            h.content += height;
            if (h.row == 0) h.row = height;
        }
        if (h.row == 0) h.row = tree->fontMetrics().height() + 4;
    } else if (auto* list = qobject_cast<const QListView*>(area)) {
        if (!list->model() || list->viewMode() != QListView::ListMode || list->flow() != QListView::TopToBottom) return h;
        const QAbstractItemModel* model = list->model();
        for (int r = 0; r < model->rowCount(list->rootIndex()) && h.content <= limit; ++r) {
            if (list->isRowHidden(r)) continue;
            const int height = list->visualRect(model->index(r, list->modelColumn(), list->rootIndex())).height();
            h.content += height + 2 * list->spacing();
            if (h.row == 0) h.row = height;
        }
        if (h.row == 0) h.row = list->fontMetrics().height() + 4;
    } else if (auto* plain = qobject_cast<const QPlainTextEdit*>(area)) {
        // As the box lays its lines out: wrapped at its viewport's width, inside the document's margin.
        const qreal margin = plain->document()->documentMargin();
        QString lines = plain->toPlainText();
        lines.replace('\n', QChar::LineSeparator);
        QTextLayout layout(lines, plain->font());
        QTextOption option = plain->document()->defaultTextOption();
        option.setWrapMode(plain->wordWrapMode());
        if (plain->lineWrapMode() == QPlainTextEdit::NoWrap) option.setWrapMode(QTextOption::NoWrap);
        layout.setTextOption(option);
        qreal height = 0;
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(plain->viewport()->width() - 2 * margin - plain->cursorWidth());
            height += line.height();
        }
        layout.endLayout();
        h.content = plain->toPlainText().isEmpty() ? 0 : int(std::ceil(height + 2 * margin));
        h.row = plain->fontMetrics().lineSpacing();
    } else if (auto* text = qobject_cast<const QTextEdit*>(area)) {
        h.content = text->toPlainText().isEmpty() ? 0 : int(std::ceil(text->document()->size().height()));
        h.row = text->fontMetrics().lineSpacing();
    }
    return h;
}

// Whether two controls of the window share a column: their spans across the window overlap, so
// that room one gives up above or below the other is room the other could take.
inline bool shareColumn(const QWidget* a, const QWidget* b, const QWidget* window)
{
    const int aLeft = a->mapTo(window, QPoint(0, 0)).x(), bLeft = b->mapTo(window, QPoint(0, 0)).x();
    return std::min(aLeft + a->width(), bLeft + b->width()) - std::max(aLeft, bLeft) > 1;
}

// Every view that scrolls (table, list, tree, text or help box) shows what it holds when the room
// its window leaves unused would show it. Only room the view could gain counts: the empty room
// under the content of the other views of its column beyond kRowsAtLeast rows each, for a window
// that is not maximised the room of the area around it (the window grown down or moved up), and
// the height the window's layout would give it with every other view down to its content
// (kRowsAtLeast rows at least) and every other control and stretch down to its least height.
// Room in a column beside it (a stretch, a chart above its least height, a list's empty rows
// beside a frame that holds the row's height) is no room of its. It is found
// where that room would show all it hides, or at least kRowsAtLeast more of its rows; a view that
// holds more scrolls into that room once given it.
inline void checkHiddenBesideUnusedRoom(QWidget* window, QStringList& out)
{
    auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    int areaRoom = 0, areaHeight = window->height();
    if (sub && sub->mdiArea()) {
        areaHeight = sub->mdiArea()->viewport()->height();
        if (!sub->isMaximized()) areaRoom = std::max(0, areaHeight - sub->height());
    }
    const auto measured = [window](const QAbstractScrollArea* a) {
        return a->isVisibleTo(window) && a->width() > 0 && a->height() > 0 && !internalPart(a, window) &&
               (!scrolledContent(a, window) || inScrolledPanel(a, window)) &&
               (qobject_cast<const QAbstractItemView*>(a) || qobject_cast<const QPlainTextEdit*>(a) ||
                qobject_cast<const QTextEdit*>(a)) &&
               !(qobject_cast<const QAbstractItemView*>(a) &&
                 ui::rowsShownByDesign(static_cast<const QAbstractItemView*>(a)) > 0);
    };
    QList<QAbstractScrollArea*> views;
    for (QAbstractScrollArea* a : window->findChildren<QAbstractScrollArea*>())
        if (measured(a)) views << a;
    // The empty room under a view's content, beyond kRowsAtLeast rows, that it could give up; 0
    // for a view not measured here.
    const auto blankOf = [&](const QAbstractScrollArea* other) {
        if (!measured(other)) return 0;
        const ContentHeight its = contentHeight(other, other->viewport()->height());
        if (its.row == 0) return 0;
        return std::max(0, other->viewport()->height() - std::max(its.content, kRowsAtLeast * its.row));
    };
    for (QAbstractScrollArea* view : views) {
        const ContentHeight own = contentHeight(view, areaHeight + view->viewport()->height());
        // A last row cut by a few pixels still shows its text.
        const int hidden = own.content - view->viewport()->height();
        if (own.row == 0 || hidden <= 3) continue;
        int blank = 0;
        QStringList beside;
        for (QAbstractScrollArea* other : views) {
            if (other == view || other->isAncestorOf(view) || view->isAncestorOf(other) || !shareColumn(view, other, window))
                continue;
            // Room for a row of its own at least: a few pixels under a list's last row are its frame's.
            const int empty = blankOf(other);
            if (empty < contentHeight(other, 0).row) continue;
            blank += empty;
            beside << QString("%1 %2 px").arg(nameOf(other)).arg(empty);
        }
        const int wanted = std::min(hidden, kRowsAtLeast * own.row);
        int spare = 0;
        // The window's layout with the view taller by what it wants, the room of the area counted.
        if (wanted > blank + areaRoom + spare && window->layout() && !inScrolledPanel(view, window)) {
            const int need = layoutNeedWith(window, view, QSize(0, wanted), false, blankOf).height();
            if (need <= window->height() + areaRoom + 1) spare = std::max(spare, window->height() + wanted - need);
        }
        if (wanted > blank + areaRoom + spare) continue;
        out << QString("%1: hides %2 px of what it holds (%3 px, it shows %4), while its window leaves %5 px unused: "
                       "%6 px under the content of its other views (%7), %8 px of its layout, %9 px of the area")
                   .arg(nameOf(view)).arg(hidden).arg(own.content).arg(view->viewport()->height())
                   .arg(blank + areaRoom + spare).arg(blank).arg(beside.join(", "))
                   .arg(spare).arg(areaRoom);
    }
}

// A view that scrolls to rows or lines it holds (no more than the area's height: a list longer
// than any screen scrolls as it must) while another list or table of its column keeps empty room
// of at least one of those rows under its content (an empty list keeping rows, a short list kept
// at the height of more): a desktop's window is short of room, and the window gives to a view
// that does not use it the room another needs. A list keeps the room of one row while empty.
inline void checkHiddenBesideEmptyRows(QWidget* window, int areaHeight, QStringList& out)
{
    if (areaHeight <= 0) areaHeight = window->height();
    QList<QAbstractScrollArea*> views;
    for (QAbstractScrollArea* a : window->findChildren<QAbstractScrollArea*>())
        if (a->isVisibleTo(window) && a->width() > 0 && a->height() > 0 && !internalPart(a, window) &&
            !scrolledContent(a, window) && (qobject_cast<QAbstractItemView*>(a) || qobject_cast<QPlainTextEdit*>(a)) &&
            !(qobject_cast<QAbstractItemView*>(a) && ui::rowsShownByDesign(static_cast<QAbstractItemView*>(a)) > 0))
            views << a;
    for (QAbstractScrollArea* view : views) {
        const ContentHeight own = contentHeight(view, areaHeight + 1);
        const int hidden = own.content - view->viewport()->height();
        if (own.row == 0 || hidden <= 3 || own.content > areaHeight) continue;
        for (QAbstractScrollArea* other : views) {
            // A tree's room is that of the branches it opens into, not the window's to give.
            if (other == view || other->isAncestorOf(view) || view->isAncestorOf(other) ||
                !qobject_cast<QAbstractItemView*>(other) || qobject_cast<QTreeView*>(other) ||
                !shareColumn(view, other, window))
                continue;
            const ContentHeight its = contentHeight(other, other->viewport()->height());
            if (its.row == 0) continue;
            const int blank = other->viewport()->height() - std::max(its.content, its.row);
            if (blank < std::min(hidden, own.row)) continue;
            out << QString("%1: hides %2 px of what it holds (%3 px, it shows %4), while %5 keeps %6 px empty under its "
                           "rows")
                       .arg(nameOf(view)).arg(hidden).arg(own.content).arg(view->viewport()->height())
                       .arg(nameOf(other)).arg(blank);
            break;
        }
    }
}

// A table that wraps its cells breaks a cell's text into lines while its window could widen
// into the empty area beside it by as much as that text needs to show on one line: the window
// opened narrower than the area offers, and its rows take more lines than they need. Not yet among
// layoutProblems' checks: the tables wrapped by ui::wrapColumns and ui::wrapStretchedColumn keep
// their least widths while their windows could widen (names at their stored length, 1280x1024).
inline void checkWrapBesideRoom(const QTableView* table, const QString& name, int roomWidth, QStringList& out)
{
    if (!table->wordWrap() || !table->model() || roomWidth <= 1) return;
    const int margin = table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1;
    const QAbstractItemModel* model = table->model();
    const QModelIndex root = table->rootIndex();
    for (int c = 0; c < model->columnCount(root); ++c) {
        if (table->isColumnHidden(c)) continue;
        for (int r = 0, measured = 0; r < model->rowCount(root) && measured < 200; ++r) {
            if (table->isRowHidden(r)) continue;
            ++measured;
            const QModelIndex index = model->index(r, c, root);
            const QString text = index.data().toString();
            if (text.isEmpty() || text.contains('\n')) continue;
            const QFont font = index.data(Qt::FontRole).isValid() ? index.data(Qt::FontRole).value<QFont>() : table->font();
            const int picture = index.data(Qt::DecorationRole).isValid() ? table->iconSize().width() + margin : 0;
            const int room = table->columnWidth(c) - 2 * margin - picture - (table->showGrid() ? 1 : 0);
            const int oneLine = textWidth(QFontMetrics(font), text);
            if (oneLine <= room + 1 || oneLine - room > roomWidth) continue;
            out << QString("%1: column %2 \"%3\" breaks \"%4\" into lines (it needs %5 px more on one line), while "
                           "its window could widen by %6 px")
                       .arg(name).arg(c).arg(model->headerData(c, Qt::Horizontal).toString(), text)
                       .arg(oneLine - room).arg(roomWidth);
            return;
        }
    }
}

// A list, tree or table holding at least kRowsAtLeast entries shows that many whole, whatever
// room the window has: its first entries' heights against the height it shows. A list the
// program made to show fewer (ui::showRows) shows those.
inline void checkRowsShown(const QAbstractItemView* view, const QString& name, QStringList& out)
{
    const QAbstractItemModel* model = view->model();
    if (!model) return;
    const int least = ui::rowsShownByDesign(view) > 0 ? ui::rowsShownByDesign(view) : kRowsAtLeast;
    QList<int> heights;   // of the first entries, in the order shown
    if (auto* table = qobject_cast<const QTableView*>(view)) {
        const QHeaderView* vertical = table->verticalHeader();
        for (int i = 0; i < vertical->count() && heights.size() < least; ++i)
            if (!vertical->isSectionHidden(vertical->logicalIndex(i))) heights << vertical->sectionSize(vertical->logicalIndex(i));
    } else if (auto* tree = qobject_cast<const QTreeView*>(view)) {
        for (QModelIndex i = model->index(0, 0, tree->rootIndex()); i.isValid() && heights.size() < least;
             i = tree->indexBelow(i))
            heights << tree->visualRect(i).height();
    } else if (auto* list = qobject_cast<const QListView*>(view)) {
        if (list->viewMode() != QListView::ListMode || list->flow() != QListView::TopToBottom) return;
        for (int r = 0; r < model->rowCount(list->rootIndex()) && heights.size() < least; ++r)
            if (!list->isRowHidden(r))
                heights << list->visualRect(model->index(r, list->modelColumn(), list->rootIndex())).height();
    }
    if (heights.size() < least || heights.contains(0)) return;
    int need = 0;
    for (int h : heights) need += h;
    const int shown = view->viewport()->height();
    if (need > shown + 1)
        out << QString("%1: its first %2 entries need %3 px, it shows %4 (%5 whole)")
                   .arg(name).arg(least).arg(need).arg(shown)
                   .arg(QString::number(double(shown) / (double(need) / least), 'f', 1));
}

// Reaches QTabBar's own measure of a tab (protected, as it is meant for its subclasses).
struct TabMeasure : QTabBar {
    using QTabBar::tabSizeHint;
};

// A tab bar shows every caption whole: each tab as wide as its caption needs, inside the bar
// (not behind its scroll arrows).
inline void checkTabBar(const QTabBar* bar, const QString& name, QStringList& out)
{
    const bool across = bar->shape() == QTabBar::RoundedNorth || bar->shape() == QTabBar::RoundedSouth ||
                        bar->shape() == QTabBar::TriangularNorth || bar->shape() == QTabBar::TriangularSouth;
    for (int i = 0; i < bar->count(); ++i) {
        if (!bar->isTabVisible(i)) continue;
        const QRect tab = bar->tabRect(i);
        const QSize need = (bar->*(&TabMeasure::tabSizeHint))(i);
        const QString caption = withoutMnemonic(bar->tabText(i));
        if ((across ? need.width() - tab.width() : need.height() - tab.height()) > 1)
            out << QString("%1: tab \"%2\" needs %3 px, shows %4")
                       .arg(name, caption).arg(across ? need.width() : need.height()).arg(across ? tab.width() : tab.height());
        else if (!bar->rect().contains(tab))
            out << QString("%1: tab \"%2\" at %3..%4 lies beyond the bar's %5 px (behind its scroll arrows)")
                       .arg(name, caption).arg(across ? tab.left() : tab.top()).arg(across ? tab.right() : tab.bottom())
                       .arg(across ? bar->width() : bar->height());
    }
}

// The labels a value axis writes, lowest first, as its label format writes its ticks (a label
// axis: its categories).
inline QStringList valueAxisLabels(const QValueAxis* axis)
{
    if (auto* named = qobject_cast<QCategoryAxis*>(const_cast<QValueAxis*>(axis))) return named->categoriesLabels();
    QStringList labels;
    const int ticks = axis->tickCount();
    if (axis->tickType() != QValueAxis::TicksFixed || ticks < 2 || axis->labelFormat().isEmpty()) return labels;
    const QByteArray format = axis->labelFormat().toLatin1();
    for (int i = 0; i < ticks; ++i)
        labels << QString::asprintf(format.constData(), axis->min() + i * (axis->max() - axis->min()) / (ticks - 1));
    return labels;
}

// A value axis beside the plot writes each label it draws whole: as its format writes the tick
// (not elided for want of room) and inside the chart as the view shows it.
inline void checkValueLabelsWhole(const QChartView* view, QValueAxis* axis, const QStringList& labels, const QString& name,
                                  QStringList& out)
{
    QChart* chart = view->chart();
    if (!(axis->alignment() & (Qt::AlignLeft | Qt::AlignRight))) return;
    const QRectF shown = chart->sceneBoundingRect() & view->mapToScene(view->viewport()->rect()).boundingRect();
    for (const AxisLabel& l : sideAxisLabels(chart, axis->alignment())) {
        if (labels.isEmpty() ? l.text.contains(QLatin1String("...")) : !labels.contains(l.text)) {
            out << QString("%1: its value axis writes \"%2\" (elided; its labels are %3) in %4 px beside the plot")
                       .arg(name, l.text, labels.join(", "))
                       .arg(axis->alignment() == Qt::AlignLeft ? chart->plotArea().left() : chart->size().width() - chart->plotArea().right());
            return;
        }
        if (l.box.left() < shown.left() - 1 || l.box.right() > shown.right() + 1) {
            out << QString("%1: its value axis writes \"%2\" at %3..%4, the chart shows %5..%6")
                       .arg(name, l.text).arg(l.box.left()).arg(l.box.right()).arg(shown.left()).arg(shown.right());
            return;
        }
    }
}

// A chart's axes write every label whole: a category axis each of its categories (none left out,
// blank, cut or written over another), a value axis labels that differ, none elided or beyond the
// chart's edge.
inline void checkChart(const QChartView* view, const QString& name, QStringList& out)
{
    QChart* chart = view->chart();
    if (!chart || chart->series().isEmpty()) return;
    if (const QStringList elided = elidedLegendNames(chart); !elided.isEmpty())
        out << QString("%1: its legend writes %2 (elided)").arg(name, elided.join(", "));
    for (QAbstractAxis* axis : chart->axes()) {
        if (!axis->isVisible() || !axis->labelsVisible()) continue;
        if (auto* values = qobject_cast<QValueAxis*>(axis)) {
            const QStringList labels = valueAxisLabels(values);
            if (QSet<QString>(labels.begin(), labels.end()).size() < labels.size())
                out << QString("%1: its value axis writes %2 for %3 to %4")
                           .arg(name, labels.join(", ")).arg(values->min()).arg(values->max());
            checkValueLabelsWhole(view, values, labels, name, out);
            continue;
        }
        auto* categories = qobject_cast<QBarCategoryAxis*>(axis);
        if (!categories || axis->alignment() != Qt::AlignBottom) continue;
        QStringList wanted;
        int blanks = 0;
        for (const QString& c : categories->categories()) {
            const QString text = QString(c).remove(QChar(0x200B)).trimmed();
            if (text.isEmpty()) ++blanks;
            else wanted << text;
        }
        if (blanks > 0)
            out << QString("%1: its axis leaves %2 of its %3 labels blank").arg(name).arg(blanks).arg(categories->count());
        const QList<AxisLabel> drawn = bottomAxisLabels(chart);
        QStringList texts;
        for (const AxisLabel& l : drawn) texts << l.text;
        QStringList missing;
        for (const QString& w : wanted)
            if (!texts.contains(w)) missing << w;
        if (!missing.isEmpty())
            out << QString("%1: its axis writes %2 of its %3 labels whole (\"%4\" cut or left out; writes %5)")
                       .arg(name).arg(wanted.size() - missing.size()).arg(categories->count())
                       .arg(missing.first(), texts.join("|"));
        for (int i = 1; i < drawn.size(); ++i) {
            // A label drawn again where it stood (an axis made anew) reads as one.
            const QRectF both = drawn[i - 1].box & drawn[i].box;
            if (drawn[i - 1].text == drawn[i].text && both.width() * both.height() > 0.9 * drawn[i].box.width() * drawn[i].box.height())
                continue;
            if (drawn[i - 1].box.right() - 2 > drawn[i].box.left() && drawn[i - 1].box.bottom() > drawn[i].box.top()) {
                out << QString("%1: its axis writes \"%2\" (%3..%4) over \"%5\" (%6..%7)")
                           .arg(name, drawn[i - 1].text).arg(drawn[i - 1].box.left()).arg(drawn[i - 1].box.right())
                           .arg(drawn[i].text).arg(drawn[i].box.left()).arg(drawn[i].box.right());
                break;
            }
        }
    }
}

} // namespace layout_detail

// The entries a list or a tree cuts, each named with what it needs.
using layout_detail::cutEntries;

// What does not show of the MDI child window: one line per fault, naming the control.
inline QStringList layoutProblems(QWidget* window)
{
    using namespace layout_detail;
    QStringList out;
    auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    QSize room(0, 0);
    int below = 0, areaHeight = 0;
    if (sub && sub->mdiArea()) {
        const QRect area = sub->mdiArea()->viewport()->rect();
        areaHeight = area.height();
        if (!sub->isMaximized()) below = std::max(0, area.bottom() - sub->geometry().bottom());
        if (!area.contains(sub->geometry()))
            out << QString("window frame %1,%2 %3x%4 lies outside the MDI area %5x%6")
                       .arg(sub->x()).arg(sub->y()).arg(sub->width()).arg(sub->height()).arg(area.width()).arg(area.height());
        if (!sub->isMaximized()) room = QSize(area.width() - sub->width(), area.height() - sub->height());
        if (const QLayout* layout = window->layout()) {
            const QSize need = layout->minimumSize();
            if (window->width() < need.width() - 1 || window->height() < need.height() - 1)
                out << QString("window is %1x%2, its layout needs at least %3x%4")
                           .arg(window->width()).arg(window->height()).arg(need.width()).arg(need.height());
        }
        const QRect content = sub->contentsRect();
        if (window->width() > content.width() + 1 || window->height() > content.height() + 1)
            out << QString("window needs %1x%2, its frame shows %3x%4")
                       .arg(window->width()).arg(window->height()).arg(content.width()).arg(content.height());
    }
    checkBlankBesideHiddenRows(window, areaHeight, out);
    checkHiddenBesideUnusedRoom(window, out);
    const QRect windowRect = window->rect();
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window) || w->isWindow() || w->width() <= 0 || w->height() <= 0) continue;
        // A tab widget's own bar is laid out by it, but its captions are the window's.
        if (auto* bar = qobject_cast<QTabBar*>(w)) {
            const QWidget* owner = qobject_cast<QTabWidget*>(bar->parentWidget()) ? bar->parentWidget() : bar;
            checkTabBar(bar, nameOf(owner), out);
        }
        if (internalPart(w, window)) continue;
        const bool inPanel = inScrolledPanel(w, window);
        if (!inPanel && scrolledContent(w, window)) continue;
        const QString name = nameOf(w);
        const QRect shown = shownPart(w, window);
        if (!inPanel && (shown.isEmpty() || !windowRect.contains(QRect(w->mapTo(window, QPoint(0, 0)), w->size())) ||
            shown.width() < w->width() - 1 || shown.height() < w->height() - 1)) {
            out << QString("%1: %2x%3 at %4,%5 shows only %6x%7")
                       .arg(name).arg(w->width()).arg(w->height())
                       .arg(w->mapTo(window, QPoint(0, 0)).x()).arg(w->mapTo(window, QPoint(0, 0)).y())
                       .arg(shown.width()).arg(shown.height());
            continue;
        }
        if (auto* label = qobject_cast<QLabel*>(w)) checkLabel(label, name, out);
        else if (auto* button = qobject_cast<QAbstractButton*>(w)) checkButton(button, name, out);
        else if (auto* box = qobject_cast<QGroupBox*>(w)) checkGroupBox(box, name, out);
        else if (auto* edit = qobject_cast<QLineEdit*>(w)) checkLineEdit(edit, name, out);
        else if (auto* combo = qobject_cast<QComboBox*>(w)) checkComboBox(combo, name, out);
        else if (qobject_cast<QListView*>(w) || qobject_cast<QTreeView*>(w)) checkEntries(static_cast<QAbstractItemView*>(w), name, out);
        else if (auto* text = qobject_cast<QPlainTextEdit*>(w)) checkTextBox(text, name, out);
        else if (auto* chart = qobject_cast<QChartView*>(w)) checkChart(chart, name, out);
        if (auto* view = qobject_cast<QAbstractItemView*>(w)) {
            checkTable(view, name, room, below, out);
            if (!inPanel) checkRoomInWindow(view, window, room, name, out);
            if (!inPanel) checkRowsRoom(view, name, areaHeight, room.height(), out);
            checkRowsShown(view, name, out);
        }
    }
    return out;
}

// What the drop-downs of the window cut once opened, one line per drop-down (each opened and
// closed again, its choice kept).
inline QStringList popupProblems(QWidget* window)
{
    using namespace layout_detail;
    QStringList out;
    for (QComboBox* combo : window->findChildren<QComboBox*>())
        if (combo->isVisibleTo(window)) checkPopup(combo, nameOf(combo), out);
    return out;
}

} // namespace orv::test
