// Every window the program opens (found by the window walk), left with a value typed into its
// first field or grid cell of stored data, each way a person leaves it: the close box, Escape, its
// Close/Exit/Cancel button, File > Open of another year and the program's end. Afterwards the
// databases hold the value, or a question was asked, or the window stayed saying why: nothing is
// lost without a word. The second sweep holds every file of the application folder in another
// connection once the value is typed: the refusal is said, the edit kept or asked about at Close,
// and no file changes. A field that is no stored data says so itself (ui::markNotStored).
#include "support/HeldFile.h"
#include "support/TutorialMainWindow.h"
#include "support/ui/WindowWalk.h"

#include "data/BusyTimeout.h"
#include "platform/ui/NotStored.h"
#include "shell/CommandCatalogue.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <memory>

namespace orv::test {

namespace {

enum class Leave { CloseBox, Escape, CloseButton, OpenAnotherYear, ProgramEnd };

const char* nameOf(Leave way)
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

QStringList databaseFiles(const QString& folder)
{
    return QDir(folder).entryList({"*.mdb"}, QDir::Files, QDir::Name);
}

QStringList everything(const QString& folder)
{
    QStringList out;
    for (const QString& file : databaseFiles(folder))
        for (const QString& row : contents(file)) out << file + " " + row;
    return out;
}

// The controls of the window in the order Tab reaches them.
QList<QWidget*> inTabOrder(QWidget* window)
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

bool insideEditorOfAnother(QWidget* w, QWidget* window)
{
    for (QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (qobject_cast<QAbstractItemView*>(p) || qobject_cast<QAbstractSpinBox*>(p)) return true;
    return false;
}

QString plain(QString text) { return text.remove('&').trimmed().toLower(); }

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

QAbstractButton* closeButton(QWidget* window)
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

struct SweepCase {
    std::string menu;
    bool held;
};

// Each menu of the catalogue, swept with and without its files held.
std::vector<SweepCase> sweepCases()
{
    std::vector<SweepCase> out;
    for (const MenuDef& m : menuCatalogue())
        for (bool held : {false, true}) out.push_back({m.id.toStdString(), held});
    return out;
}

void PrintTo(const SweepCase& c, std::ostream* os) { *os << c.menu << (c.held ? " held" : ""); }

std::string caseName(const ::testing::TestParamInfo<SweepCase>& info)
{
    return info.param.menu + (info.param.held ? "_HeldFiles" : "_EditThenLeave");
}

class LeavingSweep : public ::testing::TestWithParam<SweepCase> {
protected:
    void SetUp() override
    {
        // A held file is given up on at once rather than after the five seconds a user waits.
        setBusyTimeout(20);
        walk = std::make_unique<WindowWalk>();
    }
    void TearDown() override
    {
        walk.reset();
        setBusyTimeout(5000);
    }

    // Leaves the window the way given; false when the window offers no such way.
    bool leave(QWidget* window, Field& field, Leave way)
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
            walk->openYear("1992 Revised");
            break;
        case Leave::ProgramEnd:
            walk->main()->close();
            break;
        }
        WindowWalk::settle();
        return true;
    }

    // One way of leaving one window, with the value typed; the fault found, if any.
    QString trial(const WindowWay& way, Leave how, bool held)
    {
        QPointer<QWidget> window = walk->open(way);
        if (!window) return {};
        std::unique_ptr<Field> field = Field::first(window);
        if (!field) return {};
        const QString folder = walk->app().path();
        const QStringList companyUse = rows(companyListFileName(), "SELECT rowid, couse FROM Company ORDER BY rowid");
        const QStringList before = everything(folder);
        RecordingDesktop& desk = walk->desk();
        desk.messages.clear();
        if (!field->type()) return "no value could be typed into " + field->describe();
        const QString where = field->describe() + " (typed \"" + field->typed() + "\"), " + nameOf(how) + ": ";
        std::vector<std::unique_ptr<HeldFile>> holds;
        if (held)
            for (const QString& file : databaseFiles(folder)) holds.push_back(std::make_unique<HeldFile>(file));
        if (!leave(window, *field, how)) return {};
        holds.clear();
        const bool mainGone = walk->main() == nullptr || !walk->main()->isVisible();
        if (mainGone) {
            // The program's end marks the company free in the company list: put the mark back.
            Database db = Database::openApp(companyListFileName());
            for (const QString& r : companyUse)
                db.exec("UPDATE Company SET couse = ? WHERE rowid = ?", {r.section('|', 1), r.section('|', 0, 0)});
        }
        const bool gone = !window || !window->isVisible();
        const bool said = !desk.messages.isEmpty();
        const bool stored = everything(folder) != before;
        const bool kept = !gone && field->showsTyped();
        // Escape in an open cell editor closes the editor only, taking the typed value back.
        const bool editCancelled = how == Leave::Escape && field->isCell() && !gone && !said && field->showsWhatItWas();
        QString fault;
        if (how == Leave::Escape && field->isCell() && !gone && !said && !field->showsWhatItWas())
            fault = where + "the cell kept the typed value after Escape";
        else if (held && stored)
            fault = where + "a file changed while it was held";
        else if (gone && !said && !stored)
            fault = where + "the window went without a word and the value was not stored";
        else if (!gone && !said && !stored && !editCancelled)
            fault = kept ? where + "the window stayed without a word" : where + "the value went without a word";
        else if (held && !gone && !kept && !editCancelled)
            fault = where + "the window stayed but the typed value was not kept";
        else if (held && !gone && kept && !editCancelled) {
            // The file given back, the edit kept is asked about at Close (or stored now).
            desk.messages.clear();
            leave(window, *field, Leave::CloseBox);
            if (!window || !window->isVisible())
                if (desk.messages.isEmpty() && everything(folder) == before)
                    fault = where + "the kept value was dropped at Close without a question";
        }
        // The current year again for the next trial, once the window was judged in its own: going
        // back closes the window, which must not count as the way tried.
        if (!mainGone && session().fyDatabaseFile != "F0011992A.mdb") walk->openYear("1992 Current");
        if (mainGone) {
            walk.reset();
            walk = std::make_unique<WindowWalk>();
        }
        return fault;
    }

    std::unique_ptr<WindowWalk> walk;
};

} // namespace

TEST_P(LeavingSweep, NothingIsLostWithoutAWord)
{
    const QList<WindowWay> ways = walk->findWindows({QString::fromStdString(GetParam().menu)});
    QStringList faults;
    QStringList swept;
    QStringList nothingToType;
    for (const WindowWay& way : ways) {
        QWidget* window = walk->open(way);
        if (!window) continue;
        std::unique_ptr<Field> field = Field::first(window);
        if (!field) {
            nothingToType << way.window;
            continue;
        }
        swept << way.window + " (" + field->describe() + ")";
        for (Leave how : {Leave::CloseBox, Leave::Escape, Leave::CloseButton, Leave::OpenAnotherYear, Leave::ProgramEnd}) {
            const QString fault = trial(way, how, GetParam().held);
            if (!fault.isEmpty()) faults << way.describe() + ": " + fault;
        }
    }
    std::cout << GetParam().menu << ": " << ways.size() << " windows, " << swept.size()
              << " with a field of stored data swept: " << swept.join(", ").toStdString()
              << "; nothing to type in: " << nothingToType.join(", ").toStdString() << "\n";
    EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, LeavingSweep, ::testing::ValuesIn(sweepCases()), caseName);

} // namespace orv::test
