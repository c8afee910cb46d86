#pragma once

#include <QString>

namespace orx::service {

// How the service reaches its mail server, from the service-wide settings.
struct SmtpSettings {
    QString server = QStringLiteral("127.0.0.1");  // "host" or "host:port"; the port defaults to 25
    QString userName;
    QString password;  // logs in whenever a user name and a password are both set
    int timeoutSeconds = 10;
    bool requireTls = false;  // refuse to send unless the server offers STARTTLS
    // A PEM file of the certificate authorities the server's certificate must chain to; empty for
    // the system's. The certificate is always checked: a server that fails the check gets no mail.
    QString trustedCertificatesPath = {};
    QString senderAddress;
    QString senderName;

    QString host() const;  // the server without its port
    int port() const;      // 25 unless the server names another; 0 when the named port is no port
};

}  // namespace orx::service
