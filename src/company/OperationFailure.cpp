#include "company/OperationFailure.h"

#include "company/FileStage.h"
#include "data/DbError.h"
#include "platform/Desktop.h"

namespace orv {

QString failureText(const std::exception& e)
{
    if (auto db = dynamic_cast<const DbError*>(&e)) return db->userText();
    if (auto f = dynamic_cast<const FileError*>(&e)) return f->text();
    return QString::fromLocal8Bit(e.what());
}

void reportFailure(const QString& title, const QString& what, const std::exception& e)
{
    msgBox(what + "\r\n" + failureText(e), MsgButtons::Ok, MsgIcon::Critical, title);
}

} // namespace orv
