#pragma once

#include "repository/db/db_command.h"

#include <vector>

namespace orx::db {

// A query whose rows are all fetched when it opens and kept in memory, so recordCount() is the
// number of all rows from the start (reports and lists need the full count before showing).
// Like a data-access data set: after the last row next() sets eof() and stays on that row; fields
// of an empty result read as null.
class DbQuery : public DbCommand {
public:
    using DbCommand::DbCommand;

    // Restricts the result rows; several conditions are joined with AND. See addConditions for
    // how a condition finds its place in the text. Binds of a condition are ordinary binds.
    void addCondition(const QString& condition) { conditions_.append(condition); }
    void clearConditions() { conditions_.clear(); }
    // The text that open() sends: the SQL with its conditions.
    QString effectiveSql() const;

    // Holds the whole result for the grids and reports to move through. A result of more rows
    // than the limit throws DbError instead of filling the memory.
    void open();
    void close();
    static constexpr int kDefaultRowLimit = 1'000'000;
    void setRowLimit(int rows) { rowLimit_ = rows; }
    bool isOpen() const { return open_; }

    void first();
    void next();
    bool eof() const { return eof_; }
    int recordCount() const { return static_cast<int>(rows_.size()); }

    int fieldCount() const { return static_cast<int>(columns_.size()); }
    QStringList fieldNames() const;
    QString fieldName(int index) const;
    FieldType fieldType(int index) const;
    int displayWidth(int index) const;
    bool hasField(const QString& name) const { return fieldIndex(name) >= 0; }
    // -1 when the result has no such column; names compare without regard to case.
    int fieldIndex(const QString& name) const;

    // Fields of the current row; an unknown name or position throws DbError.
    const FieldValue& field(const QString& name) const;
    const FieldValue& field(int index) const;
    // Writes the bytes of a BLOB field, or the UTF-8 text of a CLOB or other field, to a file.
    void saveFieldToFile(const QString& name, const QString& path) const;

private:
    const ColumnInfo& column(int index) const;
    QStringList describedColumnNames() const;

    QStringList conditions_;
    std::vector<ColumnInfo> columns_;
    std::vector<std::vector<FieldValue>> rows_;
    std::size_t current_ = 0;
    int rowLimit_ = kDefaultRowLimit;
    bool eof_ = true;
    bool open_ = false;
};

}  // namespace orx::db
