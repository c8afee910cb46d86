#pragma once

#include "viewer/context_help.h"

#include <QString>

#include <functional>

class QTreeWidgetItem;
class QWidget;

namespace orx {

// One page as shown: the page, the tree node selected and the common title at the time.
struct PageState {
    QWidget* page = nullptr;
    QTreeWidgetItem* node = nullptr;
    QString title;
    PageKind kind = PageKind::Other;

    bool operator==(const PageState& other) const {
        return page == other.page && node == other.node && title == other.title;
    }
};

// The current and the previous page, for "Back".
class PageHistory {
public:
    // False when `state` is the page already shown: nothing changes then.
    bool show(const PageState& state);
    // Swaps current and previous; false when there is no previous page.
    bool back();
    // Forgets pages of a node that is going away.
    void forgetNode(const QTreeWidgetItem* node);
    // Gives each page the node `replacement` returns for its node (the same one, a rebuilt one, or
    // null to forget it), each page once.
    void replaceNodes(const std::function<QTreeWidgetItem*(QTreeWidgetItem*)>& replacement);
    // Forgets a page that is going away.
    void forgetPage(const QWidget* page);

    const PageState& current() const { return current_; }
    const PageState& previous() const { return previous_; }

private:
    PageState current_;
    PageState previous_;
};

}  // namespace orx
