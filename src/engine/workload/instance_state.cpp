/*
 * Derives one instance's performance figures at one moment from the workload model. The
 * constructor evaluates the model's work between the startup time and `now`, then fills the
 * per-statement figures, the system statistics and the event figures, in that order, because the
 * statistics sum the statement figures. Most cumulative counts go through count(), which weights
 * each channel's rate by its load seconds and scales the total by the instance size and a per-key
 * factor. The getters afterwards only read the stored vectors and map.
 */
#include "engine/workload/instance_state.h"

#include <cmath>
#include <numeric>

namespace orx::engine::workload {
namespace {

// Rounds toward negative infinity before the cast, so 2.9 gives 2 and -0.5 gives -1.
std::int64_t floorCount(double value) { return static_cast<std::int64_t>(std::floor(value)); }

// Oracle's sql_id: 13 characters of base 32 from the statement's hash.
std::string sqlIdOf(std::uint64_t hash) {
    static const char digits[] = "0123456789abcdfghjkmnpqrstuvwxyz";
    std::string id(13, '0');
    // Fills the id from the right, each character taking the hash's lowest 5 bits before a shift;
    // twelve shifts use 60 bits, so the first character sees only the top 4 bits and comes from
    // the first 16 digits.
    for (int i = 12; i >= 0; --i, hash >>= 5) id[static_cast<std::size_t>(i)] = digits[hash & 31];
    return id;
}

}  // namespace

// Members are initialised in their declaration order (identity_, model_, now_, work_, size_),
// which lets work_ and size_ use model_ here; computeSql must precede computeStatistics, which
// sums sql_.
InstanceState::InstanceState(const InstanceIdentity& identity, double now)
    : identity_(identity),
      model_(identity.dbid),
      now_(now),
      work_(model_.work(identity.startupTime, now)),
      size_(model_.spread("size", 2, 6)) {
    computeSql();
    computeStatistics();
    computeEvents();
}

// With a rate of 2 on one channel with 100 load seconds and 0 elsewhere, size_ 3 and a key factor
// of 1.1, the count is floor(200 × 3 × 1.1) = 660.
std::int64_t InstanceState::count(const Rates& rates, const std::string& key) const {
    double total = 0;
    for (std::size_t c = 0; c < channelCount; ++c) total += rates[c] * work_.loadSeconds[c];
    return floorCount(total * size_ * model_.spread(key, 0.8, 1.2));
}

double InstanceState::currentLoad() const {
    const auto load = model_.load(now_);
    return std::accumulate(load.values.begin(), load.values.end(), 0.0);
}

std::int64_t InstanceState::statistic(const std::string& name) const {
    const auto found = statistics_.find(name);
    return found == statistics_.end() ? 0 : found->second;
}

void InstanceState::computeSql() {
    for (const SqlDefinition& definition : sqlStatements()) {
        SqlFigures f{};
        f.definition = &definition;
        // The model's own "sql" hash is mixed in, so the ids depend on the model as well as on the
        // text; hashValue keeps only the low 32 bits.
        const std::uint64_t hash = model_.hash("sql") ^ std::hash<std::string>{}(definition.text);
        f.sqlId = sqlIdOf(hash);
        f.hashValue = static_cast<std::int64_t>(hash & 0xffffffffULL);
        f.executions = count(definition.executions, definition.text);
        f.bufferGets = floorCount(static_cast<double>(f.executions) * definition.getsPerExecution);
        f.diskReads = floorCount(static_cast<double>(f.bufferGets) * definition.diskShare);
        f.rowsProcessed = floorCount(static_cast<double>(f.executions) * definition.rowsPerExecution);
        f.parseCalls = floorCount(static_cast<double>(f.executions) * 0.35);
        // The search is case-sensitive, so lowercase "order by" counts no sorts.
        f.sorts = definition.text.find("ORDER BY") != std::string::npos || definition.text.find("GROUP BY") != std::string::npos
                      ? f.executions
                      : 0;
        // Only command type 3 fetches: one fetch per execution plus one per 100 rows, so 50
        // executions and 1234 rows give 62.
        f.fetches = definition.commandType == 3 ? f.executions + f.rowsProcessed / 100 : 0;
        f.cpuMicros = floorCount(static_cast<double>(f.bufferGets) * definition.cpuMicrosPerGet);
        // Most disk reads are multiblock or served by the file system cache: the model's user I/O
        // waits come to about 1.5 ms per physical read, and a statement's share must stay within
        // the DB time those waits make up.
        f.elapsedMicros = f.cpuMicros + f.diskReads * 1500;
        sql_.push_back(std::move(f));
    }
}

void InstanceState::computeStatistics() {
    // The catalogue's statistics are stored first, so the lookups below can read them; statistic()
    // gives 0 for a name never set.
    for (const StatisticDefinition& definition : workload::statistics())
        statistics_[definition.name] = count(definition.rates, definition.name);
    const auto sum = [this](std::int64_t SqlFigures::*field) {
        std::int64_t total = 0;
        for (const SqlFigures& f : sql_) total += f.*field;
        return total;
    };
    const std::int64_t logical = sum(&SqlFigures::bufferGets);
    statistics_[stat::logicalReads] = logical;
    // 7% of logical reads are block gets and the rest consistent gets: 1000 gives 70 and 930, the
    // two always summing to the total.
    statistics_[stat::dbBlockGets] = logical * 7 / 100;
    statistics_[stat::consistentGets] = logical - logical * 7 / 100;
    statistics_[stat::physicalReads] = sum(&SqlFigures::diskReads) + statistic("physical reads direct");
    statistics_[stat::executeCount] = sum(&SqlFigures::executions) + statistic("recursive calls") / 4;
    statistics_[stat::parseTotal] = sum(&SqlFigures::parseCalls);
    // Reads the parse total stored on the line above, so these two lines keep their order; 3% of
    // parses are hard.
    statistics_[stat::parseHard] = statistic(stat::parseTotal) * 3 / 100;
    // Statement CPU is converted from microseconds to hundredths of a second, the unit dbCpuMicros
    // multiplies back by 10000.
    statistics_[stat::cpuUsed] = statistic(stat::parseCpu) + statistic(stat::recursiveCpu) + sum(&SqlFigures::cpuMicros) / 10000;
    // Hundredths of a second of elapsed time since startup.
    statistics_["session connect time"] = floorCount(work_.elapsedSeconds * 100);
    const double load = currentLoad();
    // With a current load of 1 and size_ 4, this gives 20 + 160 = 180 sessions, 1080 open cursors
    // and 243000000 bytes of PGA.
    const std::int64_t sessions = floorCount(20 + 160 * load * size_ / 4);
    statistics_[stat::logonsCurrent] = sessions;
    statistics_[stat::cursorsCurrent] = sessions * 6;
    statistics_["session pga memory"] = sessions * 1350000;
}

std::int64_t InstanceState::bufferBusyWaits(const NamedRates& blockClass) const {
    return count(blockClass.rates, "busy:" + blockClass.name);
}

void InstanceState::computeEvents() {
    for (const EventDefinition& definition : workload::events()) {
        EventFigures f{&definition, 0, 0, 0};
        if (definition.idle) {
            // Idle events follow wall-clock time rather than load: waits[0] waits per elapsed
            // second.
            f.waits = floorCount(definition.waits[0] * work_.elapsedSeconds);
        } else if (definition.name == "buffer busy waits") {
            // The total is the sum of the per-class counts, each under the key "busy:" plus the
            // class name, so it matches what bufferBusyWaits gives class by class.
            for (const NamedRates& blockClass : waitClasses()) f.waits += bufferBusyWaits(blockClass);
        } else {
            f.waits = count(definition.waits, definition.name);
        }
        f.timeWaitedMicros = floorCount(static_cast<double>(f.waits) * definition.averageMillis * 1000);
        // Idle events time out on a third of their waits, the others on one wait in 200.
        f.timeouts = definition.idle ? f.waits / 3 : f.waits / 200;
        events_.push_back(f);
    }
}

std::int64_t InstanceState::eventWaits(const std::string& name) const {
    // Returns the first event with that name, or 0 when none has it.
    for (const EventFigures& f : events_)
        if (f.definition->name == name) return f.waits;
    return 0;
}

std::int64_t InstanceState::dbTimeMicros() const {
    std::int64_t waits = 0;
    for (const EventFigures& f : events_)
        if (!f.definition->idle && !f.definition->background) waits += f.timeWaitedMicros;
    return dbCpuMicros() + waits;
}

// Adds 2500 microseconds per elapsed second and 40 per redo write.
std::int64_t InstanceState::backgroundCpuMicros() const { return floorCount(work_.elapsedSeconds * 2500) + statistic("redo writes") * 40; }

// Gives 2, 4 or 8 as the model's "cpus" hash modulo 3 is 0, 1 or 2.
int InstanceState::cpuCount() const { return 2 << (model_.hash("cpus") % 3); }

}  // namespace orx::engine::workload
