#pragma once
// A value typed into a field of stored data of a window, as a person types it, and the ways a
// person leaves the window afterwards: what the sweeps over leaving share.
#include "support/TutorialMainWindow.h"

#include "platform/ui/NotStored.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPersistentModelIndex>
#include <QPlainTextEdit>
#include <QPointer>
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

inline QStringList everything(const QString& folder)
{
    QStringList out;
    for (const QString& file : databaseFiles(folder))
        for (const QString& row : contents(file)) out << file + " " + row;
    return out;
}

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
    // The first field of stored data of the window that takes a typed value.
    static std::unique_ptr<Field> first(QWidget* window)
    {
        for (QWidget* w : inTabOrder(window)) {
            if (!w->isVisible() || !w->isEnabled() || !ui::holdsStoredData(w) || insideEditorOfAnother(w, window)) continue;
            auto f = std::make_unique<Field>();
            f->m_widget = w;
            if (auto* e = qobject_cast<QLineEdit*>(w)) {
                auto* combo = qobject_cast<QComboBox*>(e->parentWidget());
                if (e->isReadOnly() || (combo && !combo->isEditable())) continue;
            } else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
                if (p->isReadOnly()) continue;
            } else if (auto* t = qobject_cast<QTextEdit*>(w)) {
                if (t->isReadOnly()) continue;
            } else if (auto* s = qobject_cast<QAbstractSpinBox*>(w)) {
                if (s->isReadOnly()) continue;
            } else if (auto* v = qobject_cast<QAbstractItemView*>(w)) {
                if (v->editTriggers() == QAbstractItemView::NoEditTriggers || !v->model() ||
                    qobject_cast<QComboBox*>(v->parentWidget()))
                    continue;
                QAbstractItemModel* m = v->model();
                for (int r = 0; r < std::min(m->rowCount(), 50) && !f->m_cell.isValid(); ++r)
                    for (int c = 0; c < m->columnCount() && !f->m_cell.isValid(); ++c) {
                        const QModelIndex i = m->index(r, c);
                        if ((m->flags(i) & Qt::ItemIsEditable) && (m->flags(i) & Qt::ItemIsEnabled)) f->m_cell = i;
                    }
                if (!f->m_cell.isValid()) continue;
            } else {
                continue;
            }
            return f;
        }
        return nullptr;
    }

    QString describe() const
    {
        if (!m_widget) return "a field gone";
        QString d = m_widget->objectName();
        if (d.isEmpty())
            d = QString(m_widget->metaObject()->className()) + " in " +
                (m_widget->parentWidget() ? m_widget->parentWidget()->objectName() : QString());
        if (m_cell.isValid()) d += QString(" row %1 column %2").arg(m_cell.row() + 1).arg(m_cell.column() + 1);
        return d;
    }
    bool isCell() const { return m_cell.isValid(); }

    // Types a value the field takes that differs from what it shows; false when it took none.
    bool type()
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
                    m_typed = shown();
                    return m_typed != m_was;
                }
            }
            if (!into) return false;
            m_editor = into;
            into->setFocus();
        }
        m_was = shown();
        typeInto(into);
        m_typed = shown();
        return m_typed != m_was;
    }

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
        if (m_cell.isValid()) return m_cell.data(Qt::EditRole).toString();
        return {};
    }
    bool showsTyped() const { return !m_typed.isEmpty() && shown() == m_typed; }
    // The field shows what it showed before the typing (an editor closed without its value).
    bool showsWhatItWas() const { return shown() == m_was; }
    QString typed() const { return m_typed; }

    // Where Escape goes: the control typed into.
    QWidget* focus() const { return m_editor ? m_editor.data() : m_widget.data(); }

private:
    static QWidget* subWindowOf(QWidget* w)
    {
        for (QWidget* p = w; p; p = p->parentWidget())
            if (qobject_cast<QMdiSubWindow*>(p)) return p;
        return nullptr;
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
        }
        QApplication::processEvents();
    }

    QPointer<QWidget> m_widget;
    QPointer<QWidget> m_editor;   // the open editor of a cell
    QPersistentModelIndex m_cell;
    QString m_was;
    QString m_typed;
};

inline QAbstractButton* closeButton(QWidget* window)
{
    QAbstractButton* cancel = nullptr;
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
        if (!b->isVisible() || !b->isEnabled()) continue;
        const QString t = plain(b->text());
        for (const char* w : {"close", "exit", "quit", "fechar", "sair"})
            if (t.startsWith(w)) return b;
        if (!cancel && (t.startsWith("cancel"))) cancel = b;
    }
    return cancel;
}

} // namespace orv::test
