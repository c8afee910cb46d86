/*
 * Checks releaseLess, which compares release strings number by number rather than as text, so
 * 9.2.0 comes before 10.2. A release that is a prefix of another, such as 10.2. of 10.2.0.4.0, is
 * the smaller, and equal releases are not less.
 */
#include "repository/release_order.h"

#include <gtest/gtest.h>

namespace orx {
namespace {

TEST(ReleaseOrderTest, ReleasesCompareByNumberPartByPart) {
    struct Case {
        const char* left;
        const char* right;
        bool less;
    };
    for (const Case& c : {Case{"8.1.7", "10.1.", true}, Case{"10.1.", "8.1.7", false}, Case{"9.2.0", "10.2.", true},
                          Case{"10.2.", "10.2.0.4.0", true}, Case{"10.2.0.4.0", "10.2.", false},
                          Case{"10.2.0.4.0", "10.2.0.5.0", true}, Case{"11.1.", "10.2.0.5.0", false},
                          Case{"10.2.", "10.2.", false}, Case{"9.2.0", "9.2.0.8.0", true}}) {
        SCOPED_TRACE(std::string(c.left) + " < " + c.right);
        EXPECT_EQ(releaseLess(QString::fromLatin1(c.left), QString::fromLatin1(c.right)), c.less);
    }
}

}  // namespace
}  // namespace orx
