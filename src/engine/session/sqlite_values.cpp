/*
 * Converts engine values into SQLite bindings and function results, converts SQLite columns and
 * function arguments back into engine values, and turns SQLite failure codes into thrown Oracle
 * errors. Reading goes through fromStorage, which follows the stored class, unless columnValue's
 * requested type overrides it for dates, CLOBs and BLOBs.
 */
#include "engine/session/sqlite_values.h"

#include "engine/catalog/sqlite_errors.h"

namespace orx::engine {

void bindValue(sqlite3_stmt* stmt, int index, const Value& value) {
    switch (value.type()) {
    case ValueType::Null:
        sqlite3_bind_null(stmt, index);
        return;
    case ValueType::Number:
        // An integral number binds as a 64-bit INTEGER and any other as a REAL, so 3 is stored as
        // INTEGER and 3.5 as REAL.
        if (value.isInteger()) sqlite3_bind_int64(stmt, index, value.asInteger());
        else sqlite3_bind_double(stmt, index, value.asNumber());
        return;
    case ValueType::Date:
        sqlite3_bind_double(stmt, index, value.asDayNumber());
        return;
    case ValueType::Text:
    case ValueType::Clob: {
        const std::string text = value.asText();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because text is a local
        // string destroyed on return.
        sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        return;
    }
    case ValueType::Blob: {
        const auto& bytes = value.asBytes();
        sqlite3_bind_blob(stmt, index, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
        return;
    }
    }
}

namespace {

Value fromStorage(sqlite3_stmt* stmt, int column) {
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER:
        return Value::integer(sqlite3_column_int64(stmt, column));
    case SQLITE_FLOAT:
        return Value::number(sqlite3_column_double(stmt, column));
    case SQLITE_TEXT:
        return Value::text(reinterpret_cast<const char*>(sqlite3_column_text(stmt, column)));
    case SQLITE_BLOB: {
        const auto* data = static_cast<const std::uint8_t*>(sqlite3_column_blob(stmt, column));
        return Value::blob({data, data + sqlite3_column_bytes(stmt, column)});
    }
    default:
        return Value::null();
    }
}

}  // namespace

Value columnValue(sqlite3_stmt* stmt, int column, ValueType type) {
    const int storage = sqlite3_column_type(stmt, column);
    // A NULL cell gives a null value whatever type was asked for, before any of the conversions
    // below.
    if (storage == SQLITE_NULL) return Value::null();
    switch (type) {
    case ValueType::Date:
        // A date stored as a number is read as a day number; a date stored as text or blob falls
        // back to its storage class.
        if (storage == SQLITE_INTEGER || storage == SQLITE_FLOAT) return Value::date(sqlite3_column_double(stmt, column));
        return fromStorage(stmt, column);
    case ValueType::Clob: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
        // For a CLOB, any non-NULL storage is read as text, and a null text pointer becomes an
        // empty string.
        return Value::clob(text ? text : "");
    }
    case ValueType::Blob:
        if (storage == SQLITE_BLOB) return fromStorage(stmt, column);
        // A non-blob cell asked for as BLOB yields an empty blob rather than converted bytes.
        return Value::blob({});
    default:
        return fromStorage(stmt, column);
    }
}

void raiseSqliteError(sqlite3* db, int rc, const std::string& context) {
    // An interrupt keeps its own code; every other failure reports the connection's extended error
    // code, which refines the primary rc.
    throw oracleErrorFor(rc == SQLITE_INTERRUPT ? rc : sqlite3_extended_errcode(db), sqlite3_errmsg(db), context);
}

Value sqliteArgument(sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: return Value::integer(sqlite3_value_int64(v));
    case SQLITE_FLOAT: return Value::number(sqlite3_value_double(v));
    case SQLITE_TEXT: return Value::text(reinterpret_cast<const char*>(sqlite3_value_text(v)));
    case SQLITE_BLOB: {
        const auto* data = static_cast<const std::uint8_t*>(sqlite3_value_blob(v));
        return Value::blob({data, data + sqlite3_value_bytes(v)});
    }
    default: return {};
    }
}

void setSqliteResult(sqlite3_context* ctx, const Value& v) {
    switch (v.type()) {
    case ValueType::Null: sqlite3_result_null(ctx); return;
    case ValueType::Number:
        if (v.isInteger()) sqlite3_result_int64(ctx, v.asInteger());
        else sqlite3_result_double(ctx, v.asNumber());
        return;
    case ValueType::Date: sqlite3_result_double(ctx, v.asDayNumber()); return;
    case ValueType::Blob: {
        const auto& b = v.asBytes();
        sqlite3_result_blob(ctx, b.data(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
        return;
    }
    default: {
        const std::string t = v.asText();
        sqlite3_result_text(ctx, t.data(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
    }
    }
}

}  // namespace orx::engine
