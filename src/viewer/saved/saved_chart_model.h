#pragma once

#include "viewer/saved/saved_item_model.h"

#include <QImage>
#include <QRectF>

class QPagedPaintDevice;

namespace orx {

// The page "View Saved Chart": a chart picture kept in ORX_SAVED_CHARTS as a bitmap file image.
class SavedChartModel : public SavedItemModel {
public:
    SavedChartModel(db::DbSession& repository, PromptService& prompts);

    // "Save Chart To Repository" of a chart page: the chart's picture as a new, unsaved item.
    void showNew(const QImage& picture, const QString& suggestedName);
    // The name a new chart of database `dbName` is given: "PROD 2024-03-15 10:00:00", with "AWR "
    // in front for an AWR database.
    static QString suggestedName(const QString& dbName, bool awr, const QDateTime& now);

    const QImage& picture() const { return picture_; }
    // "Fit Picture": the picture stretched to the page; on for a stored chart when it opens.
    bool fitPicture() const { return fitPicture_; }
    void setFitPicture(bool fit) { fitPicture_ = fit; }

    // The picture in the stored format, as the BLOB holds it.
    QByteArray bitmapBytes() const;
    // "Save Chart To BMP File" and "Load Chart From BMP File"; a file that cannot be written or read
    // as a picture is reported and changes nothing.
    void saveToBmp(const QString& path) const;
    void loadFromBmp(const QString& path);
    // "Print Chart Picture": the picture scaled to the page (printArea) from its top left corner,
    // then "Chart has been successfully printed.".
    void print(QPagedPaintDevice& device) const;
    // The picture's place on a page: its aspect ratio kept, filling the width when the picture is
    // relatively wider than the page, else the height.
    static QRectF printArea(const QSizeF& picture, const QSizeF& page);

private:
    void readContent(const db::DbQuery& row) override;
    void bindContent(db::DbStatement& statement) const override;

    QImage picture_;
    bool fitPicture_ = false;
};

}  // namespace orx
