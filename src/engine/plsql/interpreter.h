#pragma once

#include "engine/plsql/argument_matcher.h"
#include "engine/plsql/runtime.h"
#include "engine/plsql/scope.h"
#include "engine/plsql/type_names.h"
#include "engine/translate/schema_lookup.h"
#include "engine/values/ora_error.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orx::engine::plsql {

struct NativeRoutine;

// How a statement list ended.
enum class Flow { Normal, Exit, Continue, Return };

struct FlowState {
    Flow flow = Flow::Normal;
    std::string label;  // EXIT/CONTINUE label, empty for the innermost loop
};

// A raised PL/SQL exception: an Oracle error, or a user exception known by its identity.
class PlsqlException : public OraError {
public:
    PlsqlException(std::string identity, const std::string& name)
        : OraError(6510, "PL/SQL: unhandled user-defined exception"), identity_(std::move(identity)), name_(name) {}
    const std::string& identity() const { return identity_; }

private:
    std::string identity_;
    std::string name_;
};

// Makes another scope current until it goes out of scope itself.
class ScopeSwitch {
public:
    ScopeSwitch(Scope*& current, Scope* next) : current_(current), saved_(current) { current_ = next; }
    ~ScopeSwitch() { current_ = saved_; }
    ScopeSwitch(const ScopeSwitch&) = delete;
    ScopeSwitch& operator=(const ScopeSwitch&) = delete;

private:
    Scope*& current_;
    Scope* saved_;
};

// Runs PL/SQL code for one call from the session (an anonymous block) or from SQL (a function).
// SQL inside the code goes through the translator; PL/SQL variables become statement parameters.
class Interpreter : public translate::VariableScope {
public:
    Interpreter(Runtime& runtime, Binds* binds);
    ~Interpreter() override;
    Interpreter(const Interpreter&) = delete;
    Interpreter& operator=(const Interpreter&) = delete;

    void runBlock(const sql::PlsqlBlock& block);
    // Calls a local subprogram with evaluated arguments (OUT arguments come back in args).
    Value callSubprogram(const sql::Subprogram& subprogram, Scope* declaringScope, std::vector<Value>& args);

    // VariableScope: PL/SQL names a SQL statement may use.
    std::optional<translate::VariableRef> variable(const std::vector<std::string>& path) override;

    // blocks and declarations (interpreter_blocks.cpp)
    // beforeExit sees the block's scope after a normal end (OUT parameters are read there).
    FlowState block(const sql::PlsqlBlock& block, std::vector<std::pair<std::string, Variable>> parameters = {},
                    const std::function<void(Scope&)>& beforeExit = {});
    void declare(const sql::Declaration& d);
    Variable makeVariable(const sql::DataType& type);
    bool handles(const sql::ExceptionHandler& handler, const OraError& error);
    std::string exceptionIdentity(const std::string& name);

    // statements (interpreter_statements.cpp)
    FlowState run(const sql::PlsqlBody& body);
    FlowState statement(const sql::PlsqlStatement& s);
    FlowState loop(const sql::PlsqlStatement& s, const std::function<bool()>& next);
    void call(const sql::Expr& callExpr);
    // A PL/SQL subprogram called with the arguments of a call expression (named ones too).
    void callWithArguments(const sql::Subprogram& subprogram, Scope* scope, const sql::Expr& callExpr);
    // Arguments given from SQL (by position or name) put into parameter order, defaults filled in.
    std::vector<Value> orderArguments(const sql::Subprogram& subprogram, const std::vector<std::string>& names,
                                      const std::vector<Value>& values);
    void initialisePackage(Scope& scope, const std::vector<sql::Declaration>& spec,
                           const std::vector<sql::Declaration>* body, const sql::PlsqlBlock* initialisation);
    Value callNative(const std::vector<NativeRoutine>& overloads, const sql::Expr& callExpr, bool isFunction);
    std::optional<std::pair<const sql::Subprogram*, Scope*>> findLocal(const std::vector<std::string>& path, const CallShape& call);
    [[noreturn]] void raise(const sql::PlsqlStatement& s);
    void openCursor(const std::string& name, const std::vector<sql::ExprPtr>& args);
    void fetch(const sql::PlsqlStatement& s);

    // SQL and values (interpreter_sql.cpp)
    Value evaluate(const sql::Expr& e);
    bool condition(const sql::Expr& e);
    void assign(const sql::Expr& target, const Value& value);
    void assignVariable(Variable& v, const Value& value);
    // INTO targets: one record gets the whole row, else one target per column.
    void assignRow(const std::vector<sql::ExprPtr>& into, const std::vector<std::string>& columns,
                   const std::vector<ValueType>& types, const std::vector<Value>& row);
    void runSql(const sql::Statement& st, const void* cacheId);
    void selectInto(const sql::Query& q, const std::vector<sql::ExprPtr>& into, const void* cacheId);
    void executeImmediate(const sql::PlsqlStatement& s);
    struct QueryRows {
        std::vector<std::string> columns;
        std::vector<ValueType> types;
        std::vector<std::vector<Value>> rows;
    };
    QueryRows queryRows(const sql::Query& q, const void* cacheId, std::size_t limit);
    Value parameterValue(const translate::Parameter& p);
    Variable* findVariable(const std::string& name);
    CursorState* findCursor(const std::string& name);
    Value attribute(const std::string& owner, const std::string& attribute);
    std::string cacheKey(const void* id) const;

    Runtime& runtime() { return runtime_; }
    EngineSession& session() { return runtime_.session(); }

private:
    Runtime& runtime_;
    Binds* binds_;
    Scope* scope_ = nullptr;
    ImplicitCursor sql_;
    std::vector<const OraError*> handling_;  // exceptions being handled, for SQLCODE/SQLERRM and RAISE;
    std::optional<Value> returnValue_;
    int exceptionSerial_ = 0;
    std::string bindSignature_;
};

}  // namespace orx::engine::plsql
