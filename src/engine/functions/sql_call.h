#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <span>
#include <string>

#include "engine/functions/sql_functions.h"
#include "engine/values/value.h"

namespace orx::engine {

// One call of an orx_ scalar function: typed access to the arguments and the result, with Oracle's
// implicit conversions (text to number raises ORA-01722, numbers print in their shortest form).
class SqlCall {
public:
    SqlCall(sqlite3_context* ctx, std::span<sqlite3_value*> args, const FunctionContext& env)
        : ctx_(ctx), args_(args), env_(env) {}

    int count() const { return static_cast<int>(args_.size()); }
    bool has(int i) const { return i < count(); }
    // NULL, or empty text, which Oracle does not tell apart from NULL.
    bool isNull(int i) const;
    bool anyNull() const;
    int type(int i) const { return sqlite3_value_type(args_[i]); }

    Value number(int i) const;
    double real(int i) const { return number(i).asNumber(); }
    // Positions, lengths and counts: Oracle truncates the fraction.
    std::int64_t whole(int i) const;
    std::string text(int i) const;
    std::string_view bytes(int i) const;
    sqlite3_value* raw(int i) const { return args_[i]; }
    const FunctionContext& env() const { return env_; }
    sqlite3_context* context() const { return ctx_; }

    // Text and blobs that come out empty are NULL, as in Oracle.
    void result(const Value& v) const;
    void resultText(const std::string& s) const;
    void resultNull() const { sqlite3_result_null(ctx_); }

private:
    sqlite3_context* ctx_;
    std::span<sqlite3_value*> args_;
    const FunctionContext& env_;
};

using ScalarBody = void (*)(const SqlCall&);

struct ScalarFunction {
    const char* name;
    int minArgs;
    int maxArgs;  // -1: any number
    ScalarBody body;
    bool deterministic = true;
    bool handlesNulls = false;  // otherwise any NULL argument gives NULL without calling body
};

void registerScalars(sqlite3* db, const FunctionContext* ctx, std::span<const ScalarFunction> functions);

// Reports a C++ exception as the SQLite error text the engine turns back into an OraError.
void reportError(sqlite3_context* ctx);

}  // namespace orx::engine
