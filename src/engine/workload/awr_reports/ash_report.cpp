/*
 * Builds the ASH report from the sampled rows of dba_hist_active_sess_history for one database
 * instance and time range. ashReport first checks that the instance is known and that the range
 * moves forward. AshSamples then turns the range and its optional filters into one WHERE clause
 * with binds, which all its queries share. The total sample count drives both the header's average
 * active sessions and every % Activity cell. The top events, top SQL and top sessions tables are
 * appended after the header in that order.
 */
#include "engine/workload/awr_reports/ash_report.h"

#include "engine/values/ora_error.h"
#include "engine/workload/table_rows.h"

#include <algorithm>
#include <map>

namespace orx::engine::workload::awr_reports {
namespace {

// Row limit for each top table: grouped truncates to it, and ashReport stops adding events when it
// is reached.
constexpr std::size_t topCount = 10;
constexpr double secondsPerDay = 86400;
constexpr double secondsPerMinute = 60;
// dba_hist_active_sess_history keeps one in ten of the one-second samples.
constexpr double secondsPerSample = 10;

// Reads a column as text and gives an empty string when the column is missing or NULL, so report
// cells never hold a NULL.
std::string text(const NamedValues& row, const std::string& column) {
    const auto found = row.find(column);
    return found == row.end() || found->second.isNull() ? std::string() : found->second.asText();
}

// Samples of one group (an SQL id, a session) and the event most of them waited on.
struct Activity {
    std::string key;
    std::string detail;
    double samples = 0;
    // Samples per event within the group, summed across the grouped query's rows; topEvent picks
    // from this map.
    std::map<std::string, double> byEvent;
    std::string topEvent() const {
        // max_element keeps the first of equal maxima, so on a tie the event that comes first in
        // name order wins. An empty map gives an empty string.
        const auto top = std::max_element(byEvent.begin(), byEvent.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
        return top == byEvent.end() ? std::string() : top->first;
    }
};

// Keeps the clause and binds built from one AshRange, so count, events and grouped all read the
// same samples.
class AshSamples {
public:
    AshSamples(Session& session, const AshRange& range) : session_(session) {
        binds_ = {{"DBID", Value::integer(range.dbid)}, {"INST", Value::integer(range.instance)}, {"BTIME", range.begin},
                  {"ETIME", range.end}};
        // Both time bounds are inclusive. The clause starts with WHERE so a caller can place a
        // join before it and append AND terms after it.
        where_ = " WHERE a.dbid = :dbid AND a.instance_number = :inst AND a.sample_time >= :btime AND a.sample_time <= :etime";
        // Each optional filter adds a term only when its value is non-NULL. With all seven NULL,
        // every sample of the instance in the time window is covered.
        filter("a.session_id", "SID", range.sessionId);
        filter("a.sql_id", "SQLID", range.sqlId);
        filter("a.wait_class", "WCLASS", range.waitClass);
        filter("a.service_hash", "SERVICE", range.serviceHash);
        filter("a.module", "MODULE", range.module);
        filter("a.action", "ACTION", range.action);
        filter("a.client_id", "CLIENTID", range.clientId);
    }

    double count() const {
        // Total matching samples; ashReport uses it as the denominator of every percentage.
        return queryRow(session_, "SELECT COUNT(*) FROM dba_hist_active_sess_history a" + where_, binds_).at(0).asNumber();
    }

