#pragma once

#include "engine/session/engine_session.h"
#include "engine/translate/schema_lookup.h"
#include "engine/values/value.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace orx::engine {
class EngineSession;
}

namespace orx::engine::plsql {

struct NativeParameter {
    std::string name;
    ValueType type = ValueType::Null;
    BindDirection mode = BindDirection::In;
    std::optional<Value> defaultValue;  // set: the argument may be left out
};

// Arguments in declaration order (defaults filled in); OUT arguments are written back by the caller.
struct NativeCall {
    EngineSession& session;
    std::vector<Value>& args;
};

using NativeRows = std::vector<std::vector<Value>>;

struct NativeRoutine {
    std::vector<NativeParameter> parameters;
    bool isFunction = false;
    ValueType returnType = ValueType::Null;
    std::function<Value(NativeCall&)> body;
};

// What a function returning a collection of rows adds to its routine: SQL reads it with TABLE()
// in FROM.
struct NativeTableFunction {
    std::string collectionType;
    std::vector<translate::ColumnInfo> rowColumns;
    std::function<NativeRows(NativeCall&)> rows;
};

// The supplied packages implemented in C++ (dbms_output, ...), and raise_application_error.
class NativePackages {
public:
    NativePackages();
    // "PKG.NAME" or "NAME"; overloads in registration order.
    const std::vector<NativeRoutine>* find(const std::string& qualifiedName) const;
    void add(const std::string& qualifiedName, NativeRoutine routine);
    // A table function: an overload whose rows TABLE() reads. Where a single value is expected it
    // fails as Oracle's does with a collection there (ORA-00932).
    void addTableFunction(const std::string& qualifiedName, std::vector<NativeParameter> parameters, NativeTableFunction table);
    // The table function an overload (its position in find()'s list) is, or nullptr.
    const NativeTableFunction* tableFunction(const std::string& qualifiedName, std::size_t overload) const;
    bool hasPackage(const std::string& package) const;

private:
    std::map<std::string, std::vector<NativeRoutine>> routines_;
    std::map<std::pair<std::string, std::size_t>, NativeTableFunction> tables_;
};

// The parameters supplied routines declare: one the caller must give, and one it may leave out,
// `value` standing in for it.
inline NativeParameter requiredIn(const char* name, ValueType type) { return {name, type, BindDirection::In, std::nullopt}; }
inline NativeParameter optionalIn(const char* name, ValueType type, Value value = Value()) {
    return {name, type, BindDirection::In, std::move(value)};
}

// A supplied routine whose changes are a unit of their own, committed at its end as Oracle's
// snapshot and purge routines commit theirs. It takes the instance's write lock before its first
// read: what it reads (the next snapshot id, whether a row is there yet) must still hold when it
// writes, and a read transaction cannot wait for the lock later, SQLite refuses that upgrade at once.
using NativeBody = std::function<Value(NativeCall&)>;
NativeBody committedUnit(NativeBody body);

// Registration of each supplied package, one function per package in its own file.
void addDbmsOutput(NativePackages& packages);
void addStandardRoutines(NativePackages& packages);
void addLobRoutines(NativePackages& packages);

}  // namespace orx::engine::plsql
