#pragma once
#include <QString>
#include <QStringList>

namespace orv {

// An e-mail to hand to the desktop's mail program (Desktop::sendMail). Apart from the seam so
// that logic can make one for its window to send.
struct MailMessage {
    QStringList to;
    QString subject;
    QString body;
    QString attachment;   // a file path, or empty
};

} // namespace orv
