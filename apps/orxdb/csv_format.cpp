/*
 * Formats values as CSV fields and lines, quoting a field only when it holds a comma, a double
 * quote or a line break.
 */
#include "csv_format.h"

namespace orx::orxdb {

QString csvField(const QString& value) {
    const bool needsQuotes = value.contains(QLatin1Char(',')) || value.contains(QLatin1Char('"')) ||
                             value.contains(QLatin1Char('\r')) || value.contains(QLatin1Char('\n'));
    if (!needsQuotes) return value;
    QString quoted = value;
    // For example a"b becomes a""b here and "a""b" once wrapped.
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString csvLine(const QStringList& fields) {
    QStringList quoted;
    for (const QString& field : fields) quoted.append(csvField(field));
    // An empty list gives an empty line.
    return quoted.join(QLatin1Char(','));
}

}  // namespace orx::orxdb
