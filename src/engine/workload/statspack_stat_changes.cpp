/*
 * Registers STATSPACK.STAT_CHANGES. Given begin and end snap ids, a dbid and an instance number,
 * it returns through OUT parameters how system statistics, wait counts and latch gets changed
 * between the two snapshots. The OUT list is a fixed set of classic figures followed by one figure
 * per catalogue statistic, event and latch. The list is cut from the end so that the routine's
 * total parameter count identifies the release. The handler builds three name-to-delta maps and
 * then fills each OUT argument by position from the map its figure's source selects.
 */
#include "engine/workload/supplied_packages.h"

#include "engine/session/engine_session_impl.h"
#include "engine/workload/table_rows.h"
#include "engine/workload/workload_catalogue.h"

#include <algorithm>
#include <cctype>

namespace orx::engine::workload {
namespace {

using plsql::NativeCall;
using plsql::NativeParameter;
using plsql::NativeRoutine;

// Releases differ in how many figures stat_changes hands back, which is how tools tell a
// STATSPACK schema's release apart.
std::size_t parameterCount(Release release) {
    // The counts include the five IN parameters, so R817 yields 41 − 5 = 36 OUT figures.
    switch (release) {
    case Release::R817: return 41;
    case Release::R901: return 101;
    case Release::R920: return 86;
    case Release::R101: return 79;
    case Release::R102: return 111;
    case Release::R111: return 113;
    }
    return 0;
}

enum class Source { SysStat, Event, Latch };

struct Figure {
    std::string parameter;
    Source source;
    std::string name;
};

// Uppercases alphanumerics, turns every other character into '_', and cuts the result, prefix
// included, to 30 characters; for example "S_" with "parse count (hard)" gives
// "S_PARSE_COUNT__HARD_".
std::string parameterName(const std::string& prefix, const std::string& name) {
    std::string result = prefix;
    for (const char c : name) result += std::isalnum(static_cast<unsigned char>(c)) ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : '_';
    return result.substr(0, 30);
}

// The classic figures first, then every statistic, event and latch of the instance.
std::vector<Figure> figures() {
    // TRAN and UCOM both read "user commits", and BFWT reads the total_waits of the event "buffer
    // busy waits".
    std::vector<Figure> all = {{"LHTR", Source::SysStat, "session logical reads"}, {"BFWT", Source::Event, "buffer busy waits"},
                               {"TRAN", Source::SysStat, "user commits"},          {"CHNG", Source::SysStat, "db block changes"},
                               {"UCAL", Source::SysStat, "user calls"},            {"UROL", Source::SysStat, "user rollbacks"},
                               {"RSIZ", Source::SysStat, "redo size"},             {"PHYR", Source::SysStat, "physical reads"},
                               {"PHYRD", Source::SysStat, "physical reads direct"}, {"PHYW", Source::SysStat, "physical writes"},
                               {"UCOM", Source::SysStat, "user commits"},          {"PRSE", Source::SysStat, "parse count (total)"},
                               {"HPRSE", Source::SysStat, "parse count (hard)"},   {"RECR", Source::SysStat, "recursive calls"},
                               {"GETS", Source::SysStat, "consistent gets"}};
    // The catalogue order decides which figures survive the cut in addStatChanges, since the cut
    // removes figures from the end.
    for (const StatisticDefinition& s : statistics()) all.push_back({parameterName("S_", s.name), Source::SysStat, s.name});
    for (const EventDefinition& e : events()) all.push_back({parameterName("E_", e.name), Source::Event, e.name});
    for (const LatchDefinition& l : latches()) all.push_back({parameterName("L_", l.name), Source::Latch, l.name});
    return all;
}

// The name and value columns are spliced into the SQL and aliased n and v; dbid and instance come
// from arguments 2 and 3. A NULL value counts as 0, and with duplicate names the last row wins.
std::map<std::string, double> valuesAt(NativeCall& call, const std::string& table, const std::string& name, const std::string& value,
                                       const Value& snap) {
    std::map<std::string, double> values;
    const auto rows = queryNamedRows(call.session,
                                     "SELECT " + name + " n, " + value + " v FROM perfstat." + table +
                                         " WHERE snap_id = :snap_id AND dbid = :dbid AND instance_number = :instance_number",
                                     {{"SNAP_ID", snap}, {"DBID", call.args[2]}, {"INSTANCE_NUMBER", call.args[3]}});
    for (const auto& row : rows) values[row.at("N").asText()] = row.at("V").isNull() ? 0 : row.at("V").asNumber();
    return values;
}

// Gives end minus begin per name, for example 150 − 100 = 50. A name present only at the end keeps
// its end value; a name present only at the begin snapshot becomes the negative of its begin
// value.
std::map<std::string, double> deltas(NativeCall& call, const std::string& table, const std::string& name, const std::string& value) {
    auto end = valuesAt(call, table, name, value, call.args[1]);
    for (const auto& [key, begin] : valuesAt(call, table, name, value, call.args[0])) end[key] -= begin;
    return end;
}

}  // namespace

void addStatChanges(plsql::NativePackages& packages, Release release) {
    std::vector<NativeParameter> parameters;
    for (const char* name : {"BID", "EID", "DB_IDENT", "INST_NUM", "PARALLEL"})
        parameters.push_back({name, name == std::string("PARALLEL") ? ValueType::Text : ValueType::Number, BindDirection::In, std::nullopt});
    std::vector<Figure> outputs = figures();
    // For example, R901 keeps 101 − 5 = 96 figures.
    outputs.erase(outputs.begin() + static_cast<std::ptrdiff_t>(parameterCount(release) - parameters.size()), outputs.end());
    for (const Figure& figure : outputs) parameters.push_back({figure.parameter, ValueType::Number, BindDirection::Out, std::nullopt});
    // The figure list is copied into the handler, so it outlives this function.
    packages.add("STATSPACK.STAT_CHANGES", NativeRoutine{parameters, false, ValueType::Null, [outputs](NativeCall& call) {
                                                            const auto stats = deltas(call, "stats$sysstat", "name", "value");
                                                            const auto waits = deltas(call, "stats$system_event", "event", "total_waits");
                                                            const auto latchGets = deltas(call, "stats$latch", "name", "gets");
                                                            for (std::size_t i = 0; i < outputs.size(); ++i) {
                                                                const auto& source = outputs[i].source == Source::SysStat ? stats
                                                                                     : outputs[i].source == Source::Event ? waits
                                                                                                                           : latchGets;
                                                                const auto found = source.find(outputs[i].name);
                                                                // Output i sits after the five IN arguments; a name
                                                                // found in neither snapshot yields NULL.
                                                                call.args[5 + i] = found == source.end() ? Value() : Value::number(found->second);
                                                            }
                                                            return Value();
                                                        }});
}

}  // namespace orx::engine::workload
