#include "viewer/page_history.h"

#include <QTreeWidgetItem>

#include <algorithm>

namespace orx {

bool PageHistory::show(const PageState& state) {
    if (state == current()) return false;
    states_.push_back(state);
    return true;
}

bool PageHistory::back() {
    if (!canGoBack()) return false;
    states_.pop_back();
    return true;
}

const PageState& PageHistory::current() const {
    static const PageState none;
    return states_.empty() ? none : states_.back();
}

void PageHistory::forgetNode(const QTreeWidgetItem* node) {
    replaceNodes([node](QTreeWidgetItem* item) {
        for (const QTreeWidgetItem* above = item; above; above = above->parent())
            if (above == node) return static_cast<QTreeWidgetItem*>(nullptr);
        return item;
    });
}

void PageHistory::replaceNodes(const std::function<QTreeWidgetItem*(QTreeWidgetItem*)>& replacement) {
    for (PageState& state : states_) state.node = replacement(state.node);
    dropUnreachable();
}

void PageHistory::forgetPage(const QWidget* page) {
    for (PageState& state : states_)
        if (state.page == page) state = {};
    dropUnreachable();
}

// The current page stays whatever happened to it, as it did before; of the earlier ones only those
// with a page and, but for the welcome page, a node are kept, and a page never follows itself.
void PageHistory::dropUnreachable() {
    if (states_.empty()) return;
    const PageState current = states_.back();
    states_.pop_back();
    std::erase_if(states_, [](const PageState& state) {
        return !state.page || (state.node == nullptr && state.kind != PageKind::Welcome);
    });
    states_.erase(std::unique(states_.begin(), states_.end()), states_.end());
    if (states_.empty() || !(states_.back() == current)) states_.push_back(current);
}

}  // namespace orx
