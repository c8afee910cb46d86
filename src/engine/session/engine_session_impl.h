#pragma once

#include "engine/catalog/catalog.h"
#include "engine/functions/sql_functions.h"
#include "engine/session/catalog_lookup.h"
#include "engine/session/compiled_statement.h"
#include "engine/session/engine_session.h"
#include "engine/session/procedural_engine.h"
#include "engine/sql/ast.h"

#include <deque>
#include <functional>
#include <map>
#include <set>
#include <memory>

namespace orx::engine {

// The engine's session: one SQLite connection, the logged-on user, the statement cache and the
// PL/SQL state that lives as long as the session.
class EngineSession : public Session {
public:
    // The session's PL/SQL engine, made once the session exists (it calls back into the session).
    using ProceduralFactory = std::function<std::unique_ptr<ProceduralEngine>(EngineSession&)>;

    EngineSession(std::unique_ptr<Connection> connection, std::string user, std::string connectId,
                  const ProceduralFactory& makeProcedural);
    ~EngineSession() override;

    // Session
    std::unique_ptr<Cursor> prepare(const std::string& sql) override;
    void commit() override;
    void rollback() override;
    std::string serverVersion() const override { return version_; }
    std::string user() const override { return user_; }
    std::string connectId() const override { return connectId_; }
    void enableOutput(bool on) override { outputEnabled_ = on; }
    std::vector<std::string> takeOutput() override;
    std::vector<ProcedureParameter> describeProcedure(const std::string& name, int overload) override;

    // for cursors, the DDL executor and the PL/SQL runtime
    Connection& connection() { return *connection_; }
    Catalog& catalog() { return catalog_; }
    CatalogLookup& lookup() { return lookup_; }
    ProceduralEngine& procedural() { return *procedural_; }
    std::shared_ptr<const sql::Statement> parse(const std::string& text);
    // The bind names a text uses, upper-cased, in order of first appearance; kept per text.
    const std::vector<std::string>& bindNames(const std::string& text);
    StatementLease compile(const std::string& key, const StatementCache::Compile& compile);
    // Oracle opens a transaction with the first change; SQLite is told so before it, taking the write
    // lock at once so that two sessions cannot both start changes from an old snapshot.
    void beforeWrite();
    // Oracle undoes a failed statement, not the transaction. SQLite does so for one statement by
    // itself; a PL/SQL block runs several, so it gets a savepoint when a transaction is open. A
    // transaction the failed statement began ends with it, releasing the write lock.
    class StatementAtomicity {
    public:
        StatementAtomicity(EngineSession& session, bool severalStatements);
        ~StatementAtomicity();
        StatementAtomicity(const StatementAtomicity&) = delete;
        StatementAtomicity& operator=(const StatementAtomicity&) = delete;
        void succeeded();

    private:
        EngineSession& session_;
        bool began_ = false;
        bool savepoint_ = false;
        bool done_ = false;
    };

    // DDL commits what went before it and itself.
    void implicitCommit();
    void definitionsChanged();
    void parametersChanged() { fixedDateKnown_ = false; }
    // Tells every session of the instance that definitions or privileges changed.
    void publishDefinitionChange();
    // sysdate of the statement being run: fixed_date when set, else the clock.
    void startStatement();
    double now() const { return now_; }
    void putOutput(const std::string& text, bool newLine);
    bool outputEnabled() const { return outputEnabled_; }
    // BFILE locators dbms_lob.fileopen opened in this session.
    std::set<std::string>& openFiles() { return openFiles_; }

    // Runs one parsed SQL statement (not PL/SQL) with the binds; used by cursors and EXECUTE IMMEDIATE.
    // Queries are not run here.
    std::int64_t executeNonQuery(const sql::Statement& statement, Binds& binds);

private:
    std::unique_ptr<Connection> connection_;
    Catalog catalog_;
    std::string user_;
    std::string connectId_;
    std::string version_;
    CatalogLookup lookup_;
    FunctionContext functionContext_;
    StatementCache statements_;
    std::map<std::string, std::shared_ptr<const sql::Statement>> parsed_;
    std::map<std::string, std::vector<std::string>> bindNames_;
    std::unique_ptr<ProceduralEngine> procedural_;
    double now_ = 0;
    std::optional<double> fixedDate_;
    unsigned int dataVersion_ = 0;
    std::int64_t generation_ = 0;
    bool fixedDateKnown_ = false;
    bool outputEnabled_ = false;
    std::vector<std::string> output_;
    std::string pendingLine_;
    std::set<std::string> openFiles_;
    std::unique_ptr<SqliteStatement> savepoint_, release_, rollbackTo_;
    void runFixed(std::unique_ptr<SqliteStatement>& statement, const char* sql);
};

// Key of a compiled statement: its text and the types of its binds.
std::string compileKey(const std::string& text, const Binds& binds);
translate::BindTypes bindTypes(const Binds& binds);

}  // namespace orx::engine
