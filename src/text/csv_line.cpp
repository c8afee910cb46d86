/*
 * Writes CSV text. csvField returns a value unchanged unless it holds a comma, quote, CR or LF,
 * and csvLine applies it to each field before joining them.
 */
#include "text/csv_line.h"

#include <algorithm>

namespace orx::text {

QString csvField(const QString& value) {
    static const QString special = QStringLiteral(",\"\r\n");
    if (std::none_of(value.begin(), value.end(), [](QChar c) { return special.contains(c); })) return value;
    // For a"b this gives "a""b"; an empty value is returned as is.
    return u'"' + QString(value).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
}

QString csvLine(const QStringList& fields) {
    QStringList quoted;
    quoted.reserve(fields.size());
    for (const QString& field : fields) quoted.append(csvField(field));
    return quoted.join(u',');
}

}  // namespace orx::text
