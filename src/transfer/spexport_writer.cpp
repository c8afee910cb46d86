/*
 * Produces an SPEXPORT file by appending each element as one UTF-8 line with an LF end to an
 * in-memory buffer. The buffer goes to the device whenever it reaches 64 KiB, and again at
 * finish(). The begin and end calls must be made in nesting order, and the writer itself does not
 * check it.
 */
#include "transfer/spexport_writer.h"

#include "reports/exchange/exchange_values.h"

#include <QIODevice>

#include <stdexcept>

namespace orx::transfer {
namespace {

constexpr qsizetype kBufferedBytes = 1 << 16;
// Ten blanks, the indent SpexportReader strips again before a value.
const QString kValueIndent = QString(10, u' ');

QString attribute(const QString& name, const QString& value) {
    return name + QStringLiteral("=\"") + reports::escapedExchangeText(value) + u'"';
}

}  // namespace

SpexportWriter::SpexportWriter(QIODevice& out) : out_(out) {}

// Does not flush: lines still in the buffer when finish() was never called are not written.
SpexportWriter::~SpexportWriter() = default;

void SpexportWriter::writeHeader(const SpexportHeader& header) {
    line(QStringLiteral("<?xml version=\"1.0\"?>"));
    QString snapList;
    // Every id gets a leading blank: ["1", "2"] becomes " 1 2".
    for (const QString& snapId : header.snapshots) snapList += u' ' + snapId;
    line(QStringLiteral("<SPEXPORT ") + attribute(QStringLiteral("Version"), header.version) + u' ' +
         attribute(QStringLiteral("DBID"), QString::number(header.dbid)) + u' ' +
         attribute(QStringLiteral("Inst_Num"), QString::number(header.instanceNumber)) + u' ' +
         attribute(QStringLiteral("DBVersion"), header.dbVersion) + u' ' + attribute(QStringLiteral("SnapList"), snapList) +
         u' ' + attribute(QStringLiteral("TabCnt"), QString::number(header.tableCount)) + u'>');
}

void SpexportWriter::beginTable(const QString& name) {
    line(QStringLiteral("  <TABLE ") + attribute(QStringLiteral("Name"), name) + u'>');
}

void SpexportWriter::beginSnapshot(const QString& snapId) {
    line(QStringLiteral("    <SNAP ") + attribute(QStringLiteral("Id"), snapId) + u'>');
}

void SpexportWriter::beginRow() {
    line(QStringLiteral("      <ROW>"));
}

void SpexportWriter::writeColumn(const QString& name, SpexportType type, const db::FieldValue& value) {
    line(QStringLiteral("        <COL ") + attribute(QStringLiteral("Name"), name) + u' ' +
         attribute(QStringLiteral("Type"), spexportTypeName(type)) + u'>');
    // A null value gives a line of just the ten blanks, which reads back as the empty text.
    line(kValueIndent + reports::escapedExchangeText(spexportValueText(value, type)));
    line(QStringLiteral("        </COL>"));
}

void SpexportWriter::endRow() {
    line(QStringLiteral("      </ROW>"));
}

void SpexportWriter::endSnapshot() {
    line(QStringLiteral("    </SNAP>"));
}

void SpexportWriter::endTable() {
    line(QStringLiteral("  </TABLE>"));
}

void SpexportWriter::finish() {
    line(QStringLiteral("</SPEXPORT>"));
    flush();
}

void SpexportWriter::line(const QString& text) {
    buffer_ += text.toUtf8();
    buffer_ += '\n';
    // The size is checked after appending, so a line longer than the threshold is still written
    // whole.
    if (buffer_.size() >= kBufferedBytes) flush();
}

void SpexportWriter::flush() {
    if (buffer_.isEmpty()) return;
    // A short write throws and leaves the buffer as it was.
    if (out_.write(buffer_) != buffer_.size())
        throw std::runtime_error("Cannot write the export file: " + out_.errorString().toStdString());
    buffer_.clear();
}

}  // namespace orx::transfer
