#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace orx::reports {

// The check tree of the "Export" dialog: grouping nodes (versions, categories) and, at the leaves,
// the reports or monitors that carry their id. Checking a node checks everything below it and
// then each node above that has no unchecked direct child left; unchecking a node unchecks
// everything below and above it.
class ExportSelectionTree {
public:
    struct Node {
        QString caption;
        std::optional<qint64> id;
        bool checked = false;
        std::optional<int> parent;
        std::vector<int> children;
    };

    // Appends an unchecked node under `parent` (a top node without one) and returns its index.
    int addNode(const QString& caption, std::optional<qint64> id = {}, std::optional<int> parent = {});

    void setChecked(int node, bool checked);

    const std::vector<Node>& nodes() const { return nodes_; }
    const Node& node(int index) const { return nodes_.at(static_cast<std::size_t>(index)); }
    std::vector<int> topNodes() const;
    // The ids of the checked nodes that carry one, in tree order.
    std::vector<qint64> checkedIds() const;

private:
    Node& at(int index) { return nodes_.at(static_cast<std::size_t>(index)); }
    void setBelow(int node, bool checked);
    void checkAboveWhenComplete(int node);
    void uncheckAbove(int node);

    std::vector<Node> nodes_;
};

}  // namespace orx::reports
