#pragma once

#include "engine/values/value.h"

#include <sqlite3.h>

#include <string>

namespace orx::engine {

// How engine values cross into SQLite and back: numbers as INTEGER or REAL, dates as REAL day
// numbers, text and CLOB as TEXT, BLOB as BLOB.
void bindValue(sqlite3_stmt* stmt, int index, const Value& value);
// The column as a value of the type the translator inferred; an unknown type follows the storage class.
Value columnValue(sqlite3_stmt* stmt, int column, ValueType type);
// A function argument as a value (INTEGER and REAL as numbers), and a value as a function's result.
Value sqliteArgument(sqlite3_value* v);
void setSqliteResult(sqlite3_context* ctx, const Value& v);
// Turns a failed SQLite call into Oracle's error (oracleErrorFor).
[[noreturn]] void raiseSqliteError(sqlite3* db, int rc, const std::string& context = {});

}  // namespace orx::engine
