#include "reports/descriptions/description_table.h"

#include <QStringList>

#include <stdexcept>
#include <string>
#include <utility>

namespace orx::reports {
namespace {

QString decodeLineBreaks(const QString& field) {
    QString text = field;
    return text.replace(QLatin1String("\\n"), QLatin1String("\n"));
}

DescriptionRow parseRow(QString line, qsizetype lineNumber) {
    // Tolerates a checkout that turned the line ends into CR LF.
    if (line.endsWith(u'\r')) line.chop(1);
    const QStringList fields = line.split(u'\t');
    if (fields.size() != 3) {
        throw std::runtime_error("description table line " + std::to_string(lineNumber) + ": expected 3 fields, found " +
                                 std::to_string(fields.size()));
    }
    return {fields[0], decodeLineBreaks(fields[1]), decodeLineBreaks(fields[2])};
}

}  // namespace

DescriptionTable::DescriptionTable(std::vector<DescriptionRow> rows) : rows_(std::move(rows)) {}

DescriptionTable DescriptionTable::fromTsv(const QString& text) {
    const QStringList lines = text.split(u'\n');
    std::vector<DescriptionRow> rows;
    // The first line names the columns.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        if (lines[i].isEmpty()) continue;
        rows.push_back(parseRow(lines[i], i + 1));
    }
    return DescriptionTable(std::move(rows));
}

QString DescriptionTable::describe(const QString& name) const {
    const DescriptionRow* row = find(name);
    return row ? row->description : QString();
}

const DescriptionRow* DescriptionTable::find(const QString& name) const {
    if (name.trimmed().isEmpty()) return nullptr;
    // A name that is itself a row is that row, even when an earlier row's name contains it.
    for (const DescriptionRow& row : rows_) {
        if (row.name.compare(name.trimmed(), Qt::CaseInsensitive) == 0) return &row;
    }
    for (const DescriptionRow& row : rows_) {
        if (row.name.contains(name, Qt::CaseInsensitive)) return &row;
    }
    return nullptr;
}

}  // namespace orx::reports
