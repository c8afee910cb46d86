#include "engine/catalog/connection.h"

#include "engine/catalog/day_clock.h"
#include "engine/values/ora_error.h"

#include <algorithm>
#include <atomic>
#include <thread>

namespace orx::engine {
namespace {

std::atomic<std::int64_t> nextSessionId{1};

void sessionUser(sqlite3_context* context, int, sqlite3_value**) {
    const auto* state = static_cast<const SessionState*>(sqlite3_user_data(context));
    if (state->user.empty())
        sqlite3_result_null(context);
    else
        sqlite3_result_text(context, state->user.c_str(), static_cast<int>(state->user.size()), SQLITE_TRANSIENT);
}

void sessionId(sqlite3_context* context, int, sqlite3_value**) {
    sqlite3_result_int64(context, static_cast<const SessionState*>(sqlite3_user_data(context))->sessionId);
}

void logonTime(sqlite3_context* context, int, sqlite3_value**) {
    sqlite3_result_double(context, static_cast<const SessionState*>(sqlite3_user_data(context))->logonTime);
}

// Estimated bytes of a table or index (owner, name) from its pages: the figure dba_segments shows.
void segmentBytes(sqlite3_context* context, int, sqlite3_value** arguments) {
    sqlite3* db = sqlite3_context_db_handle(context);
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT COALESCE(SUM(pgsize), 0) FROM dbstat WHERE name = ? AND aggregate = TRUE", -1, &statement, nullptr) != SQLITE_OK) {
        sqlite3_result_error(context, sqlite3_errmsg(db), -1);
        return;
    }
    const auto text = [arguments](int i) {
        const auto* value = reinterpret_cast<const char*>(sqlite3_value_text(arguments[i]));
        return std::string_view(value ? value : "");
    };
    const std::string storage = storageName(text(0), text(1));
    sqlite3_bind_text(statement, 1, storage.data(), static_cast<int>(storage.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(statement) == SQLITE_ROW)
        sqlite3_result_int64(context, sqlite3_column_int64(statement, 0));
    else
        sqlite3_result_error(context, sqlite3_errmsg(db), -1);
    sqlite3_finalize(statement);
}

// An instance holds password hashes and the whole database: only its owner may read it, whatever
// the umask. SQLite gives the WAL and shared-memory files it creates later the mode of the
// database file, so setting it once the file and those present exist covers them all.
void keepOwnerOnly(const std::filesystem::path& file) {
    using std::filesystem::perms;
    for (const char* suffix : {"", "-wal", "-shm"}) {
        const std::filesystem::path path = file.string() + suffix;
        std::error_code absent;
        std::filesystem::permissions(path, perms::owner_read | perms::owner_write, absent);
    }
}

}  // namespace

void checkSqlite(sqlite3* db, int rc) {
    if (rc == SQLITE_OK || rc == SQLITE_ROW || rc == SQLITE_DONE) return;
    const int primary = rc & 0xff;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
        throw OraError::resourceBusy();
    throw SqliteError(sqlite3_extended_errcode(db), sqlite3_errmsg(db));
}

Statement::Statement(sqlite3* db, std::string_view sql) : db_(db) {
    checkSqlite(db_, sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr));
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

Statement::Statement(Statement&& other) noexcept : db_(other.db_), stmt_(std::exchange(other.stmt_, nullptr)) {}

Statement& Statement::bind(int index, std::int64_t value) {
    checkSqlite(db_, sqlite3_bind_int64(stmt_, index, value));
    return *this;
}

Statement& Statement::bind(int index, double value) {
    checkSqlite(db_, sqlite3_bind_double(stmt_, index, value));
    return *this;
}

Statement& Statement::bind(int index, std::string_view value) {
    checkSqlite(db_, sqlite3_bind_text(stmt_, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT));
    return *this;
}

Statement& Statement::bind(int index, std::nullopt_t) {
    checkSqlite(db_, sqlite3_bind_null(stmt_, index));
    return *this;
}

bool Statement::step() {
    const int rc = sqlite3_step(stmt_);
    if (rc != SQLITE_ROW) sqlite3_reset(stmt_);
    checkSqlite(db_, rc);
    return rc == SQLITE_ROW;
}

void Statement::run() {
    while (step()) {
    }
}

bool Statement::isNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }

std::int64_t Statement::integer(int column) const { return sqlite3_column_int64(stmt_, column); }

