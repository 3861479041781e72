#pragma once
// A value typed into a field of stored data of a window, as a person types it, and the ways a
// person leaves the window afterwards: what the sweeps over leaving share.
#include "support/TutorialMainWindow.h"
#include "support/ui/WindowWalk.h"

#include "platform/ui/NotStored.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPersistentModelIndex>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSet>
#include <QTest>
#include <QTextEdit>
#include <memory>

namespace orv::test {

enum class Leave { CloseBox, Escape, CloseButton, OpenAnotherYear, ProgramEnd };

inline const char* nameOf(Leave way)
{
    switch (way) {
    case Leave::CloseBox: return "close box";
    case Leave::Escape: return "Escape";
    case Leave::CloseButton: return "Close button";
    case Leave::OpenAnotherYear: return "File > Open of another year";
    case Leave::ProgramEnd: return "the program's end";
    }
    return "";
}

inline QStringList databaseFiles(const QString& folder)
{
    return QDir(folder).entryList({"*.mdb"}, QDir::Files, QDir::Name);
}

// Every row of every table of every database file of the folder, each file opened once.
inline QStringList everything(const QString& folder)
{
    QStringList out;
    for (const QString& file : databaseFiles(folder)) {
        Database db = Database::openApp(file);
        QStringList tables;
        for (Recordset rs = db.query("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"); !rs.eof();
             rs.moveNext())
            tables << rs.text(0);
        for (const QString& table : tables)
            for (Recordset rs = db.query("SELECT * FROM \"" + table + "\" ORDER BY rowid"); !rs.eof(); rs.moveNext()) {
                QStringList row;
                for (int i = 0; i < rs.fieldCount(); ++i) row << (rs.value(i).isNull() ? "<null>" : rs.text(i));
                out << file + " " + table + ": " + row.join("|");
            }
    }
    return out;
}

// The database files of the folder as they are now, to tell later whether any row changed. A file
// whose bytes are the same holds the same rows; only a file whose bytes changed (a row written,
// or only written again with the values it had) has its rows compared.
class FolderRows {
public:
    explicit FolderRows(const QString& folder) : m_folder(folder)
    {
        for (const QString& file : databaseFiles(folder))
            if (QFile f(QDir(folder).filePath(file)); f.open(QIODevice::ReadOnly)) m_bytes.insert(file, f.readAll());
    }

    // True when a file holds rows other than it held then, or a file came or went.
    bool changed() const
    {
        const QStringList files = databaseFiles(m_folder);
        if (files.size() != m_bytes.size()) return true;
        for (const QString& file : files) {
            if (!m_bytes.contains(file)) return true;
            QFile f(QDir(m_folder).filePath(file));
            if (!f.open(QIODevice::ReadOnly)) return true;
            if (f.readAll() == m_bytes.value(file)) continue;
            // The file as it was, under its name in a folder of its own, read as the program reads it.
            QDir(m_folder).mkpath("was");
            const QString was = "was/" + file;
            if (QFile w(QDir(m_folder).filePath(was)); w.open(QIODevice::WriteOnly | QIODevice::Truncate))
                w.write(m_bytes.value(file));
            const bool same = rowsOf(was) == rowsOf(file);
            QFile::remove(QDir(m_folder).filePath(was));
            if (!same) return true;
        }
        return false;
    }

private:
    static QStringList rowsOf(const QString& file)
    {
        QStringList out;
        Database db = Database::openApp(file);
        QStringList tables;
        for (Recordset rs = db.query("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"); !rs.eof();
             rs.moveNext())
            tables << rs.text(0);
        for (const QString& table : tables)
            for (Recordset rs = db.query("SELECT * FROM \"" + table + "\" ORDER BY rowid"); !rs.eof(); rs.moveNext()) {
                QStringList row;
                for (int i = 0; i < rs.fieldCount(); ++i) row << (rs.value(i).isNull() ? "<null>" : rs.text(i));
                out << table + ": " + row.join("|");
            }
        return out;
    }

