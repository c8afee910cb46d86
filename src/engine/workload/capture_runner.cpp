/*
 * Turns each Capture into an INSERT ... SELECT that fits the columns the repository table really
 * has, and runs the statements whose level is within reach. runCaptures asks preparedCaptures for
 * the statement list. On the first call for a kind and release, preparedCaptures builds the list
 * through captureStatement while holding a process-wide lock, and later calls reuse that list.
 * Captures whose table the schema lacks are left out of the list, so they never run.
 */
#include "engine/workload/capture.h"

#include "engine/workload/table_rows.h"

#include <mutex>
#include <set>

namespace orx::engine::workload {
namespace {

// The INSERT ... SELECT of one capture for the columns the table has; empty when the schema has
// no such table.
std::string captureStatement(Session& session, const Capture& capture) {
    const auto target = tableColumns(session, capture.table);
    if (target.empty()) return {};
    const auto sourceColumns = capture.view.empty() ? std::vector<std::string>{} : tableColumns(session, "SYS." + capture.view);
    const std::set<std::string> source(sourceColumns.begin(), sourceColumns.end());
    std::string columns, values;
    for (const std::string& column : target) {
        std::string value;
        // The value.empty() guards keep the first source that matches. Snapshot keys beat
        // expressions, and expressions beat view columns, so a column named both in expressions
        // and in the view takes the expression.
        if (column == "SNAP_ID" || column == "DBID" || column == "INSTANCE_NUMBER") value = ":" + column;
        for (const auto& [name, expression] : capture.expressions)
            if (value.empty() && name == column) value = expression;
        if (value.empty() && source.count(column)) value = "s.\"" + column + "\"";
        // A column with no source is left out of both lists, so the INSERT leaves it to NULL or
        // its default.
        if (value.empty()) continue;
        columns += (columns.empty() ? "" : ", ") + ("\"" + column + "\"");
        values += (values.empty() ? "" : ", ") + value;
    }
    const std::string from = capture.from.empty() ? "SYS." + capture.view + " s" : capture.from;
    return "INSERT INTO " + capture.table + " (" + columns + ") SELECT " + values + " FROM " + from +
           (capture.where.empty() ? "" : " WHERE " + capture.where);
}

struct PreparedCapture {
    std::string sql;
    int level;
};

const std::vector<PreparedCapture>& preparedCaptures(Session& session, const std::string& kind, Release release,
                                                     const std::vector<Capture>& captures) {
    static std::mutex mutex;
    static std::map<std::pair<std::string, Release>, std::vector<PreparedCapture>> cache;
    const std::lock_guard lock(mutex);
    const auto key = std::make_pair(kind, release);
    // The cache is keyed by kind and release only, so the first call's captures and schema decide
    // the statements for that key, and entries are never removed. Because std::map references stay
    // valid across inserts, the returned reference outlives the lock.
    if (const auto found = cache.find(key); found != cache.end()) return found->second;
    std::vector<PreparedCapture> prepared;
    for (const Capture& capture : captures)
        if (std::string sql = captureStatement(session, capture); !sql.empty()) prepared.push_back({std::move(sql), capture.level});
    return cache.emplace(key, std::move(prepared)).first->second;
}

}  // namespace

void runCaptures(Session& session, const std::string& kind, Release release, const std::vector<Capture>& captures, int level,
                 const std::map<std::string, Value>& binds) {
    // The level is filtered here rather than in the cache, so one list serves every level. A
    // capture at level 5 runs for level 7 but not for level 0.
    for (const PreparedCapture& capture : preparedCaptures(session, kind, release, captures))
        if (capture.level <= level) execute(session, capture.sql, binds);
}

}  // namespace orx::engine::workload
