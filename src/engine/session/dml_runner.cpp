/*
 * Runs INSERT, UPDATE and DELETE and hands every other non-query statement kind to its own
 * executor. runDml compiles the statement through the session cache, opens the write transaction,
 * binds, steps and collects each RETURNING row with the changed row count. executeNonQuery then
 * copies the single returned row into the non-LOB output binds. After that, writeReturnedLobs
 * stores the caller's LOB bind content into the returned rows, found by the rowid that ends each
 * row.
 */
#include "engine/session/dml_runner.h"

#include "engine/session/explain_runner.h"

#include "engine/values/ora_error.h"

namespace orx::engine {
namespace {

// Picks the translator by statement kind and is passed to the session's compile as its callback.
// Any other kind raises ORA-00900 (invalid SQL statement).
translate::Translation translateDml(const sql::Statement& st, translate::SchemaLookup& lookup,
                                    const translate::BindTypes& types, translate::VariableScope* variables) {
    switch (st.kind) {
    case sql::StatementKind::Insert: return translate::translateInsert(*st.insert, lookup, types, variables);
    case sql::StatementKind::Update: return translate::translateUpdate(*st.update, lookup, types, variables);
    case sql::StatementKind::Delete: return translate::translateDelete(*st.remove, lookup, types, variables);
    default: break;
    }
    throw OraError::invalidSqlStatement();
}

}  // namespace

// Works only on RETURNING INTO targets that are bound, have a named column and are Out or InOut
// BLOB or CLOB binds. Other targets were already filled by executeNonQuery.
void writeReturnedLobs(EngineSession& session, const DmlResult& result, Binds& binds) {
    const auto& t = result.translation;
    for (std::size_t i = 0; i < t.returningInto.size(); ++i) {
        const auto bind = binds.find(t.returningInto[i]);
        // An empty column name means the target has no table column to write back into, so it is
        // skipped.
        if (bind == binds.end() || t.returningColumns[i].empty()) continue;
        const BindSlot& slot = bind->second;
        const bool lob = slot.type == ValueType::Blob || slot.type == ValueType::Clob;
        if (!lob || slot.direction == BindDirection::In) continue;
        // One UPDATE is prepared per LOB bind and reset after each returned row, so every changed
        // row receives the same content.
        SqliteStatement write(session.connection().handle(),
                              "UPDATE " + t.targetTable + " SET \"" + t.returningColumns[i] + "\" = ?1 WHERE rowid = ?2");
        for (const auto& row : result.returned) {
            // A null BLOB is stored as an empty blob rather than NULL, while a null CLOB stays
            // NULL.
            write.bind(1, slot.value.isNull() && slot.type == ValueType::Blob ? Value::blob({}) : slot.value);
            // Rows carry the ROWID as their last value, after the RETURNING columns.
            write.bind(2, row.back());
            write.step();
            write.reset();
        }
    }
}

DmlResult runDml(EngineSession& session, const sql::Statement& statement, const std::string& cacheKey,
                 const translate::BindTypes& types, translate::VariableScope* variables, const ParameterSource& values) {
    StatementLease lease = session.compile(cacheKey, [&] { return translateDml(statement, session.lookup(), types, variables); });
    // Comes after compile, so a statement that fails to translate never opens a transaction. BEGIN
    // IMMEDIATE only runs when none is open yet.
    session.beforeWrite();
    bindParameters(*lease, values);
    DmlResult result;
    const auto& columns = lease->translation.columns;
    while (lease->stmt->step()) {
        std::vector<Value> row;
        for (std::size_t c = 0; c < columns.size(); ++c)
            row.push_back(lease->stmt->column(static_cast<int>(c), columns[c].type));
        result.returned.push_back(std::move(row));
    }
    // Read after stepping has finished, so it counts the changes of this statement, the most
    // recent one completed on the connection.
    result.rows = sqlite3_changes64(session.connection().handle());
    // Left at its default (empty returningInto) otherwise, which is what executeNonQuery and
    // writeReturnedLobs test.
    if (!lease->translation.returningInto.empty()) result.translation = lease->translation;
    return result;
}

std::int64_t EngineSession::executeNonQuery(const sql::Statement& st, Binds& binds) {
    using K = sql::StatementKind;
    switch (st.kind) {
    case K::Insert:
    case K::Update:
    case K::Delete: {
        // Passes no PL/SQL variable scope, so every parameter must come from binds. A missing one
        // raises not-all-variables-bound.
        DmlResult result = runDml(*this, st, compileKey(st.text, binds), bindTypes(binds), nullptr,
                                  [&binds](const translate::Parameter& p) {
                                      const auto found = binds.find(p.key);
                                      if (found == binds.end()) throw OraError::notAllVariablesBound();
                                      return found->second.value;
                                  });
        const auto& t = result.translation;
        if (!t.returningInto.empty()) {
            // RETURNING INTO holds one row's values, so a change of two or more rows fails here. A
            // change of zero rows leaves the binds untouched.
            if (result.returned.size() > 1) throw OraError::tooManyRows();
            for (std::size_t i = 0; i < t.returningInto.size(); ++i) {
                // Position i of the returned row belongs to returningInto[i]; operator[] adds a
                // slot for a name that is not yet bound.
                BindSlot& slot = binds[t.returningInto[i]];
                const bool lob = slot.type == ValueType::Blob || slot.type == ValueType::Clob;
                // LOB binds keep the caller's content, because writeReturnedLobs stores that
                // content instead of reading it back.
                if (!lob && !result.returned.empty()) slot.value = result.returned[0][i];
            }
            writeReturnedLobs(*this, result, binds);
        }
        return result.rows;
    }
    // Always returns 0 rows affected.
    case K::Transaction: {
        using T = sql::TransactionStatement::Kind;
        const auto& tx = *st.transaction;
        if (tx.kind == T::Commit) commit();
        else if (tx.kind == T::Rollback) rollback();
        else if (tx.kind == T::Savepoint) {
            // The transaction is opened first, so the savepoint sits inside it and COMMIT or
            // ROLLBACK end both.
            beforeWrite();
            connection().exec("SAVEPOINT \"" + tx.savepoint + "\"");
        } else if (tx.kind == T::RollbackToSavepoint) {
            // With no open transaction the savepoint cannot exist. Any SQLite failure of ROLLBACK
            // TO, such as an unknown name, is reported as the same Oracle error.
            if (!connection().inTransaction()) throw OraError::savepointNotEstablished(tx.savepoint);
            try {
                connection().exec("ROLLBACK TO \"" + tx.savepoint + "\"");
            } catch (const std::exception&) {
                throw OraError::savepointNotEstablished(tx.savepoint);
            }
        }
        return 0;
    }
    case K::Explain:
        explainPlan(*this, *st.explain);
        return 0;
    // Accepted and ignored.
    case K::Other:
        return 0;
    // Cursors run queries, blocks and CALL themselves, so reaching here with one of them is an
    // error.
    case K::Select:
    case K::Block:
    case K::Call:
        throw OraError::invalidSqlStatement();
    // Every remaining kind (DDL, grants and the like) goes to executeDefinition.
    default:
        executeDefinition(*this, st);
        return 0;
    }
}

}  // namespace orx::engine