    // Samples grouped by `key` (an expression naming the group) and the event, most first.
    std::vector<Activity> grouped(const std::string& key, const std::string& detail, const std::string& join = {}) const {
        // Keyed by the group text, so the per-event rows of one group merge into one Activity.
        std::map<std::string, Activity> groups;
        // The SQL splits each group by event, counting a NULL event as 'CPU + Wait for CPU', and
        // drops rows whose key is NULL. The join goes ahead of where_ so the joined table can feed
        // the detail.
        for (const NamedValues& row : queryNamedRows(
                 session_,
                 "SELECT " + key + " grp, MAX(" + detail + ") detail, NVL(a.event, 'CPU + Wait for CPU') ev, COUNT(*) samples "
                 "FROM dba_hist_active_sess_history a" + join + where_ + " AND " + key + " IS NOT NULL GROUP BY " + key +
                     ", NVL(a.event, 'CPU + Wait for CPU')",
                 binds_)) {
            // Rows with the same key are merged here. A SQL id with 6 samples of db file
            // sequential read and 4 of CPU + Wait for CPU ends with samples 10 and the read event
            // as its top event.
            Activity& group = groups[text(row, "GRP")];
            group.key = text(row, "GRP");
            // Keeps the detail of the first row that has one; MAX chose it within each key and
            // event pair.
            if (group.detail.empty()) group.detail = text(row, "DETAIL");
            const double samples = row.at("SAMPLES").asNumber();
            group.samples += samples;
            group.byEvent[text(row, "EV")] += samples;
        }
        std::vector<Activity> ordered;
        for (auto& entry : groups) ordered.push_back(std::move(entry.second));
        // The stable sort by samples keeps the map's key order among equal groups, and only the
        // first topCount survive.
        std::stable_sort(ordered.begin(), ordered.end(), [](const Activity& a, const Activity& b) { return a.samples > b.samples; });
        if (ordered.size() > topCount) ordered.resize(topCount);
        return ordered;
    }

    std::vector<NamedValues> events() const {
        // One row per event and wait class, with a NULL class reading 'CPU'. Ordering by samples,
        // then event name, gives ties a fixed order; the caller takes the leading rows.
        return queryNamedRows(session_,
                              "SELECT NVL(a.event, 'CPU + Wait for CPU') ev, NVL(a.wait_class, 'CPU') wclass, COUNT(*) samples "
                              "FROM dba_hist_active_sess_history a" + where_ +
                                  " GROUP BY NVL(a.event, 'CPU + Wait for CPU'), NVL(a.wait_class, 'CPU') ORDER BY samples DESC, ev",
                              binds_);
    }

private:
    void filter(const std::string& column, const std::string& bind, const Value& value) {
        // NULL means the filter is unset, so neither the term nor the bind is added.
        if (value.isNull()) return;
        where_ += " AND " + column + " = :" + bind;
        binds_[bind] = value;
    }

