// The engine against SQLite alone, on the same instance file: what the Oracle layer costs.
#include "engine/catalog/instance_store.h"
#include "engine/session/engine_session.h"
#include "repository/db/db_query.h"
#include "repository/db/db_session.h"
#include "repository/db/db_statement.h"
#include "repository/db/engine_driver.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

// T and N each get kRows rows. The indexed queries cycle ids 1..kRows, and runOverRows fails any
// scan that does not return exactly this many rows.
constexpr int kRows = 10000;

// One instance with a user BENCH owning T(id primary key, name) of kRows rows and a package whose
// function reads one row of T.
class BenchInstance {
public:
    // The directory name carries the process id so that two benchmark processes never share an
    // instance. remove_all clears anything already left at that path before the instance is
    // created there.
    BenchInstance() : root_(std::filesystem::temp_directory_path() / ("orx-bench-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(root_);
        orx::engine::InstanceStore store(root_);
        orx::engine::InstanceOptions options;
        options.sysPassword = "sys";
        store.create("BENCH", options);
        // Only SYS, connected as SysDba, creates and grants the user. The tables and the package
        // are then created over bench's own session, so BENCH owns them.
        auto sys = connect("sys", "sys", orx::engine::SessionMode::SysDba);
        run(*sys, "create user bench identified by bench");
        run(*sys, "grant connect, resource to bench");
        auto bench = connect("bench", "bench");
        run(*bench, "create table t (id number primary key, name varchar2(30))");
        run(*bench, "create table n (id number primary key, label varchar2(30))");
        // A single PL/SQL block fills both tables and commits once at the end. For example, i = 7
        // inserts (7, 'row 7') into T and (7, 'label 7') into N, so every id of T has exactly one
        // label in N.
        run(*bench, "begin for i in 1.." + std::to_string(kRows) + " loop insert into t values (i, 'row ' || i); "
                    "insert into n values (i, 'label ' || i); end loop; commit; end;");
        // The package specification is created before its body. The body implements label as a
        // one-row select on N's primary key.
        run(*bench, "create or replace package lookup as function label(p number) return varchar2; end lookup;");
        run(*bench, "create or replace package body lookup as function label(p number) return varchar2 is v varchar2(30); "
                    "begin select label into v from n where id = p; return v; end; end lookup;");
    }
    // The instance is a function-local static, so this removal runs at program exit, after every
    // benchmark.
    ~BenchInstance() { std::filesystem::remove_all(root_); }

    std::unique_ptr<orx::engine::Session> connect(const std::string& user, const std::string& password,
                                                  orx::engine::SessionMode mode = orx::engine::SessionMode::Normal) const {
        return orx::engine::Session::connect({root_, "BENCH", user, password, mode});
    }
    // Executes the statement and drops the prepared handle, so it serves DDL and PL/SQL blocks,
    // not queries whose rows are needed.
    static void run(orx::engine::Session& session, const std::string& sql) { session.prepare(sql)->execute(); }
    // This is the file the SQLite benchmarks open directly, bypassing the engine.
    std::string file() const { return (root_ / "BENCH.orxdb").string(); }
    const std::filesystem::path& root() const { return root_; }

private:
    std::filesystem::path root_;
};

const BenchInstance& instance() {
    // Built on first use and shared by every benchmark here. The whole setup therefore falls
    // before the first timed loop that needs it.
    static const BenchInstance shared;
    return shared;
}

std::unique_ptr<orx::db::DbSession> layerSession() {
    // Connects through DbSession and EngineDriver with a user/password@instance connect string, so
    // the benchmark pays the full layer cost.
    auto session = std::make_unique<orx::db::DbSession>(std::make_shared<orx::db::EngineDriver>(instance().root()));
    session->setConnectString(QStringLiteral("bench/bench@BENCH"));
    session->connect();
    return session;
}

void BM_IndexedQuery_SessionLayer(benchmark::State& state) {
    auto session = layerSession();
    orx::db::DbQuery query(*session);
    query.setSql(QStringLiteral("select name from t where id = :id"));
    int i = 0;
    for (auto _ : state) {
        // i++ % kRows + 1 keeps ids within 1..kRows: i = 9999 reads id 10000, and i = 10000 wraps
        // back to id 1, so every lookup finds a row.
        query.setInteger(QStringLiteral("id"), i++ % kRows + 1);
        query.open();
        benchmark::DoNotOptimize(query.field(0));
    }
}
BENCHMARK(BM_IndexedQuery_SessionLayer);

void BM_IndexedQuery_Sqlite(benchmark::State& state) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(instance().file().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_stmt* stmt = nullptr;
    // Prepared once, outside the loop. It reads the table the engine keeps for BENCH's T under the
    // name "BENCH.T".
    sqlite3_prepare_v2(db, "SELECT NAME FROM \"BENCH.T\" WHERE ID = ?1", -1, &stmt, nullptr);
    int i = 0;
    for (auto _ : state) {
        sqlite3_bind_int(stmt, 1, i++ % kRows + 1);
        // The text is copied before sqlite3_reset, because the pointer from sqlite3_column_text is
        // not valid after the statement is reset.
        if (sqlite3_step(stmt) == SQLITE_ROW) benchmark::DoNotOptimize(std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))));
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}
BENCHMARK(BM_IndexedQuery_Sqlite);

