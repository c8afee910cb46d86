#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace orx::test {

class LoopbackTlsIdentity;

// One message as the server took it after DATA.
struct ReceivedMail {
    int connection = 0;  // which connection it came over, counted from 1 in accept order
    QString envelopeFrom;
    QStringList recipients;
    QByteArray data;  // dot-stuffing undone, CRLF line ends kept, without the final "."
    bool authenticated = false;
    QString authMechanism;  // "LOGIN" or "PLAIN" when authenticated
    bool tls = false;       // sent after STARTTLS
};

struct LoopbackSmtpOptions {
    // With a user name, AUTH is offered and MAIL FROM is refused with 530 until a login succeeded.
    QString userName = {};
    QString password = {};
    QStringList authMechanisms = {QStringLiteral("LOGIN"), QStringLiteral("PLAIN")};
    QStringList rejectedRecipients = {};  // RCPT TO answered with 550
    bool silent = false;                  // accepts connections and never says a word
    bool offerStartTls = false;           // with a self-signed certificate for 127.0.0.1
};

// An SMTP server on 127.0.0.1 and an ephemeral port, serving each connection on its own thread so
// that a test may block its own thread meanwhile. Stops and joins its threads when destroyed.
class LoopbackSmtpServer {
public:
    explicit LoopbackSmtpServer(LoopbackSmtpOptions options = {});
    ~LoopbackSmtpServer();
    LoopbackSmtpServer(const LoopbackSmtpServer&) = delete;
    LoopbackSmtpServer& operator=(const LoopbackSmtpServer&) = delete;

    quint16 port() const { return port_; }
    // "127.0.0.1:port", as the service's "SMTP Server" setting names it.
    QString server() const;
    // The certificate a client has to trust for STARTTLS; empty unless STARTTLS is offered.
    QByteArray certificatePem() const;

    // True once at least `count` messages arrived, false if the time ran out first.
    bool waitForMessages(int count, std::chrono::milliseconds timeout) const;
    std::vector<ReceivedMail> messages() const;
    int connectionCount() const;

private:
    class Conversation;

    void acceptConnections();
    void record(ReceivedMail mail);

    const LoopbackSmtpOptions options_;
    std::unique_ptr<LoopbackTlsIdentity> tls_;
    int listener_ = -1;
    quint16 port_ = 0;
    std::atomic<bool> stopping_{false};
    mutable std::mutex mutex_;
    mutable std::condition_variable arrived_;
    std::vector<ReceivedMail> messages_;
    std::vector<std::thread> conversations_;
    int connections_ = 0;
    std::thread acceptor_;
};

// A loopback port that nobody listens on (it was free a moment ago).
quint16 unusedLoopbackPort();

}  // namespace orx::test
