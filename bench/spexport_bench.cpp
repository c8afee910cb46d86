// Export and import of the 24 hourly snapshots of a 10.2 STATSPACK history, in rows per second:
// the rows the file holds, written by the export and inserted by the import into an empty schema.
// The runs work on their own threads, so the rates are of wall-clock time.
#include "transfer/export_thread.h"
#include "transfer/import_thread.h"

#include "transfer_fixture.h"

#include "../tests/transfer/statspack_instances.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <stdexcept>

namespace {

using namespace orx;

using bench::TransferInstances;

// The transfer benchmarks' 10.2 history and the file of all its snapshots.
class ExchangeFixture {
public:
    ExchangeFixture() : instances_(TransferInstances::instance()), source_(instances_.source()) {
        snapshots_ = testing::rowsOf(*source_, QStringLiteral("select snap_id from stats$snapshot"));
        exportTo(file());
        QFile written(file());
        if (!written.open(QIODevice::ReadOnly)) throw std::runtime_error("no export file");
        rows_ = written.readAll().count("      <ROW>\n");
    }

    QString file() const { return files_.filePath(QStringLiteral("all.xml")); }
    qint64 rows() const { return rows_; }

    void exportTo(const QString& path) {
        transfer::ExportThread run(
            *source_, {.dbid = TransferInstances::kDbid, .instanceNumber = 1, .snapshots = snapshots_, .fileName = path});
        finish(run);
    }

    std::unique_ptr<db::DbSession> emptyTarget() { return instances_.emptyTarget(); }

    static void finish(transfer::TransferRun& run) {
        run.start();
        run.wait();
        if (run.outcome() != transfer::TransferRun::Outcome::Finished)
            throw std::runtime_error(run.allMessages().join(u'\n').toStdString());
    }

private:
    TransferInstances& instances_;
    std::unique_ptr<db::DbSession> source_;
    QTemporaryDir files_;
    QStringList snapshots_;
    qint64 rows_ = 0;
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
