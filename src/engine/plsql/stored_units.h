#pragma once

#include "engine/plsql/argument_matcher.h"
#include "engine/plsql/scope.h"
#include "engine/sql/plsql_ast.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orx::engine {
class EngineSession;
}

namespace orx::engine::plsql {

class Interpreter;
class Runtime;

// A package as this session uses it: its compiled specification and body, and the state its
// variables keep for the session's life.
struct PackageInstance {
    std::string owner, name;
    std::string specSource, bodySource;
    std::shared_ptr<const sql::ProgramUnit> spec, body;
    Scope scope;
    bool initialised = false;
};

struct StandaloneUnit {
    std::string owner, name;
    std::string source;
    std::shared_ptr<const sql::ProgramUnit> unit;
};

// A subprogram found by name, with the scope it runs in (its package's, or none).
struct StoredTarget {
    const sql::Subprogram* subprogram = nullptr;
    Scope* scope = nullptr;
    std::string key;  // stable name for calls from SQL: OWNER.PKG.NAME#n
};

// Stored packages, procedures and functions: compiled from user_source when first used and again
// when their source changed; package state survives other definition changes.
class StoredUnits {
public:
    StoredUnits(EngineSession& session, Runtime& runtime) : session_(session), runtime_(runtime) {}

    // [schema.][package.]name and the overload the arguments fit; nullopt when nothing is called so.
    std::optional<StoredTarget> find(const std::vector<std::string>& path, const CallShape& call, Interpreter& interpreter);
    std::optional<StoredTarget> byKey(const std::string& key, Interpreter& interpreter);
    // A package variable named PKG.VAR or SCHEMA.PKG.VAR.
    Variable* packageVariable(const std::vector<std::string>& path, Interpreter& interpreter);
    void definitionsChanged() { revalidate_ = true; }

private:
    PackageInstance* package(const std::string& owner, const std::string& name, Interpreter& interpreter);
    StandaloneUnit* standalone(const std::string& owner, const std::string& name, bool function);
    std::optional<std::pair<std::string, std::string>> resolve(const std::optional<std::string>& schema, const std::string& name,
                                                               bool wantPackage);
    void initialise(PackageInstance& p, Interpreter& interpreter);
    std::shared_ptr<const sql::ProgramUnit> compile(const std::string& source, const std::string& what);

    EngineSession& session_;
    Runtime& runtime_;
    std::map<std::string, std::unique_ptr<PackageInstance>> packages_;
    std::map<std::string, std::unique_ptr<StandaloneUnit>> standalone_;
    // Units replaced by new source stay alive: compiled statements are cached by their nodes' addresses.
    std::vector<std::shared_ptr<const sql::ProgramUnit>> retired_;
    bool revalidate_ = false;
};

}  // namespace orx::engine::plsql
