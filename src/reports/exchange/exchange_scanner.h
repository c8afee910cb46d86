#pragma once

#include <QString>
#include <QXmlStreamAttributes>
#include <QXmlStreamReader>

namespace orx::reports {

// Reads an exchange file as a series of events: the start of every element with its attributes,
// and the text of every element that holds text (without the line break that ends a written
// value, entities decoded, line breaks as CR LF; an element of only whitespace gives no text). The files hold several
// top-level elements after their declaration and, when written by older programs, bare `&`; the
// scanner accepts both. Lines are those of the file.
class ExchangeScanner {
public:
    enum class Event { Start, Text, End };

    // `content` is the whole file: UTF-8, or Latin-1 when it is not valid UTF-8.
    explicit ExchangeScanner(const QByteArray& content);

    // The next event; Event::End once the whole file has been read. Malformed XML (a cut file, a
    // missing end tag) throws UserError with the line where reading stopped.
    Event next();

    // The element that started, or the element whose text was read.
    const QString& tag() const { return tag_; }
    const QXmlStreamAttributes& attributes() const { return attributes_; }
    const QString& text() const { return text_; }
    qint64 line() const { return xml_.lineNumber(); }

private:
    QXmlStreamReader xml_;
    QString tag_;
    QXmlStreamAttributes attributes_;
    QString text_;
    QString openTag_;  // the innermost element while only text has followed its start
    QString pendingText_;
};

// "Reading stopped at line <line>: <reason>".
QString exchangeReadFailure(qint64 line, const QString& reason);

}  // namespace orx::reports
