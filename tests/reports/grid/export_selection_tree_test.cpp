/*
 * Checks the in-memory tree behind the export selection. Nodes get indices in the order they are
 * added, each with an optional parent and an optional id. Checking a node checks everything below
 * it, and a parent becomes checked once all its children are. Unchecking a node clears its
 * descendants and every ancestor. checkedIds walks the tree in structure order rather than index
 * order and lists only nodes that carry an id.
 */
#include "reports/grid/export_selection_tree.h"

#include <gtest/gtest.h>

#include <string>

namespace orx::reports {
namespace {

// 0 "10.2."
//   1 "Waits":  2 "Top Wait Events" (id 20), 3 "System Wait Events" (21)
//   4 "I/O":    5 "Tablespace I/O" (30)
// 6 "9.2.0"
//   7 "Waits":  8 "Top Wait Events" (40)
ExportSelectionTree sampleTree() {
    ExportSelectionTree tree;
    const int v102 = tree.addNode(QStringLiteral("10.2."));
    const int waits = tree.addNode(QStringLiteral("Waits"), {}, v102);
    tree.addNode(QStringLiteral("Top Wait Events"), 20, waits);
    tree.addNode(QStringLiteral("System Wait Events"), 21, waits);
    const int io = tree.addNode(QStringLiteral("I/O"), {}, v102);
    tree.addNode(QStringLiteral("Tablespace I/O"), 30, io);
    const int v92 = tree.addNode(QStringLiteral("9.2.0"));
    // The inner addNode runs before the outer one, so the 9.2.0 Waits category gets index 7 and
    // its report gets 8.
    tree.addNode(QStringLiteral("Top Wait Events"), 40, tree.addNode(QStringLiteral("Waits"), {}, v92));
    return tree;
}

// The check marks of all nodes in index order, "Y" or "N".
std::string marks(const ExportSelectionTree& tree) {
    std::string result;
    for (const ExportSelectionTree::Node& node : tree.nodes()) result += node.checked ? 'Y' : 'N';
    return result;
}

struct CheckCase {
    const char* what;
    std::vector<std::pair<int, bool>> clicks;
    const char* marks;
    std::vector<qint64> ids;
};

TEST(ExportSelectionTreeTest, ChecksFollowTheNodesBelowAndAbove) {
    // In the third case, checking report 5 completes I/O (node 4); checking category 1 completes
    // Waits, and with both children checked, version 0 becomes checked too, giving YYYYYYNNN.
    // Unchecking report 3 clears Waits and the version but leaves the sibling I/O checked.
    const CheckCase cases[] = {
        {"one report of two leaves its category unchecked", {{2, true}}, "NNYNNNNNN", {20}},
        {"the last unchecked report checks its category", {{2, true}, {3, true}}, "NYYYNNNNN", {20, 21}},
        {"a complete category checks the version when its sibling is complete too",
         {{5, true}, {1, true}}, "YYYYYYNNN", {20, 21, 30}},
        {"checking a category checks all its reports", {{1, true}}, "NYYYNNNNN", {20, 21}},
        {"checking a version checks everything below", {{6, true}}, "NNNNNNYYY", {40}},
        {"a single report checks its category and version", {{8, true}}, "NNNNNNYYY", {40}},
        {"unchecking a report unchecks everything above", {{0, true}, {3, false}}, "NNYNYYNNN", {20, 30}},
        {"unchecking a category unchecks below and above", {{0, true}, {1, false}}, "NNNNYYNNN", {30}},
        {"unchecking an unchecked report changes nothing", {{6, true}, {2, false}}, "NNNNNNYYY", {40}},
    };
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.what);
        ExportSelectionTree tree = sampleTree();
        for (const auto& [node, checked] : c.clicks) tree.setChecked(node, checked);
        EXPECT_EQ(marks(tree), c.marks);
        EXPECT_EQ(tree.checkedIds(), c.ids);
    }
}

TEST(ExportSelectionTreeTest, CheckedIdsFollowTheTreeOrderNotTheOrderOfAdding) {
    ExportSelectionTree tree;
    const int first = tree.addNode(QStringLiteral("first"));
    const int second = tree.addNode(QStringLiteral("second"));
    // Children are added in the reverse of their parents' order, yet the ids come out as 1, 2
    // because checkedIds follows the top-level order and then each parent's children.
    tree.addNode(QStringLiteral("b"), 2, second);
    tree.addNode(QStringLiteral("a"), 1, first);
    tree.setChecked(first, true);
    tree.setChecked(second, true);
    EXPECT_EQ(tree.checkedIds(), (std::vector<qint64>{1, 2}));
    EXPECT_EQ(tree.topNodes(), (std::vector<int>{first, second}));
}

}  // namespace
}  // namespace orx::reports