    QString m_folder;
    QHash<QString, QByteArray> m_bytes;
};

// The controls of the window in the order Tab reaches them.
inline QList<QWidget*> inTabOrder(QWidget* window)
{
    QList<QWidget*> out;
    QWidget* w = window;
    for (int i = 0; i < 20000; ++i) {
        w = w->nextInFocusChain();
        if (!w || w == window) break;
        if (window->isAncestorOf(w) && !out.contains(w)) out << w;
    }
    return out;
}

inline bool insideEditorOfAnother(QWidget* w, QWidget* window)
{
    for (QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (qobject_cast<QAbstractItemView*>(p) || qobject_cast<QAbstractSpinBox*>(p)) return true;
    return false;
}

inline QString plain(QString text) { return text.remove('&').trimmed().toLower(); }

// The field typed into: a control of the window, or a cell of one of its grids.
class Field {
public:
    // The first field of stored data of the window that takes a typed value: a text, a number or
    // the first cell of a grid that takes an edit.
    static std::unique_ptr<Field> first(QWidget* window)
    {
        std::vector<std::unique_ptr<Field>> fields = collect(window, false);
        return fields.empty() ? nullptr : std::move(fields.front());
    }
    // Every field of stored data of the window that takes a typed value, in the order Tab reaches
    // them: texts, numbers, drop-down lists, check boxes, and in each grid the first cell of each
    // column that takes an edit.
    static std::vector<std::unique_ptr<Field>> all(QWidget* window) { return collect(window, true); }

    QString describe() const
    {
        if (!m_widget) return "a field gone";
        QString d = m_widget->objectName();
        if (d.isEmpty())
            d = QString(m_widget->metaObject()->className()) + " in " +
                (m_widget->parentWidget() ? m_widget->parentWidget()->objectName() : QString());
        if (m_cell.isValid()) {
            d += QString(" row %1 column %2").arg(m_cell.row() + 1).arg(m_cell.column() + 1);
            const QString header = m_cell.model()->headerData(m_cell.column(), Qt::Horizontal).toString();
            if (!header.isEmpty()) d += " (" + header + ")";
        }
        return d;
    }
    // A cell typed into through its editor (not one ticked).
    bool isCell() const { return m_cell.isValid() && !m_tick; }

    // Types a value the field takes that differs from what it shows; false when it took none.
    bool type() { return typeWith(nullptr); }
    // Types the text over what a text, a number or a cell shows (all of it selected and typed over,
    // or deleted for an empty text), as a person replaces a value; false for a field of another
    // kind (a drop-down list, a check box) or when it shows what it showed.
    bool typeOver(const QString& text) { return typeWith(&text); }
    // Ends the typing in a cell with Return, its editor closed and the value handed to the grid.
    void pressReturn()
    {
        if (QWidget* w = focus()) QTest::keyClick(w, Qt::Key_Return);
        QApplication::processEvents();
        m_editor = nullptr;
    }

private:
    bool typeWith(const QString* over)
    {
        if (!m_widget) return false;
        m_widget->window()->activateWindow();
        if (auto* sub = qobject_cast<QMdiSubWindow*>(m_widget->parentWidget() ? subWindowOf(m_widget) : nullptr))
            sub->mdiArea()->setActiveSubWindow(sub);
        m_widget->setFocus();
        QApplication::processEvents();
        QWidget* into = m_widget;
        if (auto* v = qobject_cast<QAbstractItemView*>(m_widget.data())) {
            v->scrollTo(m_cell);
            v->setCurrentIndex(m_cell);
            if (m_tick) {
                if (over) return false;
                // A check box in a cell is ticked with Space, as a person ticks it.
                m_was = shown();
                QTest::keyClick(v, Qt::Key_Space);
                m_typed = shown();
                return m_typed != m_was;
            }
            const auto openEditor = [v] {
                QApplication::processEvents();
                for (QWidget* c : v->viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                    if (c->isVisible()) return c;
                return static_cast<QWidget*>(nullptr);
            };
            // The cell is opened as its grid lets a person open it: F2, or typing into it.
            v->edit(m_cell);
            into = openEditor();
            if (!into) {
                QTest::keyClick(v, Qt::Key_F2);
                into = openEditor();
            }
            if (!into) {
                m_was = shown();
                QTest::keyClicks(v, "1");
                into = openEditor();
                if (into) {
                    m_editor = into;
                    if (over) typeOverInto(into, *over);
                    m_typed = shown();
                    return m_typed != m_was;
                }
            }
            if (!into) return false;
            m_editor = into;
            into->setFocus();
        }
        m_was = shown();
        if (over) {
            if (!typeOverInto(into, *over)) return false;
        } else {
            typeInto(into);
        }
        m_typed = shown();
        return m_typed != m_was;
    }

public:
    // What the field shows now: the open editor's text, or the cell's.
    QString shown() const
    {
        QWidget* w = m_editor ? m_editor.data() : m_widget.data();
        if (!w) return {};
        if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
        if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText();
        if (auto* p = qobject_cast<QPlainTextEdit*>(w)) return p->toPlainText();
        if (auto* t = qobject_cast<QTextEdit*>(w)) return t->toPlainText();
        if (auto* s = qobject_cast<QAbstractSpinBox*>(w)) return s->text();
        if (auto* b = qobject_cast<QCheckBox*>(w)) return b->isChecked() ? "ticked" : "not ticked";
        if (m_cell.isValid() && m_tick) return m_cell.data(Qt::CheckStateRole).toInt() == Qt::Checked ? "ticked" : "not ticked";
        if (m_cell.isValid()) return m_cell.data(Qt::EditRole).toString();
        return {};
    }
    bool showsTyped() const { return !m_typed.isEmpty() && shown() == m_typed; }
    // The field shows what it showed before the typing (an editor closed without its value).
    bool showsWhatItWas() const { return shown() == m_was; }
    QString typed() const { return m_typed; }

    // Where Escape goes: the control typed into.
    QWidget* focus() const { return m_editor ? m_editor.data() : m_widget.data(); }
    // The control of the field (the grid, for a cell).
    QWidget* control() const { return m_widget.data(); }

private:
    static std::vector<std::unique_ptr<Field>> collect(QWidget* window, bool everyKind)
    {
        std::vector<std::unique_ptr<Field>> out;
        const auto add = [&out](QWidget* w, const QModelIndex& cell = {}) {
            auto f = std::make_unique<Field>();
            f->m_widget = w;
            f->m_cell = cell;
            out.push_back(std::move(f));
        };
        QSet<QString> boxKinds;
        for (QWidget* w : inTabOrder(window)) {
            if (!w->isVisible() || !w->isEnabled() || !ui::holdsStoredData(w) || insideEditorOfAnother(w, window)) continue;
            if (!everyKind && !out.empty()) break;
            if (auto* e = qobject_cast<QLineEdit*>(w)) {
                auto* combo = qobject_cast<QComboBox*>(e->parentWidget());
                if (!e->isReadOnly() && (!combo || combo->isEditable())) add(w);
            } else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
                if (!p->isReadOnly()) add(w);
            } else if (auto* t = qobject_cast<QTextEdit*>(w)) {
                if (!t->isReadOnly()) add(w);
            } else if (auto* s = qobject_cast<QAbstractSpinBox*>(w)) {
                if (!s->isReadOnly()) add(w);
            } else if (auto* c = qobject_cast<QComboBox*>(w)) {
                // An editable one is typed into through its line edit.
                if (everyKind && !c->isEditable() && c->count() > 1) add(w);
            } else if (qobject_cast<QCheckBox*>(w)) {
                // A box that shows a step of a run takes neither a click nor the focus. Boxes side
                // by side named alike but for a number (a month's, a right's) are one kind.
                const bool reached = w->focusPolicy() != Qt::NoFocus || !w->testAttribute(Qt::WA_TransparentForMouseEvents);
                QString stem = w->objectName();
                while (!stem.isEmpty() && stem.back().isDigit()) stem.chop(1);
                const QString kind = QString::number(quintptr(w->parentWidget())) + "/" + stem;
                if (everyKind && reached && (stem == w->objectName() || !boxKinds.contains(kind))) {
                    boxKinds << kind;
                    add(w);
                }
            } else if (auto* v = qobject_cast<QAbstractItemView*>(w)) {
                if (v->editTriggers() == QAbstractItemView::NoEditTriggers || !v->model() ||
                    qobject_cast<QComboBox*>(v->parentWidget()))
                    continue;
                const QAbstractItemModel* m = v->model();
                const auto editable = [m](int r, int c) {
                    const Qt::ItemFlags f = m->flags(m->index(r, c));
                    return (f & Qt::ItemIsEditable) && (f & Qt::ItemIsEnabled);
                };
                const auto ticked = [m](int r, int c) {
                    const Qt::ItemFlags f = m->flags(m->index(r, c));
                    return !(f & Qt::ItemIsEditable) && (f & Qt::ItemIsUserCheckable) && (f & Qt::ItemIsEnabled);
                };
                const int rows = std::min(m->rowCount(), 50);
                if (!everyKind) {
                    // The first cell a person meets going down the rows.
                    for (int r = 0; r < rows && out.empty(); ++r)
                        for (int c = 0; c < m->columnCount() && out.empty(); ++c)
                            if (editable(r, c)) add(w, m->index(r, c));
                    continue;
                }
                // The first cell of each kind of column: the columns edited alike (the same editor,
                // values of the same type, ticked or typed) are one kind, as the twelve months.
                QSet<QString> kinds;
                for (int c = 0; c < m->columnCount(); ++c)
                    for (int r = 0; r < rows; ++r)
                        if (editable(r, c) || ticked(r, c)) {
                            const QModelIndex i = m->index(r, c);
                            const QString kind = QString::number(quintptr(v->itemDelegateForIndex(i))) + "/" +
                                                 i.data(Qt::EditRole).metaType().name() + "/" +
                                                 (ticked(r, c) ? "ticked" : "typed");
                            if (kinds.contains(kind)) break;
                            kinds << kind;
                            add(w, i);
                            out.back()->m_tick = ticked(r, c);
                            break;
                        }
            }
        }
        return out;
    }

    static QWidget* subWindowOf(QWidget* w)
    {
        for (QWidget* p = w; p; p = p->parentWidget())
            if (qobject_cast<QMdiSubWindow*>(p)) return p;
        return nullptr;
    }

    // Types the text over all a text or a number shows; false for a control of another kind.
    bool typeOverInto(QWidget* w, const QString& text)
    {
        QLineEdit* e = qobject_cast<QLineEdit*>(w);
        if (auto* s = qobject_cast<QAbstractSpinBox*>(w)) e = s->findChild<QLineEdit*>();
        if (!e) return false;
        e->selectAll();
        if (text.isEmpty())
            QTest::keyClick(e, Qt::Key_Delete);
        else
            QTest::keyClicks(e, text);
        QApplication::processEvents();
        return true;
    }

    void typeInto(QWidget* w)
    {
        const QString was = shown();
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            QTest::keyClick(e, Qt::Key_End);
            const QString text = e->text();
            if (!text.isEmpty() && text.back().isDigit()) {
                // The last digit typed over, as a person corrects it: selected and retyped (a field
                // may refuse Backspace, and a full one any key added to it).
                QTest::keyClick(e, Qt::Key_Left, Qt::ShiftModifier);
                QTest::keyClicks(e, QString::number((text.back().digitValue() + 1) % 10));
            }
            if (e->text() == was) QTest::keyClicks(e, "X");
            if (e->text() == was) QTest::keyClicks(e, "1");
        } else if (auto* c = qobject_cast<QComboBox*>(w)) {
            QTest::keyClick(c, Qt::Key_Down);
            if (shown() == was) QTest::keyClick(c, Qt::Key_Up);
        } else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
            p->moveCursor(QTextCursor::End);
            QTest::keyClicks(p, "X");
        } else if (auto* t = qobject_cast<QTextEdit*>(w)) {
            t->moveCursor(QTextCursor::End);
            QTest::keyClicks(t, "X");
        } else if (auto* s = qobject_cast<QAbstractSpinBox*>(w)) {
            QTest::keyClick(s, Qt::Key_Up);
            if (shown() == was) QTest::keyClick(s, Qt::Key_Down);
        } else if (auto* b = qobject_cast<QCheckBox*>(w)) {
            QTest::keyClick(b, Qt::Key_Space);
        }
        QApplication::processEvents();
    }

