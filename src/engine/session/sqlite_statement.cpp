/*
 * Wraps one prepared SQLite statement: the constructor prepares it, bind, step and column work on
 * the current row, reset readies it for another run, and the destructor finalizes it.
 */
#include "engine/session/sqlite_statement.h"

#include "engine/session/sqlite_values.h"

namespace orx::engine {

SqliteStatement::SqliteStatement(sqlite3* db, const std::string& sql) : db_(db) {
    const int rc = sqlite3_prepare_v3(db, sql.c_str(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                                      &stmt_, nullptr);
    if (rc != SQLITE_OK) raiseSqliteError(db, rc);
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(stmt_); }

void SqliteStatement::bind(int index, const Value& value) { bindValue(stmt_, index, value); }

bool SqliteStatement::step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    sqlite3_reset(stmt_);
    raiseSqliteError(db_, rc);
}

void SqliteStatement::reset() {
    sqlite3_reset(stmt_);
    // Clearing the bindings as well makes any parameter that is not bound again before the next
    // step read as NULL.
    sqlite3_clear_bindings(stmt_);
}

Value SqliteStatement::column(int index, ValueType type) const { return columnValue(stmt_, index, type); }

}  // namespace orx::engine
