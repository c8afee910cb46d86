// Export and import of the 24 hourly snapshots of a 10.2 STATSPACK history, in rows per second:
// the rows the file holds, written by the export and inserted by the import into an empty schema.
// The runs work on their own threads, so the rates are of wall-clock time.
#include "transfer/export_thread.h"
#include "transfer/import_thread.h"

#include "../tests/transfer/statspack_instances.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <stdexcept>

namespace {

using namespace orx;

constexpr qint64 kDbid = 4711;

// A 10.2 history (SRC) and the file of all its snapshots; empty targets are made on demand.
class ExchangeFixture {
public:
    ExchangeFixture() {
        testing::createWorkloadInstance(root(), {.name = "SRC", .version = "10.2.0.4.0", .dbid = kDbid, .hours = 24});
        source_ = open(QStringLiteral("SRC"));
        snapshots_ = testing::rowsOf(*source_, QStringLiteral("select snap_id from stats$snapshot"));
        exportTo(file());
        QFile written(file());
        if (!written.open(QIODevice::ReadOnly)) throw std::runtime_error("no export file");
        rows_ = written.readAll().count("      <ROW>\n");
    }

    std::filesystem::path root() const { return root_.path().toStdString(); }
    std::unique_ptr<db::DbSession> open(const QString& name) const {
        return testing::openSession(root(), QStringLiteral("perfstat/perfstat@") + name);
    }
    QString file() const { return root_.filePath(QStringLiteral("all.xml")); }
    qint64 rows() const { return rows_; }

    void exportTo(const QString& path) {
        transfer::ExportThread run(*source_, {.dbid = kDbid, .instanceNumber = 1, .snapshots = snapshots_, .fileName = path});
        finish(run);
    }

    std::unique_ptr<db::DbSession> emptyTarget() {
        const std::string name = "TGT" + std::to_string(++targets_);
        testing::createEmptyStatspack(root(), name);
        return open(QString::fromStdString(name));
    }

    static void finish(transfer::TransferRun& run) {
        run.start();
        run.wait();
        if (run.outcome() != transfer::TransferRun::Outcome::Finished)
            throw std::runtime_error(run.allMessages().join(u'\n').toStdString());
    }

private:
    QTemporaryDir root_;
    std::unique_ptr<db::DbSession> source_;
    QStringList snapshots_;
    qint64 rows_ = 0;
    int targets_ = 0;
};

ExchangeFixture& fixture() {
    static ExchangeFixture instance;
    return instance;
}

void exportAll(benchmark::State& state) {
    ExchangeFixture& exchange = fixture();
    const QString path = exchange.file() + QStringLiteral(".bench");
    for (auto _ : state) exchange.exportTo(path);
    state.counters["rows"] = benchmark::Counter(static_cast<double>(exchange.rows() * state.iterations()),
                                                benchmark::Counter::kIsRate);
}

void importAll(benchmark::State& state) {
    ExchangeFixture& exchange = fixture();
    for (auto _ : state) {
        state.PauseTiming();
        auto target = exchange.emptyTarget();
        transfer::ImportThread run(*target, {.fileName = exchange.file()});
        state.ResumeTiming();
        ExchangeFixture::finish(run);
    }
    state.counters["rows"] = benchmark::Counter(static_cast<double>(exchange.rows() * state.iterations()),
                                                benchmark::Counter::kIsRate);
}

BENCHMARK(exportAll)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(importAll)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
