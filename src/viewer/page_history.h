#pragma once

#include "viewer/context_help.h"

#include <QString>

#include <functional>
#include <vector>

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

// Every page shown, in order, for "Back": each Back returns one page further.
class PageHistory {
public:
    // False when `state` is the page already shown: nothing changes then.
    bool show(const PageState& state);
    // Returns to the page shown before the current one; false when there is none.
    bool back();
    bool canGoBack() const { return states_.size() > 1; }
    // Forgets the pages of a node that is going away and of every node below it.
    void forgetNode(const QTreeWidgetItem* node);
    // Gives each page the node `replacement` returns for its node (the same one, a rebuilt one, or
    // null to forget it), each page once.
    void replaceNodes(const std::function<QTreeWidgetItem*(QTreeWidgetItem*)>& replacement);
    // Forgets a page that is going away.
    void forgetPage(const QWidget* page);

    const PageState& current() const;
    // Oldest first; the last is the current page.
    const std::vector<PageState>& states() const { return states_; }

private:
    // Earlier pages that lost their page or node cannot be returned to.
    void dropUnreachable();

    std::vector<PageState> states_;
};

}  // namespace orx
