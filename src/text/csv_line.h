#pragma once

#include <QString>
#include <QStringList>

namespace orx::text {

// RFC 4180: a field holding a comma, a double quote, CR or LF is quoted, its quotes doubled.
QString csvField(const QString& value);
// The fields joined by commas, without a line end.
QString csvLine(const QStringList& fields);

}  // namespace orx::text
