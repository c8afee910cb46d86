/*
 * Runtime connects PL/SQL to the session's SQLite connection. The constructor registers a variadic
 * orx_call scalar function and the table-function module. sqlFunction gives the SQL translator a
 * call key, and the key's prefix picks the route callFromSql takes later: "L:" for a local
 * subprogram of a running block, "N:" for a supplied native routine, "S:" for a stored unit. Calls
 * from SQL reuse the innermost active interpreter when there is one, and otherwise build a
 * temporary one. createUnit and compileUnit only parse source to record validity in the catalog,
 * then mark definitions changed so stored units are checked again on their next use.
 */
#include "engine/plsql/runtime.h"

#include "engine/plsql/argument_matcher.h"
#include "engine/plsql/interpreter.h"
#include "engine/plsql/names.h"
#include "engine/plsql/native_packages.h"
#include "engine/plsql/stored_units.h"
#include "engine/plsql/table_function_module.h"
#include "engine/session/sqlite_values.h"
#include "engine/sql/parser.h"

#include <charconv>

namespace orx::engine::plsql {
namespace {

// Maps the statement's unit type name to a catalog object type; a name objectTypeFromName does not
// know raises the invalid-SQL-statement error.
ObjectType unitObjectType(const std::string& unitType) {
    if (const auto t = objectTypeFromName(unitType)) return *t;
    throw OraError::invalidSqlStatement();
}

}  // namespace

Runtime::Runtime(EngineSession& session)
    : session_(session), natives_(std::make_unique<NativePackages>()), stored_(std::make_unique<StoredUnits>(session, *this)) {
    // orx_call takes the key, then name/value pairs, so argc is odd: orx_call('N:PKG.F', 'A', 1,
    // '', 2) gives names {"A", ""} and args {1, 2}. An argc of -1 lets SQLite accept any count.
    // The lambda gets this Runtime back as user data, so the Runtime must outlive the connection's
    // use of the function.
    sqlite3_create_function_v2(
        session_.connection().handle(), "orx_call", -1, SQLITE_UTF8, this,
        [](sqlite3_context* ctx, int argc, sqlite3_value** argv) {
            auto* runtime = static_cast<Runtime*>(sqlite3_user_data(ctx));
            try {
                const std::string key = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
                std::vector<std::string> names;
                std::vector<Value> args;
                // The i + 1 < argc test stops before a name that has no value after it, so a
                // trailing unpaired name is ignored.
                for (int i = 1; i + 1 < argc; i += 2) {
                    const auto* name = sqlite3_value_text(argv[i]);
                    // A SQL NULL name gives a null text pointer and is stored as an empty string.
                    names.emplace_back(name ? reinterpret_cast<const char*>(name) : "");
                    args.push_back(sqliteArgument(argv[i + 1]));
                }
                // Any OraError other than code 1403 becomes an SQLite error carrying its message.
                setSqliteResult(ctx, runtime->callFromSql(key, names, args));
            } catch (const OraError& e) {
                // Oracle: a function called from SQL that raises NO_DATA_FOUND returns NULL.
                if (e.code() == 1403) sqlite3_result_null(ctx);
                else sqlite3_result_error(ctx, e.what(), -1);
            } catch (const std::exception& e) {
                // Any other C++ exception is also turned into an SQLite error here, so no
                // exception leaves the C callback.
                sqlite3_result_error(ctx, e.what(), -1);
            }
        },
        nullptr, nullptr, nullptr);
    // Registers the eponymous virtual table through which TABLE() reads of supplied table
    // functions reach rowsFromSql.
    registerTableFunctionModule(session_.connection().handle(), *this);
}

Runtime::~Runtime() = default;

// Returns the scope registered by declareLocal while the subprogram's block runs; null once
// forgetLocal has removed it or if it was never declared.
Scope* Runtime::localScope(const sql::Subprogram* subprogram) const {
    const auto found = locals_.find(subprogram);
    return found == locals_.end() ? nullptr : found->second;
}

// Each anonymous block gets a new Interpreter bound to the caller's binds, and that interpreter
// lasts only for this call.
void Runtime::runBlock(const sql::PlsqlBlock& block, Binds& binds) {
    Interpreter interpreter(*this, &binds);
    interpreter.runBlock(block);
}

// The key's prefix chooses the route; a key with none of the three prefixes raises invalid
// identifier naming the whole key.
Value Runtime::callFromSql(const std::string& key, const std::vector<std::string>& names, std::vector<Value>& args) {
    // An "L:" key carries the subprogram node's address in decimal, as sqlFunction built it. The
    // node is only called if localScope still finds it, so a key from a block that has finished
    // raises not-declared.
    if (key.rfind("L:", 0) == 0) {
        std::uintptr_t address = 0;
        std::from_chars(key.data() + 2, key.data() + key.size(), address);
        const auto* subprogram = reinterpret_cast<const sql::Subprogram*>(address);
        Scope* scope = localScope(subprogram);
        // A local subprogram needs both its block's scope and a running interpreter; when called
        // outside a block run it raises not-declared with an empty name.
        if (!scope || !active()) throw OraError::notDeclared("");
        // orderArguments puts the named and positional SQL arguments into declaration order before
        // the call.
        std::vector<Value> ordered = active()->orderArguments(*subprogram, names, args);
        return active()->callSubprogram(*subprogram, scope, ordered);
    }
    // "S:" keys are StoredUnits keys: OWNER.PKG.NAME#n for package members, or OWNER.NAME#0 for
    // standalone units.
    if (key.rfind("S:", 0) == 0) {
        // A stored function called from plain SQL runs in an interpreter of its own.
        std::optional<Interpreter> own;
        Interpreter* interpreter = active();
        // own stays empty when an interpreter is active; otherwise emplace builds one, which is
        // destroyed when this branch returns.
        if (!interpreter) interpreter = &own.emplace(*this, nullptr);
        const auto target = stored_->byKey(key.substr(2), *interpreter);
        // byKey gives nullopt when the overload index exceeds the number of same-named subprograms
        // in the package body, for example after the body was replaced by one with fewer
        // overloads.
        if (!target) throw OraError::invalidIdentifier(key.substr(2));
        std::vector<Value> ordered = interpreter->orderArguments(*target->subprogram, names, args);
        return interpreter->callSubprogram(*target->subprogram, target->scope, ordered);
    }
    if (key.rfind("N:", 0) == 0) {
        // Natives receive values already in declaration order with defaults filled in, so no
        // interpreter takes part in the call.
        ResolvedNative native = resolveNative(key, names, args);
        NativeCall call{session_, native.values};
        return native.routine->body(call);
    }
    throw OraError::invalidIdentifier(key);
}

// Picks the first function overload that fits the call's names, argument count and value types,
// then fills one value per declared parameter, either from its placed argument or from its
// default.
Runtime::ResolvedNative Runtime::resolveNative(const std::string& key, const std::vector<std::string>& names,
                                               const std::vector<Value>& args) const {
    const auto* overloads = natives_->find(key.substr(2));
    if (!overloads) throw OraError::invalidIdentifier(key.substr(2));
    std::vector<ValueType> types;
    for (const Value& a : args) types.push_back(a.type());
    // For example, F(1, B => 'x') gives names {"", "B"}, a count of 2 and types {Number, Text}.
    const CallShape shape{names, args.size(), types};
    const NativeRoutine* routine =
        firstFitting<NativeRoutine>(*overloads, shape, [](const NativeRoutine& r) { return r.isFunction; });
    if (!routine) throw argumentError(overloadMismatch(shape), key.substr(2), CallSite::Sql);
    const ArgumentPlacement placement = placeArguments(parameterShapes(*routine), shape);
    // routine - overloads->data() is the overload's position, so the third overload passes 2 to
    // tableFunction; table is null when that overload has no table function.
    ResolvedNative native{routine, natives_->tableFunction(key.substr(2), static_cast<std::size_t>(routine - overloads->data())), {}};
    for (std::size_t p = 0; p < routine->parameters.size(); ++p) {
        const auto argument = placement.argumentOf[p];
        const NativeParameter& parameter = routine->parameters[p];
        // A parameter that received no argument takes its declared default.
        Value value = argument ? args[*argument] : *parameter.defaultValue;
        // Dates cross SQLite as day numbers; the routine gets them back as dates.
        if (parameter.type == ValueType::Date && value.type() == ValueType::Number) value = Value::date(value.asNumber());
        native.values.push_back(std::move(value));
    }
    return native;
}

// Only "N:" keys whose chosen overload has a table function produce rows; local and stored keys
// raise ORA-22905.
NativeRows Runtime::rowsFromSql(const std::string& key, const std::vector<std::string>& names, const std::vector<Value>& args) {
    const OraError notATable(22905, "cannot access rows from a non-nested table item");
    if (key.rfind("N:", 0) != 0) throw notATable;
    ResolvedNative native = resolveNative(key, names, args);
    if (!native.table) throw notATable;
    NativeCall call{session_, native.values};
    return native.table->rows(call);
}

// The lookup order is local, then native, then stored, and the first hit wins, so a local function
// hides a native or stored one of the same name. It returns nullopt when nothing matches.
std::optional<translate::FunctionInfo> Runtime::sqlFunction(const std::vector<std::string>& path, std::span<const ValueType> argTypes) {
    std::optional<Interpreter> own;
    Interpreter* interpreter = active();
    if (!interpreter) interpreter = &own.emplace(*this, nullptr);
    {
        // findLocal matches positional argument types only; a local procedure with that name falls
        // through to the native lookup.
        if (auto local = interpreter->findLocal(path, CallShape::positional(argTypes)); local && local->first->isFunction) {
            translate::FunctionInfo info;
            info.callKey = "L:" + std::to_string(reinterpret_cast<std::uintptr_t>(local->first));
            // A local function with no return type name is typed as VARCHAR2.
            info.returnType = valueTypeOfName(local->first->returnType.name.empty() ? "VARCHAR2" : local->first->returnType.name);
            for (const auto& p : local->first->params) info.parameterNames.push_back(p.name);
            return info;
        }
    }
    std::vector<std::string> name = path;
    // SYS.PKG.F is looked up among natives as PKG.F; the stored lookup below still uses the
    // original path.
    if (name.size() == 3 && name[0] == "SYS") name.erase(name.begin());
    if (const auto* overloads = natives_->find(joinedName(name))) {
        // The first function overload is enough here because the key carries only the name;
        // resolveNative picks the real overload at call time.
        for (const NativeRoutine& routine : *overloads) {
            if (!routine.isFunction) continue;
            const auto* table = natives_->tableFunction(joinedName(name), static_cast<std::size_t>(&routine - overloads->data()));
            translate::FunctionInfo info;
            info.callKey = "N:" + joinedName(name);
            info.returnType = routine.returnType;
            for (const auto& p : routine.parameters) info.parameterNames.push_back(p.name);
            if (table) {
                info.collectionType = table->collectionType;
                info.rowColumns = table->rowColumns;
            }
            return info;
        }
    }
    const auto target = stored_->find(path, CallShape::positional(argTypes), *interpreter);
    if (!target || !target->subprogram->isFunction) return std::nullopt;
    translate::FunctionInfo info;
    info.callKey = "S:" + target->key;
    // The return type goes through makeVariable, so it is the value type the interpreter gives a
    // variable declared with that type.
    info.returnType = interpreter->makeVariable(target->subprogram->returnType).type;
    for (const auto& p : target->subprogram->params) info.parameterNames.push_back(p.name);
    return info;
}

void Runtime::createUnit(const sql::CreateUnitStatement& statement) {
    ProgramUnit unit;
    const auto& name = statement.name;
    unit.owner = name.size() > 1 ? name[0] : session_.user();
    unit.name = name.back();
    unit.type = unitObjectType(statement.unitType);
    unit.source = statement.source;
    try {
        sql::parseProgramUnit(statement.source);
    } catch (const OraError& e) {
        unit.valid = false;
        unit.errors.push_back({1, 1, e.message()});
    }
    session_.catalog().storeProgramUnit(session_.user(), unit, statement.orReplace);
    // Stored units are checked against the new source on their next lookup.
    session_.definitionsChanged();
}

void Runtime::compileUnit(const sql::AlterCompileStatement& statement) {
    const auto& name = statement.name;
    const std::string owner = name.size() > 1 ? name[0] : session_.user();
    // ALTER PACKAGE ... COMPILE BODY checks the body's source; every other form checks the named
    // type's own source.
    const std::string type = statement.unitType == "PACKAGE" && statement.body ? "PACKAGE BODY" : statement.unitType;
    const ObjectType objectType = unitObjectType(type);
    const auto source = session_.catalog().programSource(owner, name.back(), objectType);
    if (!source) throw OraError::objectNotFound(name.back());
    std::vector<CompileError> errors;
    try {
        sql::parseProgramUnit(*source);
    } catch (const OraError& e) {
        errors.push_back({1, 1, e.message()});
    }
    // The unit is recorded as valid exactly when parsing succeeded.
    session_.catalog().setProgramUnitStatus(session_.user(), owner, name.back(), objectType, errors.empty(), errors);
    session_.definitionsChanged();
}

// The overload number is 1-based. A name known as a native never falls through to stored units.
// Every type other than Number is reported as Text.
std::vector<ProcedureParameter> Runtime::describe(const std::string& name, int overload) {
    const auto* overloads = natives_->find(name);
    if (!overloads) return describeStored(name, overload);
    if (overload < 1 || overload > static_cast<int>(overloads->size()))
        throw OraError::objectNotFound(name);
    std::vector<ProcedureParameter> parameters;
    for (const NativeParameter& p : (*overloads)[static_cast<std::size_t>(overload - 1)].parameters)
        parameters.push_back({p.name, p.type == ValueType::Number ? ValueType::Number : ValueType::Text, p.mode,
                              p.defaultValue.has_value()});
    return parameters;
}

std::vector<ProcedureParameter> Runtime::describeStored(const std::string& name, int overload) {
    // Finds any stored match by name only to learn the key's base, then replaces its trailing
    // index: "OWNER.PKG.P#0" with overload 3 becomes "OWNER.PKG.P#2".
    const std::vector<std::string> path = splitName(name);
    Interpreter interpreter(*this, nullptr);
    // A zero-argument shape need not fit any overload, but find still returns the first body
    // candidate when none fits, so only an unknown name fails here.
    const auto first = stored_->find(path, CallShape::positional(0), interpreter);
    if (!first) throw OraError::objectNotFound(name);
    std::string key = first->key.substr(0, first->key.rfind('#') + 1) + std::to_string(overload - 1);
    // For a two-part standalone key, byKey ignores the index, so every overload number gives the
    // one subprogram.
    const auto target = stored_->byKey(key, interpreter);
    if (!target) throw OraError::objectNotFound(name);
    std::vector<ProcedureParameter> parameters;
    for (const auto& p : target->subprogram->params) {
        const ValueType type = interpreter.makeVariable(p.type).type;
        // Any mode other than In or Out is reported as InOut.
        const BindDirection mode = p.mode == sql::ParamMode::In    ? BindDirection::In
                                   : p.mode == sql::ParamMode::Out ? BindDirection::Out
                                                                   : BindDirection::InOut;
        parameters.push_back({p.name, type == ValueType::Number ? ValueType::Number : ValueType::Text, mode, p.defaultValue != nullptr});
    }
    return parameters;
}

// This only sets a flag; the cached units are checked on the next package lookup.
void Runtime::definitionsChanged() { stored_->definitionsChanged(); }

}  // namespace orx::engine::plsql
