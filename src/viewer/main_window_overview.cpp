/*
 * Opens the overview page of a registered database, building it on the first visit and keeping it
 * in the node's overviewPage slot, so later visits reuse the same page and its session.
 */
#include "viewer/database_overview_page.h"
#include "viewer/main_window.h"

#include <QStackedWidget>

namespace orx {

void MainWindow::showOverviewPage(RegisteredDatabaseNode& database, QTreeWidgetItem* node) {
    std::unique_ptr<DatabaseOverviewPage>& slot = database.overviewPage;
    // AWR connection nodes get an AWR overview; every other registered database node gets a
    // STATSPACK one.
    const bool awr = dynamic_cast<AwrConnectionNode*>(&database) != nullptr;
    if (!slot) {
        const ReportChartController::Settings charts = chartSettings();
        DatabaseOverviewPage::Services services{*prompts_,
                                                [this](const QString& message) { reportError(message); },
                                                options_.snapCnt,
                                                options_.showSnap,
                                                options_.snapTimeFormat,
                                                charts.look};
        // The overview builds in a worker of its own: a session of its own keeps it from the report
        // page's worker on the node's session.
        auto session = std::make_shared<db::DbSession>(driver_);
        // The new session copies the node's connect string and mode, so it reaches the node's
        // database, and it connects before the page receives it.
        session->setConnectString(database.own->connectString());
        session->setConnectMode(database.own->connectMode());
        session->connect();
        slot = std::make_unique<DatabaseOverviewPage>(std::move(session), *database.repository, awr, std::move(services),
                                                      pages_);
        DatabaseOverviewPage* page = slot.get();
        page->setAttribute(Qt::WA_StyledBackground);
        pages_->addWidget(page);
        connect(page, &QObject::destroyed, this, [this, page] { history_.forgetPage(page); });
        // A property opened from the overview goes to the statistic list under this database's
        // tree item.
        connect(page, &DatabaseOverviewPage::propertiesRequested, this,
                [this, item = database.item](qint64 id) { showStatisticOf(item, id); });
    }
    // A history without snapshots lists no database yet: the caption names the registered one.
    const QString caption = slot->open() ? slot->caption()
                                         : QStringLiteral("Database Overview for \"") +
                                               reports::databaseKey(database.database.dbName, database.database.instNum) +
                                               u'"';
    // The caption is chosen on every visit, since the page may have opened since the last one.
    showPage(slot.get(), PageKind::DatabaseOverview, caption, node);
}

}  // namespace orx