    QPointer<QWidget> m_widget;
    QPointer<QWidget> m_editor;   // the open editor of a cell
    QPersistentModelIndex m_cell;
    bool m_tick = false;   // the cell holds a check box
    QString m_was;
    QString m_typed;
};

inline QAbstractButton* closeButton(QWidget* window)
{
    QAbstractButton* cancel = nullptr;
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
        // A check box is a field, not a way out, whatever it names (the right "Close fiscal year").
        if (!b->isVisible() || !b->isEnabled() || b->isCheckable()) continue;
        const QString t = plain(b->text());
        for (const char* w : {"close", "exit", "quit", "fechar", "sair"})
            if (t.startsWith(w)) return b;
        if (!cancel && (t.startsWith("cancel"))) cancel = b;
    }
    return cancel;
}

// Leaves the window the way given, the value typed into the field; false when the window offers
// no such way. File > Open goes to the other year of the tutorial company than the one open.
inline bool leaveWindow(WindowWalk& walk, QWidget* window, Field& field, Leave way)
{
    switch (way) {
    case Leave::CloseBox:
        if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
            sub->close();
        else
            window->close();
        break;
    case Leave::Escape:
        QTest::keyClick(field.focus() ? field.focus() : window, Qt::Key_Escape);
        break;
    case Leave::CloseButton:
        if (QAbstractButton* b = closeButton(window))
            QTest::mouseClick(b, Qt::LeftButton);
        else
            return false;
        break;
    case Leave::OpenAnotherYear:
        if (window->objectName() == "openFY1") return false;
        walk.openYear(session().fyDatabaseFile == "F0011992R.mdb" ? "1992 Current" : "1992 Revised");
        break;
    case Leave::ProgramEnd:
        walk.main()->close();
        break;
    }
    WindowWalk::settle();
    return true;
}

} // namespace orv::test
