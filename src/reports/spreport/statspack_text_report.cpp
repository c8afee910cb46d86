/*
 * Produces the report text by opening one StatspackInterval, concatenating the sections in a fixed
 * order and adding a closing line.
 */
#include "reports/spreport/statspack_text_report.h"

#include "reports/spreport/report_sections.h"
#include "reports/spreport/statspack_interval.h"

namespace orx::reports::spreport {

StatspackTextReport::StatspackTextReport(db::DbSession& session, qint64 dbid, int instanceNumber, qint64 beginSnap,
                                         qint64 endSnap)
    : session_(session), dbid_(dbid), instanceNumber_(instanceNumber), beginSnap_(beginSnap), endSnap_(endSnap) {}

QString StatspackTextReport::text() const {
    // A new interval is read on every call, so each call queries the schema again and any error
    // from its constructor leaves text().
    const StatspackInterval interval(session_, dbid_, instanceNumber_, beginSnap_, endSnap_);
    using Section = QStringList (*)(const StatspackInterval&);
    // The array's order is the order of sections in the report.
    static constexpr Section sections[] = {
        headerSection,     cacheSizesSection,   loadProfileSection, efficiencySection,      topEventsSection,
        waitEventsSection, sqlByGetsSection,    sqlByReadsSection,  sqlByExecutionsSection, instanceActivitySection,
        tablespaceIoSection, fileIoSection};
    QStringList lines;
    for (const Section section : sections) lines << section(interval);
    lines << QStringLiteral("End of Report");
    // The join plus a final newline terminates every line, "End of Report" included.
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

}  // namespace orx::reports::spreport