    Session& session_;
    NamedValues binds_;
    std::string where_;
};

ReportTable headerTable(Session& session, const AshRange& range, double samples) {
    const NamedValues binds = {{"DBID", Value::integer(range.dbid)}, {"INST", Value::integer(range.instance)}, {"BTIME", range.begin},
                               {"ETIME", range.end}};
    const auto instances = queryNamedRows(session,
                                          "SELECT db_name, instance_name, version, host_name, to_char(:btime, 'DD-Mon-YY HH24:MI:SS') b, "
                                          "to_char(:etime, 'DD-Mon-YY HH24:MI:SS') e FROM dba_hist_database_instance "
                                          "WHERE dbid = :dbid AND instance_number = :inst ORDER BY startup_time DESC",
                                          binds);
    // ashReport has already checked that a row exists for this dbid and instance, so front() has
    // one. Because of the ORDER BY, it is the latest startup.
    const NamedValues& identity = instances.front();
    // Day numbers give the span in days. Half an hour is about 0.0208 days; times 86400 that is
    // 1800 seconds, shown as 30.0 (mins).
    const double seconds = (range.end.asDayNumber() - range.begin.asDayNumber()) * secondsPerDay;
    // Two columns, 24 and 40 wide, and every row has an empty detail. Average active sessions
    // counts each kept sample as 10 seconds: 360 samples over 1800 seconds gives 2.00. The guard
    // leaves the cell blank when the span is zero.
    return {"",
            {},
            {{"", 24, Align::Left}, {"", 40, Align::Left}},
            {},
            {{{"DB Name:", text(identity, "DB_NAME")}, {}},
             {{"DB Id:", std::to_string(range.dbid)}, {}},
             {{"Instance:", text(identity, "INSTANCE_NAME") + " (" + std::to_string(range.instance) + ")"}, {}},
             {{"Release:", text(identity, "VERSION")}, {}},
             {{"Host:", text(identity, "HOST_NAME")}, {}},
             {{"Analysis Begin Time:", text(identity, "B")}, {}},
             {{"Analysis End Time:", text(identity, "E")}, {}},
             {{"Elapsed Time:", figure(seconds / secondsPerMinute, 1) + " (mins)"}, {}},
             {{"Sample Count:", figure(samples)}, {}},
             {{"Average Active Sessions:", seconds > 0 ? figure(samples * secondsPerSample / seconds, 2) : ""}, {}}},
            {}};
}

}  // namespace

Report ashReport(Session& session, const AshRange& range) {
    const NamedValues identity = {{"DBID", Value::integer(range.dbid)}, {"INST", Value::integer(range.instance)}};
    // The instance must appear in dba_hist_database_instance before anything else is queried, and
    // headerTable relies on this.
    if (queryRow(session, "SELECT COUNT(*) FROM dba_hist_database_instance WHERE dbid = :dbid AND instance_number = :inst", identity)
            .at(0)
            .asInteger() == 0)
        throw OraError(20200, "Database/Instance " + std::to_string(range.dbid) + "/" + std::to_string(range.instance) +
                                  " does not exist in DBA_HIST_DATABASE_INSTANCE");
    // Both checks run before any sample is counted, so the header's elapsed time is always
    // positive.
    if (range.begin.isNull() || range.end.isNull() || range.end.asDayNumber() <= range.begin.asDayNumber())
        throw OraError(20200, "End time must be later than begin time");
    const AshSamples samples(session, range);
    const double total = samples.count();
    Report report{"ASH Report For " + std::to_string(range.dbid) + "/" + std::to_string(range.instance), {headerTable(session, range, total)}};

    ReportTable events{"Top User Events", {}, {{"Event", 40, Align::Left}, {"Event Class", 20, Align::Left}, {"% Activity", 10}}, {}, {}, {}};
    for (const NamedValues& row : samples.events()) {
        // Stops after topCount rows; events() already returns them with the most-sampled first.
        if (events.rows.size() == topCount) break;
        events.rows.push_back({{text(row, "EV"), text(row, "WCLASS"), percentOf(row.at("SAMPLES").asNumber(), total)}, {}});
    }
    report.tables.push_back(std::move(events));

    ReportTable sql{"Top SQL Statements", {}, {{"SQL ID", 13, Align::Left}, {"% Activity", 10}, {"Event", 40, Align::Left}}, "SQL Text", {}, {}};
    // The left join keeps samples whose SQL text was never captured, leaving their detail empty.
    for (const Activity& a : samples.grouped("a.sql_id", "t.sql_text", " LEFT JOIN dba_hist_sqltext t ON t.dbid = a.dbid AND t.sql_id = a.sql_id"))
        sql.rows.push_back({{a.key, percentOf(a.samples, total), a.topEvent()}, a.detail});
    report.tables.push_back(std::move(sql));

    ReportTable sessions{"Top Sessions",
                         {},
                         {{"Sid, Serial#", 14, Align::Left}, {"% Activity", 10}, {"User", 12, Align::Left}, {"Event", 40, Align::Left}},
                         "Program",
                         {},
                         {}};
    // The key reads sid,serial#. User name and program travel as one detail joined by '|', because
    // grouped carries a single detail. The left join keeps samples whose user_id matches no user.
    for (const Activity& a : samples.grouped("a.session_id || ',' || a.session_serial#", "NVL(u.username, '') || '|' || a.program",
                                             " LEFT JOIN dba_users u ON u.user_id = a.user_id")) {
        // Splits at the first '|': the part before is the User cell and the rest becomes the
        // Program detail. Without a bar, the whole string is the user and the program is empty.
        const std::size_t bar = a.detail.find('|');
        sessions.rows.push_back({{a.key, percentOf(a.samples, total), a.detail.substr(0, bar), a.topEvent()},
                                 bar == std::string::npos ? std::string() : a.detail.substr(bar + 1)});
    }
    report.tables.push_back(std::move(sessions));
    return report;
}

}  // namespace orx::engine::workload::awr_reports
