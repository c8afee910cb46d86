/*
 * Registers the native STATSPACK routines for one release: SNAP twice (once discarding and once
 * returning the snap_id), MODIFY_STATSPACK_PARAMETER, PURGE from 11.1, and STAT_CHANGES through
 * addStatChanges. settingParameters builds the release's parameter list, and argumentsOf turns the
 * positional call arguments into a map keyed by name without the "I_" prefix. The handlers hand
 * that map or the decoded values to takeStatspackSnapshot, modifyStatspackParameters and
 * purgeStatspack. Each routine runs inside plsql::committedUnit. The order in which parameters are
 * added matters because arguments are matched to names by position.
 */
#include "engine/workload/statspack_snapshot.h"
#include "engine/workload/supplied_packages.h"

#include "engine/session/engine_session_impl.h"
#include "engine/workload/table_rows.h"

namespace orx::engine::workload {
namespace {

using plsql::NativeCall;
using plsql::NativeParameter;
using plsql::NativeRoutine;

// The default is an empty Value(), which the handlers test with isNull to fall back to stored or
// current-instance values.
NativeParameter optionalParameter(const std::string& name, ValueType type) { return {name, type, BindDirection::In, Value()}; }

// snap's and modify_statspack_parameter's thresholds, by release.
std::vector<NativeParameter> settingParameters(Release release) {
    // The order of the add calls is the positional order callers must use, and argumentsOf depends
    // on it.
    std::vector<NativeParameter> parameters;
    auto add = [&](const char* name, ValueType type = ValueType::Number) { parameters.push_back(optionalParameter(name, type)); };
    add("I_SNAP_LEVEL");
    add("I_SESSION_ID");
    add("I_UCOMMENT", ValueType::Text);
    add("I_NUM_SQL");
    add("I_EXECUTIONS_TH");
    add("I_PARSE_CALLS_TH");
    add("I_DISK_READS_TH");
    add("I_BUFFER_GETS_TH");
    // Later releases append thresholds in the middle of the list, so the positions of the trailing
    // text flags shift from release to release.
    if (release >= Release::R901) {
        add("I_SHARABLE_MEM_TH");
        add("I_VERSION_COUNT_TH");
    }
    if (release >= Release::R920)
        for (const char* name : {"I_SEG_PHY_READS_TH", "I_SEG_LOG_READS_TH", "I_SEG_BUFF_BUSY_TH", "I_SEG_ROWLOCK_W_TH",
                                 "I_SEG_ITL_WAITS_TH", "I_SEG_CR_BKS_SD_TH", "I_SEG_CU_BKS_SD_TH"})
            add(name);
    if (release >= Release::R102) add("I_OLD_SQL_CAPTURE_MTH", ValueType::Text);
    // The three text flags come last in every release, after whatever thresholds the release adds.
    add("I_ALL_INIT", ValueType::Text);
    add("I_PIN_STATSPACK", ValueType::Text);
    add("I_MODIFY_PARAMETER", ValueType::Text);
    return parameters;
}

StatspackArguments argumentsOf(const std::vector<NativeParameter>& parameters, const std::vector<Value>& args) {
    StatspackArguments named;
    // Pairs names with arguments by position and stops at the shorter list, so surplus arguments
    // are dropped and unsupplied parameters are absent from the map; substr(2) turns "I_NUM_SQL"
    // into "NUM_SQL", the parameter row's column name.
    for (std::size_t i = 0; i < parameters.size() && i < args.size(); ++i) named[parameters[i].name.substr(2)] = args[i];
    return named;
}

void addSnap(plsql::NativePackages& packages, Release release) {
    const auto parameters = settingParameters(release);
    // Captures the parameters and the release by value, so the handler stays valid after addSnap
    // returns.
    auto snap = [parameters, release](NativeCall& call) {
        return Value::integer(takeStatspackSnapshot(call.session, release, argumentsOf(parameters, call.args)));
    };
    // There are two entries under one name: this one is flagged false with a Null result and drops
    // the snap_id; the next is flagged true with a Number result and returns it.
    packages.add("STATSPACK.SNAP", NativeRoutine{parameters, false, ValueType::Null, plsql::committedUnit([snap](NativeCall& call) {
                                                    snap(call);
                                                    return Value();
                                                })});
    packages.add("STATSPACK.SNAP", NativeRoutine{parameters, true, ValueType::Number, plsql::committedUnit(snap)});
}

void addModifyParameter(plsql::NativePackages& packages, Release release) {
    // DBID and INSTANCE_NUMBER lead this list, so every threshold sits two positions later than in
    // SNAP.
    std::vector<NativeParameter> parameters = {optionalParameter("I_DBID", ValueType::Number),
                                               optionalParameter("I_INSTANCE_NUMBER", ValueType::Number)};
    // I_MODIFY_PARAMETER is left out because this routine stores the parameters on every call.
    for (NativeParameter& p : settingParameters(release))
        if (p.name != "I_MODIFY_PARAMETER") parameters.push_back(std::move(p));
    packages.add("STATSPACK.MODIFY_STATSPACK_PARAMETER",
                 NativeRoutine{parameters, false, ValueType::Null, plsql::committedUnit([parameters](NativeCall& call) {
                                   modifyStatspackParameters(call.session, argumentsOf(parameters, call.args));
                                   return Value();
                               })});
}

// 11.1 added the extended purge of orphaned SQL texts and segment names.
void addPurge(plsql::NativePackages& packages, Release release) {
    // Before R111 PURGE is not registered at all.
    if (release < Release::R111) return;
    const std::vector<NativeParameter> parameters = {
        {"I_BEGIN_SNAP", ValueType::Number, BindDirection::In, std::nullopt},
        {"I_END_SNAP", ValueType::Number, BindDirection::In, std::nullopt},
        {"I_SNAP_RANGE", ValueType::Text, BindDirection::In, Value::text("TRUE")},
        {"I_EXTENDED_PURGE", ValueType::Text, BindDirection::In, Value::text("FALSE")},
        optionalParameter("I_DBID", ValueType::Number),
        optionalParameter("I_INSTANCE_NUMBER", ValueType::Number)};
    packages.add("STATSPACK.PURGE", NativeRoutine{parameters, false, ValueType::Null, plsql::committedUnit([](NativeCall& call) {
                                                     auto& args = call.args;
                                                     // The current instance is queried on every call,
                                                     // even when both keys are given.
                                                     const ValueRow own = queryRow(call.session, "SELECT d.dbid, i.instance_number FROM v$database d, v$instance i", {});
                                                     // Only the exact texts 'TRUE' or '1' count as true;
                                                     // NULL, 'FALSE' and lower-case 'true' give false.
                                                     const auto flag = [](const Value& v) { return !v.isNull() && (v.asText() == "TRUE" || v.asText() == "1"); };
                                                     // Arguments are read by position: 0 and 1 are the
                                                     // snap bounds, 3 is the extended flag, and 4 and 5
                                                     // are dbid and instance, each falling back to the
                                                     // current instance's value when NULL.
                                                     purgeStatspack(call.session, args[0].asInteger(), args[1].asInteger(),
                                                                    args[4].isNull() ? own[0].asInteger() : args[4].asInteger(),
                                                                    args[5].isNull() ? own[1].asInteger() : args[5].asInteger(), flag(args[3]));
                                                     return Value();
                                                 })});
}

}  // namespace

// STAT_CHANGES is registered by its own file and takes the same release.
void addStatspack(plsql::NativePackages& packages, Release release) {
    addSnap(packages, release);
    addModifyParameter(packages, release);
    addPurge(packages, release);
    addStatChanges(packages, release);
}

}  // namespace orx::engine::workload
