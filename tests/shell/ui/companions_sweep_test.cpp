// Every window the window walk opens from another window (its opener still open), with a value
// typed into its first field of stored data, while its opener is left each way a person leaves a
// window: the close box, Escape, its Close/Exit button, File > Open of the other year and the
// program's end. The window goes with its opener and is asked first:
//  - answered Cancel, both stay, the companion in front and active (also once the activation
//    that the click on the opener brings has come after the question, as on a desktop), and no
//    file changes;
//  - answered No, both close and no file changes.
// A companion whose value is stored without a question (nobody refused it and it does not ask
// first) may close with its opener; a companion that stays open after its opener went, holding
// the typing, or that goes without a word and without its value, is a fault.
#include "support/ui/TypedField.h"
#include "support/ui/WindowWalk.h"

#include "data/Files.h"
#include "shell/CommandCatalogue.h"

#include <QElapsedTimer>
#include <QHash>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSet>
#include <memory>

namespace orv::test {

namespace {

class CompanionsSweep : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override { walk = std::make_unique<WindowWalk>(); }
    void TearDown() override { walk.reset(); }

    // The open window of this name (the last shown of it).
    QWidget* openWindow(const QString& name) const
    {
        QWidget* found = nullptr;
        for (QWidget* w : walk->openWindows())
            if (w->objectName() == name) found = w;
        return found;
    }

    // Makes the window the active one, as a person clicks on it before leaving it.
    static void activate(QWidget* window)
    {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget())) {
            sub->mdiArea()->setActiveSubWindow(sub);
        } else {
            window->raise();
            window->activateWindow();
        }
        window->setFocus();
        QApplication::processEvents();
    }

    // The activation a click on the window brings, arriving as a desktop delivers it: after the
    // handler of the click returned, with no more input.
    static void lateActivation(QWidget* window)
    {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
            sub->mdiArea()->setActiveSubWindow(sub);
        else
            window->activateWindow();
    }

    // Whether the window is in front and active: its frame the active one of the main window's
    // area, or the active window of the program.
    bool inFront(QWidget* window) const
    {
        QApplication::processEvents();
        if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
            return sub->mdiArea()->activeSubWindow() == sub;
        return QApplication::activeWindow() == window;
    }

    // Leaves the opener the way given; false when it offers no such way.
    bool leave(QWidget* opener, Leave how, bool revised)
    {
        activate(opener);
        switch (how) {
        case Leave::CloseBox:
            if (auto* sub = qobject_cast<QMdiSubWindow*>(opener->parentWidget()))
                sub->close();
            else
                opener->close();
            break;
        case Leave::Escape:
            QTest::keyClick(opener, Qt::Key_Escape);
            break;
        case Leave::CloseButton:
            if (QAbstractButton* b = closeButton(opener))
                QTest::mouseClick(b, Qt::LeftButton);
            else
                return false;
            break;
        case Leave::OpenAnotherYear:
            walk->openYear(revised ? "1992 Current" : "1992 Revised");
            break;
        case Leave::ProgramEnd:
            walk->main()->close();
            break;
        }
        WindowWalk::settle();
        return true;
    }

    // The application folder's files, the company list's marks of the company in use put back
    // where the program's end changed them.
    QStringList files(const QStringList& companyUse) const
    {
        if (!companyUse.isEmpty()) {
            Database db = Database::openApp(companyListFileName());
            for (const QString& r : companyUse)
                db.exec("UPDATE Company SET couse = ? WHERE rowid = ?", {r.section('|', 1), r.section('|', 0, 0)});
        }
        return everything(walk->app().path());
    }

    // The window the companion was opened from: the window of the last press made in another
    // window (a way may end with presses in the companion itself, which put it in a mode).
    static QString openerOf(const WindowWay& way)
    {
        for (qsizetype i = way.presses.size() - 1; i >= 0; --i)
            if (const QString name = way.presses[i].section('/', 0, 0); name != way.window) return name;
        return {};
    }

    // One way of leaving the opener of one companion, answering every question about what a
    // window holds with `answer` (Cancel or No); the fault found, if any.
    QString trial(const WindowWay& way, Leave how, MsgResult answer)
    {
        QPointer<QWidget> companion = walk->open(way);
        if (!companion) return {};
        QPointer<QWidget> opener = openWindow(openerOf(way));
        if (!opener || opener == companion) return {};
        std::unique_ptr<Field> field = Field::first(companion);
        if (!field) return {};
        const QStringList companyUse = rows(companyListFileName(), "SELECT rowid, couse FROM Company ORDER BY rowid");
        const QStringList before = everything(walk->app().path());
        RecordingDesktop& desk = walk->desk();
        if (!field->type()) return "no value could be typed into " + field->describe();
        const QString where = field->describe() + " (typed \"" + field->typed() + "\"), " + nameOf(how) + ", " +
                              (answer == MsgResult::No ? "No" : "Cancel") + ": ";
        desk.messages.clear();
        // A question about what a window holds is answered as the trial says; any other box as
        // though it were closed.
        desk.onMessage = [&desk, answer](const RecordedMessage& m) {
            if (m.buttons == MsgButtons::YesNoCancel) desk.answers << answer;
        };
        const bool offered = leave(opener, how, way.revised);
        desk.onMessage = nullptr;
        desk.answers.clear();
        if (!offered) return {};
        // On a desktop the activation that the click on the opener brings arrives after the
        // handler that asked: the opener's frame is made active again once the close returned.
        if (opener && opener->isVisible()) lateActivation(opener);
        const bool mainGone = !walk->main() || !walk->main()->isVisible();
        const bool openerGone = !opener || !opener->isVisible();
        const bool companionGone = !companion || !companion->isVisible();
        const bool asked = std::any_of(desk.messages.cbegin(), desk.messages.cend(),
                                       [](const RecordedMessage& m) { return m.buttons == MsgButtons::YesNoCancel; });
        const bool said = !desk.messages.isEmpty();
        const bool stored = files(mainGone ? companyUse : QStringList()) != before;
        QStringList questions;
        for (const RecordedMessage& m : desk.messages)
            if (m.buttons == MsgButtons::YesNoCancel) questions << m.text;
        QString fault;
        if (questions.removeDuplicates() > 0)
            fault = where + "the same question was asked twice";
        else if (!companionGone && openerGone)
            fault = where + "the opener went and left the companion open with the typing";
        else if (companionGone && !said && !stored)
            fault = where + "the companion went without a word and the value was not stored";
        else if (asked && answer == MsgResult::Cancel) {
            if (companionGone || openerGone)
                fault = where + (companionGone ? "the companion went" : "the opener went") + " after Cancel";
            else if (stored)
                fault = where + "a file changed after Cancel";
            else if (!inFront(companion))
                fault = where + "the companion stayed behind, not in front and active";
            else if (!field->showsTyped())
                fault = where + "the companion stayed but lost the typing";
        } else if (asked && answer == MsgResult::No) {
            if (!companionGone || !openerGone)
                fault = where + (!companionGone ? "the companion" : "the opener") + " stayed after No";
            else if (stored)
                fault = where + "a file changed after No";
        } else if (!asked && !companionGone && !openerGone && !said) {
            fault = where + "nothing happened and nothing was said";
        }
        if (!mainGone && session().fyDatabaseFile != (way.revised ? "F0011992R.mdb" : "F0011992A.mdb"))
            walk->openYear(way.revised ? "1992 Revised" : "1992 Current");
        if (mainGone) {
            walk.reset();
            walk = std::make_unique<WindowWalk>();
        }
        return fault;
    }

    std::unique_ptr<WindowWalk> walk;
};

