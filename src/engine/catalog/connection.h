#pragma once

#include "engine/catalog/sqlite_errors.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace orx::engine {

// A failed SQLite call under the catalog: to its callers the Oracle error of oracleErrorFor, to the
// catalog code that handles one SQLite cause itself, the SQLite result code too.
class SqliteError : public OraError {
public:
    SqliteError(int sqliteCode, const std::string& message)
        : OraError(oracleErrorFor(sqliteCode, message)), sqliteCode_(sqliteCode) {}
    // The extended SQLite result code.
    int sqliteCode() const { return sqliteCode_; }

private:
    int sqliteCode_;
};

// Throws for any result other than OK, ROW and DONE: ORA-00054 when the database stayed locked by
// another writer past the busy timeout, SqliteError otherwise.
void checkSqlite(sqlite3* db, int rc);

// One prepared statement; values bind by position from 1, columns read from 0.
class Statement {
public:
    Statement(sqlite3* db, std::string_view sql);
    ~Statement();
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&&) = delete;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& bind(int index, std::int64_t value);
    Statement& bind(int index, int value) { return bind(index, std::int64_t{value}); }
    Statement& bind(int index, double value);
    Statement& bind(int index, std::string_view value);
    Statement& bind(int index, const std::string& value) { return bind(index, std::string_view(value)); }
    Statement& bind(int index, const char* value) { return bind(index, std::string_view(value)); }
    Statement& bind(int index, std::nullopt_t);
    template <class T>
    Statement& bind(int index, const std::optional<T>& value) {
        return value ? bind(index, *value) : bind(index, std::nullopt);
    }

    // Advances to the next row; false when the statement is done.
    bool step();
    // Steps to the end, for statements that return no rows.
    void run();

    int columnCount() const { return sqlite3_column_count(stmt_); }
    std::string columnName(int column) const { return sqlite3_column_name(stmt_, column); }
    bool isNull(int column) const;
    std::int64_t integer(int column) const;
    double real(int column) const;
    std::string text(int column) const;
    std::optional<std::string> optionalText(int column) const;
    std::optional<std::int64_t> optionalInteger(int column) const;
    std::optional<double> optionalReal(int column) const;

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

struct ConnectionOptions {
    // How long a writer waits for another connection's write transaction before ORA-00054. A
    // snapshot holds the lock for a few hundred milliseconds at worst; this leaves room for a
    // queue of them on a loaded machine while a lock that is never released still ends in an error.
    std::chrono::milliseconds busyTimeout{30000};
};

// What one connection remembers between statements: who is logged on, the CURRVAL of each sequence
// it used and the global temporary tables it has instantiated.
struct SessionState {
    std::string user;
    std::int64_t sessionId = 0;
    double logonTime = 0;
    std::map<std::string, std::int64_t> currval;  // key: OWNER.NAME
    // Storage names of the temporary tables created in this connection's TEMP schema, each with
    // whether it is ON COMMIT DELETE ROWS.
    std::map<std::string, bool> temporaryTables;
};

// An open instance file: WAL journal, foreign keys on, case-sensitive LIKE (Oracle's LIKE is), a
// bounded busy wait, SQLite's own mutex (sessions live on several threads; each connection is used
// by one thread at a time, or by several under their own lock), and the session SQL functions the
// dictionary views read:
//   orx_session_user()  the user the session acts as (NULL before a logon)
//   orx_session_id()    a number unique to this connection within the process (v$session.sid)
//   orx_logon_time()    day number of the connection's opening
//   orx_segment_bytes(owner, name)   bytes of the pages a table or index occupies
class Connection {
public:
    static std::unique_ptr<Connection> open(const std::filesystem::path& file, const ConnectionOptions& options = {});
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    sqlite3* handle() const { return db_; }
    const std::filesystem::path& file() const { return file_; }

    // Runs one or more statements that return no rows.
    void exec(std::string_view sql);

    template <class... Args>
    Statement prepare(std::string_view sql, const Args&... args) {
        Statement statement(db_, sql);
        int index = 0;
        (statement.bind(++index, args), ...);
        return statement;
    }

    template <class... Args>
    void run(std::string_view sql, const Args&... args) {
        prepare(sql, args...).run();
    }

    // The first column of the first row, or nullopt when there is no row or it is NULL.
    template <class... Args>
    std::optional<std::int64_t> queryInteger(std::string_view sql, const Args&... args) {
        Statement statement = prepare(sql, args...);
        return statement.step() ? statement.optionalInteger(0) : std::nullopt;
    }

    template <class... Args>
    std::optional<std::string> queryText(std::string_view sql, const Args&... args) {
        Statement statement = prepare(sql, args...);
        return statement.step() ? statement.optionalText(0) : std::nullopt;
    }

    bool inTransaction() const { return sqlite3_get_autocommit(db_) == 0; }

    SessionState& session() { return session_; }
    const SessionState& session() const { return session_; }
    // Set by the session layer after authenticate; the dictionary views filter by it.
    void setSessionUser(std::string user) { session_.user = std::move(user); }

private:
    Connection(sqlite3* db, std::filesystem::path file);
    void registerSessionFunctions();
    // SQLite's busy handler: whether to try the lock again after a short sleep.
    static int retryWhileBusy(void* connection, int attempt);

    sqlite3* db_;
    std::filesystem::path file_;
    SessionState session_;
    std::chrono::milliseconds busyTimeout_{};
    std::chrono::steady_clock::time_point waitStarted_;
};

// Quotes an identifier for SQLite: "PERFSTAT.STATS$SNAPSHOT".
std::string quoteIdentifier(std::string_view name);
// The SQLite name of a schema object, unquoted: OWNER.NAME, lower-case letters marked so that names
// differing only in case stay apart.
std::string storageName(std::string_view owner, std::string_view name);

}  // namespace orx::engine
