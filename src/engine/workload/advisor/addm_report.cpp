/*
 * Renders an analysis as report text. It starts with a header from the task and interval, then
 * gives one numbered block per PROBLEM finding in list order, then additional information and
 * either a terminology section or a note about it. The level gates detail: BASIC drops more-info
 * lines, rationale, relevant objects, symptoms and additional information. TYPICAL keeps
 * everything but relevant objects and terminology, and ALL adds both. Symptoms are found by their
 * parent being the problem's 1-based position in the findings list.
 */
#include "engine/workload/advisor/addm_report.h"

#include "engine/values/ora_error.h"
#include "engine/values/oracle_date.h"
#include "engine/workload/advisor/report_text.h"

#include <algorithm>
#include <cctype>

namespace orx::engine::workload::advisor {
namespace {

// Seventy-nine tildes separate the sections.
const std::string rule(79, '~');

// Right-aligns the label so every colon falls in the same column: "Host Name", nine characters,
// gets 20 spaces, and labels of 29 characters or more get none.
std::string labelled(const std::string& label, const std::string& value) {
    return std::string(static_cast<std::size_t>(std::max<int>(0, 29 - static_cast<int>(label.size()))), ' ') + label + ": " + value + "\n";
}

std::string header(const Task& task, const AddmHeader& h) {
    const std::string title = "DETAILED ADDM REPORT FOR TASK '" + task.name + "' WITH ID " + std::to_string(task.id);
    std::string out = "          " + title + "\n          " + std::string(title.size(), '-') + "\n\n";
    const std::string day = formatDate(h.beginTime, "DD-MON-YYYY");
    const std::string endDay = formatDate(h.endTime, "DD-MON-YYYY");
    // The end date is repeated only when the period crosses into another day.
    out += labelled("Analysis Period", day + " from " + formatDate(h.beginTime, "HH24:MI:SS") + " to " +
                                           (endDay == day ? "" : endDay + " ") + formatDate(h.endTime, "HH24:MI:SS"));
    out += labelled("Database ID/Instance", std::to_string(h.dbid) + "/" + std::to_string(h.instance));
    out += labelled("Database/Instance Names", h.dbName + "/" + h.instanceName);
    out += labelled("Host Name", h.hostName);
    out += labelled("Database Version", h.version);
    out += labelled("Snapshot Range", "from " + std::to_string(h.beginSnap) + " to " + std::to_string(h.endSnap));
    out += labelled("Database Time", whole(h.dbTimeSeconds) + " seconds");
    // Converts day numbers to seconds: an hour is 1/24 of a day, so 3600 seconds, and 7200 seconds
    // of DB time over it give an average load of 2 active sessions.
    const double elapsed = (h.endTime - h.beginTime) * 86400;
    out += labelled("Average Database Load", fixed(elapsed > 0 ? h.dbTimeSeconds / elapsed : 0, 1) + " active sessions");
    out += labelled("Task Owner", task.owner);
    return out + "\n" + rule + "\n\n";
}

// Percent of DB time, and 0 when DB time is not positive.
std::string impactText(double seconds, double dbTime, const char* what) {
    return whole(dbTime > 0 ? seconds * 100 / dbTime : 0) + "% " + what + " (" + whole(seconds) + " seconds)";
}

// The benefit is shown as a share of DB time, the same way as an impact.
std::string recommendationText(const Recommendation& r, std::size_t number, double dbTime, ReportLevel level) {
    std::string out = "   RECOMMENDATION " + std::to_string(number) + ": " + r.type + ", " + impactText(r.benefitSeconds, dbTime, "benefit") + "\n";
    for (const Action& action : r.actions) {
        out += wrapped("ACTION: " + action.message, 6, 9);
        if (level == ReportLevel::All && !action.relevantObject.empty()) {
            // The first line of a relevant object follows the label, and any remaining text, such
            // as a statement's SQL, is wrapped on its own.
            const auto lineEnd = action.relevantObject.find('\n');
            out += wrapped("RELEVANT OBJECT: " + action.relevantObject.substr(0, lineEnd), 9, 9);
            if (lineEnd != std::string::npos) out += wrapped(action.relevantObject.substr(lineEnd + 1), 9, 9);
        }
    }
    if (level != ReportLevel::Basic)
        for (const std::string& rationale : r.rationale) out += wrapped("RATIONALE: " + rationale, 6, 9);
    return out + "\n";
}

// index is the finding's position in findings and is used to find its symptoms; number is the
// count of problems shown so far.
std::string findingText(const std::vector<Finding>& findings, std::size_t index, std::size_t number, double dbTime, ReportLevel level) {
    const Finding& f = findings[index];
    const std::string title = "FINDING " + std::to_string(number) + ": " + impactText(f.impactSeconds, dbTime, "impact");
    std::string out = underline(title) + wrapped(f.message, 0, 0);
    if (level != ReportLevel::Basic && !f.moreInfo.empty()) out += wrapped(f.moreInfo, 0, 0);
    out += "\n";
    for (std::size_t r = 0; r < f.recommendations.size(); ++r) out += recommendationText(f.recommendations[r], r + 1, dbTime, level);
    if (level != ReportLevel::Basic) {
        std::string symptoms;
        // parent == index + 1 matches the 1-based parent links that the analysis sets.
        for (const Finding& s : findings)
            if (s.type == "SYMPTOM" && s.parent == index + 1)
                symptoms += wrapped(s.message, 6, 9) + wrapped("IMPACT: " + impactText(s.impactSeconds, dbTime, "impact"), 9, 9);
        if (!symptoms.empty()) out += "   SYMPTOMS THAT LED TO THE FINDING:\n" + symptoms + "\n";
    }
    return out + "\n" + rule + "\n\n";
}

std::string additionalInformation(const std::vector<Finding>& findings, const AddmHeader& h) {
    std::string out = "          ADDITIONAL INFORMATION\n          ----------------------\n\n";
    for (const Finding& f : findings)
        if (f.type == "INFORMATION") out += wrapped(f.message, 0, 0) + "\n";
    // Always closes with the I/O assumption, even when there are no information findings.
    out += wrapped("The analysis of I/O performance is based on the default assumption that the average read time for one database "
                   "block is " + whole(h.dbioExpectedMicros) + " micro-seconds.",
                   0, 0);
    return out + "\n";
}

const char* const terminology =
    "          TERMINOLOGY\n          -----------\n\n"
    "FINDING: a performance problem ADDM found in the analysis period, with its impact in database time.\n"
    "IMPACT: the share of the period's database time the problem took, in percent and in seconds.\n"
    "RECOMMENDATION: a change that would remove or reduce the problem, with the database time it would save.\n"
    "ACTION: a step of a recommendation; RELEVANT OBJECT names what the step is about.\n"
    "RATIONALE: the figures that support a recommendation.\n"
    "SYMPTOM: a finding that follows from the problem it is listed under.\n";

}  // namespace

ReportLevel reportLevel(const std::string& level) {
    std::string upper = level;
    // Case-insensitive: "typical" and "Typical" both give Typical, while the error message keeps
    // the caller's spelling.
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (upper == "BASIC") return ReportLevel::Basic;
    if (upper == "TYPICAL") return ReportLevel::Typical;
    if (upper == "ALL") return ReportLevel::All;
    throw OraError(13600, "error encountered in Advisor\nThe report level \"" + level + "\" is not BASIC, TYPICAL or ALL.");
}

std::string addmReport(const Task& task, const AddmHeader& h, const std::vector<Finding>& findings, ReportLevel level) {
    std::string out = header(task, h);
    std::size_t number = 0;
    // Numbering counts only problems, so symptoms and information between them leave no gaps.
    for (std::size_t i = 0; i < findings.size(); ++i)
        if (findings[i].type == "PROBLEM") out += findingText(findings, i, ++number, h.dbTimeSeconds, level);
    // With no problem findings, a single notice stands in their place.
    if (number == 0) out += "THERE WERE NO SIGNIFICANT FINDINGS FOR THIS ANALYSIS PERIOD.\n\n" + rule + "\n\n";
    if (level != ReportLevel::Basic) out += additionalInformation(findings, h);
    if (level == ReportLevel::All) out += terminology;
    else
        out += wrapped("An explanation of the terminology used in this report is available when you run the report with the 'ALL' "
                       "level of detail.",
                       0, 0);
    return out;
}

}  // namespace orx::engine::workload::advisor
