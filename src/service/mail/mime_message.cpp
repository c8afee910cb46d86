/*
 * Turns a MailMessage into the bytes of a MIME message: the Date, From, To, Subject and Message-ID
 * headers, then either one base64 text part or, with attachments, a multipart/mixed body whose
 * first part is the text and each later part one file. Non-ASCII header text becomes UTF-8 encoded
 * words, line breaks in header values become blanks, and every line ends in CRLF. An unreadable
 * attachment gives an empty message and the error text instead.
 */
#include "service/mail/mime_message.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QUuid>

namespace orx::service {
namespace {

const QByteArray kCrLf = QByteArrayLiteral("\r\n");
// MIME's limit for base64 lines.
constexpr int kBase64LineLength = 76;
// Keeps each encoded word within the 75 characters a header word may have.
constexpr int kEncodedWordBytes = 45;

bool isPlainAscii(const QString& text) {
    // Control characters, DEL and anything outside ASCII all count as not plain, tabs included.
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() > 0x7e) return false;
    return true;
}

// A header value never carries a line break of its own: it would start a header the caller did
// not write.
QString singleLine(const QString& text) {
    QString line = text;
    line.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return line;
}

// Splits UTF-8 only between characters so that every encoded word decodes on its own.
QByteArray encodedWords(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    QByteArray words;
    qsizetype start = 0;
    while (start < utf8.size()) {
        qsizetype end = std::min(start + kEncodedWordBytes, utf8.size());
        while (end < utf8.size() && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80) --end;
        // Later words go on folded lines, CRLF then a blank.
        if (!words.isEmpty()) words += kCrLf + ' ';
        words += "=?UTF-8?B?" + utf8.mid(start, end - start).toBase64() + "?=";
        start = end;
    }
    return words;
}

QByteArray unstructuredText(const QString& text) {
    const QString line = singleLine(text);
    return isPlainAscii(line) ? line.toLatin1() : encodedWords(line);
}

// Callers pass only plain ASCII here, so toLatin1 loses nothing.
QByteArray quotedString(const QString& text) {
    QString escaped = text;
    escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
    return '"' + escaped.toLatin1() + '"';
}

QByteArray mailbox(const QString& name, const QString& address) {
    // The address always goes in angle brackets; an empty name gives just the bracketed address.
    const QByteArray angleAddress = '<' + singleLine(address).trimmed().toUtf8() + '>';
    const QString displayName = singleLine(name).trimmed();
    if (displayName.isEmpty()) return angleAddress;
    const QByteArray phrase = isPlainAscii(displayName) ? quotedString(displayName) : encodedWords(displayName);
    return phrase + ' ' + angleAddress;
}

QByteArray base64Lines(const QByteArray& data) {
    const QByteArray encoded = data.toBase64();
    QByteArray lines;
    for (qsizetype at = 0; at < encoded.size(); at += kBase64LineLength) lines += encoded.mid(at, kBase64LineLength) + kCrLf;
    return lines;
}

QByteArray messageId(const QString& senderAddress) {
    const qsizetype at = senderAddress.lastIndexOf(QLatin1Char('@'));
    // The domain is what follows the last "@" of the sender; without one, a fixed local domain is
    // used.
    const QString domain = at >= 0 ? singleLine(senderAddress.mid(at + 1)).trimmed() : QString();
    return '<' + QUuid::createUuid().toByteArray(QUuid::WithoutBraces) + '@' +
           (domain.isEmpty() ? QByteArrayLiteral("orxesvs.localhost") : domain.toUtf8()) + '>';
}

QByteArray textPart(const QString& body) {
    QString text = body;
    // CRLF is first made LF so that both endings end as a single CRLF: "a\r\nb\nc" becomes
    // "a\r\nb\r\nc".
    text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return "Content-Type: text/plain; charset=UTF-8" + kCrLf + "Content-Transfer-Encoding: base64" + kCrLf + kCrLf +
           base64Lines(text.toUtf8());
}

QByteArray fileNameParameters(const QString& fileName) {
    if (isPlainAscii(fileName)) return "; filename=" + quotedString(fileName);
    // Non-ASCII names use the filename* form with percent-encoded UTF-8.
    return "; filename*=UTF-8''" + fileName.toUtf8().toPercentEncoding();
}

QByteArray attachmentPart(const QString& fileName, const QByteArray& content) {
    // The type is guessed from both the name and the content.
    const QByteArray mimeType = QMimeDatabase().mimeTypeForFileNameAndData(fileName, content).name().toLatin1();
    return "Content-Type: " + mimeType + kCrLf + "Content-Transfer-Encoding: base64" + kCrLf +
           "Content-Disposition: attachment" + fileNameParameters(fileName) + kCrLf + kCrLf + base64Lines(content);
}

QByteArray headers(const MailMessage& message, const SmtpSettings& sender, const QDateTime& date) {
    return "Date: " + date.toString(Qt::RFC2822Date).toLatin1() + kCrLf +
           "From: " + mailbox(sender.senderName, sender.senderAddress) + kCrLf +
           "To: " + mailbox({}, message.recipient) + kCrLf +
           "Subject: " + unstructuredText(message.subject) + kCrLf +
           "Message-ID: " + messageId(sender.senderAddress) + kCrLf +
           "MIME-Version: 1.0" + kCrLf;
}

}  // namespace

MimeMessage mimeMessageOf(const MailMessage& message, const SmtpSettings& sender, const QDateTime& date) {
    const QByteArray head = headers(message, sender, date);
    // Without attachments the message is not multipart: the text part's headers follow the message
    // headers directly.
    if (message.attachmentPaths.isEmpty()) return {head + textPart(message.body), {}};

    // The boundary contains "_", which base64 never produces, so no encoded line can match it.
    const QByteArray boundary = "=_orx_" + QUuid::createUuid().toByteArray(QUuid::Id128);
    QByteArray parts = "--" + boundary + kCrLf + textPart(message.body);
    for (const QString& path : message.attachmentPaths) {
        QFile file(path);
        // The first unreadable attachment ends the whole message.
        if (!file.open(QIODevice::ReadOnly))
            return {{}, QStringLiteral("Cannot read the attachment \"%1\": %2").arg(path, file.errorString())};
        parts += "--" + boundary + kCrLf + attachmentPart(QFileInfo(path).fileName(), file.readAll());
    }
    // The closing delimiter ends in "--", unlike the part delimiters.
    parts += "--" + boundary + "--" + kCrLf;
    return {head + "Content-Type: multipart/mixed; boundary=\"" + boundary + '"' + kCrLf + kCrLf + parts, {}};
}

}  // namespace orx::service
