#include "loopback_smtp_server.h"

#include "loopback_tls_identity.h"

#include <openssl/ssl.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <optional>
#include <stdexcept>

namespace orx::test {
namespace {

// Every poll waits at most this long, so the loops notice stopping_ within about 50 ms.
constexpr int kPollMilliseconds = 50;
// A receive timeout for SSL_accept, so a client that never completes the handshake holds its
// thread for at most 5 seconds.
constexpr int kHandshakeSeconds = 5;

struct SslFree {
    void operator()(SSL* ssl) const { SSL_free(ssl); }
};

sockaddr_in loopbackAddress(quint16 port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// Binding to port 0 lets the kernel choose a free ephemeral port, which portOf then reads back.
int boundLoopbackSocket() {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) throw std::runtime_error("socket() failed");
    const sockaddr_in address = loopbackAddress(0);
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        throw std::runtime_error("bind() on 127.0.0.1 failed");
    }
    return fd;
}

quint16 portOf(int fd) {
    sockaddr_in address{};
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    return ntohs(address.sin_port);
}

bool readable(int fd) {
    pollfd entry{fd, POLLIN, 0};
    return ::poll(&entry, 1, kPollMilliseconds) > 0;
}

// Everything after the first space, trimmed: "AUTH PLAIN abc" gives "PLAIN abc", and "AUTH" alone
// gives an empty array.
QByteArray argumentOf(const QByteArray& line) {
    const qsizetype space = line.indexOf(' ');
    return space < 0 ? QByteArray() : line.mid(space + 1).trimmed();
}

// "MAIL FROM:<a@b> SIZE=10" gives "a@b".
QString pathOf(const QByteArray& line) {
    const qsizetype open = line.indexOf('<');
    const qsizetype close = line.indexOf('>', open);
    // Without angle brackets the path is what follows the first colon, so "RCPT TO: x@y" gives
    // "x@y"; with no colon, indexOf returns -1 and the whole line is used.
    if (open < 0 || close < 0) return QString::fromUtf8(line.mid(line.indexOf(':') + 1).trimmed());
    return QString::fromUtf8(line.mid(open + 1, close - open - 1));
}

}  // namespace

// One client's session: reads command lines, answers them, hands finished messages to the server.
class LoopbackSmtpServer::Conversation {
public:
    // The conversation owns fd and closes it in its destructor.
    Conversation(LoopbackSmtpServer& server, int fd, int number) : server_(server), fd_(fd), number_(number) {}
    ~Conversation() {
        // The SSL object is freed before the socket it reads from is closed.
        ssl_.reset();
        ::close(fd_);
    }
    Conversation(const Conversation&) = delete;
    Conversation& operator=(const Conversation&) = delete;

    void run() {
        // Silent mode sends no greeting and drains input until the peer closes or the server
        // stops.
        if (server_.options_.silent) {
            while (readLine()) {
            }
            return;
        }
        reply("220 loopback ESMTP ready");
        while (const std::optional<QByteArray> line = readLine())
            if (!answer(*line)) return;
    }

private:
    const LoopbackSmtpOptions& options() const { return server_.options_; }
    bool requiresAuth() const { return !options().userName.isEmpty(); }

    // Returns the next line without its CR LF and keeps any later bytes buffered; nullopt means
    // the server is stopping, the peer closed, or the read failed.
    std::optional<QByteArray> readLine() {
        for (;;) {
            const qsizetype end = buffer_.indexOf("\r\n");
            if (end >= 0) {
                QByteArray line = buffer_.left(end);
                buffer_.remove(0, end + 2);
                return line;
            }
            if (server_.stopping_) return std::nullopt;
            // OpenSSL may already hold decrypted bytes that poll cannot see, so SSL_pending is
            // checked first; otherwise it waits up to 50 ms and loops back to check stopping_.
            if (!(ssl_ && SSL_pending(ssl_.get()) > 0) && !readable(fd_)) continue;
            char chunk[4096];
            const ssize_t received = ssl_ ? SSL_read(ssl_.get(), chunk, sizeof chunk) : ::recv(fd_, chunk, sizeof chunk, 0);
            if (received <= 0) return std::nullopt;
            buffer_.append(chunk, received);
        }
    }

    void reply(const QByteArray& text) {
        const QByteArray line = text + "\r\n";
        if (ssl_)
            SSL_write(ssl_.get(), line.constData(), static_cast<int>(line.size()));
        else
            ::send(fd_, line.constData(), static_cast<size_t>(line.size()), MSG_NOSIGNAL);
    }

