// The alert-log package's refresh at the end of logs of growing size: reading the new lines must
// cost the same whatever the size of the log before them.
#include "engine/catalog/instance_store.h"
#include "repository/db/db_session.h"
#include "repository/db/db_statement.h"
#include "repository/db/engine_driver.h"
#include "repository/db/script_runner.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

// Each refresh appends ten lines of 100 bytes each (99 'o' plus a newline), and the benchmark
// counts those lines as items.
constexpr int kLinesPerRefresh = 10;

class AlertLogInstance {
public:
    // The process id in the folder name keeps concurrent runs apart, and remove_all clears
    // anything left under the same name.
    AlertLogInstance() : root_(std::filesystem::temp_directory_path() / ("orx-alert-bench-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(root_);
        orx::engine::InstanceStore(root_).create("BENCH", orx::engine::InstanceOptions{.sysPassword = "sys"});
        driver_ = std::make_shared<const orx::db::EngineDriver>(root_);
        auto sys = connect(QStringLiteral("sys/sys@BENCH"), orx::db::ConnectMode::SysDba);
        execute(*sys, QStringLiteral("create user perfstat identified by perfstat"));
        execute(*sys, QStringLiteral("grant create session, create table, create procedure, create any directory to perfstat"));
        session_ = connect(QStringLiteral("perfstat/perfstat@BENCH"));
        orx::db::ScriptRunner runner(*session_);
        // ORX_SOURCE_DIR is pasted onto the literal at compile time. The handler lets the script
        // go on past failing statements, so loading it never stops half way.
        runner.loadFile(QStringLiteral(ORX_SOURCE_DIR "/share/SQL/ORXAlertLog.sql"));
        runner.setErrorHandler(orx::db::ScriptRunner::alwaysContinue);
        runner.run();
        // The bdump folder is created after the package is loaded; startWatching writes the log
        // there.
        std::filesystem::create_directories(root_ / "bdump");
    }
    ~AlertLogInstance() { std::filesystem::remove_all(root_); }

    // A log of `bytes` bytes, watched from its end.
    void startWatching(std::int64_t bytes) {
        // Writes exactly `bytes` bytes as one long line: for 1 << 20, that is 1048575 'x' and a
        // newline. Truncating makes each size start from a fresh file.
        std::ofstream(log(), std::ios::binary | std::ios::trunc) << std::string(bytes - 1, 'x') + "\n";
        // The folder is passed with a trailing '/' and the file name separately, bound as pi_dir
        // and pi_file.
        execute(*session_, QStringLiteral("Begin\n  :OutLine := ORX$alert.init(:pi_dir,:pi_file);\nend;"),
                {QString::fromStdString((root_ / "bdump").string() + "/"), QStringLiteral("alert_bench.log")});
    }
    void refreshAndForget() {
        // The stored lines are deleted and committed after each refresh, so the table does not
        // grow across iterations and each refresh handles only the new lines.
        execute(*session_, QStringLiteral("Begin\n  :OutLine := ORX$alert.refresh_alert;\nend;"));
        execute(*session_, QStringLiteral("delete from orx$alert_log"));
        session_->commit();
    }
    std::filesystem::path log() const { return root_ / "bdump" / "alert_bench.log"; }

private:
    std::unique_ptr<orx::db::DbSession> connect(const QString& logon, orx::db::ConnectMode mode = orx::db::ConnectMode::Normal) {
        auto session = std::make_unique<orx::db::DbSession>(driver_);
        session->setConnectString(logon);
        session->setConnectMode(mode);
        session->connect();
        return session;
    }
    // Registers OutLine as an output only when the SQL uses it, and binds pi_dir and pi_file only
    // when both values are given.
    static void execute(orx::db::DbSession& session, const QString& sql, const QStringList& folderAndFile = {}) {
        orx::db::DbStatement statement(session);
        statement.setSql(sql);
        if (sql.contains(QStringLiteral(":OutLine"))) statement.setOutput(QStringLiteral("OutLine"));
        if (!folderAndFile.isEmpty()) {
            statement.setText(QStringLiteral("pi_dir"), folderAndFile[0]);
            statement.setText(QStringLiteral("pi_file"), folderAndFile[1]);
        }
        statement.execute();
    }

    std::filesystem::path root_;
    std::shared_ptr<const orx::db::EngineDriver> driver_;
    std::unique_ptr<orx::db::DbSession> session_;
};

void BM_RefreshAtTheEndOfALog(benchmark::State& state) {
    AlertLogInstance instance;
    // The log size comes from the Arg of the benchmark run.
    instance.startWatching(state.range(0));
    const std::string lines = [] {
        std::string text;
        for (int i = 0; i < kLinesPerRefresh; ++i) text += std::string(99, 'o') + "\n";
        return text;
    }();
    for (auto _ : state) {
        // The append happens inside the timed loop, so each iteration measures the file write as
        // well as the refresh.
        std::ofstream(instance.log(), std::ios::binary | std::ios::app) << lines;
        instance.refreshAndForget();
    }
    state.SetItemsProcessed(state.iterations() * kLinesPerRefresh);
}
// The two sizes are 1048576 and 67108864 bytes, so the refresh time can be compared across a
// 64-fold larger log.
BENCHMARK(BM_RefreshAtTheEndOfALog)->Arg(1 << 20)->Arg(64 << 20)->Unit(benchmark::kMillisecond);

}  // namespace
