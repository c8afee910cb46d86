/*
 * Tests the standalone report list window over a generated workload instance named PKG. Each
 * window is built from a model that combines the repository, the snapshot catalogue of a fresh
 * session and a list of recent reports shared with the test. The window's runner callback runs
 * each action at once, so every click completes before the next assertion. Buttons are found by
 * caption, and tree items by exact title across all levels.
 */
#include "viewer/report_list_window.h"

#include "../support/report_repository_fixture.h"
#include "../support/workload_instance.h"

#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>

namespace orx::testing {
namespace {

// A separate report list window on PKG (10.2, STATSPACK and AWR history) with the 10.2 sets of
// both kinds in ORX's repository.
class ReportListWindowTest : public ReportRepositoryFixture {
protected:
    void SetUp() override {
        ReportRepositoryFixture::SetUp();
        // PKG gets two hours of history at 10.2.0.4.0; the windows built on it list the 10.2.
        // reports loaded next.
        createWorkloadInstance(root(), {.name = "PKG", .version = "10.2.0.4.0", .hours = 2});
        load("10.2.", false);
        load("10.2.", true);
        // Commits the loaded report rows before any window is built.
        repository_->commit();
    }
    void TearDown() override {
        // Deletes every remaining top-level widget, including a window whose ownership a test has
        // released.
        for (QWidget* widget : QApplication::topLevelWidgets()) delete widget;
    }

