/*
 * Builds the rows of five storage v$ tables (FILESTAT, TEMPSTAT, ROLLSTAT, UNDOSTAT and
 * INSTANCE_RECOVERY) and registers them through addStorageTables. Each row function takes the
 * InstanceState at the time of the query. It derives its figures from the instance's cumulative
 * statistics, its current load, or the workload model's work over a time span. Per-item constants
 * come from model().spread, so they stay fixed for one instance. Rows are positional: each value
 * vector must match its table's column list in count and order.
 */
#include "engine/workload/dynamic_table.h"

#include <algorithm>
#include <cmath>

namespace orx::engine::workload {
namespace {

constexpr double minutesPerDay = 1440;
constexpr double secondsPerDay = 86400;
constexpr int undoBucketMinutes = 10;
constexpr int undoHistoryBuckets = 7 * 24 * 6;
constexpr int fileSlots = 12;

// File numbers are the tablespaces' file ids; the catalog view keeps those that exist.
std::vector<Row> fileStatistics(const InstanceState& state, const std::string& kind) {
    std::vector<Row> rows;
    const std::int64_t reads = state.statistic(stat::physicalReads);
    const std::int64_t writes = state.statistic("physical writes");
    // One row per slot from 1 to 12, whatever tablespaces exist. The key joins the kind with the
    // slot number, so slot 3 takes its share from "file3" in FILESTAT and from "temp3" in
    // TEMPSTAT. Each share is a fixed factor between 0.02 and 0.4 of the instance totals. The
    // shares are drawn independently, so the rows do not add up to the totals.
    for (int file = 1; file <= fileSlots; ++file) {
        const double share = state.model().spread(kind + std::to_string(file), 0.02, 0.4);
        const auto blocksRead = static_cast<std::int64_t>(static_cast<double>(reads) * share);
        const auto blocksWritten = static_cast<std::int64_t>(static_cast<double>(writes) * share);
        // Calls are derived from blocks. With 1,000,000 physical reads and a share of 0.1, the
        // slot gets 100,000 blocks read, 80,000 read calls and 72,000 single-block reads. Integer
        // division truncates, so small counts can fall to zero.
        const std::int64_t readCalls = blocksRead * 4 / 5;
        const std::int64_t writeCalls = blocksWritten * 9 / 10;
        // Fourteen values in the order of fileColumns. A slot with no read or write calls reports
        // a zero maximum read or write time instead of 120 or 90.
        rows.push_back({number(file), number(readCalls), number(writeCalls), number(blocksRead), number(blocksWritten),
                        number(readCalls * 9 / 10), number(readCalls * 65 / 100), number(writeCalls * 80 / 100),
                        number(readCalls * 58 / 100), number(1), number(0), number(0), number(readCalls > 0 ? 120 : 0),
                        number(writeCalls > 0 ? 90 : 0)});
    }
    return rows;
}

const std::string fileColumns =
    "FILE# NUMBER, PHYRDS NUMBER, PHYWRTS NUMBER, PHYBLKRD NUMBER, PHYBLKWRT NUMBER, SINGLEBLKRDS NUMBER, READTIM NUMBER, "
    "WRITETIM NUMBER, SINGLEBLKRDTIM NUMBER, AVGIOTIM NUMBER, LSTIOTIM NUMBER, MINIOTIM NUMBER, MAXIORTM NUMBER, MAXIOWTM NUMBER";

std::vector<Row> rollstat(const InstanceState& state) {
    std::vector<Row> rows;
    // Rollbacks count as transactions alongside commits.
    const std::int64_t commits = state.statistic("user commits") + state.statistic("user rollbacks");
    // Eleven segments, USN 0 to 10. Segment 0 takes 0.001 of the transactions and each other
    // segment takes 0.0999, so the eleven shares sum to exactly 1.
    for (int usn = 0; usn <= 10; ++usn) {
        const double share = usn == 0 ? 0.001 : 0.0999;
        const auto transactions = static_cast<std::int64_t>(static_cast<double>(commits) * share);
        // Segment 0 keeps 6 extents. The others get 4 plus a fixed per-segment amount below 30,
        // truncated, so 4 to 33 extents; this keeps usn % extents for CUREXT from dividing by
        // zero.
        const std::int64_t extents = usn == 0 ? 6 : 4 + static_cast<std::int64_t>(state.model().spread("rbs" + std::to_string(usn), 0, 30));
        rows.push_back({number(usn), number(usn % 8), number(extents), number(extents * 65536), number(transactions * 2400),
                        number(usn == 0 ? 0 : static_cast<std::int64_t>(state.currentLoad() * 2)), number(transactions * 3),
                        number(transactions / 5000), number(0), number(extents * 65536 * 2), number(transactions / 90000),
                        number(transactions / 400), number(transactions / 30000), number(0), number(65536), text("ONLINE"),
                        number(usn % extents), number(usn * 7)});
    }
    return rows;
}

// Ten-minute buckets of the last week (or since the startup), newest first; the last is in progress.
std::vector<Row> undostat(const InstanceState& state) {
    std::vector<Row> rows;
    const double bucket = undoBucketMinutes / minutesPerDay;
    const double startup = state.identity().startupTime;
    // current is the start of the bucket holding now, counted in whole buckets from startup. With
    // startup at day 100.0 and now 15 minutes later, 15/10 floors to 1, so current is 10 minutes
    // after startup. The loop then yields the buckets beginning at 10 and at 0 minutes after
    // startup, and stops.
    const double current = startup + std::floor((state.now() - startup) / bucket) * bucket;
    // Oracle's DATE holds whole seconds: a bucket keeps the same begin and end at every snapshot,
    // whatever rounding the day arithmetic leaves, so a capture never takes it twice.
    const auto wholeSeconds = [](double day) { return std::round(day * secondsPerDay) / secondsPerDay; };
    for (int i = 0; i < undoHistoryBuckets; ++i) {
        const double begin = wholeSeconds(current - i * bucket);
        // A bucket that would begin before startup ends the list. The small tolerance keeps the
        // bucket that starts at startup itself when rounding leaves it a hair below.
        if (begin < startup - 1e-9) break;
        // The newest bucket counts work only up to now, so its figures grow until its ten minutes
        // are over.
        const Work work = state.model().work(begin, std::min(begin + bucket, state.now()));
        const double activity = work[Channel::Oltp] + 3 * work[Channel::Batch] + work[Channel::LockStorm];
        const auto blocks = static_cast<std::int64_t>(activity * 1.8);
        const auto transactions = static_cast<std::int64_t>(work[Channel::Oltp] * 45 + work[Channel::Batch] * 6);
        // The longest query is 2400 seconds when batch ran in the bucket, else 1800 with a runaway
        // scan, else 120. The tuned retention in the last column is the larger of 900 and that
        // value plus 300.
        const std::int64_t longest = work[Channel::Batch] > 0 ? 2400 : work[Channel::RunawayScan] > 0 ? 1800 : 120;
        rows.push_back({date(begin), date(wholeSeconds(begin + bucket)), number(1), number(blocks), number(transactions), number(longest),
                        text(""), number(1 + static_cast<std::int64_t>(activity / 120)), number(0), number(0), number(0),
                        number(0), number(0), number(0), number(0), number(0), number(blocks * 6), number(blocks * 40),
                        number(blocks * 3), number(std::max<std::int64_t>(900, longest + 300))});
    }
    return rows;
}

// Gauges of the redo a crash recovery would apply, against the targets that bound it; the
// checkpoint writes are cumulative.
std::vector<Row> instanceRecovery(const InstanceState& state) {
    constexpr std::int64_t logFileBlocks = 92160;  // 90% of a 50M redo log in 512-byte blocks
    constexpr std::int64_t mttrTargetBlocks = 61440;
    // At load 0.5 the actual redo is 17,000 blocks, which gives 1,700 estimated recovery I/Os and
    // an estimated MTTR of 8 + 8 = 16. The target column is the smaller of the two bounds, 61,440.
    const auto actual = static_cast<std::int64_t>(state.currentLoad() * 30000) + 2000;
    const std::int64_t writes = state.statistic("physical writes");
    // A single row. The Value() entries are the columns left null, and the write columns are fixed
    // fractions of cumulative physical writes.
    return {{number(actual / 10), number(actual), number(std::min(logFileBlocks, mttrTargetBlocks)), number(logFileBlocks),
             number(mttrTargetBlocks * 3 / 2), Value(), Value(), number(30), number(8 + actual / 2000), number(writes * 3 / 10), number(112),
             Value(), number(writes / 20), number(0), number(0), number(writes / 100), number(writes / 5), number(writes / 25)}};
}

}  // namespace

// Appends the five tables. FILESTAT and TEMPSTAT share one row builder and column list. They
// differ only in the spread key and in the filter, which keeps the file numbers of non-temporary
// or of temporary tablespaces respectively. ROLLSTAT is the only one given without a Release
// argument.
void addStorageTables(std::vector<DynamicTable>& tables) {
    tables.push_back({"FILESTAT", fileColumns, [](const InstanceState& s) { return fileStatistics(s, "file"); }, Release::R817,
                      "\"FILE#\" IN (SELECT rowid FROM orx$tablespaces WHERE contents <> 'TEMPORARY')"});
    tables.push_back({"TEMPSTAT", fileColumns, [](const InstanceState& s) { return fileStatistics(s, "temp"); }, Release::R817,
                      "\"FILE#\" IN (SELECT rowid FROM orx$tablespaces WHERE contents = 'TEMPORARY')"});
    tables.push_back({"ROLLSTAT",
                      "USN NUMBER, LATCH NUMBER, EXTENTS NUMBER, RSSIZE NUMBER, WRITES NUMBER, XACTS NUMBER, GETS NUMBER, "
                      "WAITS NUMBER, OPTSIZE NUMBER, HWMSIZE NUMBER, SHRINKS NUMBER, WRAPS NUMBER, EXTENDS NUMBER, "
                      "AVESHRINK NUMBER, AVEACTIVE NUMBER, STATUS VARCHAR2(15), CUREXT NUMBER, CURBLK NUMBER",
                      rollstat});
    tables.push_back({"UNDOSTAT",
                      "BEGIN_TIME DATE, END_TIME DATE, UNDOTSN NUMBER, UNDOBLKS NUMBER, TXNCOUNT NUMBER, MAXQUERYLEN NUMBER, "
                      "MAXQUERYID VARCHAR2(13), MAXCONCURRENCY NUMBER, UNXPSTEALCNT NUMBER, UNXPBLKRELCNT NUMBER, "
                      "UNXPBLKREUCNT NUMBER, EXPSTEALCNT NUMBER, EXPBLKRELCNT NUMBER, EXPBLKREUCNT NUMBER, SSOLDERRCNT NUMBER, "
                      "NOSPACEERRCNT NUMBER, ACTIVEBLKS NUMBER, UNEXPIREDBLKS NUMBER, EXPIREDBLKS NUMBER, TUNED_UNDORETENTION NUMBER",
                      undostat, Release::R901});
    tables.push_back({"INSTANCE_RECOVERY",
                      "RECOVERY_ESTIMATED_IOS NUMBER, ACTUAL_REDO_BLKS NUMBER, TARGET_REDO_BLKS NUMBER, LOG_FILE_SIZE_REDO_BLKS NUMBER, "
                      "LOG_CHKPT_TIMEOUT_REDO_BLKS NUMBER, LOG_CHKPT_INTERVAL_REDO_BLKS NUMBER, FAST_START_IO_TARGET_REDO_BLKS NUMBER, "
                      "TARGET_MTTR NUMBER, ESTIMATED_MTTR NUMBER, CKPT_BLOCK_WRITES NUMBER, OPTIMAL_LOGFILE_SIZE NUMBER, "
                      "ESTD_CLUSTER_AVAILABLE_TIME NUMBER, WRITES_MTTR NUMBER, WRITES_LOGFILE_SIZE NUMBER, "
                      "WRITES_LOG_CHECKPOINT_SETTINGS NUMBER, WRITES_OTHER_SETTINGS NUMBER, WRITES_AUTOTUNE NUMBER, "
                      "WRITES_FULL_THREAD_CKPT NUMBER",
                      instanceRecovery, Release::R901});
}

}  // namespace orx::engine::workload
