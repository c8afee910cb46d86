/*
 * Maps each page kind to the help page that Context Help opens; several kinds share one file, and
 * any kind without its own file gets the index page.
 */
#include "viewer/context_help.h"

namespace orx {

QString contextHelpFile(PageKind page) {
    // There is no default case, so a PageKind added to the enum gets a help file only if it is
    // listed here; otherwise it leaves the switch and falls to the index page.
    switch (page) {
        case PageKind::ReportPage:
        case PageKind::SavedCharts:
        case PageKind::SavedReports:
            return QStringLiteral("spwork.html");
        case PageKind::AwrReportPage:
        case PageKind::AwrSettings:
        case PageKind::Ash:
            return QStringLiteral("awrintro.html");
        case PageKind::StatisticProperties:
            return QStringLiteral("statprop.html");
        case PageKind::DatabaseOverview:
            return QStringLiteral("dboverview.html");
        case PageKind::StatspackSetup:
        case PageKind::StatspackDatabaseInformation:
            return QStringLiteral("spconfig.html");
        case PageKind::Jobs:
            return QStringLiteral("tools.html");
        case PageKind::DatabaseList:
            return QStringLiteral("repconfig.html");
        case PageKind::RealTimeMonitors:
            return QStringLiteral("realtime.html");
        case PageKind::Services:
            return QStringLiteral("svs.html");
        case PageKind::ReportDefinition:
            return QStringLiteral("sprepconfig.html");
        case PageKind::Welcome:
            return QStringLiteral("intro.html");
        case PageKind::AwrWelcome:
            return QStringLiteral("awrsetup.html");
        case PageKind::Addm:
            return QStringLiteral("awraddm.html");
        case PageKind::Options:
            return QStringLiteral("options.html");
        // Help, Other and any value outside the enum all reach the final return.
        case PageKind::Help:
        case PageKind::Other:
            break;
    }
    return QStringLiteral("index.html");
}

}  // namespace orx