    // False when the conversation is over.
    bool answer(const QByteArray& line) {
        // The verb is the first space-separated word, compared in upper case, so "mail FROM:<a>"
        // is handled as MAIL.
        const QByteArray verb = line.split(' ').constFirst().toUpper();
        if (verb == "EHLO") {
            reply("250-loopback");
            if (server_.tls_ && !ssl_) reply("250-STARTTLS");
            // With the default mechanisms this sends "250-AUTH LOGIN PLAIN".
            if (requiresAuth()) reply("250-AUTH " + options().authMechanisms.join(QLatin1Char(' ')).toLatin1());
            reply("250 HELP");
        } else if (verb == "HELO") {
            reply("250 loopback");
        } else if (verb == "STARTTLS") {
            return startTls();
        } else if (verb == "AUTH") {
            authenticate(argumentOf(line));
        } else if (verb == "MAIL") {
            startMail(line);
        } else if (verb == "RCPT") {
            addRecipient(line);
        } else if (verb == "DATA") {
            return receiveData();
        } else if (verb == "RSET") {
            mail_ = {};
            reply("250 OK");
        } else if (verb == "NOOP") {
            reply("250 OK");
        } else if (verb == "QUIT") {
            reply("221 Bye");
            return false;
        } else {
            reply("502 Command not implemented");
        }
        return true;
    }

    // False when the handshake failed, which ends the conversation.
    bool startTls() {
        // A second STARTTLS on a connection that is already encrypted is refused in the same way
        // as when TLS was never offered.
        if (!server_.tls_ || ssl_) {
            reply("454 4.7.0 TLS not available");
            return true;
        }
        reply("220 2.0.0 Ready to start TLS");
        // Commands the client sent before the handshake are not trusted afterwards.
        buffer_.clear();
        const timeval handshakeTimeout{kHandshakeSeconds, 0};
        ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &handshakeTimeout, sizeof handshakeTimeout);
        ssl_.reset(SSL_new(server_.tls_->context()));
        SSL_set_fd(ssl_.get(), fd_);
        if (SSL_accept(ssl_.get()) != 1) {
            ssl_.reset();
            return false;
        }
        // After the upgrade all session state starts over, so the client has to authenticate again
        // and begin a new MAIL.
        mail_ = {};
        mailStarted_ = false;
        authenticated_ = false;
        mechanism_.clear();
        return true;
    }

    void authenticate(const QByteArray& argument) {
        const QList<QByteArray> words = argument.split(' ');
        const QString mechanism = QString::fromLatin1(words.value(0)).toUpper();
        // The mechanism must be in the configured list; any listed mechanism other than LOGIN is
        // handled as PLAIN.
        if (!requiresAuth() || !options().authMechanisms.contains(mechanism)) return reply("504 Unrecognized authentication type");
        // The initial response, if present, is the word that follows the mechanism name.
        const std::optional<QByteArray> initial = words.size() > 1 ? std::optional(words[1]) : std::nullopt;
        const bool accepted = mechanism == QLatin1String("LOGIN") ? loginAccepted(initial) : plainAccepted(initial);
        if (!accepted) return reply("535 5.7.8 Authentication credentials invalid");
        authenticated_ = true;
        mechanism_ = mechanism;
        reply("235 2.7.0 Authentication successful");
    }

    // Asks with `prompt` unless the client sent its answer with the command.
    std::optional<QByteArray> decodedAnswer(const std::optional<QByteArray>& initial, const QByteArray& prompt) {
        if (initial) return QByteArray::fromBase64(*initial);
        reply("334 " + prompt);
        const std::optional<QByteArray> line = readLine();
        // A client answers "*" to cancel the exchange, and that counts as a failed login.
        if (!line || *line == "*") return std::nullopt;
        return QByteArray::fromBase64(*line);
    }

    bool loginAccepted(const std::optional<QByteArray>& initial) {
        // With LOGIN, an initial response holds only the user name, so the password is always
        // asked for.
        const std::optional<QByteArray> user = decodedAnswer(initial, QByteArray("Username:").toBase64());
        if (!user) return false;
        const std::optional<QByteArray> password = decodedAnswer(std::nullopt, QByteArray("Password:").toBase64());
        return password && credentialsMatch(*user, *password);
    }

    bool plainAccepted(const std::optional<QByteArray>& initial) {
        const std::optional<QByteArray> answer = decodedAnswer(initial, {});
        if (!answer) return false;
        // PLAIN decodes to authzid NUL user NUL password, as in "\0orx\0secret"; exactly three
        // parts are required, and the authzid is not checked.
        const QList<QByteArray> parts = answer->split('\0');
        return parts.size() == 3 && credentialsMatch(parts[1], parts[2]);
    }

    bool credentialsMatch(const QByteArray& user, const QByteArray& password) const {
        return QString::fromUtf8(user) == options().userName && QString::fromUtf8(password) == options().password;
    }

    void startMail(const QByteArray& line) {
        if (requiresAuth() && !authenticated_) return reply("530 5.7.0 Authentication required");
        // A new MAIL discards the recipients gathered for any earlier one.
        mail_ = {};
        mail_.envelopeFrom = pathOf(line);
        mailStarted_ = true;
        reply("250 OK");
    }

    void addRecipient(const QByteArray& line) {
        if (!mailStarted_) return reply("503 5.5.1 MAIL first");
        const QString recipient = pathOf(line);
        // Rejected addresses are matched case-insensitively, and a rejected recipient leaves the
        // transaction open for more RCPT commands.
        if (options().rejectedRecipients.contains(recipient, Qt::CaseInsensitive))
            return reply("550 5.1.1 <" + recipient.toUtf8() + ">: Recipient address rejected");
        mail_.recipients.append(recipient);
        reply("250 OK");
    }

    bool receiveData() {
        // DATA without an accepted recipient is refused, but the conversation goes on.
        if (mail_.recipients.isEmpty()) {
            reply("554 5.5.1 No valid recipients");
            return true;
        }
        reply("354 End data with <CR><LF>.<CR><LF>");
        QByteArray data;
        for (;;) {
            const std::optional<QByteArray> line = readLine();
            // If the connection drops before the final ".", the message is discarded and never
            // recorded.
            if (!line) return false;
            if (*line == ".") break;
            // Undoes dot-stuffing: a line "..x" is stored as ".x".
            data += (line->startsWith('.') ? line->mid(1) : *line) + "\r\n";
        }
        mail_.connection = number_;
        mail_.data = data;
        mail_.authenticated = authenticated_;
        mail_.authMechanism = mechanism_;
        mail_.tls = ssl_ != nullptr;
        server_.record(std::move(mail_));
        mail_ = {};
        // After delivery the client needs a new MAIL before it can send RCPT again.
        mailStarted_ = false;
        reply("250 OK queued");
        return true;
    }

    LoopbackSmtpServer& server_;
    const int fd_;
    const int number_;
    QByteArray buffer_;
    ReceivedMail mail_;
    bool mailStarted_ = false;
    bool authenticated_ = false;
    QString mechanism_;
    std::unique_ptr<SSL, SslFree> ssl_;
};

