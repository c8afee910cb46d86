/*
 * Executes PL/SQL statements and routes control flow: each statement returns a FlowState, and run
 * stops a body at the first one that is not Normal, so EXIT, CONTINUE and RETURN travel outward
 * until a loop or the caller consumes them. All loops share one driver whose next callback both
 * tests the loop condition and loads the loop variable. Calls are resolved to local subprograms,
 * native routines or stored units in that order, with arguments placed by placeArguments and OUT
 * values assigned back afterwards. Cursors are read in full when opened and then fetched from
 * memory.
 */
#include "engine/plsql/interpreter.h"
#include "engine/plsql/names.h"

#include "engine/plsql/native_packages.h"
#include "engine/plsql/stored_units.h"
#include "engine/session/engine_session_impl.h"
#include "engine/values/predefined_exceptions.h"

namespace orx::engine::plsql {
namespace {

using Kind = sql::PlsqlStatement::Kind;

// Whether a loop ends or passes on what its body's flow says.
enum class LoopStep { Next, Break, Leave };

// An unlabelled EXIT or CONTINUE, or one naming this loop, is consumed here; one naming an outer
// loop, or a RETURN, is passed on. E.g. EXIT outer inside loop inner leaves inner with that flow,
// and outer then breaks.
LoopStep afterBody(const FlowState& f, const std::string& label) {
    if (f.flow == Flow::Normal) return LoopStep::Next;
    const bool mine = f.label.empty() || f.label == label;
    if (f.flow == Flow::Exit && mine) return LoopStep::Break;
    if (f.flow == Flow::Continue && mine) return LoopStep::Next;
    return LoopStep::Leave;
}

}  // namespace

FlowState Interpreter::run(const sql::PlsqlBody& body) {
    for (const auto& s : body) {
        FlowState f = statement(*s);
        if (f.flow != Flow::Normal) return f;
    }
    return {};
}

FlowState Interpreter::loop(const sql::PlsqlStatement& s, const std::function<bool()>& next) {
    // next runs before every iteration, including the first.
    while (next()) {
        FlowState f = run(s.body);
        const LoopStep step = afterBody(f, s.label);
        if (step == LoopStep::Break) break;
        if (step == LoopStep::Leave) return f;
    }
    return {};
}

FlowState Interpreter::statement(const sql::PlsqlStatement& s) {
    const NestingGuard level = runtime_.nested();
    switch (s.kind) {
    case Kind::Null:
        return {};
    case Kind::Assign:
        assign(*s.target, evaluate(*s.expr));
        return {};
    case Kind::If:
        for (std::size_t i = 0; i < s.conditions.size(); ++i)
            if (condition(*s.conditions[i])) return run(s.branches[i]);
        // ELSE is stored as the last branch, after one branch per condition.
        if (s.hasElse) return run(s.branches.back());
        return {};
    case Kind::Case: {
        std::optional<Value> operand;
        if (s.expr) operand = evaluate(*s.expr);
        for (std::size_t i = 0; i < s.conditions.size(); ++i) {
            // In a simple CASE a null operand matches no WHEN, so control goes to ELSE or
            // CASE_NOT_FOUND.
            const bool match = operand ? (!operand->isNull() && evaluate(*s.conditions[i]) == *operand)
                                       : condition(*s.conditions[i]);
            if (match) return run(s.branches[i]);
        }
        if (s.hasElse) return run(s.branches.back());
        throw OraError::caseNotFound();
    }
    case Kind::Loop:
        return loop(s, [] { return true; });
    case Kind::While:
        return loop(s, [&] { return condition(*s.expr); });
    case Kind::ForRange: {
        // Bounds are evaluated once, before the first iteration.
        const Value low = evaluate(*s.expr);
        const Value high = evaluate(*s.upper);
        if (low.isNull() || high.isNull()) throw OraError::numericOrValueError();
        const std::int64_t from = low.asInteger();
        const std::int64_t to = high.asInteger();
        Variable counter;
        counter.type = ValueType::Number;
        Scope scope;
        scope.parent = scope_;
        // The counter lives in its own scope, visible only inside the loop.
        scope.variables[s.name] = counter;
        ScopeSwitch restore(scope_, &scope);
        std::int64_t i = s.reverse ? to : from;
        return loop(s, [&] {
            // FOR i IN 1..3 yields 1, 2, 3 and REVERSE yields 3, 2, 1; with 3..1 the test fails at
            // once and the body never runs. The counter is rewritten from i each time, so the body
            // cannot change the number of iterations.
            if (s.reverse ? i < from : i > to) return false;
            scope.variables[s.name].value = Value::integer(i);
            i += s.reverse ? -1 : 1;
            return true;
        });
    }
    case Kind::ForCursor: {
        QueryRows rows;
        CursorState* named = nullptr;
        if (s.query) {
            // An inline query is read in full before the first iteration.
            rows = queryRows(*s.query, &s, 0);
        } else {
            const sql::Expr& target = *s.target;
            named = findCursor(target.path.back());
            if (!named) throw OraError::notDeclared(joinedName(target.path));
            openCursor(target.path.back(), target.args);
            rows = {named->columns, named->types, named->rows};
        }
        Scope scope;
        scope.parent = scope_;
        Variable record;
        record.record = std::make_shared<Record>();
        record.record->names = rows.columns;
        record.record->types = rows.types;
        scope.variables[s.name] = record;
        ScopeSwitch restore(scope_, &scope);
        struct CloseCursor {
            CursorState* cursor;
            ~CloseCursor() {
                if (cursor) cursor->open = false;
            }
        } close{named};
        std::size_t position = 0;
        return loop(s, [&] {
            if (position >= rows.rows.size()) return false;
            scope.variables[s.name].record->values = rows.rows[position++];
            if (named) {
                // Kept current so %ROWCOUNT and %FOUND work inside the loop body.
                named->position = position;
                named->rowCount = static_cast<std::int64_t>(position);
                named->found = true;
            }
            return true;
        });
    }
    case Kind::Exit:
        if (!s.expr || condition(*s.expr)) return {Flow::Exit, s.name};
        return {};
    case Kind::Continue:
        if (!s.expr || condition(*s.expr)) return {Flow::Continue, s.name};
        return {};
    case Kind::Return:
        // The value waits in returnValue_ for callSubprogram; the Return flow unwinds loops and
        // blocks up to it.
        if (s.expr) returnValue_ = evaluate(*s.expr);
        return {Flow::Return, {}};
    case Kind::Raise:
        // raise always throws, so control never falls into the next case.
        raise(s);
    case Kind::Sql:
        runSql(*s.sql, s.sql.get());
        return {};
    case Kind::ExecuteImmediate:
        executeImmediate(s);
        return {};
    case Kind::Call:
        call(*s.expr);
        return {};
    case Kind::Open:
        openCursor(s.name, s.args);
        return {};
    case Kind::Fetch:
        fetch(s);
        return {};
    case Kind::Close: {
        CursorState* c = findCursor(s.name);
        if (!c || !c->open) throw OraError::invalidCursor();
        c->open = false;
        return {};
    }
    case Kind::Block:
        return block(*s.block);
    case Kind::OpenFor:
    case Kind::Goto:
        break;
    }
    throw OraError::unimplemented();
}

void Interpreter::raise(const sql::PlsqlStatement& s) {
    if (s.name.empty()) {
        if (handling_.empty()) throw OraError::plsql("PLS-00367: a RAISE statement with no exception name must be inside an exception handler");
        const OraError* current = handling_.back();
        // Bare RAISE rethrows a copy of the error being handled, keeping a user exception as
        // PlsqlException so handlers still match it by identity.
        if (const auto* user = dynamic_cast<const PlsqlException*>(current)) throw PlsqlException(*user);
        throw OraError(*current);
    }
    const std::string identity = exceptionIdentity(s.name);
    // An exception mapped by EXCEPTION_INIT, or a predefined name, is raised as the engine error
    // of its code, so handlers naming that code directly match it.
    if (identity.rfind("ORA:", 0) == 0) {
        const int code = std::stoi(identity.substr(4));
        throw OraError(code, predefinedMessage(code));
    }
    throw PlsqlException(identity, s.name);
}

std::optional<std::pair<const sql::Subprogram*, Scope*>> Interpreter::findLocal(const std::vector<std::string>& path,
                                                                                const CallShape& call) {
    // Only unqualified names can be local. The innermost scope holding the name decides, even when
    // none of its overloads fit the call.
    if (path.size() != 1) return std::nullopt;
    for (Scope* s = scope_; s; s = s->parent) {
        auto [first, last] = s->subprograms.equal_range(path[0]);
        if (first == last) continue;
        std::vector<const sql::Subprogram*> declared;
        const sql::Subprogram* any = nullptr;
        for (auto it = first; it != last; ++it) {
            declared.push_back(it->second.get());
            // any ends as the last entry with a body, or as the first entry if none has one; it is
            // used when no overload fits, so the call fails against it rather than as undeclared.
            if (!any || it->second->block) any = it->second.get();
        }
        // a forward declaration is not called; its body is declared later in the same scope
        const auto* chosen = firstFitting<sql::Subprogram>(declared, call, [](const sql::Subprogram& sp) { return sp.block != nullptr; });
        return std::make_pair(chosen ? chosen : any, s);
    }
    return std::nullopt;
}

namespace {

const std::vector<sql::ExprPtr>& argumentsOf(const sql::Expr& e) {
    static const std::vector<sql::ExprPtr> none;
    // A plain name without parentheses has no arguments.
    return e.kind == sql::ExprKind::Call ? e.args : none;
}

CallShape shapeOf(const sql::Expr& e) { return {e.argNames, argumentsOf(e).size()}; }

}  // namespace

void Interpreter::call(const sql::Expr& e) {
    const CallShape shape = shapeOf(e);
    if (auto local = findLocal(e.path, shape)) return callWithArguments(*local->first, local->second, e);
    std::vector<std::string> path = e.path;
    // SYS.PKG.PROC is looked up among natives as PKG.PROC; stored units get the path as written.
    if (path.size() == 3 && path[0] == "SYS") path.erase(path.begin());
    if (const auto* natives = runtime_.natives().find(joinedName(path))) {
        // Procedures only: overloads with isFunction true are not chosen here.
        callNative(*natives, e, false);
        return;
    }
    if (auto target = runtime_.stored().find(e.path, shape, *this))
        return callWithArguments(*target->subprogram, target->scope, e);
    throw OraError::notDeclared(joinedName(e.path));
}

void Interpreter::callWithArguments(const sql::Subprogram& sp, Scope* scope, const sql::Expr& e) {
    const auto& args = argumentsOf(e);
    const ArgumentPlacement placement = placeArguments(parameterShapes(sp), shapeOf(e));
    if (!placement.fits()) throw argumentError(*placement.mismatch, sp.name, CallSite::Plsql);
    std::vector<Value> values;
    for (std::size_t p = 0; p < sp.params.size(); ++p) {
        // values gets one entry per parameter, so callSubprogram never needs defaults on this
        // path; here they are evaluated in the caller's scope.
        const auto argument = placement.argumentOf[p];
        if (!argument) values.push_back(evaluate(*sp.params[p].defaultValue));
        else values.push_back(sp.params[p].mode == sql::ParamMode::Out ? Value() : evaluate(*args[*argument]));
    }
    callSubprogram(sp, scope, values);
    for (std::size_t p = 0; p < sp.params.size(); ++p)
        if (const auto argument = placement.argumentOf[p]; argument && sp.params[p].mode != sql::ParamMode::In)
            assign(*args[*argument], values[p]);
}

// For calls from SQL, arguments arrive already evaluated and are only reordered into parameter
// order, with defaults filled in.
std::vector<Value> Interpreter::orderArguments(const sql::Subprogram& sp, const std::vector<std::string>& names,
                                               const std::vector<Value>& values) {
    const ArgumentPlacement placement = placeArguments(parameterShapes(sp), {names, values.size()});
    if (!placement.fits()) throw argumentError(*placement.mismatch, sp.name, CallSite::Sql);
    std::vector<Value> ordered;
    for (std::size_t p = 0; p < sp.params.size(); ++p) {
        const auto argument = placement.argumentOf[p];
        ordered.push_back(argument ? values[*argument] : evaluate(*sp.params[p].defaultValue));
    }
    return ordered;
}

Value Interpreter::callNative(const std::vector<NativeRoutine>& overloads, const sql::Expr& e, bool isFunction) {
    const auto& args = argumentsOf(e);
    const CallShape shape = shapeOf(e);
    const NativeRoutine* routine =
        firstFitting<NativeRoutine>(overloads, shape, [isFunction](const NativeRoutine& r) { return r.isFunction == isFunction; });
    if (!routine) throw argumentError(overloadMismatch(shape), joinedName(e.path), CallSite::Plsql);
    const ArgumentPlacement placement = placeArguments(parameterShapes(*routine), shape);
    std::vector<Value> values;
    for (std::size_t p = 0; p < routine->parameters.size(); ++p) {
        const NativeParameter& parameter = routine->parameters[p];
        const auto argument = placement.argumentOf[p];
        // Native defaults are stored as values, not expressions.
        if (!argument) values.push_back(*parameter.defaultValue);
        else values.push_back(parameter.mode == BindDirection::Out ? Value() : evaluate(*args[*argument]));
    }
    NativeCall call{session(), values};
    // The body may write OUT values into values, which are assigned back to the argument
    // expressions below.
    Value result = routine->body(call);
    for (std::size_t p = 0; p < routine->parameters.size(); ++p)
        if (const auto argument = placement.argumentOf[p]; argument && routine->parameters[p].mode != BindDirection::In)
            assign(*args[*argument], values[p]);
    return result;
}

void Interpreter::openCursor(const std::string& name, const std::vector<sql::ExprPtr>& args) {
    CursorState* c = findCursor(name);
    if (!c) throw OraError::notDeclared(name);
    if (c->open) throw OraError::cursorAlreadyOpen();
    const sql::Declaration& d = *c->declaration;
    std::vector<std::pair<std::string, Variable>> parameters;
    for (std::size_t i = 0; i < d.cursorParams.size(); ++i) {
        Variable v = makeVariable(d.cursorParams[i].type);
        // Arguments are positional; a parameter with neither argument nor default stays null.
        if (i < args.size()) assignVariable(v, evaluate(*args[i]));
        else if (d.cursorParams[i].defaultValue) assignVariable(v, evaluate(*d.cursorParams[i].defaultValue));
        parameters.emplace_back(d.cursorParams[i].name, std::move(v));
    }
    Scope scope;
    scope.parent = scope_;
    for (auto& [n, v] : parameters) scope.variables[n] = std::move(v);
    ScopeSwitch restore(scope_, &scope);
    // All rows are fetched now, under a scope holding the cursor parameters, so later changes to
    // variables do not affect what FETCH returns.
    QueryRows rows = queryRows(*d.cursorQuery, &d, 0);
    c->columns = std::move(rows.columns);
    c->types = std::move(rows.types);
    c->rows = std::move(rows.rows);
    c->position = 0;
    c->rowCount = 0;
    // found is cleared so %FOUND and %NOTFOUND are null until the first FETCH.
    c->found.reset();
    c->open = true;
}

void Interpreter::fetch(const sql::PlsqlStatement& s) {
    CursorState* c = findCursor(s.name);
    if (!c || !c->open) throw OraError::invalidCursor();
    if (s.bulkCollect) throw OraError::unimplemented("BULK COLLECT");
    // Past the end only found turns false; the INTO targets keep their values and %ROWCOUNT does
    // not grow.
    if (c->position >= c->rows.size()) {
        c->found = false;
        return;
    }
    const std::vector<Value>& row = c->rows[c->position++];
    ++c->rowCount;
    c->found = true;
    assignRow(s.into, c->columns, c->types, row);
}

}  // namespace orx::engine::plsql
