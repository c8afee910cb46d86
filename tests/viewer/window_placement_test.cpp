/*
 * Tests that the main window's geometry and splitter position are stored in settings_ and used
 * again. leaveWindowAt shows the window, sets its geometry, closes it and drops it. The next
 * window() call therefore works on a new window, which reads the stored values.
 * prompts_.answer(true) comes before each close, so a confirmation asked on closing is answered
 * yes.
 */
#include "main_window_fixture.h"

#include <QScreen>
#include <QSplitter>
#include <QTest>

namespace orx::testing {
namespace {

class WindowPlacementTest : public MainWindowFixture {
protected:
    // Shows the window, places it, and closes it as the user would.
    void leaveWindowAt(const QRect& geometry) {
        settings_.setValue("showInstallWin", false);
        window().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
        window().setGeometry(geometry);
        // Handles the pending geometry events before closing, so the stored geometry is the one
        // just set.
        QCoreApplication::processEvents();
        prompts_.answer(true);
        window().close();
        window_.reset();
    }
};

TEST_F(WindowPlacementTest, TheNextStartRestoresTheGeometryWithinTheScreen) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case {
        const char* name;
        QRect left;
        bool sameGeometry;
    };
    // The off-screen case starts 3000 pixels beyond the bottom-right corner of the available area.
    for (const Case& c : {Case{"on the screen", QRect(screen.topLeft() + QPoint(40, 30), QSize(520, 410)), true},
                          Case{"off the screen", QRect(screen.bottomRight() + QPoint(3000, 3000), QSize(520, 410)),
                               false}}) {
        SCOPED_TRACE(c.name);
        leaveWindowAt(c.left);
        window().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
        // The size is kept in both cases, but the exact position only on screen; an off-screen
        // window is brought back to overlap the screen.
        EXPECT_EQ(window().size(), c.left.size());
        if (c.sameGeometry) {
            EXPECT_EQ(window().geometry(), c.left);
        }
        EXPECT_TRUE(screen.intersects(window().frameGeometry()));
        prompts_.answer(true);
        window().close();
        window_.reset();
    }
}

TEST_F(WindowPlacementTest, MovingTheSplitterWritesItAtOnce) {
    settings_.setValue("showInstallWin", false);
    window().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
    auto* splitter = window().findChild<QSplitter*>(QStringLiteral("MainSplitter"));
    ASSERT_NE(splitter, nullptr);
    splitter->setSizes({250, 500});
    // setSizes does not emit splitterMoved, so the test emits it as a drag would.
    emit splitter->splitterMoved(250, 1);
    // sp1 holds the tree's width, written without closing the window.
    EXPECT_EQ(settings_.value("sp1").toInt(), window().tree()->width());
    EXPECT_FALSE(settings_.value("WindowGeometry").toByteArray().isEmpty());
    prompts_.answer(true);
}

}  // namespace
}  // namespace orx::testing
