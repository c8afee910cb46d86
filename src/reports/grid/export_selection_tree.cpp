/*
 * Keeps the export check tree in one flat vector of nodes. Each node holds the indices of its
 * parent and its children. A parent must already exist when its child is added, so links always
 * point back to earlier indices and the tree cannot form a cycle. setChecked first changes a
 * node's whole subtree and then walks up its ancestors. checkedIds reads the result back in
 * depth-first tree order.
 */
#include "reports/grid/export_selection_tree.h"

#include <algorithm>

namespace orx::reports {

int ExportSelectionTree::addNode(const QString& caption, std::optional<qint64> id, std::optional<int> parent) {
    // The new node's index is the vector size before the append. at() throws std::out_of_range for
    // a bad parent before anything is added, so a failed call leaves the tree unchanged.
    const int index = static_cast<int>(nodes_.size());
    if (parent) at(*parent).children.push_back(index);
    nodes_.push_back(Node{caption, id, false, parent, {}});
    return index;
}

void ExportSelectionTree::setChecked(int node, bool checked) {
    // The subtree is set first. Checking upward then sees the node's own children already checked.
    setBelow(node, checked);
    if (checked)
        checkAboveWhenComplete(node);
    else
        uncheckAbove(node);
}

std::vector<int> ExportSelectionTree::topNodes() const {
    std::vector<int> top;
    for (std::size_t index = 0; index < nodes_.size(); ++index)
        if (!nodes_[index].parent) top.push_back(static_cast<int>(index));
    return top;
}

std::vector<qint64> ExportSelectionTree::checkedIds() const {
    std::vector<qint64> ids;
    std::vector<int> pending = topNodes();
    // The stack pops from the back. Reversing the top nodes here, and the children below, makes
    // nodes come out in insertion order.
    std::reverse(pending.begin(), pending.end());
    while (!pending.empty()) {
        const Node& current = node(pending.back());
        pending.pop_back();
        // Grouping nodes without an id are skipped even when checked. For example, a checked top
        // node with leaves of ids 1 and 2 gives [1, 2].
        if (current.checked && current.id) ids.push_back(*current.id);
        pending.insert(pending.end(), current.children.rbegin(), current.children.rend());
    }
    return ids;
}

void ExportSelectionTree::setBelow(int node, bool checked) {
    at(node).checked = checked;
    for (const int child : this->node(node).children) setBelow(child, checked);
}

void ExportSelectionTree::checkAboveWhenComplete(int node) {
    // The walk stops at the first ancestor that still has an unchecked child, so ancestors above
    // it stay as they were.
    for (std::optional<int> parent = this->node(node).parent; parent; parent = this->node(*parent).parent) {
        const std::vector<int>& children = this->node(*parent).children;
        if (!std::all_of(children.begin(), children.end(), [this](int child) { return this->node(child).checked; }))
            return;
        at(*parent).checked = true;
    }
}

void ExportSelectionTree::uncheckAbove(int node) {
    // Each ancestor up to the top node is unchecked, whatever its other children hold.
    for (std::optional<int> parent = this->node(node).parent; parent; parent = this->node(*parent).parent)
        at(*parent).checked = false;
}

}  // namespace orx::reports
