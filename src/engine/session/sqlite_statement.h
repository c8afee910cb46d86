#pragma once

#include "engine/values/value.h"

#include <sqlite3.h>

#include <string>

namespace orx::engine {

// One prepared SQLite statement that reports failures as Oracle errors.
class SqliteStatement {
public:
    SqliteStatement(sqlite3* db, const std::string& sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    void bind(int index, const Value& value);
    // Next row; false when done.
    bool step();
    void reset();
    Value column(int index, ValueType type) const;
    int columnCount() const { return sqlite3_column_count(stmt_); }
    sqlite3_stmt* handle() const { return stmt_; }

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace orx::engine
