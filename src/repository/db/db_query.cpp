/*
 * Runs a query through a bound cursor, copies every row into memory, and serves the fields of a
 * current row from that copy. When conditions are set, placing them needs the column names of the
 * bare SQL, so that SQL is prepared and described before the real text runs. open() calls close()
 * first, so old and new rows never mix. Navigation only moves current_ within rows_.
 */
#include "repository/db/db_query.h"

#include "repository/db/db_error.h"
#include "repository/db/db_session.h"
#include "repository/db/query_conditions.h"

#include <QFile>

namespace orx::db {
namespace {

// Returned by reference for an empty result; being static, the reference stays valid.
const FieldValue kNullField;

}  // namespace

QString DbQuery::effectiveSql() const {
    if (conditions_.isEmpty()) return sql();
    // With no conditions, the extra describe round trip is skipped.
    return addConditions(sql(), conditions_, describedColumnNames());
}

QStringList DbQuery::describedColumnNames() const {
    QStringList names;
    // Prepares the bare SQL a second time, with its binds, only to read its column names.
    for (const ColumnInfo& column : prepareBound(sql())->describe()) names.append(column.name);
    return names;
}

void DbQuery::open() {
    close();
    const auto cursor = prepareBound(effectiveSql());
    cursor->execute();
    if (!cursor->isQuery()) throw DbError(0, QStringLiteral("The SQL statement returns no rows"));
    columns_ = cursor->columns();
    while (cursor->next()) {
        // The limit is checked before a row is stored. With a limit of 3, the fourth row fetched
        // throws, and close() drops the rows read so far.
        if (rows_.size() == static_cast<std::size_t>(rowLimit_)) {
            close();
            throw DbError(0, QStringLiteral("The query returns more than %1 rows, more than can be shown; "
                                            "narrow it down with conditions.").arg(rowLimit_));
        }
        std::vector<FieldValue> row;
        row.reserve(columns_.size());
        for (int i = 0; i < fieldCount(); ++i) row.push_back(cursor->value(i));
        rows_.push_back(std::move(row));
    }
    open_ = true;
    // isOpen becomes true only after every row is read, and first() sets eof when the result is
    // empty.
    first();
}

void DbQuery::close() {
    columns_.clear();
    rows_.clear();
    current_ = 0;
    eof_ = true;
    open_ = false;
}

void DbQuery::first() {
    current_ = 0;
    eof_ = rows_.empty();
}

void DbQuery::next() {
    // On the last row the position stays put and only eof is set.
    if (current_ + 1 < rows_.size()) ++current_;
    else eof_ = true;
}

QStringList DbQuery::fieldNames() const {
    QStringList names;
    for (const ColumnInfo& info : columns_) names.append(info.name);
    return names;
}

QString DbQuery::fieldName(int index) const {
    return column(index).name;
}

FieldType DbQuery::fieldType(int index) const {
    return column(index).type;
}

int DbQuery::displayWidth(int index) const {
    return column(index).displayWidth;
}

int DbQuery::fieldIndex(const QString& name) const {
    for (int i = 0; i < fieldCount(); ++i)
        if (columns_[static_cast<std::size_t>(i)].name.compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

const ColumnInfo& DbQuery::column(int index) const {
    if (index < 0 || index >= fieldCount())
        throw DbError(0, QStringLiteral("Field index %1 out of range").arg(index));
    return columns_[static_cast<std::size_t>(index)];
}

const FieldValue& DbQuery::field(const QString& name) const {
    const int index = fieldIndex(name);
    if (index < 0) throw DbError(0, QStringLiteral("Field '%1' not found").arg(name));
    return field(index);
}

const FieldValue& DbQuery::field(int index) const {
    // column() is called here only for its range error.
    if (index < 0 || index >= fieldCount()) column(index);  // throws the range error
    // A valid index on an empty result reads as null rather than throwing.
    if (rows_.empty()) return kNullField;
    // current_ is below rows_.size() here, because first() sets it to 0 and next() never moves it
    // past the last row.
    return rows_[current_][static_cast<std::size_t>(index)];
}

void DbQuery::saveFieldToFile(const QString& name, const QString& path) const {
    QFile file(path);
    // The file is opened and truncated before the field is looked up, so an unknown field name
    // throws after the file is already emptied.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw DbError(0, QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
    const QByteArray bytes = field(name).asBytes();
    // A short write counts as a failure, just like a failed open.
    if (file.write(bytes) != bytes.size())
        throw DbError(0, QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
}

}  // namespace orx::db
