/*
 * Parses an SPEXPORT file line by line from a QIODevice: readHeader comes first, then next() is
 * called repeatedly. Each TableStart or Row leaves its data in table_, row_ or snapshot_ until a
 * later call replaces it. Element lines are recognised by their trimmed text, while value lines
 * are gathered raw between a COL line and its </COL> line. Every malformed or truncated spot
 * throws SpexportFormatError through fail(), carrying the count of lines read so far.
 */
#include "transfer/spexport_reader.h"

#include <QIODevice>
#include <QRegularExpression>
#include <QStringDecoder>

#include <map>

namespace orx::transfer {
namespace {

// Matches the ten blanks SpexportWriter puts before each value.
constexpr qsizetype kValueIndent = 10;

// UTF-8, or Latin-1 for the bytes of a file that is not valid UTF-8.
QString decoded(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    // One invalid sequence switches the whole text to Latin-1, not just the bad bytes.
    if (utf8.hasError()) return QString::fromLatin1(bytes);
    return text;
}

std::map<QString, QString> attributesOf(const QString& elementLine) {
    // Only double-quoted values are found; a repeated attribute name keeps its last value.
    static const QRegularExpression attribute(QStringLiteral("([A-Za-z_][A-Za-z0-9_]*)\\s*=\\s*\"([^\"]*)\""));
    std::map<QString, QString> attributes;
    for (auto it = attribute.globalMatch(elementLine); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        attributes[match.captured(1)] = unescapedSpexportText(match.captured(2));
    }
    return attributes;
}

bool isElement(const QString& line, QLatin1StringView tag) {
    // The tag must end at a blank, '>' or the line end, so "<TABLES" is not a "<TABLE" element.
    return line.startsWith(tag) && (line.size() == tag.size() || line.at(tag.size()).isSpace() || line.at(tag.size()) == u'>');
}

}  // namespace

SpexportFormatError::SpexportFormatError(qint64 line, const QString& reason)
    : std::runtime_error(QStringLiteral("The export file cannot be read at line %1: %2").arg(line).arg(reason).toStdString()) {}

SpexportReader::SpexportReader(QIODevice& in) : in_(in) {}

bool SpexportReader::readLine(QByteArray& line) {
    if (in_.atEnd()) return false;
    line = in_.readLine();
    ++lineNumber_;
    // The line end of the first line decides, for the whole file, which break readValue chops from
    // each value.
    if (lineNumber_ == 1 && line.endsWith("\r\n")) lineBreak_ = QByteArrayLiteral("\r\n");
    return true;
}

QString SpexportReader::nextElementLine() {
    QByteArray raw;
    while (readLine(raw)) {
        const QString line = QString::fromLatin1(raw).trimmed();
        if (!line.isEmpty()) return line;
    }
    fail(QStringLiteral("the file ends before </SPEXPORT>"));
}

SpexportHeader SpexportReader::readHeader() {
    QString line = nextElementLine();
    if (line.startsWith(QLatin1StringView("<?xml"))) line = nextElementLine();
    if (!isElement(line, QLatin1StringView("<SPEXPORT"))) fail(QStringLiteral("this is no STATSPACK export file"));
    // Latin-1 maps each byte to one character, so toLatin1 restores the exact bytes and non-ASCII
    // attribute values can be decoded as UTF-8.
    const auto attributes = attributesOf(decoded(line.toLatin1()));
    const auto value = [&attributes](const char* name) {
        const auto found = attributes.find(QString::fromLatin1(name));
        return found == attributes.end() ? QString() : found->second;
    };
    SpexportHeader header;
    header.version = value("Version");
    bool dbidOk = false;
    bool instanceOk = false;
    header.dbid = value("DBID").trimmed().toLongLong(&dbidOk);
    header.instanceNumber = value("Inst_Num").trimmed().toInt(&instanceOk);
    if (!dbidOk || !instanceOk) fail(QStringLiteral("the SPEXPORT element names no database"));
    header.dbVersion = value("DBVersion");
    snapListText_ = value("SnapList");
    // The writer puts a blank before each id, as in " 1 2"; skipping empty parts gives ["1", "2"].
    header.snapshots = snapListText_.split(u' ', Qt::SkipEmptyParts);
    // A missing or non-numeric TabCnt reads as 0 instead of failing.
    header.tableCount = value("TabCnt").trimmed().toInt();
    return header;
}

SpexportReader::Item SpexportReader::next() {
    if (ended_) return Item::End;
    for (;;) {
        const QString line = nextElementLine();
        if (isElement(line, QLatin1StringView("<TABLE"))) {
            if (inTable_) fail(QStringLiteral("a TABLE element inside another"));
            table_ = attributesOf(line)[QStringLiteral("Name")];
            if (table_.isEmpty()) fail(QStringLiteral("a TABLE element without a name"));
            inTable_ = true;
            return Item::TableStart;
        }
        if (line == QLatin1StringView("</TABLE>")) {
            if (!inTable_) fail(QStringLiteral("a </TABLE> without its TABLE"));
            inTable_ = false;
            return Item::TableEnd;
        }
        // SNAP elements are not items of their own: they only set snapshot() for the rows that
        // follow, and </SNAP> is passed over.
        if (isElement(line, QLatin1StringView("<SNAP"))) {
            snapshot_ = attributesOf(line)[QStringLiteral("Id")];
            continue;
        }
        if (line == QLatin1StringView("</SNAP>")) continue;
        if (line == QLatin1StringView("<ROW>")) {
            if (!inTable_) fail(QStringLiteral("a ROW element outside a TABLE"));
            readRow();
            return Item::Row;
        }
        if (line == QLatin1StringView("</SPEXPORT>")) {
            if (inTable_) fail(QStringLiteral("</SPEXPORT> inside a TABLE"));
            ended_ = true;
            return Item::End;
        }
        fail(QStringLiteral("unexpected \"%1\"").arg(line.left(40)));
    }
}

void SpexportReader::readRow() {
    row_.clear();
    for (;;) {
        const QString line = nextElementLine();
        if (line == QLatin1StringView("</ROW>")) return;
        if (!isElement(line, QLatin1StringView("<COL"))) fail(QStringLiteral("unexpected \"%1\" in a ROW").arg(line.left(40)));
        auto attributes = attributesOf(decoded(line.toLatin1()));
        // A missing Type attribute gives the empty name, which reads as ftString.
        SpexportField field{attributes[QStringLiteral("Name")], spexportTypeOfName(attributes[QStringLiteral("Type")]), {}};
        if (field.name.isEmpty()) fail(QStringLiteral("a COL element without a name"));
        field.value = readValue();
        row_.push_back(std::move(field));
    }
}

QString SpexportReader::readValue() {
    QByteArray value;
    QByteArray raw;
    while (readLine(raw)) {
        // Only a line that is </COL> once trimmed ends the value; every other line belongs to it,
        // blanks and line end included.
        if (raw.trimmed() == "</COL>") {
            // only the line end the writer put after the value goes
            if (value.endsWith(lineBreak_)) value.chop(lineBreak_.size());
            else if (value.endsWith('\n')) value.chop(1);
            QString text = decoded(value);
            qsizetype indent = 0;
            while (indent < kValueIndent && indent < text.size() && text.at(indent) == u' ') ++indent;
            return unescapedSpexportText(text.mid(indent));
        }
        value += raw;
    }
    fail(QStringLiteral("the file ends inside a value"));
}

void SpexportReader::fail(const QString& reason) const {
    throw SpexportFormatError(lineNumber_, reason);
}

}  // namespace orx::transfer
