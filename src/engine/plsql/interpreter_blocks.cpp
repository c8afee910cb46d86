/*
 * Runs PL/SQL blocks and subprogram calls over a chain of Scope objects linked by parent pointers,
 * with scope_ pointing at the innermost one. block elaborates declarations into a fresh scope in
 * source order, runs the body and hands any OraError to the first matching handler while that
 * error sits on handling_. Exceptions are compared by identity strings: "USER:name#n" for declared
 * ones and "ORA:code" for predefined or EXCEPTION_INIT ones.
 */
#include "engine/plsql/interpreter.h"

#include "engine/session/engine_session_impl.h"
#include "engine/values/predefined_exceptions.h"

#include <cstdlib>

namespace orx::engine::plsql {
namespace {

// Makes a scope current for its lifetime and forgets its local subprograms when it goes.
class ScopeGuard {
public:
    ScopeGuard(Runtime& runtime, Scope*& current, Scope& scope) : runtime_(runtime), current_(current), saved_(current), scope_(scope) {
        current_ = &scope;
    }
    ~ScopeGuard() {
        // Undoes the declareLocal registration that declare made for each of this scope's
        // subprograms, before the scope is destroyed.
        for (const auto& [name, subprogram] : scope_.subprograms) runtime_.forgetLocal(subprogram.get());
        current_ = saved_;
    }
    ScopeGuard(const ScopeGuard&) = delete;
    ScopeGuard& operator=(const ScopeGuard&) = delete;

private:
    Runtime& runtime_;
    Scope*& current_;
    Scope* saved_;
    Scope& scope_;
};

}  // namespace

// Each bind adds its name and a digit for its type, so a bind A with type enumerator 2 adds "A2";
// cacheKey uses this to keep one compiled entry per bind-type combination.
Interpreter::Interpreter(Runtime& runtime, Binds* binds) : runtime_(runtime), binds_(binds) {
    runtime_.enter(this);
    if (binds_)
        for (const auto& [name, type] : bindTypes(*binds_)) bindSignature_ += name + static_cast<char>('0' + static_cast<int>(type));
}

Interpreter::~Interpreter() { runtime_.leave(); }

void Interpreter::runBlock(const sql::PlsqlBlock& b) { block(b); }

FlowState Interpreter::block(const sql::PlsqlBlock& b, std::vector<std::pair<std::string, Variable>> parameters,
                             const std::function<void(Scope&)>& beforeExit) {
    const NestingGuard level = runtime_.nested();
    Scope scope;
    scope.label = b.label;
    scope.parent = scope_;
    for (auto& [name, variable] : parameters) scope.variables[name] = std::move(variable);
    ScopeGuard guard(runtime_, scope_, scope);
    // Declarations run outside the try, so an error while initialising one skips this block's own
    // handlers and reaches the caller.
    for (const sql::Declaration& d : b.declarations) declare(d);
    FlowState flow;
    try {
        flow = run(b.body);
    } catch (const OraError& error) {
        const sql::ExceptionHandler* chosen = nullptr;
        for (const auto& handler : b.handlers)
            if (!chosen && handles(handler, error)) chosen = &handler;
        if (!chosen) throw;
        // SQLCODE, SQLERRM and bare RAISE read the error being handled from handling_; Pop removes
        // it even if the handler itself throws.
        handling_.push_back(&error);
        struct Pop {
            std::vector<const OraError*>& stack;
            ~Pop() { stack.pop_back(); }
        } pop{handling_};
        flow = run(chosen->body);
    }
    // Runs only if the body or a handler finished; an exception leaving the block skips it, so OUT
    // values are then not copied back.
    if (beforeExit) beforeExit(scope);
    return flow;
}

std::string Interpreter::exceptionIdentity(const std::string& name) {
    for (Scope* s = scope_; s; s = s->parent) {
        const auto found = s->exceptions.find(name);
        if (found != s->exceptions.end()) return found->second;
    }
    if (const PredefinedException* predefined = predefinedException(name)) return "ORA:" + std::to_string(predefined->code);
    throw OraError::notDeclared(name);
}

bool Interpreter::handles(const sql::ExceptionHandler& handler, const OraError& error) {
    const auto* user = dynamic_cast<const PlsqlException*>(&error);
    for (const std::string& name : handler.names) {
        if (name == "OTHERS") return true;
        const std::string identity = exceptionIdentity(name);
        if (user) {
            if (identity == user->identity()) return true;
        } else if (identity.rfind("ORA:", 0) == 0 && std::stoi(identity.substr(4)) == error.code()) {
            return true;
        }
    }
    return false;
}

void Interpreter::declare(const sql::Declaration& d) {
    using K = sql::Declaration::Kind;
    switch (d.kind) {
    case K::Variable: {
        if (d.name.empty()) return;  // SUBTYPE
        Variable v = makeVariable(d.type);
        // The initial value is stored before constant and notNull are set, so a CONSTANT can
        // receive it.
        if (d.initial) assignVariable(v, evaluate(*d.initial));
        v.constant = d.constant;
        v.notNull = d.notNull;
        scope_->variables[d.name] = std::move(v);
        return;
    }
    case K::Cursor:
        scope_->cursors[d.name].declaration = &d;
        return;
    case K::Exception:
        // The serial grows on every elaboration, so one declaration elaborated twice, as in
        // recursion, yields two identities that do not match each other.
        scope_->exceptions[d.name] = "USER:" + d.name + "#" + std::to_string(++exceptionSerial_);
        return;
    case K::ExceptionInit: {
        // EXCEPTION_INIT(e, -1) gives "ORA:1"; 100 becomes 1403, which SQLCODE reports back as
        // 100. The identity is rewritten in whichever enclosing scope declared the name.
        const int code = d.errorCode == 100 ? 1403 : std::abs(d.errorCode);
        for (Scope* s = scope_; s; s = s->parent) {
            if (s->exceptions.count(d.name)) {
                s->exceptions[d.name] = "ORA:" + std::to_string(code);
                return;
            }
        }
        throw OraError::plsql("PLS-00109: unknown exception name '" + d.name + "' in PRAGMA EXCEPTION_INIT");
    }
    case K::RecordType:
    case K::TableType:
    case K::RefCursorType:
        scope_->types[d.name] = &d;
        return;
    case K::Subprogram:
        scope_->subprograms.emplace(d.name, d.subprogram);
        runtime_.declareLocal(d.subprogram.get(), scope_);
        return;
    }
}

// Declarations go straight into the package scope, so they outlive this call; the initialisation
// block then runs nested under that scope.
void Interpreter::initialisePackage(Scope& scope, const std::vector<sql::Declaration>& spec,
                                    const std::vector<sql::Declaration>* body, const sql::PlsqlBlock* initialisation) {
    ScopeSwitch restore(scope_, &scope);
    for (const sql::Declaration& d : spec) declare(d);
    if (body)
        for (const sql::Declaration& d : *body) declare(d);
    if (initialisation) block(*initialisation);
}

Value Interpreter::callSubprogram(const sql::Subprogram& sp, Scope* declaringScope, std::vector<Value>& args) {
    const NestingGuard level = runtime_.nested();
    if (!sp.block) throw OraError::plsql("PLS-00328: A subprogram body must be defined for the forward declaration of " + sp.name);
    if (args.size() > sp.params.size()) throw argumentError(ArgumentMismatch::TooMany, sp.name, CallSite::Plsql);
    // The body sees names from the declaring scope, not the caller's; missing arguments take
    // defaults evaluated there, and OUT parameters start null.
    ScopeSwitch restore(scope_, declaringScope);
    std::vector<std::pair<std::string, Variable>> parameters;
    for (std::size_t i = 0; i < sp.params.size(); ++i) {
        const sql::Parameter& p = sp.params[i];
        Variable v = makeVariable(p.type);
        if (i < args.size() && p.mode != sql::ParamMode::Out) assignVariable(v, args[i]);
        else if (i >= args.size() && p.defaultValue) assignVariable(v, evaluate(*p.defaultValue));
        else if (i >= args.size()) throw argumentError(ArgumentMismatch::MissingArgument, sp.name, CallSite::Plsql);
        parameters.emplace_back(p.name, std::move(v));
    }
    // Saving and clearing returnValue_ keeps this call's RETURN apart from one pending in an outer
    // call.
    std::optional<Value> savedReturn = std::move(returnValue_);
    returnValue_.reset();
    block(*sp.block, std::move(parameters), [&](Scope& scope) {
        for (std::size_t i = 0; i < args.size(); ++i)
            if (sp.params[i].mode != sql::ParamMode::In) args[i] = scope.variables[sp.params[i].name].value;
    });
    std::optional<Value> result = std::move(returnValue_);
    returnValue_ = std::move(savedReturn);
    if (sp.isFunction && !result) throw OraError(6503, "PL/SQL: Function returned without value");
    return result.value_or(Value());
}

}  // namespace orx::engine::plsql
