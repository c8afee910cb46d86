#include "reports/catalogue/overview_statements.h"

#include "reports/catalogue/report_set_catalogue.h"
#include "reports/catalogue/report_text.h"

namespace orx::reports {

std::optional<OverviewStatements> overviewStatements(const QString& versionKey, bool awr) {
    // The overview reads the same package as the report set of its release and kind.
    const ReportSet* set = prebuiltReportSet(versionKey, awr);
    if (!set) return std::nullopt;
    const QString folder = awr ? QStringLiteral("overview/awr") : QStringLiteral("overview/statspack");
    const QString release = releaseOfVersionKey(versionKey);
    const auto read = [&](const char* name) {
        return readReportText(folder, QLatin1String(name), release, set->package).sql;
    };
    return OverviewStatements{read("response_time"), read("service_time"), read("waits")};
}

}  // namespace orx::reports
