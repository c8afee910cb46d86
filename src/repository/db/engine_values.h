#pragma once

#include "repository/db/field_value.h"

#include "engine/values/value.h"

namespace orx::db {

// Value conversions between the layer and the embedded engine.
FieldValue fieldValueOf(const engine::Value& value);
engine::Value engineValueOf(const FieldValue& value);
FieldType fieldTypeOf(engine::ValueType type);
engine::ValueType engineTypeOf(FieldType type);

}  // namespace orx::db
