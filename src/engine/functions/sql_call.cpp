/*
 * Bridges SQLite's scalar-function callback to the C++ function bodies. registerScalars stores one
 * heap Binding per registered argument count as SQLite user data. SQLite calls invoke, which wraps
 * the arguments in a SqlCall. invoke answers NULL for any NULL or empty-text argument unless the
 * function handles NULLs, and otherwise runs the body. SqlCall converts arguments the Oracle way
 * and sets the result, turning empty text and blobs into NULL, while reportError turns any
 * exception a body throws into a SQLite error.
 */
#include "engine/functions/sql_call.h"

#include <memory>
#include <new>
#include <stdexcept>

#include "engine/values/ora_error.h"
#include "engine/values/oracle_number.h"

namespace orx::engine {
namespace {

// The user data SQLite hands back on each call: the function's table entry and the session
// context, neither owned here, so both must outlive the connection.
struct Binding {
    const ScalarFunction* function;
    const FunctionContext* env;
};

void invoke(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    const auto* binding = static_cast<const Binding*>(sqlite3_user_data(ctx));
    try {
        // The span only views SQLite's argv array, so the SqlCall must not outlive this callback.
        const SqlCall call(ctx, std::span(argv, static_cast<std::size_t>(argc)), *binding->env);
        // Empty text counts as NULL here too, so a body without handlesNulls never sees an empty
        // string argument.
        if (!binding->function->handlesNulls && call.anyNull())
            call.resultNull();
        else
            binding->function->body(call);
    } catch (...) {
        // reportError rethrows the current exception, so it has to be called from inside this
        // catch block.
        reportError(ctx);
    }
}

// SQLite runs this when it drops a registration; each registration owns its own Binding.
void destroyBinding(void* p) { delete static_cast<Binding*>(p); }

// Upper-case hex, two digits per byte, high nibble first: the bytes 0x0A 0xFF give "0AFF".
std::string hex(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char b : bytes) {
        out += kDigits[b >> 4];
        out += kDigits[b & 0xF];
    }
    return out;
}

}  // namespace

bool SqlCall::isNull(int i) const {
    const int t = type(i);
    // A zero-length text value is reported as NULL, since Oracle does not separate '' from NULL.
    return t == SQLITE_NULL || (t == SQLITE_TEXT && sqlite3_value_bytes(args_[i]) == 0);
}

bool SqlCall::anyNull() const {
    for (int i = 0; i < count(); ++i)
        if (isNull(i)) return true;
    return false;
}

Value SqlCall::number(int i) const {
    switch (type(i)) {
        case SQLITE_INTEGER: return Value::integer(sqlite3_value_int64(args_[i]));
        case SQLITE_FLOAT: return numberValue(sqlite3_value_double(args_[i]));
        case SQLITE_TEXT: return parseNumber(bytes(i));
        // NULL arguments also land here; bodies without handlesNulls are shielded by the check in
        // invoke.
        default: throw OraError(932, "inconsistent datatypes: expected NUMBER got BINARY");
    }
}

std::int64_t SqlCall::whole(int i) const {
    const Value n = number(i);
    // The cast truncates toward zero: 2.7 gives 2 and -2.7 gives -2.
    return n.isInteger() ? n.asInteger() : static_cast<std::int64_t>(n.asNumber());
}

std::string SqlCall::text(int i) const {
    switch (type(i)) {
        case SQLITE_INTEGER: return numberText(static_cast<std::int64_t>(sqlite3_value_int64(args_[i])));
        case SQLITE_FLOAT: return numberText(sqlite3_value_double(args_[i]));
        case SQLITE_BLOB: return hex(bytes(i));
        default: return std::string(bytes(i));
    }
}

std::string_view SqlCall::bytes(int i) const {
    const int type = sqlite3_value_type(args_[i]);
    // The size is read after the pointer so it matches the form SQLite just converted the value
    // to; the view points into SQLite's memory and lasts only while the value is unchanged.
    const void* data = type == SQLITE_BLOB ? sqlite3_value_blob(args_[i]) : sqlite3_value_text(args_[i]);
    const int size = sqlite3_value_bytes(args_[i]);
    return data == nullptr ? std::string_view() : std::string_view(static_cast<const char*>(data), size);
}

void SqlCall::result(const Value& v) const {
    switch (v.type()) {
        case ValueType::Null: resultNull(); break;
        case ValueType::Number:
            if (v.isInteger())
                sqlite3_result_int64(ctx_, v.asInteger());
            else
                sqlite3_result_double(ctx_, v.asNumber());
            break;
        // Dates leave as their day number, a double.
        case ValueType::Date: sqlite3_result_double(ctx_, v.asDayNumber()); break;
        case ValueType::Blob: {
            const auto& b = v.asBytes();
            if (b.empty())
                resultNull();
            else
                sqlite3_result_blob64(ctx_, b.data(), b.size(), SQLITE_TRANSIENT);
            break;
        }
        case ValueType::Text: case ValueType::Clob: resultText(v.asText()); break;
    }
}

void SqlCall::resultText(const std::string& s) const {
    if (s.empty())
        resultNull();
    else
        sqlite3_result_text64(ctx_, s.data(), s.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

void registerScalars(sqlite3* db, const FunctionContext* ctx, std::span<const ScalarFunction> functions) {
    for (const ScalarFunction& f : functions) {
        const int flags = SQLITE_UTF8 | (f.deterministic ? SQLITE_DETERMINISTIC : 0);
        // A negative maxArgs registers one variadic entry (SQLite's -1), leaving minArgs
        // unchecked; otherwise each count from minArgs to maxArgs gets its own entry, so
        // orx_substr (2 to 3) is registered twice.
        const int first = f.maxArgs < 0 ? -1 : f.minArgs;
        const int last = f.maxArgs < 0 ? -1 : f.maxArgs;
        for (int n = first; n <= last; ++n) {
            auto binding = std::make_unique<Binding>(Binding{&f, ctx});
            // SQLite owns the binding from here on and frees it through destroyBinding.
            const int rc = sqlite3_create_function_v2(db, f.name, n, flags, binding.release(), invoke, nullptr,
                                                      nullptr, destroyBinding);
            if (rc != SQLITE_OK) throw std::runtime_error(std::string("cannot register ") + f.name + ": " + sqlite3_errmsg(db));
        }
    }
}

void reportError(sqlite3_context* ctx) {
    try {
        // Rethrowing the active exception sorts it by type; with none active the rethrow ends the
        // program through std::terminate.
        throw;
    } catch (const std::bad_alloc&) {
        sqlite3_result_error_nomem(ctx);
    } catch (const std::exception& e) {
        // -1 makes SQLite read the message up to its terminating zero.
        sqlite3_result_error(ctx, e.what(), -1);
    } catch (...) {
        sqlite3_result_error(ctx, "ORA-00600: internal error code, arguments: [orx function]", -1);
    }
}

}  // namespace orx::engine
