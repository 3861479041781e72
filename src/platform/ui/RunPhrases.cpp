/*
 * Puts the English phrases that name runs into the interface language through a table of keys. A
 * phrase matches an entry whole, or by the text before its "%1", and what follows is carried into
 * the translation. The two sentence builders pass their parts through the same lookup, so their
 * callers hand over English phrases.
 */
#include "platform/ui/RunPhrases.h"

#include "common/MessageText.h"
#include "data/Session.h"

namespace orv::ui {

namespace {

// Lowers the first letter alone, so a file name later in the phrase keeps its case.
QString midSentence(const QString& what) { return what.isEmpty() ? what : what.left(1).toLower() + what.mid(1); }

} // namespace

QString runPhrase(const QString& english)
{
    struct Phrase {
        const char* key;
        const char* english;   // "%1" stands for the rest
    };
    static const Phrase phrases[] = {
        {"HF098003", "Start %1"},
        {"HF098010", "The import of %1"},
        {"HF098011", "The payroll import"},
        {"HF098012", "The upload of the databases"},
        {"HF098013", "The compacting of the databases"},
        {"HF098014", "The budget generation"},
        {"HF098015", "The merge of the cost centers"},
        {"HF098016", "The rebuild of the organisation chart's totals"},
        {"HF098017", "The rebuild of the budget totals"},
        {"HF098018", "The replacement of the current year"},
        {"HF098019", "The update of the company"},
        {"HF098020", "The close of the current year"},
        {"HF098021", "The layout of the report"},
        {"HF098022", "The export of the document"},
        {"HF098023", "The creation of company %1"},
        {"HF098024", "The creation of fiscal year %1"},
        {"HF098030", "Close the window"},
        {"HF098031", "Open another year"},
        {"HF098032", "Create the new company"},
        {"HF098033", "Create the new fiscal year"},
        {"HF098034", "Update the fiscal year"},
        {"HF098035", "Update the company"},
        {"HF098036", "Close the year"},
        {"HF098037", "Replace the current year"},
        {"HF098038", "Compact the databases"},
        {"HF098039", "Upload the databases"},
        {"HF098040", "Delete the company"},
    };
    if (session().language != 1) return english;
    for (const Phrase& p : phrases) {
        const QString pattern = QString::fromLatin1(p.english);
        const qsizetype hole = pattern.indexOf(QLatin1String("%1"));
        if (hole < 0) {
            if (english == pattern) return messageText(QString::fromLatin1(p.key), pattern);
            continue;
        }
        // Something must follow the fixed text: "The import of " with nothing after it matches no
        // entry and comes back unchanged.
        if (!english.startsWith(pattern.left(hole)) || english.size() <= hole) continue;
        // For "Start the import of F001CC.TXT" the hole is at 6 and the rest is "the import of
        // F001CC.TXT"; its first letter is raised so that the inner call finds "The import of %1",
        // then lowered again in the result.
        QString rest = english.mid(hole);
        // "Start the import of ...": the run's own name, translated, within the sentence
        if (QLatin1String(p.key) == QLatin1String("HF098003"))
            rest = midSentence(runPhrase(rest.left(1).toUpper() + rest.mid(1)));
        return messageText(QString::fromLatin1(p.key), pattern).arg(rest);
    }
    return english;
}

QString runningText(const QString& what, const QString& then)
{
    // Both places are filled by one arg call, so a "%2" within the run's own name is not taken for
    // the second place.
    return messageText(QStringLiteral("HF098001"), QStringLiteral("%1 is running. %2 when it has ended."))
        .arg(runPhrase(what), runPhrase(then));
}

QString quitWhenEndedText(const QString& what)
{
    return messageText(QStringLiteral("HF098002"), QStringLiteral("%1 is running. Quit when it has ended?")).arg(runPhrase(what));
}

} // namespace orv::ui
