#include "common/InterfaceTexts.h"

#include "data/Database.h"
#include "data/Files.h"
#include "data/Session.h"

namespace orv {

namespace {

const QString kLanguageDatabase = QStringLiteral("language.mdb");
// Longest text part a caption block may carry.
constexpr int kMaxTextPart = 32767;
// Ordinal of the text column (texto) in both text tables.
constexpr int kTextColumn = 3;

// The count of a caption block: the number its first two characters spell, read the way a
// decimal number is read from the start of a text (leading blanks skipped, an optional sign,
// then digits up to the first other character).
int blockCount(const QString& head)
{
    int i = 0;
    while (i < head.size() && (head[i] == ' ' || head[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < head.size() && (head[i] == '+' || head[i] == '-')) {
        negative = head[i] == '-';
        ++i;
    }
    int n = 0;
    while (i < head.size() && head[i].isDigit() && head[i].unicode() < 128)
        n = n * 10 + (head[i++].unicode() - '0');
    return negative ? -n : n;
}

// The connection of the batch of lookups going on on this thread, if any.
struct LookupBatchState {
    int depth = 0;
    std::optional<Database> db;
};
thread_local LookupBatchState t_lookupBatch;

} // namespace

TextLookupBatch::TextLookupBatch() { ++t_lookupBatch.depth; }

TextLookupBatch::~TextLookupBatch()
{
    if (--t_lookupBatch.depth == 0) t_lookupBatch.db.reset();
}

QString textTableFor(int language)
{
    return language == 1 ? QStringLiteral("Portuguese") : QStringLiteral("English");
}

namespace {

std::optional<QString> lookupIn(Database& db, const QString& key, int language)
{
    const QString table = textTableFor(language);
    Recordset texts = db.table(table, QStringLiteral("primarykey"));
    if (!texts.seek(QStringLiteral("="), {key}))
        return std::nullopt;
    const QVariant value = texts.value(kTextColumn);
    if (value.isNull())
        throw TextBlockError("The text " + key.toStdString() + " of table " + table.toStdString() + " is empty");
    return value.toString();
}

} // namespace

std::optional<QString> lookupText(const QString& key, const QString& appPath, int language)
{
    Database db(resolvePath(appPath + kLanguageDatabase), isProtectedFile(kLanguageDatabase));
    return lookupIn(db, key, language);
}

std::optional<QString> lookupText(const QString& key)
{
    std::optional<Database> own;
    Database* db = nullptr;
    if (t_lookupBatch.depth > 0) {
        if (!t_lookupBatch.db) t_lookupBatch.db.emplace(Database::openApp(kLanguageDatabase));
        db = &*t_lookupBatch.db;
    } else {
        db = &own.emplace(Database::openApp(kLanguageDatabase));
    }
    return lookupIn(*db, key, session().language);
}

QString helpText(const QString& key)
{
    return lookupText(key).value_or(QStringLiteral(" "));
}

void splitTexts(const QString& block) { splitTexts(block, session().formTexts); }

void splitTexts(const QString& block, QStringList& formTexts)
{
    const int n = blockCount(block.left(2));
    if (n < 0)
        throw TextBlockError("Caption block with a negative count: " + block.left(2).toStdString());

    formTexts.clear();
    for (int k = 0; k <= n; ++k)
        formTexts.append(QString());

    if (block.size() < 2)
        throw TextBlockError("Caption block shorter than its count: \"" + block.toStdString() + "\"");
    QStringView rest = QStringView(block).mid(2);
    if (rest.size() > kMaxTextPart)
        throw TextBlockError("Caption block longer than " + std::to_string(kMaxTextPart) + " characters");

    // Each "#" ends one text; what follows the last "#" belongs to no text.
    int i = 0;
    qsizetype end;
    while ((end = rest.indexOf(u'#')) >= 0) {
        if (i > n)
            throw TextBlockError("Caption block with more than " + std::to_string(n + 1) + " texts");
        formTexts[i++] = rest.left(end).toString();
        rest = rest.mid(end + 1);
    }
}

int loadFormTexts(const QString& key, const QString& appPath, int language, QStringList& formTexts)
{
    const std::optional<QString> block = lookupText(key, appPath, language);
    if (!block)
        return 1;
    try {
        splitTexts(*block, formTexts);
    } catch (const TextBlockError& e) {
        throw TextBlockError(key.toStdString() + ": " + e.what());
    }
    return 0;
}

int loadFormTexts(const QString& key)
{
    const std::optional<QString> block = lookupText(key);
    if (!block)
        return 1;
    try {
        splitTexts(*block);
    } catch (const TextBlockError& e) {
        throw TextBlockError(key.toStdString() + ": " + e.what());
    }
    return 0;
}

bool loadCaptionBlock(const QString& helpId)
{
    try {
        return loadFormTexts(helpId) == 0;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace orv
