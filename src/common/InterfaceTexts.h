#pragma once
#include "data/Session.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>

namespace orv {

// Interface texts of the language database. A text key is "HF" + three-digit group number +
// three-digit item number ("HF035001"); the tables "Portuguese" and "English" hold one text per
// key. A text is either a help text, shown whole, or a caption block: a two-character count N
// followed by texts, each ended by "#", which windows assign to their captions in a fixed order.

// A caption block that cannot be split (shorter than its count, more texts than its count
// allows, or a text part that is too long), or a stored text that is empty (Null).
class TextBlockError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The table of the interface language: "Portuguese" for language 1, "English" otherwise.
QString textTableFor(int language);

// The stored text under key in the current language's table, or nothing when the table has no
// such key. Opens the language database for this one lookup and closes it again (within a
// TextLookupBatch, reads over the batch's connection); nothing is cached. Database failures pass
// to the caller as DbError; a Null text as TextBlockError.
std::optional<QString> lookupText(const QString& key);
// The same in the language database of an application folder and the table of a language (a
// report laid out on a worker thread reads no session; no batch's connection is used).
std::optional<QString> lookupText(const QString& key, const QString& appPath, int language);

// While one lives, the texts looked up on its thread are read over one connection to the
// language database, opened at the first of them and closed when the batch ends: for windows
// that open together, each reading its captions. A batch made within another adds nothing.
class TextLookupBatch {
public:
    TextLookupBatch();
    ~TextLookupBatch();
    TextLookupBatch(const TextLookupBatch&) = delete;
    TextLookupBatch& operator=(const TextLookupBatch&) = delete;
};

// The help text under key, or a single blank when the key is missing.
QString helpText(const QString& key);

// Splits a caption block into session().formTexts: N + 1 entries, 0 to N, where N is the number
// the first two characters spell ("07" and " 7" give 7, "1x" gives 1, no leading digit gives 0).
// Entry k holds the (k + 1)-th text; entries the block does not fill stay empty, and characters
// after the last "#" are ignored. A malformed block throws TextBlockError after formTexts has
// been refilled as far as the block allows.
void splitTexts(const QString& block);
// The same into a list of the caller's.
void splitTexts(const QString& block, QStringList& formTexts);

// Loads the caption block under key into session().formTexts. Returns 0 when the key was found
// and the block split, 1 when the key is missing (formTexts then keeps what it held).
int loadFormTexts(const QString& key);
// The same from the language database of an application folder, in a language, into a list of
// the caller's (a report laid out on a worker thread).
int loadFormTexts(const QString& key, const QString& appPath, int language, QStringList& formTexts);

// Loads a window's caption block (loadFormTexts) for its Portuguese captions: true when the
// block is there. A block that is missing or cannot be read leaves the English captions.
bool loadCaptionBlock(const QString& helpId);

// Assigns entry k of the caption block loaded last (session().formTexts) through set; an entry
// that the block lacks leaves the caption as it is.
template <class Set>
void applyFormText(int k, Set set)
{
    const QStringList& texts = session().formTexts;
    if (k >= 0 && k < texts.size()) set(texts.at(k));
}

} // namespace orv
