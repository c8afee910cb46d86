/*
 * Delivers mail over SMTP with libcurl. Each public call builds its own SmtpSession on the stack.
 * prepare validates the server URL and sender address and sets every handle option once. Then
 * either connectOnly runs one transfer with no upload, or send runs one transfer per message on
 * the same handle, changing only the recipient list and the upload between transfers. Server reply
 * lines arrive through the debug callback; they feed the error text and decide whether a refused
 * LOGIN is retried with any mechanism. The message bytes live in the session and reach curl
 * through readUpload.
 */
#include "service/mail/smtp_client.h"

#include "service/mail/mime_message.h"

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QUrl>

#include <curl/curl.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>

namespace orx::service {
namespace {

// Must run before the first easy handle on any thread, and only once: curl_global_init is not
// itself thread-safe.
void initialiseCurl() {
    // The constructor of SmtpClient calls initialiseCurl each time, but call_once runs the global
    // init only for the first client in the process.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct CurlEasyCleanup {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct CurlListCleanup {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using CurlList = std::unique_ptr<curl_slist, CurlListCleanup>;

// An address goes into an SMTP command as it is: a blank, an angle bracket or a line break in it
// would change the command.
bool isSafeAddress(const QString& address) {
    // Code points up to 0x20 cover the blank, tab, CR and LF. An empty string passes this check;
    // send rejects empty recipients separately, while an empty sender becomes "<>".
    return std::none_of(address.cbegin(), address.cend(), [](QChar c) {
        return c.unicode() <= 0x20 || c.unicode() == 0x7f || c == QLatin1Char('<') || c == QLatin1Char('>');
    });
}

QString smtpUrl(const SmtpSettings& settings) {
    QUrl url;
    url.setScheme(QStringLiteral("smtp"));
    url.setHost(settings.host(), QUrl::StrictMode);
    url.setPort(settings.port());
    return url.isValid() && !url.host().isEmpty() && settings.port() > 0 ? url.toString() : QString();
}

// One easy handle for one connection test or one send: curl keeps the connection open between the
// messages of a send and reconnects by itself after a message that failed.
class SmtpSession {
public:
    // curl_easy_init can return null; prepare reports that case before any option is set.
    explicit SmtpSession(const SmtpSettings& settings) : settings_(settings), handle_(curl_easy_init()) {}

    // Empty when the handle is ready for a transfer, else why it is not.
    QString prepare() {
        if (!handle_) return QStringLiteral("Cannot start the mail transport");
        url_ = smtpUrl(settings_).toUtf8();
        if (url_.isEmpty()) return QStringLiteral("Invalid SMTP server \"%1\"").arg(settings_.server);
        if (!isSafeAddress(settings_.senderAddress.trimmed()))
            return QStringLiteral("Invalid sender address \"%1\"").arg(settings_.senderAddress.simplified());
        // The trimmed sender is wrapped in angle brackets as MAIL FROM expects; the check above
        // rules out brackets inside it.
        sender_ = '<' + settings_.senderAddress.trimmed().toUtf8() + '>';
        setCommonOptions();
        return {};
    }

    // Used only by testConnection, whose session is discarded afterwards, so the connect-only
    // option never affects a later upload.
    QString connectOnly() {
        curl_easy_setopt(handle(), CURLOPT_CONNECT_ONLY, 1L);
        return perform();
    }

    // An invalid recipient or an unreadable attachment fails this message alone, without
    // contacting the server. The reported recipient is the untrimmed one the caller gave.
    SendResult send(const MailMessage& message) {
        const QString recipient = message.recipient.trimmed();
        if (recipient.isEmpty() || !isSafeAddress(recipient))
            return {message.recipient, QStringLiteral("Invalid recipient address \"%1\"").arg(message.recipient.simplified())};
        MimeMessage mime = mimeMessageOf(message, settings_, QDateTime::currentDateTime());
        if (!mime.error.isEmpty()) return {message.recipient, mime.error};

        // The list is freed when this function returns, which is why the option is reset to null
        // after the transfer, so no later transfer sees a freed list.
        const CurlList recipients(curl_slist_append(nullptr, ('<' + recipient.toUtf8() + '>').constData()));
        curl_easy_setopt(handle(), CURLOPT_MAIL_RCPT, recipients.get());
        // The session keeps the bytes, and readUpload streams them from upload_ at offset
        // uploaded_.
        upload_ = std::move(mime.bytes);
        curl_easy_setopt(handle(), CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(upload_.size()));
        SendResult result{message.recipient, perform()};
        curl_easy_setopt(handle(), CURLOPT_MAIL_RCPT, nullptr);
        return result;
    }

private:
    CURL* handle() const { return handle_.get(); }

    bool authenticates() const { return !settings_.userName.isEmpty() && !settings_.password.isEmpty(); }

    void setCommonOptions() {
        CURL* const h = handle();
        curl_easy_setopt(h, CURLOPT_URL, url_.constData());
        curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "smtp");
        // The service runs many threads; curl must not use signals for its time-outs.
        curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
        // Zero or negative settings become one second. For example, timeoutSeconds 0 gives a
        // 1-second connect, reply and stall limit.
        const long timeout = std::max(1, settings_.timeoutSeconds);
        curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, timeout);
        curl_easy_setopt(h, CURLOPT_SERVER_RESPONSE_TIMEOUT, timeout);
        // A stalled upload of a large attachment is a read time-out as well.
        curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, timeout);
        // CURLUSESSL_ALL fails the transfer when STARTTLS cannot be used; CURLUSESSL_TRY goes on
        // in plain text.
        curl_easy_setopt(h, CURLOPT_USE_SSL, settings_.requireTls ? static_cast<long>(CURLUSESSL_ALL) : static_cast<long>(CURLUSESSL_TRY));
        if (!settings_.trustedCertificatesPath.isEmpty())
            curl_easy_setopt(h, CURLOPT_CAINFO, QFile::encodeName(settings_.trustedCertificatesPath).constData());
        if (authenticates()) {
            // The temporary byte arrays are fine because libcurl copies string options when they
            // are set.
            curl_easy_setopt(h, CURLOPT_USERNAME, settings_.userName.toUtf8().constData());
            curl_easy_setopt(h, CURLOPT_PASSWORD, settings_.password.toUtf8().constData());
            // LOGIN is tried first; perform may widen this to any mechanism after a refusal.
            curl_easy_setopt(h, CURLOPT_LOGIN_OPTIONS, "AUTH=LOGIN");
        }
        curl_easy_setopt(h, CURLOPT_MAIL_FROM, sender_.constData());
        curl_easy_setopt(h, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(h, CURLOPT_READFUNCTION, &SmtpSession::readUpload);
        // The callbacks receive this session, so the session must outlive every perform on its
        // handle, which holds because both live in the same call.
        curl_easy_setopt(h, CURLOPT_READDATA, this);
        curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorBuffer_);
        // Only to see the server's replies; nothing is printed.
        curl_easy_setopt(h, CURLOPT_VERBOSE, 1L);
        curl_easy_setopt(h, CURLOPT_DEBUGFUNCTION, &SmtpSession::watchTraffic);
        curl_easy_setopt(h, CURLOPT_DEBUGDATA, this);
    }

