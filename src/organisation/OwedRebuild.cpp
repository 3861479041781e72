/*
 * Keeps a mark file per fiscal year that says which rebuild is still due, and wraps a rebuild so
 * that a failure can be retried or left for the next opening. rebuildOrOwe repeats tryRebuild
 * until it succeeds or the user stops, and then leaves the debt through leaveRebuildOwed. Writing
 * a mark can only raise the debt, and clearing removes it only when the work done covers it. Both
 * compare OwedRebuild values, so these must stay ordered by how much they owe.
 */
#include "organisation/OwedRebuild.h"

#include "data/DbError.h"
#include "data/Files.h"
#include "data/Session.h"
#include "platform/WholeFile.h"

#include <QFile>
#include <QFileInfo>

namespace orv {

namespace {

const QString crlf = QStringLiteral("\r\n");

// The words the mark holds, one per debt.
const QByteArray rollupsWord = "roll-ups";
const QByteArray totalsWord = "account totals and roll-ups";

// A year file named by its full path (as a run on a worker names it) has its mark in its own
// folder; a bare file name, in the application folder.
QString markPath(const QString& yearFile)
{
    const QFileInfo year(yearFile);
    // Only the last suffix is replaced, so "plan.north.db" has the mark "plan.north.rebuild".
    const QString mark = year.completeBaseName() + QStringLiteral(".rebuild");
    return year.isAbsolute() ? resolvePath(year.absolutePath() + '/' + mark) : appFile(mark);
}

QString yearName(const QString& yearFile) { return QFileInfo(yearFile).fileName(); }

QString nextOpeningNote(const QString& yearFile)
{
    return "The roll-up tables will be rebuilt when the fiscal year " + yearName(yearFile) + " is next opened.";
}

QString markNotWritten(const QString& yearFile, const WriteFailure& failure)
{
    return "The roll-up tables of the fiscal year " + yearName(yearFile) +
           " still hold what they held before the changes, and the mark that has them rebuilt at the"
           " year's next opening could not be written: " +
           failure.why;
}

} // namespace

OwedRebuild owedRebuild(const QString& yearFile)
{
    QFile mark(markPath(yearFile));
    if (!mark.exists()) return OwedRebuild::None;
    if (!mark.open(QIODevice::ReadOnly)) return OwedRebuild::AccountTotals;   // there, unread: owe it all
    // Trimming removes the line end that writeMark adds. Only the exact roll-ups word gives the
    // smaller debt; an empty or unknown content counts as the larger one, so doubt leads to more
    // rebuilding, not less.
    return mark.readAll().trimmed() == rollupsWord ? OwedRebuild::Rollups : OwedRebuild::AccountTotals;
}

namespace {

bool writeMark(const QString& yearFile, OwedRebuild what, WriteFailure* failure)
{
    // A mark that already covers the debt stays as it is: asking for Rollups while AccountTotals
    // is marked writes nothing, returns true and leaves failure untouched.
    if (what == OwedRebuild::None || owedRebuild(yearFile) >= what) return true;
    const QByteArray word = what == OwedRebuild::Rollups ? rollupsWord : totalsWord;
    return writeWhole({{markPath(yearFile), word + "\n"}}, failure);
}

} // namespace

bool markOwedRebuild(const QString& yearFile, OwedRebuild what)
{
    WriteFailure failure;
    return writeMark(yearFile, what, &failure);
}

void clearOwedRebuild(const QString& yearFile, OwedRebuild paid)
{
    const OwedRebuild owed = owedRebuild(yearFile);
    // Paying Rollups leaves an AccountTotals mark in place, while paying AccountTotals removes
    // either.
    if (owed != OwedRebuild::None && owed <= paid) QFile::remove(markPath(yearFile));
}

QString oweRebuild(const QString& yearFile, OwedRebuild what)
{
    WriteFailure failure;
    return writeMark(yearFile, what, &failure) ? nextOpeningNote(yearFile) : markNotWritten(yearFile, failure);
}

RebuildTry tryRebuild(const QString& yearFile, const std::function<void()>& rebuild, const QString& notDone,
                      const QString& kept, const QString& title)
{
    const QString choice =
        "Retry rebuilds them now; Cancel leaves them as they are until the fiscal year " + yearName(yearFile) +
        " is next opened, which rebuilds them.";
    try {
        rebuild();
        // Reached only when rebuild returned without throwing, so a failed attempt leaves the
        // mark. Only a DbError becomes a question; other exceptions pass to the caller.
        clearOwedRebuild(yearFile, OwedRebuild::Rollups);
        return {true, {}};
    } catch (const DbError& e) {
        const QString text = e.message(notDone, kept.isEmpty() ? choice : kept + crlf + choice);
        return {false, {MsgIcon::Critical, title, text, MsgButtons::RetryCancel}};
    }
}

RunMessages leaveRebuildOwed(const QString& yearFile, const QString& title)
{
    RunMessages messages;
    WriteFailure failure;
    // A written mark adds no message, because the question the user just answered already said
    // that the next opening rebuilds.
    if (!writeMark(yearFile, OwedRebuild::Rollups, &failure))
        messages.add(markNotWritten(yearFile, failure), MsgIcon::Critical, title);
    return messages;
}

bool rebuildOrOwe(const QString& yearFile, const std::function<void()>& rebuild, const QString& notDone,
                  const QString& kept, const QString& title, const AskUser& ask)
{
    for (;;) {
        const RebuildTry tried = tryRebuild(yearFile, rebuild, notDone, kept, title);
        if (tried.rebuilt) return true;
        // Any answer other than Retry counts as Cancel.
        if (ask(tried.question) == MsgResult::Retry) continue;
        for (const RunMessage& m : leaveRebuildOwed(yearFile, title).list) ask(m);
        return false;
    }
}

} // namespace orv