LoopbackSmtpServer::LoopbackSmtpServer(LoopbackSmtpOptions options)
    : options_(std::move(options)), tls_(options_.offerStartTls ? std::make_unique<LoopbackTlsIdentity>() : nullptr) {
    // A reply to a client that already hung up must not end the test program.
    ::signal(SIGPIPE, SIG_IGN);
    listener_ = boundLoopbackSocket();
    if (::listen(listener_, SOMAXCONN) != 0) {
        ::close(listener_);
        throw std::runtime_error("listen() failed");
    }
    port_ = portOf(listener_);
    // The acceptor starts last, once port_ is set and the listener is ready.
    acceptor_ = std::thread([this] { acceptConnections(); });
}

LoopbackSmtpServer::~LoopbackSmtpServer() {
    // The acceptor is joined first, so conversations_ has stopped growing before this loop walks
    // it.
    stopping_ = true;
    acceptor_.join();
    for (std::thread& conversation : conversations_) conversation.join();
    ::close(listener_);
}

QByteArray LoopbackSmtpServer::certificatePem() const {
    return tls_ ? tls_->certificatePem() : QByteArray();
}

QString LoopbackSmtpServer::server() const {
    return QStringLiteral("127.0.0.1:%1").arg(port_);
}

void LoopbackSmtpServer::acceptConnections() {
    while (!stopping_) {
        // Polling before accept keeps accept from blocking past a stop request.
        if (!readable(listener_)) continue;
        const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        int number = 0;
        {
            const std::lock_guard lock(mutex_);
            // Connections are numbered from 1 in accept order; the counter is guarded because
            // connectionCount reads it from other threads.
            number = ++connections_;
        }
        // Only this thread touches the list until the destructor joins it.
        conversations_.emplace_back([this, fd, number] { Conversation(*this, fd, number).run(); });
    }
}

void LoopbackSmtpServer::record(ReceivedMail mail) {
    {
        const std::lock_guard lock(mutex_);
        messages_.push_back(std::move(mail));
    }
    // Waiters are woken after the lock is released, so they can take it at once.
    arrived_.notify_all();
}

bool LoopbackSmtpServer::waitForMessages(int count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    // The predicate guards against spurious wake-ups and returns true at once if enough messages
    // arrived before the call.
    return arrived_.wait_for(lock, timeout, [&] { return static_cast<int>(messages_.size()) >= count; });
}

std::vector<ReceivedMail> LoopbackSmtpServer::messages() const {
    const std::lock_guard lock(mutex_);
    // Returns a copy taken under the lock, so the caller can read it while conversations keep
    // recording.
    return messages_;
}

int LoopbackSmtpServer::connectionCount() const {
    const std::lock_guard lock(mutex_);
    return connections_;
}

// Binds port 0 to learn a free port, then closes the socket so that nothing listens there.
quint16 unusedLoopbackPort() {
    const int fd = boundLoopbackSocket();
    const quint16 port = portOf(fd);
    ::close(fd);
    return port;
}

}  // namespace orx::test
