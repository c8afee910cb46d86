#include "viewer/main_window.h"

#include <QTest>

#include <gtest/gtest.h>

namespace orx {
namespace {

TEST(TfrmMain, OpensTitledWindowWithoutConnection) {
    TfrmMain window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.windowTitle(), "Orrery Enterprise");
    EXPECT_TRUE(window.isVisible());
}

}  // namespace
}  // namespace orx
