/*
 * Gives each test a fresh in-memory SQLite database with the orx_ functions registered against a
 * context whose clock and user are fixed. Tests can evaluate single expressions, collect one
 * column of a query, run plain SQL or capture the error a statement raises. Results are turned
 * into Value by SQLite storage class, so each comparison checks the kind (integer, real, text or
 * blob) as well as the value.
 */
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>
#include <memory>
#include <vector>
#include <string>

#include "engine/functions/sql_functions.h"
#include "engine/values/oracle_date.h"
#include "engine/values/value.h"

namespace orx::engine::test {

// An in-memory SQLite connection with the orx_ functions registered, a frozen clock and user.
class FunctionTest : public ::testing::Test {
protected:
    static constexpr double kNow = 45458.75;  // 2024-06-15 18:00

    FunctionTest() {
        sqlite3* raw = nullptr;
        // Throwing stops the test before registerOracleFunctions could be handed a missing
        // connection.
        if (sqlite3_open(":memory:", &raw) != SQLITE_OK) throw std::runtime_error("cannot open SQLite");
        db_.reset(raw);
        // context_ is already built here, because member initializers run before the constructor
        // body.
        registerOracleFunctions(db_.get(), &context_);
    }

    // The single value of "select <expression>".
    Value eval(const std::string& expression) {
        const Statement stmt = prepare("select " + expression);
        // Only the first row is read; a statement that yields no row is recorded as a test
        // failure, and eval returns a default Value.
        if (sqlite3_step(stmt.get()) != SQLITE_ROW) {
            ADD_FAILURE() << expression << ": " << sqlite3_errmsg(db_.get());
            return {};
        }
        return column(stmt.get(), 0);
    }

    // The error message "select <expression>" fails with, or "" when it does not fail.
    std::string errorOf(const std::string& expression) {
        sqlite3_stmt* raw = nullptr;
        if (sqlite3_prepare_v2(db_.get(), ("select " + expression).c_str(), -1, &raw, nullptr) != SQLITE_OK)
            return sqlite3_errmsg(db_.get());
        const Statement stmt(raw);
        int rc = SQLITE_ROW;
        while (rc == SQLITE_ROW) rc = sqlite3_step(stmt.get());
        return rc == SQLITE_DONE ? std::string() : std::string(sqlite3_errmsg(db_.get()));
    }

    void exec(const std::string& sql) {
        char* message = nullptr;
        if (sqlite3_exec(db_.get(), sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
            ADD_FAILURE() << sql << ": " << (message ? message : "");
            sqlite3_free(message);
        }
    }

    // All rows of the first column of a query.
    std::vector<Value> column(const std::string& sql) {
        const Statement stmt = prepare(sql);
        std::vector<Value> values;
        while (sqlite3_step(stmt.get()) == SQLITE_ROW) values.push_back(column(stmt.get(), 0));
        return values;
    }

    static double day(int y, int m, int d, int h = 0, int mi = 0, int s = 0) { return toDayNumber({y, m, d, h, mi, s}); }
    // A SQL literal that reads back as exactly the same double.
    static std::string literal(double v) {
        char text[32];
        // %.17g prints enough significant digits for any double to parse back to the identical
        // value, so day numbers with fractional times survive the trip through SQL text.
        std::snprintf(text, sizeof text, "%.17g", v);
        return text;
    }

private:
    struct Finalizer {
        void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
    };
    struct Closer {
        void operator()(sqlite3* db) const { sqlite3_close(db); }
    };
    using Statement = std::unique_ptr<sqlite3_stmt, Finalizer>;

    Statement prepare(const std::string& sql) {
        sqlite3_stmt* raw = nullptr;
        if (sqlite3_prepare_v2(db_.get(), sql.c_str(), -1, &raw, nullptr) != SQLITE_OK)
            ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db_.get());
        return Statement(raw);
    }

    static Value column(sqlite3_stmt* stmt, int i) {
        switch (sqlite3_column_type(stmt, i)) {
            case SQLITE_INTEGER: return Value::integer(sqlite3_column_int64(stmt, i));
            case SQLITE_FLOAT: return Value::number(sqlite3_column_double(stmt, i));
            case SQLITE_TEXT: return Value::text(reinterpret_cast<const char*>(sqlite3_column_text(stmt, i)));
            case SQLITE_BLOB: {
                const auto* bytes = static_cast<const std::uint8_t*>(sqlite3_column_blob(stmt, i));
                return Value::blob({bytes, bytes + sqlite3_column_bytes(stmt, i)});
            }
            // SQL NULL, and any storage class not listed above, becomes a default-constructed
            // Value.
            default: return {};
        }
    }

    // Declared before db_, so it is destroyed after the connection that was given its address has
    // been closed.
    FunctionContext context_{[] { return kNow; }, [] { return std::string("SCOTT"); }};
    std::unique_ptr<sqlite3, Closer> db_;
};

inline Value text(const char* s) { return Value::text(s); }
inline Value integer(std::int64_t v) { return Value::integer(v); }
inline Value real(double v) { return Value::number(v); }
inline Value null() { return Value::null(); }

}  // namespace orx::engine::test
