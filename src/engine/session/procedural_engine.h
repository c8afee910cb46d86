#pragma once

#include "engine/session/engine_session.h"
#include "engine/sql/plsql_ast.h"
#include "engine/translate/schema_lookup.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace orx::engine {

struct BindSlot {
    Value value;
    ValueType type = ValueType::Null;
    BindDirection direction = BindDirection::In;
};
using Binds = std::map<std::string, BindSlot>;  // by upper-cased name

// What a session asks of its PL/SQL engine. The session owns this narrow view so that the
// interpreter, which builds on the session, stays a layer above it.
class ProceduralEngine {
public:
    virtual ~ProceduralEngine() = default;

    virtual void runBlock(const sql::PlsqlBlock& block, Binds& binds) = 0;
    virtual void createUnit(const sql::CreateUnitStatement& statement) = 0;
    virtual void compileUnit(const sql::AlterCompileStatement& statement) = 0;
    // A PL/SQL function SQL may call with arguments of these types (Null: not known).
    virtual std::optional<translate::FunctionInfo> sqlFunction(const std::vector<std::string>& path,
                                                               std::span<const ValueType> argTypes) = 0;
    virtual std::vector<ProcedureParameter> describe(const std::string& name, int overload) = 0;
    virtual void definitionsChanged() = 0;
};

}  // namespace orx::engine
