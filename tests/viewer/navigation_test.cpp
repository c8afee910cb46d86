#include "viewer/page_history.h"

#include "main_window_fixture.h"

#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTreeWidget>

#include <array>

namespace orx::testing {
namespace {

TEST(PageHistoryTest, BackWalksThroughEveryPageShownAndForgetsRemovedNodes) {
    std::array<QWidget, 4> pages;
    QTreeWidgetItem root;
    std::array<QTreeWidgetItem*, 4> nodes{};
    for (QTreeWidgetItem*& node : nodes) node = new QTreeWidgetItem(&root);
    PageHistory history;
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(history.show({&pages[i], nodes[i], QString::number(i), PageKind::Other}));
    EXPECT_FALSE(history.show({&pages[3], nodes[3], QStringLiteral("3"), PageKind::Other}));
    for (int i = 2; i >= 0; --i) {
        ASSERT_TRUE(history.back());
        EXPECT_EQ(history.current().page, &pages[i]);
        EXPECT_EQ(history.current().title, QString::number(i));
    }
    EXPECT_FALSE(history.back());
    EXPECT_FALSE(history.canGoBack());

    // A node going away takes its pages, and those of the nodes below it, out of the walk.
    for (int i = 1; i < 4; ++i) history.show({&pages[i], nodes[i], QString::number(i), PageKind::Other});
    auto* below = new QTreeWidgetItem(nodes[1]);
    history.show({&pages[0], below, QStringLiteral("below"), PageKind::Other});
    history.show({&pages[2], nodes[2], QStringLiteral("2"), PageKind::Other});
    history.forgetNode(nodes[1]);
    std::vector<QWidget*> walk;
    for (const PageState& state : history.states()) walk.push_back(state.page);
    EXPECT_EQ(walk, (std::vector<QWidget*>{&pages[0], &pages[2], &pages[3], &pages[2]}));
}

using NavigationTest = MainWindowFixture;

TEST_F(NavigationTest, KeysOpenTheNodeAndEachConfigureNodeHasItsOwnTitledPage) {
    registerProd();
    settings_.setValue("showInstallWin", false);
    ASSERT_TRUE(window().connectRepository({"orx", "orxpw", "REPO"}));
    window().show();
    QTreeWidget* tree = window().tree();
    QTreeWidgetItem* repository = tree->topLevelItem(1);
    window().openNode(repository->child(1));
    tree->setFocus();
    for (const char* title : {"Configure AWR Reports", "Configure Real Time Reports"}) {
        QTest::keyClick(tree, Qt::Key_Down);
        QCoreApplication::processEvents();
        EXPECT_EQ(window().pageTitle(), title);
        EXPECT_EQ(window().currentPage(), PageKind::Other);
    }
    QTest::keyClick(tree, Qt::Key_Up);
    QTest::keyClick(tree, Qt::Key_Up);
    QCoreApplication::processEvents();
    EXPECT_EQ(window().pageTitle(), "Configure STATSPACK Reports");

    tree->setCurrentItem(repository);
    QTest::keyClick(tree, Qt::Key_Return);
    EXPECT_EQ(window().pageTitle(), "Configure Databases in the Repository");

    // Back returns through every page opened, in turn.
    for (const char* title : {"Configure STATSPACK Reports", "Configure Real Time Reports", "Configure AWR Reports",
                              "Configure STATSPACK Reports"}) {
        trigger(QStringLiteral("Back"));
        EXPECT_EQ(window().pageTitle(), title);
    }
}

// The page menus offered: each shown menu of the bar whose commands can run, by title.
QStringList offeredPageMenus(MainWindow& window) {
    QStringList offered;
    for (QAction* entry : window.menuBar()->actions()) {
        const QMenu* menu = entry->menu();
        if (!entry->isVisible() || !menu) continue;
        const QList<QAction*> commands = menu->actions();
        if (std::ranges::all_of(commands, [](const QAction* a) { return a->isSeparator() || a->isEnabled(); }))
            offered.append(entry->text());
    }
    offered.removeAll(QStringLiteral("&File"));
    offered.removeAll(QStringLiteral("&Navigation"));
    offered.removeAll(QStringLiteral("&Help"));
    return offered;
}

// The menus of a page act on the selected node, so they follow the selection: offered while the
// page shown is the selected node's, withdrawn when the selection moves to a node whose page is
// not shown (a refused database moves it on this way). Disconnect needs a repository's node.
TEST_F(NavigationTest, PageMenusFollowTheSelectedNode) {
    registerProd();
    settings_.setValue("showInstallWin", false);
    ASSERT_TRUE(window().connectRepository({"orx", "orxpw", "REPO"}));
    window().show();
    QTreeWidget* tree = window().tree();
    QTreeWidgetItem* welcome = tree->topLevelItem(0);
    QTreeWidgetItem* repository = tree->topLevelItem(1);
    QTreeWidgetItem* awrList = repository->child(repository->childCount() - 1);
    ASSERT_EQ(awrList->text(0), "AWR Connections List");
    QAction* disconnect = nullptr;
    for (QAction* action : window().findChildren<QAction*>())
        if (action->text() == "Disconnect") disconnect = action;
    ASSERT_NE(disconnect, nullptr);

    struct Case {
        QTreeWidgetItem* node;
        bool opened;  // opened as a click does, else only selected
        QStringList menus;
        bool canDisconnect;
    };
    const Case cases[] = {
        {repository, true, {"Configure Databases", "Setup Repository"}, true},
        {repository->child(1), false, {}, true},
        {repository, true, {"Configure Databases", "Setup Repository"}, true},
        {welcome, false, {}, false},
        {welcome, true, {"&Welcome"}, false},
        {awrList, false, {}, true},
        {awrList, true, {"&AWR"}, true},
        {repository, false, {}, true},
    };
    for (const Case& c : cases) {
        if (c.opened)
            window().openNode(c.node);
        else
            tree->setCurrentItem(c.node);
        EXPECT_EQ(offeredPageMenus(window()), c.menus) << c.node->text(0).toStdString() << " opened " << c.opened;
        EXPECT_EQ(disconnect->isEnabled(), c.canDisconnect) << c.node->text(0).toStdString();
    }
}

}  // namespace
}  // namespace orx::testing
