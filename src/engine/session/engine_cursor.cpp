/*
 * Implements one statement handle over a session. The text is parsed lazily through the session's
 * parse cache, and binds are kept by upper-cased name without the colon. execute dispatches by
 * kind: queries are compiled, bound and left open for next and value; transaction statements run
 * directly; blocks, CALL and everything else run inside StatementAtomicity. describe compiles a
 * query without running it, so it may come before execute.
 */
#include "engine/session/engine_cursor.h"

#include "engine/values/ora_error.h"
#include "engine/values/text_case.h"

#include <algorithm>

namespace orx::engine {
namespace {

// Display widths are 22 for Number, 19 for Date, and the declared length for Text. An unknown Text
// length (0 or less) and every other type get 4000.
int displayWidth(const translate::ResultColumn& c) {
    switch (c.type) {
    case ValueType::Number: return 22;
    case ValueType::Date: return 19;
    case ValueType::Text: return c.length > 0 ? c.length : 4000;
    default: return 4000;
    }
}

}  // namespace

// Parsing waits until the statement is first needed.
EngineCursor::EngineCursor(EngineSession& session, std::string text) : session_(session), text_(std::move(text)) {}

const sql::Statement& EngineCursor::statement() {
    if (!statement_) statement_ = session_.parse(text_);
    return *statement_;
}

void EngineCursor::setBind(const std::string& name, const Value& value, ValueType type, BindDirection direction) {
    std::string key = upperCase(name);
    // ":emp_id" and "EMP_ID" become the same key, and a later call replaces the earlier slot.
    if (!key.empty() && key[0] == ':') key.erase(0, 1);
    binds_[key] = {value, type, direction};
}

std::vector<std::string> EngineCursor::bindNames() const { return session_.bindNames(text_); }

// Stays false until something has parsed the statement (describe or execute), since statement_ is
// still empty before then.
bool EngineCursor::isQuery() const { return statement_ && statement_->kind == sql::StatementKind::Select; }

StatementLease EngineCursor::compileQuery() {
    const sql::Statement& st = statement();
    // The key includes the bind types, so changing a bind's type compiles the query again.
    return session_.compile(compileKey(text_, binds_), [&] {
        return translate::translateQuery(*st.query, session_.lookup(), bindTypes(binds_));
    });
}

void EngineCursor::describeFrom(const translate::Translation& translation) {
    columns_.clear();
    for (const auto& c : translation.columns) columns_.push_back({c.name, c.type, displayWidth(c)});
}

// Non-queries describe as no columns. A query is compiled but neither bound nor stepped, and the
// lease ends on return.
const std::vector<ColumnDescription>& EngineCursor::describe() {
    if (statement().kind != sql::StatementKind::Select) {
        columns_.clear();
        return columns_;
    }
    StatementLease lease = compileQuery();
    describeFrom(lease->translation);
    return columns_;
}

void EngineCursor::execute() {
    // Drops any query still open from an earlier execute.
    close();
    const sql::Statement& st = statement();
    // Refreshes sysdate and, when another session changed definitions, the session caches.
    session_.startStatement();
    rowsAffected_ = 0;
    if (st.kind == sql::StatementKind::Select) {
        open_ = compileQuery();
        describeFrom(open_->translation);
        // Binding happens now, but the first step waits for next, so the query sits before its
        // first row.
        bindParameters(*open_, [this](const translate::Parameter& p) {
            const auto found = binds_.find(p.key);
            if (found == binds_.end()) throw OraError::notAllVariablesBound();
            return found->second.value;
        });
        return;
    }
    if (st.kind == sql::StatementKind::Transaction) {
        // a savepoint of the statement's own would swallow the user's savepoint when released
        session_.executeNonQuery(st, binds_);
        return;
    }
    // Blocks and CALL run several statements, so StatementAtomicity gives them a savepoint inside
    // an open transaction.
    const bool block = st.kind == sql::StatementKind::Block || st.kind == sql::StatementKind::Call;
    EngineSession::StatementAtomicity atomicity(session_, block);
    if (block) session_.procedural().runBlock(*st.block, binds_);
    else rowsAffected_ = session_.executeNonQuery(st, binds_);
    // Only reached without an exception. Otherwise the atomicity destructor undoes the statement.
    atomicity.succeeded();
}

bool EngineCursor::next() {
    if (!open_) return false;
    onRow_ = open_->stmt->step();
    // At the end the lease is released; for queries, rowsAffected counts the rows fetched so far.
    if (!onRow_) open_.release();
    else ++rowsAffected_;
    return onRow_;
}

Value EngineCursor::value(int column) const {
    // ORA-01002 when no row is current, either before the first next or after the last. ORA-01007
    // when the index is outside the described columns.
    if (!open_ || !onRow_) throw OraError(1002, "fetch out of sequence");
    if (column < 0 || column >= static_cast<int>(columns_.size())) throw OraError(1007, "variable not in select list");
    // Reads with the described type so the value converts the same way every time.
    return open_->stmt->column(column, columns_[static_cast<std::size_t>(column)].type);
}

Value EngineCursor::bindValue(const std::string& name) const {
    std::string key = upperCase(name);
    if (!key.empty() && key[0] == ':') key.erase(0, 1);
    const auto found = binds_.find(key);
    // An unknown name yields a default-constructed Value rather than an error.
    return found == binds_.end() ? Value() : found->second.value;
}

void EngineCursor::close() {
    open_.release();
    onRow_ = false;
}

}  // namespace orx::engine
