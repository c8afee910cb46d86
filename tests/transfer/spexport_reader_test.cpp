/*
 * Tests SpexportReader on files written in memory by SpexportWriter and on hand-written files.
 * itemsOf flattens a file into text items, and writtenFile writes one STATS$SQLTEXT table with one
 * snapshot and one row of the given columns. The tests cover an exact round trip of awkward text,
 * typed values, the header, and files of older programs. Cut files and files that are not exports
 * must throw SpexportFormatError.
 */
#include "transfer/spexport_reader.h"
#include "transfer/spexport_writer.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace orx::transfer {
namespace {

using Item = SpexportReader::Item;

// The items of a whole file: "T:name", "R:col=value;..." and "/T"; throws what the reader throws.
QStringList itemsOf(const QByteArray& content) {
    // The whole file sits in memory, so reading it needs no real file.
    QBuffer buffer;
    buffer.setData(content);
    buffer.open(QIODevice::ReadOnly);
    SpexportReader reader(buffer);
    reader.readHeader();
    QStringList items;
    // Items are read until End; a table start adds its name, a table end adds "/T", and a row adds
    // its fields as name=value joined by ";".
    for (Item item = reader.next(); item != Item::End; item = reader.next()) {
        if (item == Item::TableStart) items.append(QStringLiteral("T:") + reader.table());
        if (item == Item::TableEnd) items.append(QStringLiteral("/T"));
        // Table start and table end items are already recorded, so only Row items go on to collect
        // fields.
        if (item != Item::Row) continue;
        QStringList fields;
        for (const SpexportField& field : reader.row()) fields.append(field.name + u'=' + field.value);
        items.append(QStringLiteral("R:") + fields.join(u';'));
    }
    return items;
}

QByteArray writtenFile(const std::vector<std::pair<QString, db::FieldValue>>& columns) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    SpexportWriter writer(buffer);
    // The header names a single snapshot, "7", and one table; HeaderGivesTheExport reads these
    // values back.
    writer.writeHeader({.dbid = 1, .instanceNumber = 1, .dbVersion = QStringLiteral("10.2."),
                        .snapshots = {QStringLiteral("7")}, .tableCount = 1});
    writer.beginTable(QStringLiteral("STATS$SQLTEXT"));
    writer.beginSnapshot(QStringLiteral("7"));
    writer.beginRow();
    // Each column's export type comes from spexportTypeOf of the value's own type.
    for (const auto& [name, value] : columns) writer.writeColumn(name, spexportTypeOf(value.type()), value);
    writer.endRow();
    writer.endSnapshot();
    writer.endTable();
    writer.finish();
    return buffer.data();
}

TEST(SpexportReaderTest, TextValuesComeBackExactly) {
    // The texts include blanks at both ends, markup characters and a literal entity, all three
    // line-end forms, blank-only text, non-ASCII characters and a literal closing COL tag. The
    // reader must return each one unchanged, without trimming it or ending the column early.
    const QStringList texts = {QStringLiteral("  select 1 from dual  "),
                               QStringLiteral("a & b < c > d \"e\" &amp; literally"),
                               QStringLiteral("line one\nline two\r\nline three\rend"),
                               QStringLiteral("\ttabbed\t"),
                               QStringLiteral("   "),
                               QStringLiteral("\n"),
                               QStringLiteral("\xE4\xF6\xFC \u20AC </COL>"),
                               QStringLiteral("        </COL>")};
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        const QStringList items = itemsOf(writtenFile({{QStringLiteral("SQL_TEXT"), db::FieldValue::text(text)}}));
        // Exactly three items are expected: the table start, the row and the table end.
        ASSERT_EQ(items.size(), 3);
        EXPECT_EQ(items.at(1), QStringLiteral("R:SQL_TEXT=") + text);
    }
}

TEST(SpexportReaderTest, NumbersDatesRawAndNullsRoundTrip) {
    const QDateTime when(QDate(2026, 3, 2), QTime(13, 47, 59));
    QBuffer buffer;
    // 9007199254740993 is 2^53 + 1, which a double cannot hold, so the integer must not pass
    // through floating point. The columns also include a null value and 0.1.
    buffer.setData(writtenFile({{QStringLiteral("N"), db::FieldValue::number(-1234.5678)},
                                {QStringLiteral("I"), db::FieldValue::integer(9007199254740993LL)},
                                {QStringLiteral("D"), db::FieldValue::dateTime(when)},
                                {QStringLiteral("R"), db::FieldValue::blob(QByteArray::fromHex("00ff10ab"))},
                                {QStringLiteral("E"), db::FieldValue{}},
                                {QStringLiteral("F"), db::FieldValue::number(0.1)}}));
    buffer.open(QIODevice::ReadOnly);
    SpexportReader reader(buffer);
    reader.readHeader();
    ASSERT_EQ(reader.next(), Item::TableStart);
    ASSERT_EQ(reader.next(), Item::Row);
    const auto& row = reader.row();
    ASSERT_EQ(row.size(), 6u);
    // The number is compared with exact double equality, so the write and the read must give back
    // the same value.
    EXPECT_EQ(spexportValueOf(row[0].value, row[0].type)->asNumber(), -1234.5678);
    EXPECT_EQ(spexportValueOf(row[1].value, row[1].type)->asInteger(), 9007199254740993LL);
    EXPECT_EQ(row[2].type, SpexportType::DateTime);
    EXPECT_EQ(spexportValueOf(row[2].value, row[2].type)->asDateTime(), when);
    // Raw bytes are stored as uppercase hexadecimal text.
    EXPECT_EQ(row[3].value, QStringLiteral("00FF10AB"));
    EXPECT_EQ(spexportValueOf(row[3].value, row[3].type)->asBytes(), QByteArray::fromHex("00ff10ab"));
    EXPECT_TRUE(spexportValueOf(row[4].value, row[4].type)->isNull());
    // 0.1 is written in its shortest form, not as a long decimal expansion.
    EXPECT_EQ(row[5].value, QStringLiteral("0.1"));
}