// With Iterations(3), each insert benchmark writes 300000 rows in all.
constexpr int kInserts = 100000;

void BM_InsertLoop_SessionLayer(benchmark::State& state) {
    auto session = layerSession();
    for (auto _ : state) {
        // Each iteration creates the table, executes kInserts single-row inserts, and commits
        // once. Only the drop is left untimed.
        orx::db::DbStatement ddl(*session);
        ddl.setSql(QStringLiteral("create table ins (id number, name varchar2(30))"));
        ddl.execute();
        orx::db::DbStatement insert(*session);
        insert.setSql(QStringLiteral("insert into ins values (:id, :name)"));
        for (int i = 0; i < kInserts; ++i) {
            insert.setInteger(QStringLiteral("id"), i);
            insert.setText(QStringLiteral("name"), QStringLiteral("name"));
            insert.execute();
        }
        session->commit();
        state.PauseTiming();
        ddl.setSql(QStringLiteral("drop table ins"));
        ddl.execute();
        state.ResumeTiming();
    }
    // kIsRate divides by the timed seconds, which exclude the paused drops. For example, 3 ×
    // 100000 rows in 6 s gives 50000 rows/s.
    state.counters["rows/s"] = benchmark::Counter(static_cast<double>(kInserts) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_InsertLoop_SessionLayer)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_InsertLoop_Sqlite(benchmark::State& state) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(instance().file().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    for (auto _ : state) {
        // The BEGIN in the same exec opens a transaction, so all kInserts rows commit together at
        // COMMIT, as the layer benchmark's single commit does.
        sqlite3_exec(db, "CREATE TABLE raw_ins (ID NUMERIC, NAME TEXT); BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO raw_ins VALUES (?1, ?2)", -1, &stmt, nullptr);
        for (int i = 0; i < kInserts; ++i) {
            sqlite3_bind_int(stmt, 1, i);
            // SQLITE_STATIC is enough because the literal lives for the whole program.
            sqlite3_bind_text(stmt, 2, "name", -1, SQLITE_STATIC);
            sqlite3_step(stmt);
            sqlite3_reset(stmt);
        }
        sqlite3_finalize(stmt);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        state.PauseTiming();
        sqlite3_exec(db, "DROP TABLE raw_ins", nullptr, nullptr, nullptr);
        state.ResumeTiming();
    }
    sqlite3_close(db);
    state.counters["rows/s"] = benchmark::Counter(static_cast<double>(kInserts) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_InsertLoop_Sqlite)->Unit(benchmark::kMillisecond)->Iterations(3);

// A report calls a package function per row; the function runs a one-row query.
void runOverRows(benchmark::State& state, const char* sql) {
    // Uses a bare engine session, not DbSession, so the measurement covers only the engine's cost
    // of evaluating the per-row expression.
    auto session = instance().connect("bench", "bench");
    for (auto _ : state) {
        // Preparing inside the loop puts parse and translation into every iteration's time.
        auto cursor = session->prepare(sql);
        cursor->execute();
        int rows = 0;
        while (cursor->next()) ++rows;
        if (rows != kRows) state.SkipWithError("wrong row count");
    }
    state.counters["rows/s"] = benchmark::Counter(static_cast<double>(kRows) * state.iterations(), benchmark::Counter::kIsRate);
}

// Each of the kRows rows calls lookup.label, which runs its own one-row select on N.
void BM_PackageFunctionPerRow(benchmark::State& state) { runOverRows(state, "select t.id, lookup.label(t.id) from t"); }
BENCHMARK(BM_PackageFunctionPerRow)->Unit(benchmark::kMillisecond);

void BM_InlinedSubqueryPerRow(benchmark::State& state) {
    // Returns the same pairs as the package version, with the lookup written as a correlated
    // scalar subquery.
    runOverRows(state, "select t.id, (select label from n where n.id = t.id) from t");
}
BENCHMARK(BM_InlinedSubqueryPerRow)->Unit(benchmark::kMillisecond);

}  // namespace
