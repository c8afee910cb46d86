#pragma once

#include "engine/catalog/instance_store.h"
#include "engine/values/oracle_date.h"
#include "engine/workload/history.h"
#include "engine/workload/repository_install.h"
#include "repository/db/db_session.h"
#include "repository/db/engine_driver.h"

#include <filesystem>
#include <memory>
#include <string>

namespace orx::testing {

struct WorkloadInstance {
    std::string name = "PKG";
    std::string version;
    long long dbid = 4711;
    double hours = 4;   // of hourly snapshots from 2026-03-02 00:00
    int level = 7;      // of the STATSPACK snapshots
    bool restartInMiddle = false;
};

// The SYSDBA logon of an instance the fixtures made (SYS/sys).
inline engine::ConnectRequest sysRequest(const std::filesystem::path& root, const std::string& name) {
    engine::ConnectRequest sys;
    sys.root = root;
    sys.connectId = name;
    sys.user = "sys";
    sys.password = "sys";
    sys.mode = engine::SessionMode::SysDba;
    return sys;
}

// An instance of a release with STATSPACK (and AWR from 10g) owned by PERFSTAT/perfstat, SYS/sys,
// and a history of hourly snapshots, with a restart halfway when asked.
inline void createWorkloadInstance(const std::filesystem::path& root, const WorkloadInstance& instance) {
    engine::InstanceOptions options;
    options.sysPassword = "sys";
    options.version = instance.version;
    options.dbid = instance.dbid;
    engine::InstanceStore(root).create(instance.name, options);
    const engine::ConnectRequest sys = sysRequest(root, instance.name);
    engine::workload::installStatspack(sys, "perfstat");
    if (instance.version.front() == '1') engine::workload::installAwr(*engine::workload::connectWithWorkload(sys));
    engine::workload::HistoryOptions history;
    history.from = engine::parseDate("2026-03-02 00:00:00", "YYYY-MM-DD HH24:MI:SS", 0);
    history.to = history.from + instance.hours / 24;
    history.level = instance.level;
    history.restartInMiddle = instance.restartInMiddle;
    engine::workload::generateHistory(sys, history);
}

// An instance of `version` with PERFSTAT/perfstat and an empty STATSPACK schema: a target to copy
// or import into.
inline void createEmptyStatspack(const std::filesystem::path& root, const std::string& name,
                                 const std::string& version = "10.2.0.4.0", long long dbid = 9999) {
    engine::InstanceOptions options;
    options.sysPassword = "sys";
    options.version = version;
    options.dbid = dbid;
    engine::InstanceStore(root).create(name, options);
    engine::workload::installStatspack(sysRequest(root, name), "perfstat");
}

// A session on an instance of `root`, running `step` (a report package step, say) once connected.
inline std::unique_ptr<db::DbSession> openSession(const std::filesystem::path& root, const QString& logon,
                                                  db::DbSession::AfterConnect step = {}) {
    auto session = std::make_unique<db::DbSession>(std::make_shared<db::EngineDriver>(root));
    session->setConnectString(logon);
    session->setConnectMode(db::DbSession::connectModeForUser(session->userName()));
    session->setAfterConnect(std::move(step));
    session->connect();
    return session;
}

// The four binds of a report over one snapshot interval.
struct ReportInterval {
    qint64 dbid = 0;
    int instanceNumber = 1;
    qint64 begin = 0;
    qint64 end = 0;
};

template <typename Command>
void bindInterval(Command& command, const ReportInterval& interval) {
    command.setInteger(QStringLiteral("pDbId"), interval.dbid);
    command.setInteger(QStringLiteral("pInstNum"), interval.instanceNumber);
    command.setInteger(QStringLiteral("pBgnSnap"), interval.begin);
    command.setInteger(QStringLiteral("pEndSnap"), interval.end);
}

}  // namespace orx::testing