// What files of older programs hold: CR LF line ends, a bare `&`, "," as decimal separator,
// other indentation.
TEST(SpexportReaderTest, ReadsWhatOlderFilesHold) {
    // The file uses CR LF line ends, a blank line, a leading space in SnapList, two-space element
    // indentation, a bare ampersand beside an entity, and a decimal comma.
    const QByteArray file = "<?xml version=\"1.0\"?>\r\n"
                            "<SPEXPORT Version=\"1.0\" DBID=\"5\" Inst_Num=\"2\" DBVersion=\"10.2.\" SnapList=\" 3 4\" TabCnt=\"67\">\r\n"
                            "<TABLE Name=\"STATS$SQLTEXT\">\r\n"
                            "\r\n"
                            "  <SNAP Id=\"3\">\r\n"
                            "  <ROW>\r\n"
                            "  <COL Name=\"SQL_TEXT\" Type=\"ftString\">\r\n"
                            "          a & b &lt; c\r\n"
                            "  </COL>\r\n"
                            "  <COL Name=\"CPU\" Type=\"ftFloat\">\r\n"
                            "          12,5\r\n"
                            "  </COL>\r\n"
                            "  </ROW>\r\n"
                            "  </SNAP>\r\n"
                            "</TABLE>\r\n"
                            "</SPEXPORT>";
    // The values come back without indentation or line ends; the entity is decoded, the bare
    // ampersand is kept, and the comma stays in the text value.
    EXPECT_EQ(itemsOf(file), (QStringList{QStringLiteral("T:STATS$SQLTEXT"), QStringLiteral("R:SQL_TEXT=a & b < c;CPU=12,5"),
                                          QStringLiteral("/T")}));
    // When a Float value is turned into a number, the comma is read as a decimal separator: "12,5"
    // becomes 12.5.
    EXPECT_EQ(spexportValueOf(QStringLiteral("12,5"), SpexportType::Float)->asNumber(), 12.5);
}

TEST(SpexportReaderTest, HeaderGivesTheExport) {
    QBuffer buffer;
    buffer.setData(writtenFile({{QStringLiteral("A"), db::FieldValue::integer(1)}}));
    buffer.open(QIODevice::ReadOnly);
    SpexportReader reader(buffer);
    const SpexportHeader header = reader.readHeader();
    EXPECT_EQ(header.dbid, 1);
    EXPECT_EQ(header.dbVersion, QStringLiteral("10.2."));
    EXPECT_EQ(header.snapshots, QStringList{QStringLiteral("7")});
    // snapListText keeps the attribute as written, with its leading space, while header.snapshots
    // holds the split ids.
    EXPECT_EQ(reader.snapListText(), QStringLiteral(" 7"));
    EXPECT_EQ(header.tableCount, 1);
}

// Cut anywhere before its last element is whole, a file is refused, never read as complete.
TEST(SpexportReaderTest, EveryCutFileIsRefused) {
    const QByteArray file = writtenFile({{QStringLiteral("SQL_TEXT"), db::FieldValue::text(QStringLiteral("x\ny"))},
                                         {QStringLiteral("PIECE"), db::FieldValue::integer(0)}});
    // complete is the offset just past the closing tag, so only the bytes after it, the final line
    // end, may be missing.
    const qsizetype complete = file.lastIndexOf("</SPEXPORT>") + qsizetype(std::strlen("</SPEXPORT>"));
    // Every shorter prefix, the empty one included, must throw and not end early at End.
    for (qsizetype length = 0; length < complete; ++length) {
        SCOPED_TRACE(length);
        EXPECT_THROW(itemsOf(file.left(length)), SpexportFormatError);
    }
    // A file that stops right at the closing tag is still read, so the final line end is optional.
    EXPECT_NO_THROW(itemsOf(file.left(complete)));
}

TEST(SpexportReaderTest, RefusesWhatIsNoExportFile) {
    // The cases are an empty file, a different root element, an SPEXPORT without DBID or Inst_Num,
    // and a ROW outside any TABLE.
    const QByteArray files[] = {"", "<?xml version=\"1.0\"?>\n<REPORTS>\n</REPORTS>\n",
                                "<?xml version=\"1.0\"?>\n<SPEXPORT Version=\"1.0\">\n</SPEXPORT>\n",
                                "<?xml version=\"1.0\"?>\n<SPEXPORT DBID=\"1\" Inst_Num=\"1\">\n<ROW>\n</ROW>\n</SPEXPORT>\n"};
    for (const QByteArray& file : files) {
        SCOPED_TRACE(file.toStdString());
        EXPECT_THROW(itemsOf(file), SpexportFormatError);
    }
}

}  // namespace
}  // namespace orx::transfer