    // Retries at most once, and only when the login was denied and the server's last AUTH line
    // listed no LOGIN. The widened AUTH=* option then stays for the session's later messages.
    QString perform() {
        CURLcode code = performOnce();
        if (code == CURLE_LOGIN_DENIED && offersAuthWithoutLogin_) {
            // LOGIN is preferred, but a server that offers other mechanisms only gets one of those.
            curl_easy_setopt(handle(), CURLOPT_LOGIN_OPTIONS, "AUTH=*");
            code = performOnce();
        }
        return code == CURLE_OK ? QString() : errorText(code);
    }

    CURLcode performOnce() {
        // Per-attempt state is reset so a retry resends the message from its first byte and
        // reports only its own replies.
        errorBuffer_[0] = '\0';
        lastReply_.clear();
        uploaded_ = 0;
        return curl_easy_perform(handle());
    }

    // Joins curl's generic text, the error-buffer detail when it adds something, and the last
    // reply when it is a 4xx or 5xx.
    QString errorText(CURLcode code) const {
        QString text = QString::fromUtf8(curl_easy_strerror(code));
        const QString detail = QString::fromUtf8(errorBuffer_).trimmed();
        if (!detail.isEmpty() && detail != text) text += QStringLiteral(": ") + detail;
        // A positive reply says nothing about what went wrong (a time-out after "250", say).
        if (lastReply_.startsWith('4') || lastReply_.startsWith('5'))
            text += QStringLiteral(" (server replied \"%1\")").arg(QString::fromUtf8(lastReply_));
        return withoutPassword(text);
    }

