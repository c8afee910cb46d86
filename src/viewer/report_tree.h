#pragma once

#include "alerting/favourite_store.h"

#include <QTreeWidget>

#include <vector>

class QAction;

namespace orx {

namespace reports {
class ReportList;
}

// "Report List": "Favorite Statistic Reports", the categories of the current database's reports,
// each with its reports, and "Recently Opened Reports". A click on a report asks for it to be
// opened, a click on a favourite for its chart.
class ReportTree : public QTreeWidget {
    Q_OBJECT
public:
    explicit ReportTree(QWidget* parent = nullptr);

    static inline const QString kFavouritesCaption = QStringLiteral("Favorite Statistic Reports");

    // Shows the list, keeping the categories that were expanded.
    void showList(const reports::ReportList& list);
    // The children of "Favorite Statistic Reports", the list's first node.
    void showFavourites(std::vector<alerting::Favourite> favourites);
    QTreeWidgetItem* favouritesItem() const;
    // "Remove Statistic From Favorites", offered on a favourite; it acts on the current item.
    QAction* removeFavouriteAction() const { return removeFavourite_; }
    // The item of a report in its own category (not among the recent ones).
    QTreeWidgetItem* findReport(const QString& title) const;

signals:
    void reportChosen(qint64 reportId);
    // A favourite was clicked: its statistic is charted.
    void favouriteChosen(qint64 statId);
    void favouriteRemoveRequested(qint64 favouriteId);

private:
    void addFavouritesBranch();
    void showContextMenu(const QPoint& position);

    std::vector<alerting::Favourite> favourites_;
    QAction* removeFavourite_;
};

}  // namespace orx
