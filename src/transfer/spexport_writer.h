#pragma once

#include "repository/db/field_value.h"
#include "transfer/spexport_format.h"

#include <QByteArray>
#include <QString>

class QIODevice;

namespace orx::transfer {

// Writes an SPEXPORT file, one item per line with the layout's fixed indentation:
//   <?xml version="1.0"?>
//   <SPEXPORT Version="1.0" DBID="…" Inst_Num="…" DBVersion="…" SnapList=" 1 2" TabCnt="…">
//     <TABLE Name="…">
//       <SNAP Id="…">
//         <ROW>
//           <COL Name="…" Type="ftFloat">
//             value (after ten spaces)
//           </COL>
// and the closing lines. Text is escaped so that any value, blanks and line breaks included,
// reads back unchanged. The caller opens and finally commits the device; write errors throw.
class SpexportWriter {
public:
    explicit SpexportWriter(QIODevice& out);
    ~SpexportWriter();
    SpexportWriter(const SpexportWriter&) = delete;
    SpexportWriter& operator=(const SpexportWriter&) = delete;

    void writeHeader(const SpexportHeader& header);
    void beginTable(const QString& name);
    void beginSnapshot(const QString& snapId);
    void beginRow();
    void writeColumn(const QString& name, SpexportType type, const db::FieldValue& value);
    void endRow();
    void endSnapshot();
    void endTable();
    // Writes "</SPEXPORT>" and everything still buffered.
    void finish();

private:
    void line(const QString& text);
    void flush();

    QIODevice& out_;
    QByteArray buffer_;
};

}  // namespace orx::transfer
