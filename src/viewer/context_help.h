#pragma once

#include <QString>

namespace orx {

// The pages of the main window, as far as the viewer needs to tell them apart (help, menus).
enum class PageKind {
    Welcome,
    DatabaseList,
    AwrWelcome,
    Help,
    ReportPage,
    AwrReportPage,
    StatisticProperties,
    DatabaseOverview,
    StatspackSetup,
    AwrSettings,
    Jobs,
    StatspackDatabaseInformation,
    RealTimeMonitors,
    SavedCharts,
    SavedReports,
    Services,
    ReportDefinition,
    Addm,
    Ash,
    Options,
    Other,
};

// The page of the Help folder that "Context Help" opens for a page.
QString contextHelpFile(PageKind page);

}  // namespace orx
