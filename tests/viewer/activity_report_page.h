#pragma once

#include "viewer/report_page.h"
#include "viewer/report_tree.h"

#include <QStringList>
#include <QTest>

#include <memory>

namespace orx::testing {

// Waits for the page's report or chart work, and for what it posted to the window thread.
inline void settle(ReportPage& page) {
    while (page.isBusy()) page.work().wait();
    QCoreApplication::processEvents();
}

// A STATSPACK report page on `database` showing "Instance Activity Statistics" for today, shown at
// 1200 x 900, its chart settings in `chartSettingsPath`, its errors appended to `errors`. Nothing
// when the page could not be shown or opened.
inline std::unique_ptr<ReportPage> showActivityReport(db::DbSession& database, db::DbSession& repository,
                                                      PromptService& prompts, QStringList& errors,
                                                      const QString& chartSettingsPath) {
    ReportChartController::Settings charts;
    charts.settingsPath = chartSettingsPath;
    auto page = std::make_unique<ReportPage>(
        database, repository, false,
        ReportPage::Services{prompts, [&errors](const QString& message) { errors.append(message); }, {}, charts});
    page->resize(1200, 900);
    page->show();
    if (!QTest::qWaitForWindowExposed(page.get()) || !page->open()) return nullptr;
    page->openReport(
        page->reportTree()->findReport(QStringLiteral("Instance Activity Statistics"))->data(0, Qt::UserRole).toLongLong());
    settle(*page);
    return page;
}

}  // namespace orx::testing
