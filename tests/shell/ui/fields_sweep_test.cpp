// Every field of stored data of every window the program opens, in every state the window walk
// leaves it in (as it opens, after each press that keeps it shown, such as New, a run or a mode
// like Merge): each text, number, drop-down list and check box, and the first cell of each kind of
// column of its grids that takes an edit. Each is typed into and the window left by its close box
// and by Escape; in each state one field is left every way a person leaves a window (the close box, Escape, its
// Close/Exit/Cancel button, File > Open of another year, the program's end), and by its close box
// and File > Open with every file of the application folder held by another connection, then by its
// close box once the files are let go (what is said then names no file held).
// Afterwards the databases hold the value, or a question was asked, or the window stayed saying
// why: nothing is lost without a word, and no file changes while it is held. A field that is no
// stored data says so itself (ui::markNotStored). The windows are walked logged in as the
// administrator and as a user who is not (the clerk), whose own windows (his own password) are
// swept too.
#include "support/HeldFile.h"
#include "support/ui/FieldStates.h"
#include "support/BusyTimeoutScope.h"

#include "data/BusyTimeout.h"
#include "shell/CommandCatalogue.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QHash>
#include <QSet>
#include <memory>
#include <optional>

namespace orv::test {

namespace {

const Leave kEveryWay[] = {Leave::CloseBox, Leave::Escape, Leave::CloseButton, Leave::OpenAnotherYear, Leave::ProgramEnd};

struct FieldsCase {
    std::string menu;
    WalkUser user;
};

void PrintTo(const FieldsCase& c, std::ostream* os) { *os << c.menu << nameOf(c.user); }

class FieldsSweep : public ::testing::TestWithParam<FieldsCase> {
protected:
    void SetUp() override
    {
        // The clerk's sweep takes only the windows he alone sees: those the administrator's walk
        // finds are the administrator's sweep's.
        if (GetParam().user != WalkUser::Administrator) others = administratorsWindows(QString::fromStdString(GetParam().menu));
        walk = makeWalk();
    }
    std::unique_ptr<WindowWalk> makeWalk() const
    {
        return std::make_unique<WindowWalk>(QSize(1280, 1024), 0, std::function<void()>{}, GetParam().user);
    }
    void TearDown() override { walk.reset(); }

    // Types into the field of that place in the state's window, leaves the window the way given,
    // with the files held or not; the fault found, if any.
    QString trial(const WindowWay& state, int place, const QString& expected, Leave how, bool held)
    {
        QPointer<QWidget> window = walk->open(state);
        if (!window) return {};
        std::vector<std::unique_ptr<Field>> fields = Field::all(window);
        if (place >= int(fields.size()) || fields[place]->describe() != expected)
            return "the window showed other fields when opened again (" + expected + " not found)";
        Field& field = *fields[place];
        const QString folder = walk->app().path();
        const QStringList companyUse = how == Leave::ProgramEnd
                                           ? rows(companyListFileName(), "SELECT rowid, couse FROM Company ORDER BY rowid")
                                           : QStringList();
        const FolderRows before(folder);
        RecordingDesktop& desk = walk->desk();
        desk.messages.clear();
        if (!field.type()) return {};   // a field that takes no value typed here (a list of one entry)
        ++trials;
        // A window whose only such button is Cancel (of the edit, not of the window): pressed, it
        // gives the edit up at the user's word, and the window may stay.
        QAbstractButton* button = how == Leave::CloseButton ? closeButton(window) : nullptr;
        const bool cancelsTheEdit = button && plain(button->text()).startsWith("cancel");
        const QString where = field.describe() + " (typed \"" + field.typed() + "\"), " + nameOf(how) +
                              (button ? " (" + plain(button->text()) + ")" : QString()) + (held ? ", files held" : "") + ": ";
        // A check box may store at its click: what changed while the files were held is judged from
        // the files as the typing left them.
        std::optional<FolderRows> typed;
        if (held) typed.emplace(folder);
        std::vector<std::unique_ptr<HeldFile>> holds;
        if (held)
            for (const QString& file : databaseFiles(folder)) holds.push_back(std::make_unique<HeldFile>(file));
        if (!leaveWindow(*walk, window, field, how)) return {};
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
        const bool stored = before.changed();
        const bool kept = !gone && field.showsTyped();
        // Escape in an open cell editor closes the editor only, taking the typed value back.
        const bool editCancelled = (how == Leave::Escape && field.isCell() && !gone && !said && field.showsWhatItWas()) ||
                                   (cancelsTheEdit && !gone && !said);
        QString fault;
        if (how == Leave::Escape && field.isCell() && !gone && !said && !field.showsWhatItWas())
            fault = where + "the cell kept the typed value after Escape";
        else if (held && typed->changed())
            fault = where + "a file changed while it was held";
        else if (gone && !said && !stored)
            fault = where + "the window went without a word and the value was not stored";
        else if (!gone && !said && !stored && !editCancelled)
            fault = kept ? where + "the window stayed without a word" : where + "the value went without a word";
        else if (held && !gone && !kept && !editCancelled)
            fault = where + "the window stayed but the typed value was not kept";
        else if (held && !gone && kept && !editCancelled) {
            // The files given back, the edit kept is asked about at Close (or stored now).
            desk.messages.clear();
            leaveWindow(*walk, window, field, Leave::CloseBox);
            if (!window || !window->isVisible())
                if (desk.messages.isEmpty() && !before.changed())
                    fault = where + "the kept value was dropped at Close without a question";
            // The refusal of a held file stops holding once the file is let go: nothing said at
            // this Close names it.
            for (const RecordedMessage& m : desk.messages)
                if (fault.isEmpty() && m.text.contains("is being changed by another user or program"))
                    fault = where + "the files let go, Close still said a file is held (\"" + m.text.section('\n', 0, 0).trimmed() + "\")";
        }
        if (mainGone) {
            walk.reset();
            walk = makeWalk();
        }
        return fault;
    }

