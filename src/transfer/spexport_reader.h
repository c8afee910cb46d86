#pragma once

#include "transfer/spexport_format.h"

#include <QByteArray>
#include <QString>

#include <stdexcept>
#include <vector>

class QIODevice;

namespace orx::transfer {

// A file that is no SPEXPORT file, or one cut short: what was wrong and on which line.
class SpexportFormatError : public std::runtime_error {
public:
    SpexportFormatError(qint64 line, const QString& reason);
};

// One COL element of a row: the value as it was exported, blanks and line breaks included.
struct SpexportField {
    QString name;
    SpexportType type = SpexportType::String;
    QString value;  // empty for a null
};

// Reads an SPEXPORT file item by item without holding it in memory. A value is exactly what stands
// between the ten blanks that indent it and the line break before its "</COL>" line, so nothing
// the writer escaped is trimmed or lost; entities are decoded, a bare `&` of older files is taken
// as it is. Indentation of the element lines, blank lines between them and CR LF line ends are
// accepted. A file that ends before "</SPEXPORT>" throws SpexportFormatError.
class SpexportReader {
public:
    enum class Item { TableStart, Row, TableEnd, End };

    explicit SpexportReader(QIODevice& in);

    // The declaration and the SPEXPORT line; first, once.
    SpexportHeader readHeader();
    // The next table start, row or table end; End once "</SPEXPORT>" has been read.
    Item next();

    const QString& table() const { return table_; }
    const QString& snapshot() const { return snapshot_; }
    const std::vector<SpexportField>& row() const { return row_; }
    // The SnapList attribute as the file gives it.
    const QString& snapListText() const { return snapListText_; }
    qint64 lineNumber() const { return lineNumber_; }

private:
    // The next line with its line end; false at the end of the file.
    bool readLine(QByteArray& line);
    QString nextElementLine();
    void readRow();
    QString readValue();
    [[noreturn]] void fail(const QString& reason) const;

    QIODevice& in_;
    QByteArray lineBreak_ = QByteArrayLiteral("\n");
    qint64 lineNumber_ = 0;
    QString table_;
    QString snapshot_;
    QString snapListText_;
    std::vector<SpexportField> row_;
    bool inTable_ = false;
    bool ended_ = false;
};

}  // namespace orx::transfer
