// Every window the program opens (found by the window walk), left with a value typed into its
// first field or grid cell of stored data, each way a person leaves it: the close box, Escape, its
// Close/Exit/Cancel button, File > Open of another year and the program's end. Afterwards the
// databases hold the value, or a question was asked, or the window stayed saying why: nothing is
// lost without a word. The second sweep holds every file of the application folder in another
// connection once the value is typed: the refusal is said, the edit kept or asked about at Close,
// and no file changes; and the window's thread never waits long on a held file: with the wait a
// user has, every leaving that stores gives control back (the press over, or a box shown) within
// a second. A field that is no stored data says so itself (ui::markNotStored). Every question the
// close path asks names what it is about.
#include "support/HeldFile.h"
#include "support/TutorialMainWindow.h"
#include "support/ui/TypedField.h"
#include "support/ui/WindowWalk.h"
#include "support/BusyTimeoutScope.h"

#include "data/BusyTimeout.h"
#include "platform/ui/NotStored.h"
#include "shell/CommandCatalogue.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTextEdit>
#include <memory>
#include <optional>

namespace orv::test {

namespace {

// The wait on a held file a user has (the data layer's own, not the test's shortened one).
constexpr int UsersBusyTimeout = 5000;
// The longest the user may wait on the window's thread for one press.
constexpr qint64 LongestWait = 1000;

// A question of the close path names what it is about: no blank where a name was left out, no row
// known only by its number. The question's text when it does not; empty otherwise.
QString namelessQuestion(const QList<RecordedMessage>& messages)
{
    static const QRegularExpression nameless(QStringLiteral(R"(\w  [\w.,:;?]|\brow \d+ of\b|\bThe new row\b)"));
    for (const RecordedMessage& m : messages) {
        if (m.buttons != MsgButtons::YesNoCancel || !m.text.endsWith(QLatin1String("stay in the window (Cancel)?")))
            continue;
        const QString askedAbout = m.text.section(QStringLiteral("\r\n\r\n"), 0, -2);
        if (nameless.match(askedAbout).hasMatch()) return m.text;
    }
    return {};
}

// How long the user waited on the program during one press: from the press to the first box, from
// each box (answered at once) to the next, and from the last box to the press's end.
class Waits {
public:
    explicit Waits(RecordingDesktop& desk) : m_desk(desk)
    {
        m_desk.onMessage = [this](const RecordedMessage&) { mark(); };
        m_clock.start();
    }
    ~Waits() { m_desk.onMessage = {}; }
    Waits(const Waits&) = delete;
    Waits& operator=(const Waits&) = delete;

    void mark()
    {
        const qint64 now = m_clock.elapsed();
        m_longest = std::max(m_longest, now - m_last);
        m_last = now;
    }
    qint64 longest() const { return m_longest; }

private:
    RecordingDesktop& m_desk;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_longest = 0;
};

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
    void SetUp() override { walk = std::make_unique<WindowWalk>(); }
    void TearDown() override { walk.reset(); }

    // Leaves the window the way given; false when the window offers no such way. With waits
    // given, the press is timed (what follows it on its own, the end of a run, is not).
    bool leave(QWidget* window, Field& field, Leave way, Waits* waits = nullptr)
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
        if (waits) waits->mark();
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
        // A leaving in one press is timed with the wait a user has on a held file (File > Open of
        // another year is several presses, each of the windows met on the way).
        const bool timed = held && how != Leave::OpenAnotherYear;
        std::optional<Waits> waits;
        std::optional<BusyTimeoutScope> usersWait;
        if (timed) {
            usersWait.emplace(UsersBusyTimeout);
            waits.emplace(desk);
        }
        const bool left = leave(window, *field, how, waits ? &*waits : nullptr);
        const qint64 waited = waits ? waits->longest() : 0;
        longestWait = std::max(longestWait, waited);
        waits.reset();
        usersWait.reset();
        if (!left) return {};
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
        if (const QString question = namelessQuestion(desk.messages); !question.isEmpty())
            fault = where + "the question names nothing: " + question;
        else if (how == Leave::Escape && field->isCell() && !gone && !said && !field->showsWhatItWas())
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
            if (const QString question = namelessQuestion(desk.messages); !question.isEmpty())
                fault = where + "at Close the question names nothing: " + question;
            else if (!window || !window->isVisible())
                if (desk.messages.isEmpty() && everything(folder) == before)
                    fault = where + "the kept value was dropped at Close without a question";
        }
        if (waited > LongestWait) {
            const QString slow = where + QString("the window's thread waited %1 ms for the held files").arg(waited);
            fault = fault.isEmpty() ? slow : slow + "; " + fault.mid(where.size());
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

    // A held file is given up on at once rather than after the five seconds a user waits.
    BusyTimeoutScope shortWait;
    std::unique_ptr<WindowWalk> walk;
    qint64 longestWait = 0;   // the longest wait of a timed leaving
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
              << "; nothing to type in: " << nothingToType.join(", ").toStdString();
    if (GetParam().held) std::cout << "; the longest wait of a leaving with the files held: " << longestWait << " ms";
    std::cout << "\n";
    EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, LeavingSweep, ::testing::ValuesIn(sweepCases()), caseName);

} // namespace orv::test
