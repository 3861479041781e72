/*
 * Turns exceptions into messages for the user, choosing the text by the exception's type, and
 * gives the refusal of a command in the same form.
 */
#include "company/OperationFailure.h"

#include "access/CommandAccess.h"
#include "company/FileStage.h"
#include "data/DbError.h"
#include "data/FileHeld.h"

namespace orv {

QString failureText(const std::exception& e)
{
    if (auto db = dynamic_cast<const DbError*>(&e)) return db->userText();
    if (auto f = dynamic_cast<const FileError*>(&e)) return f->text();
    return QString::fromLocal8Bit(e.what());
}

void reportFailure(RunMessages& messages, const QString& title, const QString& what, const std::exception& e)
{
    messages.add(what + "\r\n" + failureText(e), MsgIcon::Critical, title);
    // The file is noted only for a database error that heldFileError accepts; otherwise heldFile
    // keeps its value.
    if (auto db = dynamic_cast<const DbError*>(&e); db && heldFileError(*db)) messages.heldFile = db->file();
}

RunMessages commandRefusal(const QString& toolId)
{
    RunMessages refusal;
    requireCommand(toolId, refusal);
    return refusal;
}

} // namespace orv