    // Masks both the plain password and its base64 form, since AUTH LOGIN sends the password
    // base64-encoded and a reply or detail may echo either.
    QString withoutPassword(QString text) const {
        if (settings_.password.isEmpty()) return text;
        const QString mask = QStringLiteral("****");
        text.replace(settings_.password, mask);
        return text.replace(QString::fromLatin1(settings_.password.toUtf8().toBase64()), mask);
    }

    // For example, "250-AUTH PLAIN CRAM-MD5": mid(4) skips "250-", and mid(5) leaves "PLAIN
    // CRAM-MD5", which has no LOGIN, so the flag becomes true. Each later AUTH line overwrites the
    // flag.
    void noteReplyLine(const QByteArray& line) {
        if (line.isEmpty()) return;
        lastReply_ = line;
        const QByteArray capability = line.mid(4).toUpper();
        if (line.size() > 4 && line.startsWith("250") && (capability.startsWith("AUTH ") || capability.startsWith("AUTH=")))
            offersAuthWithoutLogin_ = !capability.mid(5).split(' ').contains("LOGIN");
    }

    // One header chunk can hold several reply lines. Splitting at LF and trimming drops the CR,
    // and 0 is the return value curl expects.
    static int watchTraffic(CURL*, curl_infotype type, char* data, size_t size, void* session) {
        if (type == CURLINFO_HEADER_IN) {
            for (const QByteArray& line : QByteArray(data, static_cast<qsizetype>(size)).split('\n'))
                static_cast<SmtpSession*>(session)->noteReplyLine(line.trimmed());
        }
        return 0;
    }

    // Copies at most the buffer's capacity, size times count. Once every byte is sent, chunk is 0,
    // which tells curl the upload has ended.
    static size_t readUpload(char* buffer, size_t size, size_t count, void* session) {
        auto* const self = static_cast<SmtpSession*>(session);
        const qsizetype chunk = std::min<qsizetype>(static_cast<qsizetype>(size * count), self->upload_.size() - self->uploaded_);
        std::memcpy(buffer, self->upload_.constData() + self->uploaded_, static_cast<size_t>(chunk));
        self->uploaded_ += chunk;
        return static_cast<size_t>(chunk);
    }

    // A reference: the SmtpClient that owns the settings outlives every session, which exists only
    // inside one of its calls.
    const SmtpSettings& settings_;
    std::unique_ptr<CURL, CurlEasyCleanup> handle_;
    QByteArray url_;
    QByteArray sender_;
    QByteArray upload_;
    qsizetype uploaded_ = 0;
    QByteArray lastReply_;
    bool offersAuthWithoutLogin_ = false;
    char errorBuffer_[CURL_ERROR_SIZE] = {};
};

}  // namespace

SmtpClient::SmtpClient(SmtpSettings settings) : settings_(std::move(settings)) {
    initialiseCurl();
}

// A prepare error is returned without any connection being attempted.
QString SmtpClient::testConnection() const {
    SmtpSession session(settings_);
    if (QString error = session.prepare(); !error.isEmpty()) return error;
    return session.connectOnly();
}

// When prepare fails, every message gets the same error, so there is still one result per message,
// in order.
std::vector<SendResult> SmtpClient::send(const std::vector<MailMessage>& messages) const {
    std::vector<SendResult> results;
    results.reserve(messages.size());
    SmtpSession session(settings_);
    const QString error = session.prepare();
    for (const MailMessage& message : messages)
        results.push_back(error.isEmpty() ? session.send(message) : SendResult{message.recipient, error});
    return results;
}

}  // namespace orx::service
