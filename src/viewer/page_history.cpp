#include "viewer/page_history.h"

#include <utility>

namespace orx {

bool PageHistory::show(const PageState& state) {
    if (state == current_) return false;
    previous_ = std::exchange(current_, state);
    return true;
}

bool PageHistory::back() {
    if (!previous_.page) return false;
    std::swap(current_, previous_);
    return true;
}

void PageHistory::forgetNode(const QTreeWidgetItem* node) {
    replaceNodes([node](QTreeWidgetItem* item) { return item == node ? nullptr : item; });
}

void PageHistory::replaceNodes(const std::function<QTreeWidgetItem*(QTreeWidgetItem*)>& replacement) {
    for (PageState* state : {&current_, &previous_}) state->node = replacement(state->node);
    if (previous_.node == nullptr && previous_.kind != PageKind::Welcome) previous_ = {};
}

void PageHistory::forgetPage(const QWidget* page) {
    for (PageState* state : {&current_, &previous_})
        if (state->page == page) *state = {};
}

}  // namespace orx
