#pragma once

#include "service/mail/mail_message.h"
#include "service/mail/smtp_settings.h"

#include <QString>

#include <vector>

namespace orx::service {

// What one message's delivery came to: empty error when the server accepted it.
struct SendResult {
    QString recipient;
    QString error;
    bool ok() const { return error.isEmpty(); }
};

// SMTP through libcurl. Safe to use from several threads at once: every call opens its own
// connection. STARTTLS is used whenever the server offers it (and required when the settings say
// so); it logs in whenever a user name and password are set, by LOGIN or, when the server offers no
// LOGIN, by a mechanism the server offers.
class SmtpClient {
public:
    explicit SmtpClient(SmtpSettings settings);

    const SmtpSettings& settings() const { return settings_; }

    // Connects, greets and logs in as a send would, then quits. Empty on success, else the error.
    QString testConnection() const;

    // Sends each message in turn over one connection; a recipient the server refuses does not stop
    // the others. One result per message, in order.
    std::vector<SendResult> send(const std::vector<MailMessage>& messages) const;

private:
    SmtpSettings settings_;
};

}  // namespace orx::service