    std::unique_ptr<ReportListWindow> window(bool awr, const QString& databaseKey = QStringLiteral("PKG:1")) {
        // The session is kept in a member so that it outlives the model built on it; each call
        // replaces the previous session. The connect string picks the schema by kind.
        session_ = openSession(root(), awr ? QStringLiteral("sys/sys@PKG") : QStringLiteral("perfstat/perfstat@PKG"));
        auto model = std::make_unique<ReportListWindowModel>(
            *repository_, reports::SnapshotCatalogue(*session_, awr),
            session_->userName() + u'@' + session_->server(), recent_);
        return std::make_unique<ReportListWindow>(
            std::move(model), databaseKey, [](const std::function<void()>& action) { action(); });
    }
    static void click(QWidget* window, const QString& caption) {
        for (QPushButton* button : window->findChildren<QPushButton*>())
            if (button->text() == caption) return button->click();
        FAIL() << "no button " << caption.toStdString();
    }
    static QTreeWidgetItem* reportItem(QWidget* window, const QString& title) {
        // Searches every level for an exact title and takes the first hit, or nullptr when there
        // is none.
        const auto found = window->findChild<QTreeWidget*>()->findItems(title, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.first();
    }

    std::unique_ptr<db::DbSession> session_;
    reports::RecentReports recent_;
};

TEST_F(ReportListWindowTest, CaptionNamesTheConnectionAndTheGroupToggles) {
    const std::pair<bool, const char*> kinds[] = {{false, "Reports for perfstat@PKG"}, {true, "AWR Reports for sys@PKG"}};
    for (const auto& [awr, caption] : kinds) {
        SCOPED_TRACE(caption);
        const auto list = window(awr);
        list->show();
        auto* group = list->findChild<QPushButton*>(QStringLiteral("ReportListGroupCaption"));
        EXPECT_EQ(list->windowTitle(), caption);
        // The group button repeats the caption and adds the action its next click will take.
        EXPECT_EQ(group->text(), QString::fromLatin1(caption) + " Minimize");
        EXPECT_EQ(list->height(), 338);

        group->click();
        EXPECT_EQ(group->text(), QString::fromLatin1(caption) + " Restore");
        // Minimizing shrinks the window from 338 to 40 pixels and hides the tree; restoring brings
        // both back.
        EXPECT_EQ(list->height(), 40);
        EXPECT_FALSE(list->findChild<QTreeWidget*>()->isVisible());

        group->click();
        EXPECT_EQ(group->text(), QString::fromLatin1(caption) + " Minimize");
        EXPECT_EQ(list->height(), 338);
        EXPECT_TRUE(list->findChild<QTreeWidget*>()->isVisible());
    }
}

TEST_F(ReportListWindowTest, OpensTheClickedReportOnTheWindowsDatabase) {
    for (const bool awr : {false, true}) {
        SCOPED_TRACE(awr ? "AWR" : "STATSPACK");
        const auto list = window(awr);
        auto* databases = list->findChild<QComboBox*>();
        ASSERT_EQ(databases->count(), 1);
        EXPECT_EQ(databases->currentText(), "PKG:1");
        // count reads the single value the query returns, which here is the id of the report for
        // the window's kind.
        const qint64 id = count(*repository_, QStringLiteral("select id from WORX_REPORTS where title = 'SGA Summary' "
                                                             "and version = '10.2.' and awr = '%1'")
                                                  .arg(reports::awrFlag(awr)));
        std::vector<std::pair<QString, qint64>> opened;
        QObject::connect(list.get(), &ReportListWindow::openReportRequested,
                         [&](const QString& key, qint64 reportId) { opened.emplace_back(key, reportId); });

        QTreeWidgetItem* report = reportItem(list.get(), QStringLiteral("SGA Summary"));
        ASSERT_NE(report, nullptr);
        // The item click requests the report once. Open on a category requests nothing, and Open
        // on the report requests it again, so two equal entries are expected.
        emit list->findChild<QTreeWidget*>()->itemClicked(report, 0);
        list->findChild<QTreeWidget*>()->setCurrentItem(report->parent());
        click(list.get(), QStringLiteral(" Open"));  // a category opens nothing
        list->findChild<QTreeWidget*>()->setCurrentItem(report);
        click(list.get(), QStringLiteral(" Open"));
        EXPECT_EQ(opened, (std::vector<std::pair<QString, qint64>>{{"PKG:1", id}, {"PKG:1", id}}));
    }
}

TEST_F(ReportListWindowTest, RefreshFillsTheTreeAgainAndTheRecentReportsShow) {
    const auto list = window(false, QStringLiteral("OTHER:1"));  // not in the history: the first is taken
    EXPECT_EQ(list->findChild<QComboBox*>()->currentText(), "PKG:1");
    auto* tree = list->findChild<QTreeWidget*>();
    // The recent reports group is the last top-level item, and it starts empty.
    EXPECT_EQ(tree->topLevelItem(tree->topLevelItemCount() - 1)->text(0), "Recently Opened Reports");
    EXPECT_EQ(tree->topLevelItem(tree->topLevelItemCount() - 1)->childCount(), 0);

    // Marks Top Wait Events as opened in the recent list the model was given; only Refresh shows
    // it in the tree.
    recent_.opened(count(*repository_, QStringLiteral("select id from WORX_REPORTS where title = 'Top Wait Events' "
                                                      "and version = '10.2.' and awr = 'N'")));
    click(list.get(), QStringLiteral("Refresh"));
    QTreeWidgetItem* recent = tree->topLevelItem(tree->topLevelItemCount() - 1);
    ASSERT_EQ(recent->childCount(), 1);
    EXPECT_EQ(recent->child(0)->text(0), "Top Wait Events");
}

TEST_F(ReportListWindowTest, HideKeepsTheWindowAndCloseFreesIt) {
    auto owned = window(false);
    // Ownership passes to the window itself. QPointer becomes null once the object is deleted.
    QPointer<ReportListWindow> list = owned.release();
    bool closed = false;
    QObject::connect(list, &ReportListWindow::closed, [&] { closed = true; });
    list->show();
    // Hiding keeps the window and does not send closed.
    click(list, QStringLiteral("Hide Window"));
    EXPECT_FALSE(list->isVisible());
    EXPECT_FALSE(closed);

    list->show();
    click(list, QStringLiteral("Close Window"));
    EXPECT_TRUE(closed);
    // Delivers the deferred deletions posted by Close Window, so the window is destroyed before
    // the check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(list.isNull());
}

}  // namespace
}  // namespace orx::testing
