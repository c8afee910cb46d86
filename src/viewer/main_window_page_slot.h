#pragma once

// The definition of MainWindow::showStatspackPage, for the files that show pages through it.

#include "viewer/main_window.h"

#include <QStackedWidget>

namespace orx {

template <typename Page>
void MainWindow::showStatspackPage(std::unique_ptr<Page>& slot, std::unique_ptr<Page> page, PageKind kind,
                                   const QString& title, QTreeWidgetItem* node) {
    // The page it replaces may be the one shown: the history forgets it as it goes.
    slot = std::move(page);
    Page* shown = slot.get();
    shown->setAttribute(Qt::WA_StyledBackground);
    pages_->addWidget(shown);
    connect(shown, &QObject::destroyed, this, [this, shown] { history_.forgetPage(shown); });
    connect(shown, &Page::closeRequested, this, &MainWindow::goBack);
    showPage(shown, kind, title, node);
}

}  // namespace orx
