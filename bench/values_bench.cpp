/*
 * Times three value conversions of the engine. The first formats a date through an in-memory
 * SQLite connection with the Oracle functions registered, as translated SQL calls it. The second
 * calls formatDate directly, and the third calls numberText. Comparing the first two shows what
 * the SQL call path adds.
 */
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>

#include "engine/functions/sql_functions.h"
#include "engine/values/oracle_date.h"
#include "engine/values/oracle_number.h"

namespace {

using namespace orx::engine;

struct Connection {
    Connection() {
        sqlite3_open(":memory:", &db);
        registerOracleFunctions(db, &context);
    }
    ~Connection() { sqlite3_close(db); }
    // The two callbacks return a fixed day number and a fixed user name. The functions are
    // registered with this context's address, so it must live as long as the connection.
    FunctionContext context{[] { return 45458.75; }, [] { return std::string("SCOTT"); }};
    sqlite3* db = nullptr;
};

// One orx_to_char_date call per iteration, through SQLite as the translator emits it.
void toCharDateThroughSql(benchmark::State& state) {
    Connection c;
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(c.db, "select orx_to_char_date(?, 'dd Mon rr hh24:mi:ss')", -1, &stmt, nullptr);
    double day = 45458.75;
    for (auto _ : state) {
        sqlite3_bind_double(stmt, 1, day);
        sqlite3_step(stmt);
        benchmark::DoNotOptimize(sqlite3_column_text(stmt, 0));
        sqlite3_reset(stmt);
        // Adds one second (1/86400 of a day), so each call formats a different value.
        day += 1.0 / 86400;
    }
    sqlite3_finalize(stmt);
}
BENCHMARK(toCharDateThroughSql);

void formatDateDirect(benchmark::State& state) {
    double day = 45458.75;
    for (auto _ : state) {
        benchmark::DoNotOptimize(formatDate(day, "DD-MON-RR HH24:MI:SS"));
        day += 1.0 / 86400;
    }
}
BENCHMARK(formatDateDirect);

void shortestNumberText(benchmark::State& state) {
    double v = 0.1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(numberText(v));
        // Stepping by 1.37 gives each call a different value to format.
        v += 1.37;
    }
}
BENCHMARK(shortestNumberText);

}  // namespace
