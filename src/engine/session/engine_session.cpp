/*
 * Implements the session around one SQLite connection. The constructor wires the catalog and name
 * lookup, the Oracle SQL functions and the sequence functions, then the PL/SQL engine.
 * Transactions open with BEGIN IMMEDIATE on the first write; StatementAtomicity undoes a failed
 * statement with a savepoint or ends the transaction it began. startStatement runs before each
 * statement: it sets sysdate and drops cached parse trees, translations and name resolutions when
 * the shared generation counter moved. Parse trees, bind-name lists and compiled statements are
 * cached per session, with parse trees and bind-name lists capped at 1024 entries.
 */
#include "engine/session/engine_session_impl.h"

#include "engine/session/engine_cursor.h"
#include "engine/sql/lexer.h"
#include "engine/sql/parser.h"
#include "engine/values/ora_error.h"
#include "engine/values/oracle_date.h"
#include "engine/values/text_case.h"

#include <algorithm>

namespace orx::engine {
namespace {

// fixed_date is accepted in the forms Oracle takes for it.
std::optional<double> fixedDate(const std::string& text) {
    // Formats are tried in order and the first that parses wins. If none fits, the result is
    // nullopt, and startStatement then falls back to the clock.
    for (const char* model : {"YYYY-MM-DD-HH24:MI:SS", "YYYY-MM-DD HH24:MI:SS", "DD-MON-RR", "YYYY-MM-DD"}) {
        try {
            return parseDate(text, model, nowDayNumber());
        } catch (const OraError&) {
        }
    }
    return std::nullopt;
}

// The argument is "OWNER.OBJECT". Without a dot, find gives npos and npos + 1 wraps to 0, so owner
// and object are both the whole name.
void sequenceFunction(sqlite3_context* ctx, int, sqlite3_value** argv, bool next) {
    auto* session = static_cast<EngineSession*>(sqlite3_user_data(ctx));
    const std::string name = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const auto dot = name.find('.');
    try {
        const std::string owner = name.substr(0, dot);
        const std::string object = name.substr(dot + 1);
        // Catalog errors become SQLite function errors, so no exception crosses SQLite's C frames.
        sqlite3_result_int64(ctx, next ? session->catalog().nextValue(owner, object)
                                       : session->catalog().currentValue(owner, object));
    } catch (const std::exception& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

}  // namespace

// The member declaration order matters here: lookup_ is built after catalog_ and user_, which it
// takes.
EngineSession::EngineSession(std::unique_ptr<Connection> connection, std::string user, std::string connectId,
                             const ProceduralFactory& makeProcedural)
    : connection_(std::move(connection)),
      catalog_(*connection_),
      user_(std::move(user)),
      connectId_(std::move(connectId)),
      lookup_(catalog_, user_) {
    version_ = catalog_.identity().version;
    // The lambdas read now_ when called, so sysdate reflects the statement that startStatement
    // last prepared.
    functionContext_.now = [this] { return now_; };
    functionContext_.currentUser = [this] { return user_; };
    registerOracleFunctions(connection_->handle(), &functionContext_);
    sqlite3* db = connection_->handle();
    // `this` is passed as user data, which is how sequenceFunction finds its session.
    sqlite3_create_function_v2(db, "orx_nextval", 1, SQLITE_UTF8, this,
                               [](sqlite3_context* c, int n, sqlite3_value** v) { sequenceFunction(c, n, v, true); },
                               nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "orx_currval", 1, SQLITE_UTF8, this,
                               [](sqlite3_context* c, int n, sqlite3_value** v) { sequenceFunction(c, n, v, false); },
                               nullptr, nullptr, nullptr);
    // Made last, after the functions exist; the function finder can only be set once procedural_
    // is there.
    procedural_ = makeProcedural(*this);
    lookup_.setFunctionFinder([this](const std::vector<std::string>& path, std::span<const ValueType> argTypes) {
        return procedural_->sqlFunction(path, argTypes);
    });
    // Sets now_ so that functions used before any cursor has executed see a time.
    startStatement();
}

EngineSession::~EngineSession() {
    // Cached statements are dropped before the rollback. Rollback errors are swallowed because a
    // destructor must not throw.
    statements_.clear();
    if (connection_->inTransaction()) {
        try {
            connection_->exec("ROLLBACK");
        } catch (const std::exception&) {
        }
    }
}

std::unique_ptr<Cursor> EngineSession::prepare(const std::string& sql) { return std::make_unique<EngineCursor>(*this, sql); }

void EngineSession::commit() {
    if (connection_->inTransaction()) connection_->exec("COMMIT");
    // Runs whether or not a transaction was open.
    catalog_.clearTransactionTemporaryTables();
}

void EngineSession::rollback() {
    if (connection_->inTransaction()) connection_->exec("ROLLBACK");
    catalog_.clearTransactionTemporaryTables();
}

void EngineSession::beforeWrite() {
    if (!connection_->inTransaction()) connection_->exec("BEGIN IMMEDIATE");
}

void EngineSession::implicitCommit() { commit(); }

void EngineSession::runFixed(std::unique_ptr<SqliteStatement>& statement, const char* sql) {
    if (!statement) statement = std::make_unique<SqliteStatement>(connection_->handle(), sql);
    statement->step();
    statement->reset();
}

// began_ means this statement opens the transaction, so a failure rolls it back whole. A single
// statement inside an open transaction gets nothing, since SQLite undoes it alone.
EngineSession::StatementAtomicity::StatementAtomicity(EngineSession& session, bool severalStatements)
    : session_(session), began_(!session.connection_->inTransaction()) {
    if (began_ || !severalStatements) return;
    // Prepared once per session and reused through runFixed.
    session_.runFixed(session_.savepoint_, "SAVEPOINT orx_statement");
    savepoint_ = true;
}

void EngineSession::StatementAtomicity::succeeded() {
    done_ = true;
    // DDL inside the statement may have committed, taking the savepoint with it.
    if (savepoint_ && session_.connection_->inTransaction()) session_.runFixed(session_.release_, "RELEASE orx_statement");
}

EngineSession::StatementAtomicity::~StatementAtomicity() {
    // Nothing to undo after success, or when a DDL commit has already ended the transaction.
    if (done_ || !session_.connection_->inTransaction()) return;
    try {
        if (savepoint_) {
            // ROLLBACK TO keeps the savepoint on the stack, so a RELEASE must follow to drop it.
            session_.runFixed(session_.rollbackTo_, "ROLLBACK TO orx_statement");
            session_.runFixed(session_.release_, "RELEASE orx_statement");
        } else if (began_) {
            session_.rollback();
        }
    } catch (const std::exception&) {
        // the statement's own error is the one the caller needs to see
    }
}

// Other sessions see the counter at their next startStatement and drop their caches.
void EngineSession::publishDefinitionChange() { connection_->exec("UPDATE orx$generation SET value = value + 1"); }

void EngineSession::definitionsChanged() {
    // Forces the next startStatement to read fixed_date again.
    fixedDateKnown_ = false;
    statements_.clear();
    lookup_.forget();
    procedural_->definitionsChanged();
}

void EngineSession::startStatement() {
    // fixed_date is read again only when the database changed since: reading a parameter for every
    // statement would double the cost of a small query.
    unsigned int version = 0;
    // The data version changes when the database content changes, so an equal value lets the
    // checks below be skipped.
    sqlite3_file_control(connection_->handle(), "main", SQLITE_FCNTL_DATA_VERSION, &version);
    if (!fixedDateKnown_ || version != dataVersion_) {
        // Another session may have changed definitions or privileges: what this one cached about
        // them (translations, resolved names) must be worked out again.
        const std::int64_t generation = connection_->queryInteger("SELECT value FROM orx$generation").value_or(0);
        // Caches are only dropped when the counter moved, not on every data change.
        if (generation != generation_) {
            generation_ = generation;
            definitionsChanged();
        }
        const auto fixed = catalog_.parameter("fixed_date");
        fixedDate_ = fixed ? fixedDate(*fixed) : std::nullopt;
        dataVersion_ = version;
        fixedDateKnown_ = true;
    }
    now_ = fixedDate_ ? *fixedDate_ : nowDayNumber();
}

std::vector<std::string> EngineSession::takeOutput() {
    std::vector<std::string> lines;
    // Swapping hands over the collected lines and leaves the buffer empty.
    lines.swap(output_);
    return lines;
}

void EngineSession::putOutput(const std::string& text, bool newLine) {
    // While output is disabled, text is discarded, and a partial line is held until a call with
    // newLine.
    if (!outputEnabled_) return;
    pendingLine_ += text;
    if (!newLine) return;
    output_.push_back(pendingLine_);
    pendingLine_.clear();
}

std::vector<ProcedureParameter> EngineSession::describeProcedure(const std::string& name, int overload) {
    return procedural_->describe(name, overload);
}

std::shared_ptr<const sql::Statement> EngineSession::parse(const std::string& text) {
    if (const auto found = parsed_.find(text); found != parsed_.end()) return found->second;
    auto statement = std::make_shared<const sql::Statement>(sql::parseStatement(text));
    // Checked before inserting, so the map reaches 1025 entries before a new parse clears it.
    if (parsed_.size() > 1024) {
        // compiled statements are keyed by the addresses of these trees: they go together
        parsed_.clear();
        statements_.clear();
    }
    parsed_.emplace(text, statement);
    return statement;
}

const std::vector<std::string>& EngineSession::bindNames(const std::string& text) {
    if (const auto found = bindNames_.find(text); found != bindNames_.end()) return found->second;
    std::vector<std::string> names;
    for (const sql::Token& t : sql::tokenize(text)) {
        if (t.kind != sql::TokenKind::Bind) continue;
        std::string name = upperCase(t.text);
        // Each name is kept once, in the order it first appears.
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(std::move(name));
    }
    if (bindNames_.size() > 1024) bindNames_.clear();
    return bindNames_.emplace(text, std::move(names)).first->second;
}

StatementLease EngineSession::compile(const std::string& key, const StatementCache::Compile& compile) {
    return statements_.lease(connection_->handle(), key, compile);
}

translate::BindTypes bindTypes(const Binds& binds) {
    translate::BindTypes types;
    for (const auto& [name, slot] : binds)
        types[name] = slot.type != ValueType::Null ? slot.type : slot.value.type();
    return types;
}

std::string compileKey(const std::string& text, const Binds& binds) {
    std::string key = text;
    // The 0x1F separator keeps the text apart from the bind part. Each bind then adds its name and
    // one character, '0' plus its type's enum index.
    key += '\x1f';
    for (const auto& [name, type] : bindTypes(binds)) {
        key += name;
        key += static_cast<char>('0' + static_cast<int>(type));
    }
    return key;
}

}  // namespace orx::engine
