#pragma once

#include "repository/db/field_value.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace orx::transfer {

// The first line of the SPEXPORT element: what was exported and from which STATSPACK release.
struct SpexportHeader {
    QString version = QStringLiteral("1.0");
    qint64 dbid = 0;
    int instanceNumber = 0;
    QString dbVersion;       // the source's STATSPACK version key
    QStringList snapshots;   // decimal snap_id texts, in the order of the selection
    int tableCount = 0;      // the TABLE elements the file holds
};

// How a column's values are written: "ftDateTime", "ftFloat", "ftVarBytes", "ftString".
enum class SpexportType { DateTime, Float, VarBytes, String };

QString spexportTypeName(SpexportType type);
// A name no writer uses reads as ftString: the value is bound as text and the server converts it.
SpexportType spexportTypeOfName(const QString& name);
SpexportType spexportTypeOf(db::FieldType fieldType);

// A value as the file carries it, before escaping: numbers with "." as the decimal separator,
// dates as day numbers with ten fraction digits (seconds survive), raw bytes as hexadecimal text.
// A null is the empty text.
QString spexportValueText(const db::FieldValue& value, SpexportType type);
// A value read from a file, numbers with "." or "," as the decimal separator; the empty text is
// null. nullopt when a number is no number or hexadecimal text is no such text.
std::optional<db::FieldValue> spexportValueOf(const QString& text, SpexportType type);

// Decodes "&amp;", "&quot;", "&lt;", "&gt;", "&apos;" and numeric references; any other `&`
// (older files wrote it bare) stays as it is.
QString unescapedSpexportText(const QString& text);

}  // namespace orx::transfer
