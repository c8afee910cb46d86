#pragma once

#include "../tests/support/workload_instance.h"

#include <QTemporaryDir>

#include <string>

namespace orx::bench {

// The source of the transfer benchmarks: a 10.2 demo instance SRC with 24 hours of hourly STATSPACK
// snapshots, made once; and as many empty STATSPACK schemas of the same release as the benchmarks
// need to write into, each a fresh instance.
class TransferInstances {
public:
    static constexpr qint64 kDbid = 1020004001;

    static TransferInstances& instance() {
        static TransferInstances instances;
        return instances;
    }

    std::filesystem::path root() const { return dir_.path().toStdString(); }
    std::unique_ptr<db::DbSession> source() const { return testing::openSession(root(), QStringLiteral("perfstat/perfstat@SRC")); }

    // A session on a new instance with PERFSTAT and an empty STATSPACK schema.
    std::unique_ptr<db::DbSession> emptyTarget() {
        const std::string name = "TGT" + std::to_string(++targets_);
        testing::createEmptyStatspack(root(), name);
        return testing::openSession(root(), QStringLiteral("perfstat/perfstat@") + QString::fromStdString(name));
    }

private:
    TransferInstances() {
        testing::createWorkloadInstance(root(), {.name = "SRC", .version = "10.2.0.4.0", .dbid = kDbid, .hours = 24});
    }

    QTemporaryDir dir_;
    int targets_ = 0;
};

}  // namespace orx::bench
