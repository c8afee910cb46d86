#pragma once

#include "service/mail/mail_message.h"
#include "service/mail/smtp_settings.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace orx::service {

// A message as it goes over the wire after DATA: headers and body with CRLF line ends, before the
// dot-stuffing the transport adds.
struct MimeMessage {
    QByteArray bytes;
    QString error;  // set when an attachment could not be read; nothing is sent then
};

// Plain text alone, or multipart/mixed with the text first and each attachment as a base64 part
// under its file name. Non-ASCII names and subjects go as UTF-8 encoded words.
MimeMessage mimeMessageOf(const MailMessage& message, const SmtpSettings& sender, const QDateTime& date);

}  // namespace orx::service
