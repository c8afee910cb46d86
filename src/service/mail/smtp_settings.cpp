#include "service/mail/smtp_settings.h"

namespace orx::service {
namespace {

constexpr int kDefaultPort = 25;

struct ServerParts {
    QString host;
    QString portText;  // empty when the server names no port
};

// "host", "host:port", "[v6]" and "[v6]:port"; a bare IPv6 address has several colons and no port.
ServerParts splitServer(const QString& server) {
    const QString text = server.trimmed();
    if (text.startsWith(QLatin1Char('['))) {
        const qsizetype close = text.indexOf(QLatin1Char(']'));
        if (close < 0) return {text, {}};
        const QString rest = text.mid(close + 1);
        return {text.mid(1, close - 1), rest.startsWith(QLatin1Char(':')) ? rest.mid(1) : rest};
    }
    if (text.count(QLatin1Char(':')) != 1) return {text, {}};
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    return {text.left(colon), text.mid(colon + 1)};
}

}  // namespace

QString SmtpSettings::host() const {
    return splitServer(server).host;
}

int SmtpSettings::port() const {
    const QString portText = splitServer(server).portText.trimmed();
    if (portText.isEmpty()) return kDefaultPort;
    bool ok = false;
    const int value = portText.toInt(&ok);
    return ok && value > 0 && value <= 65535 ? value : 0;
}

}  // namespace orx::service
