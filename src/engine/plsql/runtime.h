#pragma once

#include "engine/session/engine_session_impl.h"
#include "engine/sql/plsql_ast.h"
#include "engine/translate/schema_lookup.h"
#include "engine/values/nesting_guard.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orx::engine::plsql {

class Interpreter;
struct Scope;
class NativePackages;
struct NativeRoutine;
struct NativeTableFunction;
class StoredUnits;

// The session's PL/SQL engine: runs anonymous blocks, keeps stored units' definitions, and answers
// calls of PL/SQL functions from SQL (orx_call).
class Runtime : public ProceduralEngine {
public:
    explicit Runtime(EngineSession& session);
    ~Runtime() override;

    void runBlock(const sql::PlsqlBlock& block, Binds& binds) override;
    void createUnit(const sql::CreateUnitStatement& statement) override;
    void compileUnit(const sql::AlterCompileStatement& statement) override;
    std::optional<translate::FunctionInfo> sqlFunction(const std::vector<std::string>& path, std::span<const ValueType> argTypes) override;
    std::vector<ProcedureParameter> describe(const std::string& name, int overload) override;
    std::vector<ProcedureParameter> describeStored(const std::string& name, int overload);
    void definitionsChanged() override;
    // orx_call(key, name1, value1, ...): a PL/SQL function called from SQL.
    Value callFromSql(const std::string& key, const std::vector<std::string>& names, std::vector<Value>& args);
    // The rows of a supplied table function read with TABLE() in FROM (orx_rows); ORA-22905 when
    // the key names no table function.
    std::vector<std::vector<Value>> rowsFromSql(const std::string& key, const std::vector<std::string>& names,
                                                const std::vector<Value>& args);

    EngineSession& session() { return session_; }
    NativePackages& natives() { return *natives_; }
    StoredUnits& stored() { return *stored_; }

    // The interpreter running now (innermost), for calls from SQL back into PL/SQL.
    Interpreter* active() const { return active_.empty() ? nullptr : active_.back(); }
    void enter(Interpreter* interpreter) { active_.push_back(interpreter); }
    void leave() { active_.pop_back(); }
    // A block, statement or call entered inside another at run time, counted across the
    // interpreters of the session (recursion may pass through SQL and back).
    [[nodiscard]] NestingGuard nested() { return {nesting_, maxNesting, OraError::storageError}; }

    // Local subprograms callable from SQL while their declaring block runs.
    void declareLocal(const sql::Subprogram* subprogram, Scope* scope) { locals_[subprogram] = scope; }
    void forgetLocal(const sql::Subprogram* subprogram) { locals_.erase(subprogram); }
    Scope* localScope(const sql::Subprogram* subprogram) const;

private:
    struct ResolvedNative {
        const NativeRoutine* routine;
        const NativeTableFunction* table;  // set when the overload is a table function
        std::vector<Value> values;  // in declaration order, defaults filled in
    };
    // The overload of a supplied function ("N:PKG.NAME") the arguments fit; PLS-306 when none does.
    ResolvedNative resolveNative(const std::string& key, const std::vector<std::string>& names, const std::vector<Value>& args) const;

    static constexpr int maxNesting = 1000;
    int nesting_ = 0;
    EngineSession& session_;
    std::unique_ptr<NativePackages> natives_;
    std::unique_ptr<StoredUnits> stored_;
    std::vector<Interpreter*> active_;
    std::map<const sql::Subprogram*, Scope*> locals_;
};

}  // namespace orx::engine::plsql
