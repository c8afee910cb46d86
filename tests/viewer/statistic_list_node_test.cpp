/*
 * Opens the main window on a repository that holds three saved statistic properties, two STATSPACK
 * and one AWR. It then checks that the database's "Statistic List" node opens a statistic
 * properties page listing only the STATSPACK ones. addProperty stores each property directly
 * through the property store before connecting, so the page finds them already in the repository.
 */
#include "viewer/statistic_properties_page.h"

#include "alerting/property_store.h"

#include "main_window_fixture.h"

#include <QListWidget>
#include <QPushButton>

namespace orx::testing {
namespace {

class StatisticListNodeTest : public MainWindowFixture {
protected:
    // A saved property of PROD of one kind.
    void addProperty(const QString& name, bool awr) {
        alerting::StatisticProperty property;
        property.reportId = 1;
        property.dbid = 4242;
        property.instanceNumber = 1;
        property.fieldNumber = 1;
        property.referenceField = QStringLiteral("Event");
        property.referenceValue = name;
        property.statName = name;
        property.query = QStringLiteral("select 1 from dual");
        property.message = QStringLiteral("message");
        // Only this flag differs between the STATSPACK properties and the AWR one.
        property.awr = awr;
        // Writes to the repository straight away, before the window connects.
        alerting::PropertyStore(*installedRepository()).insert(property);
    }
};

// "Statistic List" shows every saved STATSPACK property of the database ("AWR Statistic List" does
// the same for AWR through the same page, see the model's listAll).
TEST_F(StatisticListNodeTest, TheStatisticListShowsTheDatabasesStatspackProperties) {
    registerProd();
    settings_.setValue("showInstallWin", false);
    addProperty(QStringLiteral("db file sequential read - Waits"), false);
    addProperty(QStringLiteral("log file sync - Waits"), false);
    addProperty(QStringLiteral("DB time - Value"), true);
    // The repository is connected only after every property has been added.
    ASSERT_TRUE(window().connectRepository({"orx", "orxpw", "REPO"}));
    // The repository's node is the second top-level item.
    QTreeWidgetItem* repository = window().tree()->topLevelItem(1);
    giveProdInstanceNames();
    // Opening the database node may ask a question, so a "no" is queued for it. The recorded
    // prompts are cleared afterwards so that later checks start empty.
    prompts_.answer(false);
    window().openNode(repository->child(0));
    prompts_.clear();

    QTreeWidgetItem* database = repository->child(0);
    QTreeWidgetItem* node = nullptr;
    for (int i = 0; i < database->childCount(); ++i)
        if (database->child(i)->text(0) == QLatin1String("Statistic List")) node = database->child(i);
    ASSERT_NE(node, nullptr) << childTexts(database).join(u'|').toStdString();
    window().openNode(node);
    EXPECT_EQ(window().currentPage(), PageKind::StatisticProperties);
    EXPECT_EQ(window().pageTitle(), QStringLiteral("Statistic Properties - PROD:1"));
    StatisticPropertiesPage* page = nullptr;
    // The window can hold more than one properties page, and the one on show is the one this node
    // opened.
    for (auto* candidate : window().findChildren<StatisticPropertiesPage*>())
        if (candidate->isVisibleTo(&window())) page = candidate;
    ASSERT_NE(page, nullptr);
    QStringList listed;
    for (int row = 0; row < page->list()->count(); ++row) listed.append(page->list()->item(row)->text());
    // "DB time - Value" was saved with awr set, so it must not appear in this list.
    EXPECT_EQ(listed, (QStringList{QStringLiteral("db file sequential read - Waits"), QStringLiteral("log file sync - Waits")}))
        << "the STATSPACK properties only";
    EXPECT_TRUE(page->link(QStringLiteral(" Duplicate "))->isVisibleTo(page));
    // Opening the node must not log any errors.
    EXPECT_TRUE(logText().isEmpty()) << logText().toStdString();
}

}  // namespace
}  // namespace orx::testing
