#pragma once

#include <QString>
#include <QStringList>

namespace orx::orxdb {

// RFC 4180: a field holding a comma, a double quote, CR or LF is quoted, its quotes doubled.
QString csvField(const QString& value);
QString csvLine(const QStringList& fields);

}  // namespace orx::orxdb
