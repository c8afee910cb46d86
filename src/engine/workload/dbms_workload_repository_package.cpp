/*
 * Registers DBMS_WORKLOAD_REPOSITORY routines natively. CREATE_SNAPSHOT is registered as both a
 * procedure and a function, alongside DROP_SNAPSHOT_RANGE and the MODIFY_SNAPSHOT_SETTINGS
 * overloads the release offers, followed by the AWR report functions. Each body is wrapped by
 * committedUnit and hands its work to takeAwrSnapshot, dropAwrSnapshots or modifyAwrSettings.
 */
#include "engine/workload/supplied_packages.h"

#include "engine/session/engine_session_impl.h"
#include "engine/workload/awr_reports/report_functions.h"
#include "engine/workload/awr_snapshot.h"

namespace orx::engine::workload {
namespace {

using plsql::NativeCall;
using plsql::NativeParameter;
using plsql::optionalIn;
using plsql::requiredIn;
using plsql::NativeRoutine;


// Only the exact text ALL gives All. Null, TYPICAL and any other text, lowercase all included,
// give Typical.
FlushLevel flushLevel(const Value& value) { return !value.isNull() && value.asText() == "ALL" ? FlushLevel::All : FlushLevel::Typical; }

void addSettingsOverloads(plsql::NativePackages& packages, Release release) {
    const auto body = plsql::committedUnit([](NativeCall& call) {
        auto& a = call.args;
        // One body serves every overload, told apart by argument count. With four arguments,
        // TOPNSQL is a[2] and DBID is a[3]. With the three-argument 10.1 form, TOPNSQL goes in as
        // null and DBID is a[2].
        const bool withTopNSql = a.size() == 4;
        modifyAwrSettings(call.session, a[0], a[1], withTopNSql ? a[2] : Value(), a[withTopNSql ? 3 : 2]);
        return Value();
    });
    // 10.1 gets only the three-parameter form and returns before the TOPNSQL overloads are added.
    if (release == Release::R101) {
        packages.add("DBMS_WORKLOAD_REPOSITORY.MODIFY_SNAPSHOT_SETTINGS",
                     NativeRoutine{{optionalIn("RETENTION", ValueType::Number), optionalIn("INTERVAL", ValueType::Number),
                                    optionalIn("DBID", ValueType::Number)},
                                   false, ValueType::Null, body});
        return;
    }
    // 10.2 added topnsql, as a number or as DEFAULT/MAXIMUM.
    for (const ValueType topType : {ValueType::Number, ValueType::Text})
        packages.add("DBMS_WORKLOAD_REPOSITORY.MODIFY_SNAPSHOT_SETTINGS",
                     NativeRoutine{{optionalIn("RETENTION", ValueType::Number), optionalIn("INTERVAL", ValueType::Number),
                                    optionalIn("TOPNSQL", topType), optionalIn("DBID", ValueType::Number)},
                                   false, ValueType::Null, body});
}

}  // namespace

void addDbmsWorkloadRepository(plsql::NativePackages& packages, Release release) {
    const std::vector<NativeParameter> flush = {optionalIn("FLUSH_LEVEL", ValueType::Text, Value::text("TYPICAL"))};
    const auto snapshot = plsql::committedUnit(
        [](NativeCall& call) { return Value::integer(takeAwrSnapshot(call.session, flushLevel(call.args[0]), true)); });
    // The procedure form runs the same committed snapshot and drops its id. The next registration,
    // flagged as returning a Number, is the function form that returns the id.
    packages.add("DBMS_WORKLOAD_REPOSITORY.CREATE_SNAPSHOT", NativeRoutine{flush, false, ValueType::Null, [snapshot](NativeCall& call) {
                                                                               snapshot(call);
                                                                               return Value();
                                                                           }});
    packages.add("DBMS_WORKLOAD_REPOSITORY.CREATE_SNAPSHOT", NativeRoutine{flush, true, ValueType::Number, snapshot});
    packages.add("DBMS_WORKLOAD_REPOSITORY.DROP_SNAPSHOT_RANGE",
                 NativeRoutine{{requiredIn("LOW_SNAP_ID", ValueType::Number), requiredIn("HIGH_SNAP_ID", ValueType::Number), optionalIn("DBID", ValueType::Number)}, false, ValueType::Null,
                               plsql::committedUnit([](NativeCall& call) {
                                   // DBID goes through as the raw Value, so a null argument stays
                                   // null.
                                   dropAwrSnapshots(call.session, call.args[0].asInteger(), call.args[1].asInteger(), call.args[2]);
                                   return Value();
                               })});
    addSettingsOverloads(packages, release);
    awr_reports::addReportFunctions(packages, release);
}

}  // namespace orx::engine::workload