std::vector<std::string> menus()
{
    std::vector<std::string> out;
    for (const MenuDef& m : menuCatalogue()) out.push_back(m.id.toStdString());
    return out;
}

} // namespace

TEST_P(CompanionsSweep, CompanionsAreAskedFirstAndStayWithTheirOpener)
{
    QElapsedTimer clock;
    clock.start();
    // The windows opened from another, and those put in a mode by a press of their own (a note
    // begun with New): each in the current year, and in the revised one where it is reached only
    // there.
    QList<WindowWay> ways = walk->findWindows({QString::fromStdString(GetParam())});
    ways << walk->modes() << walk->reopened();
    // The presses that put a window in a mode, for the same window reached from another opener.
    QHash<QString, QList<QStringList>> modePresses;
    for (const WindowWay& mode : walk->modes()) {
        QStringList own;
        for (qsizetype i = mode.presses.size() - 1; i >= 0 && mode.presses[i].startsWith(mode.window + "/"); --i)
            own.prepend(mode.presses[i]);
        if (!own.isEmpty() && !modePresses[mode.window].contains(own)) modePresses[mode.window] << own;
    }
    const qint64 finding = clock.elapsed();
    QSet<QString> current;
    for (const WindowWay& way : ways)
        if (!way.revised) current << way.presses.join('>') + ">" + way.window;
    QStringList faults;
    QStringList swept;
    QStringList nothingToType;
    int trials = 0;
    QSet<QString> tried;
    for (const WindowWay& found : ways) {
        if (openerOf(found).isEmpty()) continue;
        if (found.revised && current.contains(found.presses.join('>') + ">" + found.window)) continue;
        // The window as it is reached, else in each mode it was found in.
        QList<WindowWay> candidates{found};
        for (const QStringList& own : modePresses.value(found.window)) {
            WindowWay inMode = found;
            inMode.presses << own;
            candidates << inMode;
        }
        WindowWay way;
        std::unique_ptr<Field> field;
        bool again = false;   // swept already (a mode found both ways)
        for (const WindowWay& candidate : candidates) {
            const QString key = QString::number(candidate.revised) + candidate.presses.join('>');
            if ((again = tried.contains(key))) break;
            QWidget* companion = walk->open(candidate);
            QWidget* opener = companion ? openWindow(openerOf(candidate)) : nullptr;
            if (!opener || opener == companion) break;   // the opener made way for it
            if ((field = Field::first(companion))) {
                way = candidate;
                tried << key;
                break;
            }
        }
        if (again) continue;
        if (!field) {
            nothingToType << found.describe();
            continue;
        }
        swept << way.describe() + " (" + field->describe() + ")";
        for (Leave how : {Leave::CloseBox, Leave::Escape, Leave::CloseButton, Leave::OpenAnotherYear, Leave::ProgramEnd})
            for (MsgResult answer : {MsgResult::Cancel, MsgResult::No}) {
                ++trials;
                const QString fault = trial(way, how, answer);
                if (!fault.isEmpty()) faults << way.describe() + ": " + fault;
            }
    }
    std::cout << GetParam() << ": " << swept.size() << " companions swept in " << trials << " trials ("
              << finding / 1000 << " s finding the windows, " << (clock.elapsed() - finding) / 1000 << " s trying them): " << swept.join(", ").toStdString()
              << "; nothing to type in: " << nothingToType.join(", ").toStdString() << "\n";
    EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryMenu, CompanionsSweep, ::testing::ValuesIn(menus()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

} // namespace orv::test
