/*
 * Writes a backdated snapshot history on an even time grid, fixing SYSDATE through fixed_date at
 * each point. At each point it takes a STATSPACK snapshot as PERFSTAT when that schema exists and
 * an AWR snapshot as SYS when the release and schema have it, committing each one. The instance is
 * restarted before the first snapshot and optionally once mid-way, so the history contains a
 * restart. SysdateFixed resets fixed_date when generateHistory leaves, whether normally or by
 * exception.
 */
#include "engine/workload/history.h"

#include "engine/catalog/instance_store.h"
#include "engine/values/oracle_date.h"
#include "engine/workload/awr_snapshot.h"
#include "engine/workload/release.h"
#include "engine/workload/repository_install.h"
#include "engine/workload/statspack_snapshot.h"
#include "engine/workload/table_rows.h"

#include <algorithm>
#include <cmath>

namespace orx::engine::workload {
namespace {

constexpr double startupLead = 1.0 / 24;

// Levels each release's STATSPACK knows: 8.1.7 stops at 5, 9.0.1 at 6 below the child latches.
int levelFor(Release release, int wanted) {
    // A level of 10 or more passes as 10 before any release cap applies. For example, 7 on 8.1.7
    // gives 5, and 12 gives 10 on every release.
    if (wanted >= 10) return 10;
    if (release == Release::R817) return std::min(wanted, 5);
    if (release == Release::R901) return std::min(wanted, 6);
    return wanted;
}

void fixSysdate(Session& sys, double at) {
    sys.prepare("ALTER SYSTEM SET fixed_date = '" + formatDate(at, "YYYY-MM-DD-HH24:MI:SS") + "'")->execute();
}

// The clock runs again when the history is written, whatever happened.
struct SysdateFixed {
    Session& sys;
    ~SysdateFixed() {
        try {
            sys.prepare("ALTER SYSTEM SET fixed_date = NONE")->execute();
        } catch (const std::exception&) {
        }
    }
};

std::unique_ptr<Session> perfstatSession(const ConnectRequest& sysdba, Session& sys, const std::string& password) {
    // With no STATSPACK snapshot table this returns null, and the loop takes no STATSPACK
    // snapshots.
    if (tableColumns(sys, "PERFSTAT.STATS$SNAPSHOT").empty()) return nullptr;
    ConnectRequest request = sysdba;
    request.user = "PERFSTAT";
    request.password = password;
    request.mode = SessionMode::Normal;
    return connectWithWorkload(request);
}

}  // namespace

void restartInstanceAt(const std::filesystem::path& root, const std::string& name, double startup) {
    InstanceStore(root.empty() ? InstanceStore::defaultRoot() : root).restart(name, startup);
}

int generateHistory(const ConnectRequest& sysdba, const HistoryOptions& options) {
    auto sys = connectWithWorkload(sysdba);
    const auto release = releaseOf(sys->serverVersion());
    if (!release) throw std::invalid_argument("no workload history for release " + sys->serverVersion());
    auto perfstat = perfstatSession(sysdba, *sys, options.perfstatPassword);
    const bool awr = hasAwr(*release) && !tableColumns(*sys, "SYS.WRM$_SNAPSHOT").empty();
    const StatspackArguments arguments = {{"SNAP_LEVEL", Value::integer(levelFor(*release, options.level))}};
    // Both ends count, and the epsilon absorbs rounding. Seven days at 1/24 gives 168 intervals,
    // hence 169 snapshots, even if the division comes out as 167.9999.
    const int count = static_cast<int>(std::floor((options.to - options.from) / options.interval + 1e-9)) + 1;
    // With 169 snapshots the restart comes before snapshot 84, half an interval ahead of its time.
    const int restartAt = options.restartInMiddle ? count / 2 : -1;

    // The first startup is one hour before the first snapshot. It happens before the guard exists,
    // since the clock is not yet fixed.
    restartInstanceAt(sysdba.root, sysdba.connectId, options.from - startupLead);
    const SysdateFixed fixed{*sys};
    for (int i = 0; i < count; ++i) {
        const double at = options.from + i * options.interval;
        if (i == restartAt) restartInstanceAt(sysdba.root, sysdba.connectId, at - options.interval / 2);
        fixSysdate(*sys, at);
        if (perfstat) {
            takeStatspackSnapshot(*perfstat, *release, arguments);
            perfstat->commit();
        }
        if (awr) {
            takeAwrSnapshot(*sys);
            sys->commit();
        }
    }
    return count;
}

}  // namespace orx::engine::workload