double Statement::real(int column) const { return sqlite3_column_double(stmt_, column); }

std::string Statement::text(int column) const {
    const auto* bytes = sqlite3_column_text(stmt_, column);
    return bytes ? std::string(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)))
                 : std::string();
}

std::optional<std::string> Statement::optionalText(int column) const {
    return isNull(column) ? std::nullopt : std::optional<std::string>(text(column));
}

std::optional<std::int64_t> Statement::optionalInteger(int column) const {
    return isNull(column) ? std::nullopt : std::optional<std::int64_t>(integer(column));
}

std::optional<double> Statement::optionalReal(int column) const {
    return isNull(column) ? std::nullopt : std::optional<double>(real(column));
}

std::unique_ptr<Connection> Connection::open(const std::filesystem::path& file, const ConnectionOptions& options) {
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
    std::unique_ptr<Connection> connection(new Connection(db, file));
    checkSqlite(db, rc);
    connection->busyTimeout_ = options.busyTimeout;
    sqlite3_busy_handler(db, &Connection::retryWhileBusy, connection.get());
    connection->exec("PRAGMA journal_mode = WAL; PRAGMA foreign_keys = ON; PRAGMA case_sensitive_like = ON;");
    keepOwnerOnly(file);
    connection->registerSessionFunctions();
    return connection;
}

Connection::Connection(sqlite3* db, std::filesystem::path file) : db_(db), file_(std::move(file)) {
    session_.sessionId = nextSessionId++;
    session_.logonTime = currentDayNumber();
}

Connection::~Connection() { sqlite3_close_v2(db_); }

int Connection::retryWhileBusy(void* data, int attempt) {
    // SQLite's own busy timeout sleeps up to 100 ms between tries, and a writer that commits and
    // begins again within that time (a worker taking snapshot after snapshot, the shared repository
    // session storing row after row) takes the lock back before the sleeper looks: short sleeps
    // give the waiter its turn.
    constexpr std::chrono::milliseconds longestSleep{5};
    auto* connection = static_cast<Connection*>(data);
    const auto now = std::chrono::steady_clock::now();
    if (attempt == 0) connection->waitStarted_ = now;
    const auto left = connection->busyTimeout_ - std::chrono::duration_cast<std::chrono::milliseconds>(now - connection->waitStarted_);
    if (left <= std::chrono::milliseconds::zero()) return 0;
    std::this_thread::sleep_for(std::min({std::chrono::milliseconds(attempt + 1), longestSleep, left}));
    return 1;
}

void Connection::exec(std::string_view sql) {
    const std::string text(sql);
    checkSqlite(db_, sqlite3_exec(db_, text.c_str(), nullptr, nullptr, nullptr));
}

void Connection::registerSessionFunctions() {
    // Innocuous: the dictionary views stored in the file call them.
    const struct {
        const char* name;
        int arguments;
        void (*function)(sqlite3_context*, int, sqlite3_value**);
    } functions[] = {{"orx_session_user", 0, sessionUser},
                     {"orx_session_id", 0, sessionId},
                     {"orx_logon_time", 0, logonTime},
                     {"orx_segment_bytes", 2, segmentBytes}};
    for (const auto& f : functions)
        checkSqlite(db_, sqlite3_create_function_v2(db_, f.name, f.arguments, SQLITE_UTF8 | SQLITE_INNOCUOUS, &session_, f.function,
                                                    nullptr, nullptr, nullptr));
}

std::string quoteIdentifier(std::string_view name) {
    std::string quoted = "\"";
    for (const char c : name) {
        quoted += c;
        if (c == '"') quoted += '"';
    }
    return quoted + '"';
}

namespace {

// SQLite folds the case of names, Oracle does not: "cc1" and CC1 are two tables. A lower-case
// letter is stored behind a '^' (and '^' doubled), so names that differ in case differ in
// storage too, while the upper-case names of unquoted identifiers stay as they are.
std::string caseKept(std::string_view name) {
    std::string stored;
    for (const char c : name) {
        if (c == '^' || (c >= 'a' && c <= 'z')) stored += '^';
        stored += c;
    }
    return stored;
}

}  // namespace

std::string storageName(std::string_view owner, std::string_view name) {
    return caseKept(owner) + "." + caseKept(name);
}

}  // namespace orx::engine
