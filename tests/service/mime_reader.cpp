/*
 * Takes a raw received mail apart for tests. readMail parses the top headers with splitPart. A
 * message that is not multipart yields just its text. A multipart one is cut at its boundary lines
 * into parts, each parsed by splitPart again, with the first becoming the text and the rest
 * attachments. header decodes UTF-8 Base64 encoded words, and attachmentFileName reads a part's
 * file name; both rely on the lower-case header names that splitPart stores.
 */
#include "mime_reader.h"

#include <QList>
#include <QRegularExpression>

namespace orx::test {
namespace {

MimePart splitPart(const QByteArray& raw) {
    // The first empty line ends the headers; without one, the whole input is headers and the body
    // is empty.
    const qsizetype blank = raw.indexOf("\r\n\r\n");
    const QByteArray head = blank < 0 ? raw : raw.left(blank);
    MimePart part;
    QByteArray name;
    for (const QByteArray& line : head.split('\n')) {
        const QByteArray text = line.endsWith('\r') ? line.chopped(1) : line;
        // A line starting with a blank continues the previous header and is appended with its
        // leading blank. A later header of the same name replaces the earlier one.
        if ((text.startsWith(' ') || text.startsWith('\t')) && !name.isEmpty()) {
            part.headers[name] += text;
            continue;
        }
        const qsizetype colon = text.indexOf(':');
        if (colon < 0) continue;
        name = text.left(colon).trimmed().toLower();
        part.headers[name] = text.mid(colon + 1).trimmed();
    }
    const QByteArray body = blank < 0 ? QByteArray() : raw.mid(blank + 4);
    const bool base64 = part.headers.value("content-transfer-encoding").toLower() == "base64";
    part.content = base64 ? QByteArray::fromBase64(body) : body;
    return part;
}

QByteArray parameter(const QByteArray& value, const QByteArray& name) {
    // The name goes into the pattern as regex text, so callers escape special characters such as
    // the star of filename*. No match gives an empty result; for boundary="xyz" the capture is
    // xyz.
    const QRegularExpression pattern(QStringLiteral("%1=\"?([^\";]*)\"?").arg(QString::fromLatin1(name)));
    return pattern.match(QString::fromLatin1(value)).captured(1).toLatin1();
}

// Blanks between two encoded words belong to neither; blanks next to plain text stay.
QString decodedWords(const QByteArray& value) {
    static const QRegularExpression word(QStringLiteral("=\\?UTF-8\\?B\\?([^?]*)\\?="));
    const QString text = QString::fromUtf8(value);
    QString decoded;
    QByteArray pendingWords;
    qsizetype end = 0;
    for (const QRegularExpressionMatch& match : word.globalMatch(text)) {
        const QString gap = text.mid(end, match.capturedStart() - end);
        // A gap is kept unless it only separates two encoded words. Pending bytes are decoded
        // together, so a UTF-8 character split across adjacent words comes out whole. For Re:
        // =?UTF-8?B?p?= =?UTF-8?B?q?= the gap Re: is kept and the single blank between the words
        // is dropped.
        if (pendingWords.isEmpty() || !gap.trimmed().isEmpty()) {
            decoded += QString::fromUtf8(pendingWords) + gap;
            pendingWords.clear();
        }
        pendingWords += QByteArray::fromBase64(match.captured(1).toLatin1());
        end = match.capturedEnd();
    }
    return decoded + QString::fromUtf8(pendingWords) + text.mid(end);
}

}  // namespace

QString ReadMail::header(const char* name) const {
    return decodedWords(headers.value(QByteArray(name).toLower()));
}

ReadMail readMail(const QByteArray& raw) {
    const MimePart whole = splitPart(raw);
    ReadMail mail{whole.headers, {}, {}};
    const QByteArray type = whole.headers.value("content-type");
    if (!type.startsWith("multipart/")) {
        mail.text = QString::fromUtf8(whole.content);
        return mail;
    }
    const QByteArray delimiter = "--" + parameter(type, "boundary");
    const QList<QByteArray> pieces = raw.split('\n');
    QByteArray current;
    std::vector<MimePart> parts;
    bool inside = false;
    for (const QByteArray& line : pieces) {
        const QByteArray text = line.endsWith('\r') ? line.chopped(1) : line;
        // A delimiter line closes the part gathered so far, dropping the CRLF added after its last
        // line, and a closing delimiter ending in -- stops gathering. Lines before the first
        // delimiter or after the closing one are skipped.
        if (text.startsWith(delimiter)) {
            if (inside) parts.push_back(splitPart(current.chopped(2)));
            current.clear();
            inside = !text.endsWith("--");
            continue;
        }
        // Lines are joined with CRLF again so splitPart finds the blank line between a part's
        // headers and body.
        if (inside) current += text + "\r\n";
    }
    if (!parts.empty()) {
        mail.text = QString::fromUtf8(parts.front().content);
        mail.attachments.assign(parts.begin() + 1, parts.end());
    }
    return mail;
}

QString attachmentFileName(const MimePart& part) {
    const QByteArray disposition = part.headers.value("content-disposition");
    const QByteArray extended = parameter(disposition, "filename\\*");
    // The extended form carries a charset, two quotes, then percent-encoded UTF-8, and it wins
    // over the plain filename when present.
    if (!extended.isEmpty()) return QString::fromUtf8(QByteArray::fromPercentEncoding(extended.mid(extended.indexOf("''") + 2)));
    return QString::fromUtf8(parameter(disposition, "filename"));
}

}  // namespace orx::test
