#pragma once

#include "engine/values/value.h"

#include <optional>
#include <string>

namespace orx::engine::plsql {

// The value type a declared PL/SQL type holds; nullopt for a name that is no built-in type.
std::optional<ValueType> knownValueType(const std::string& typeName);
// The same for a type that must be known: PLS-00201 otherwise.
ValueType valueTypeOfName(const std::string& typeName);

}  // namespace orx::engine::plsql
