/*
 * Registers the DBMS_WORKLOAD_REPOSITORY report table functions with a native package set, each
 * report in a _TEXT and an _HTML form that share one parameter list and one builder. A call's
 * arguments are turned into snapshot ranges or ASH filters and handed to that report's builder.
 * The resulting Report is laid out by textLines or htmlLines into one OUTPUT row per line.
 * AWR_REPORT is registered for every release, and the ASH, diff and SQL reports from R102 on.
 */
#include "engine/workload/awr_reports/report_functions.h"

#include "engine/workload/awr_reports/ash_report.h"
#include "engine/workload/awr_reports/awr_report.h"
#include "engine/workload/awr_reports/diff_report.h"
#include "engine/session/engine_session_impl.h"
#include "engine/workload/awr_reports/sql_report.h"

#include <functional>

namespace orx::engine::workload::awr_reports {
namespace {

using plsql::NativeCall;
using plsql::NativeParameter;
using plsql::optionalIn;
using plsql::requiredIn;

// These are the declared widths of the OUTPUT column of each collection type; they equal
// textLineWidth and htmlLineWidth, the limits the layouts keep their lines within.
constexpr int textLineLength = 80;
constexpr int htmlLineLength = 1500;

// The report functions' ids and snapshot numbers.
NativeParameter required(const char* name, ValueType type = ValueType::Number) { return requiredIn(name, type); }

// A NULL id or snapshot number becomes 0 instead of being read with asInteger.
std::int64_t id(const Value& value) { return value.isNull() ? 0 : value.asInteger(); }

// Reads four consecutive arguments from index first, in the order the parameter lists give them:
// dbid, instance, begin snapshot, end snapshot. The caller must pass a first with first + 3 inside
// args.
SnapshotRange rangeAt(const std::vector<Value>& args, std::size_t first) {
    return {id(args[first]), id(args[first + 1]), id(args[first + 2]), id(args[first + 3])};
}

using ReportOf = std::function<Report(NativeCall&)>;

// The text and the HTML function of one report, under Oracle's names and collection types.
void addPair(plsql::NativePackages& packages, const std::string& name, const std::vector<NativeParameter>& parameters, const ReportOf& build) {
    // lines turns a layout function into a call handler. Each call builds the report afresh and
    // wraps every laid-out line in a one-cell row, so the text and HTML forms of a report show the
    // same content.
    const auto lines = [build](std::vector<std::string> (*layout)(const Report&)) {
        return [build, layout](NativeCall& call) {
            plsql::NativeRows rows;
            for (std::string& line : layout(build(call))) rows.push_back({Value::text(std::move(line))});
            return rows;
        };
    };
    packages.addTableFunction("DBMS_WORKLOAD_REPOSITORY." + name + "_TEXT", parameters,
                              {"AWRRPT_TEXT_TYPE_TABLE", {{"OUTPUT", ValueType::Text, textLineLength}}, lines(textLines)});
    packages.addTableFunction("DBMS_WORKLOAD_REPOSITORY." + name + "_HTML", parameters,
                              {"AWRRPT_HTML_TYPE_TABLE", {{"OUTPUT", ValueType::Text, htmlLineLength}}, lines(htmlLines)});
}

std::vector<NativeParameter> ashParameters(Release release) {
    std::vector<NativeParameter> parameters = {
        required("L_DBID"), required("L_INST_NUM"), required("L_BTIME", ValueType::Date), required("L_ETIME", ValueType::Date),
        optionalIn("L_OPTIONS", ValueType::Number, Value::integer(0)), optionalIn("L_SLOT_WIDTH", ValueType::Number, Value::integer(0)),
        optionalIn("L_SID", ValueType::Number), optionalIn("L_SQL_ID", ValueType::Text), optionalIn("L_WAIT_CLASS", ValueType::Text),
        optionalIn("L_SERVICE_HASH", ValueType::Number), optionalIn("L_MODULE", ValueType::Text), optionalIn("L_ACTION", ValueType::Text),
        optionalIn("L_CLIENT_ID", ValueType::Text)};
    if (release >= Release::R111) parameters.push_back(optionalIn("L_PLSQL_ENTRY", ValueType::Text));
    return parameters;
}

Report ashOf(NativeCall& call) {
    const auto& a = call.args;
    // Arguments 4 and 5 sit between the two times and the filters and are not copied into the
    // range; arguments 2 and 3 are passed as Values, and 6 to 12 are the optional filters.
    AshRange range{id(a[0]), id(a[1]), a[2], a[3], a[6], a[7], a[8], a[9], a[10], a[11], a[12]};
    return ashReport(call.session, range);
}

}  // namespace

void addReportFunctions(plsql::NativePackages& packages, Release release) {
    const NativeParameter options = optionalIn("L_OPTIONS", ValueType::Number, Value::integer(0));
    addPair(packages, "AWR_REPORT", {required("L_DBID"), required("L_INST_NUM"), required("L_BID"), required("L_EID"), options},
            [](NativeCall& call) { return awrReport(IntervalFigures(call.session, rangeAt(call.args, 0))); });
    // Releases before R102 stop here with only AWR_REPORT registered.
    if (release < Release::R102) return;
    addPair(packages, "ASH_REPORT", ashParameters(release), ashOf);
    addPair(packages, "AWR_DIFF_REPORT",
            {required("DBID1"), required("INST_NUM1"), required("BID1"), required("EID1"), required("DBID2"), required("INST_NUM2"),
             required("BID2"), required("EID2")},
            [](NativeCall& call) {
                // The diff report's two intervals come from arguments 0 to 3 and 4 to 7, both read
                // through the same session.
                const IntervalFigures first(call.session, rangeAt(call.args, 0));
                const IntervalFigures second(call.session, rangeAt(call.args, 4));
                return diffReport(first, second);
            });
    addPair(packages, "AWR_SQL_REPORT",
            {required("L_DBID"), required("L_INST_NUM"), required("L_BID"), required("L_EID"), required("L_SQLID", ValueType::Text), options},
            [](NativeCall& call) {
                const Value& sqlId = call.args[4];
                // A NULL L_SQLID is passed on as an empty id.
                return sqlReport(IntervalFigures(call.session, rangeAt(call.args, 0)), sqlId.isNull() ? std::string() : sqlId.asText());
            });
}

}  // namespace orx::engine::workload::awr_reports