    // A held file is given up on at once rather than after the five seconds a user waits.
    BusyTimeoutScope shortWait;
    std::unique_ptr<WindowWalk> walk;
    QSet<QString> others;   // the administrator's windows, for the clerk's sweep
    int trials = 0;
};

} // namespace

TEST_P(FieldsSweep, EveryFieldInEveryStateIsKeptOrAskedAbout)
{
    QElapsedTimer clock;
    clock.start();
    const FieldStates found = statesOfUser(*walk, QString::fromStdString(GetParam().menu), others);
    const QList<WindowWay>& ways = found.windows;
    const double walked = found.walkSeconds;
    QStringList faults;
    QStringList swept;
    int fieldCount = 0;
    for (const auto& [state, names] : found.states) {
        const bool opening = state.presses.isEmpty() || state.presses.last().section('/', 0, 0) != state.window;
        swept << state.describe() + " (" + names.join(", ") + ")";
        fieldCount += names.size();
        // The field left every way: the first one, or in a window as it opens the second, the
        // first being the leaving sweep's.
        const int everyWay = opening && names.size() > 1 ? 1 : 0;
        for (int place = 0; place < names.size(); ++place) {
            // A check box the state's own press ticked or cleared: typing it only undoes that press,
            // back to the value stored, which the window as it opens is swept with.
            if (state.presses.contains(state.window + "/" + names[place])) continue;
            const QList<Leave> hows = place == everyWay ? QList<Leave>(std::begin(kEveryWay), std::end(kEveryWay))
                                                        : QList<Leave>{Leave::CloseBox, Leave::Escape};
            for (bool held : {false, true}) {
                if (held && place != everyWay) continue;
                for (Leave how : hows) {
                    // With the files held: the window's own close, and a command that closes it.
                    if (held && how != Leave::CloseBox && how != Leave::OpenAnotherYear) continue;
                    QElapsedTimer took;
                    took.start();
                    const QString fault = trial(state, place, names[place], how, held);
                    if (!fault.isEmpty()) faults << state.describe() + ": " + fault;
                    // A trial takes well under a second: one that took long waited for something
                    // that did not end (a run left going), which a person would wait for too.
                    if (took.elapsed() > 20000)
                        faults << state.describe() + ": " + names[place] + ", " + nameOf(how) + (held ? ", files held" : "") +
                                      ": took " + QString::number(took.elapsed() / 1000) + " s";
                }
            }
        }
    }
    std::cout << GetParam().menu << nameOf(GetParam().user) << ": " << ways.size() << " windows, " << swept.size() << " states with fields, "
              << fieldCount << " fields, " << trials << " trials in " << clock.elapsed() / 1000.0 << " s (the walk "
              << walked << " s)\n";
    if (qEnvironmentVariableIsSet("ORVANTA_LIST_WINDOWS")) std::cout << swept.join("\n").toStdString() << "\n";
    EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
}

// Each menu of the catalogue apart, so that each case stays short, with each user.
INSTANTIATE_TEST_SUITE_P(Menus, FieldsSweep, ::testing::ValuesIn([] {
                             std::vector<FieldsCase> cases;
                             for (const MenuDef& m : menuCatalogue())
                                 for (WalkUser user : kWalkUsers) cases.push_back({m.id.toStdString(), user});
                             return cases;
                         }()),
                         [](const ::testing::TestParamInfo<FieldsCase>& info) {
                             return info.param.menu.substr(3) + nameOf(info.param.user);
                         });

} // namespace orv::test
