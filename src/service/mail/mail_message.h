#pragma once

#include <QString>
#include <QStringList>

namespace orx::service {

// One message to one recipient: every message the service sends goes to exactly one address.
struct MailMessage {
    QString recipient;
    QString subject;
    QString body;               // plain text, lines separated by "\n"
    QStringList attachmentPaths = {};  // files sent as MIME attachments under their own names
};

}  // namespace orx::service
