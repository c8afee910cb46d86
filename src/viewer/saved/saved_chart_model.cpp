/*
 * Specialises the saved-item model for chart pictures stored as BMP bytes in a BLOB column of
 * orx_saved_charts. The base class runs the SQL given here and calls readContent and bindContent
 * for the picture. Both pass the picture through one working file in the cache folder, which is
 * written, read and removed within the call. The picture can also be saved to or loaded from a
 * file the user chooses, and scaled onto a printed page.
 */
#include "viewer/saved/saved_chart_model.h"

#include "repository/db/db_query.h"
#include "repository/db/db_statement.h"
#include "viewer/saved/working_files.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPagedPaintDevice>
#include <QPainter>

namespace orx {

namespace {

const QString kWorkingPicture = QStringLiteral("saved_chart.bmp");

// The insert block takes the next id as one above the highest (1 on an empty table), inserts the
// row with an empty BLOB and returns that BLOB into :Chart for the content bind; the update block
// empties and returns the BLOB the same way.
SavedItemModel::Texts chartTexts() {
    return {
        .noun = QStringLiteral("Chart"),
        .pageTitle = QStringLiteral("View Saved Chart"),
        .selectOne = QStringLiteral("select * from orx_saved_charts Where id = :id"),
        .notFound = QStringLiteral("Unable to find chart information."),
        .insertBlock = {QStringLiteral("Begin"),
                        QStringLiteral(" select nvl(max(id+1),1) into :out_param from orx_saved_charts;"),
                        QStringLiteral(" insert into orx_saved_charts (id, name, saved, chart, descr)"),
                        QStringLiteral(" values (:out_param, :name, :saved, EMPTY_BLOB() , :descr);"), QString(),
                        QStringLiteral(" update orx_saved_charts Set Chart = EMPTY_BLOB() Where Id = :out_param"),
                        QStringLiteral(" Returning Chart Into :Chart;"), QStringLiteral("end;")},
        .updateBlock = {QStringLiteral("Begin"), QStringLiteral(" update orx_saved_charts Set name = :name, "),
                        QStringLiteral(" Chart = EMPTY_BLOB(),"), QStringLiteral(" Descr = :descr"),
                        QStringLiteral(" Where Id = :Id"), QStringLiteral(" Returning Chart Into :Chart;"),
                        QStringLiteral("end;")},
        .removeBlock = QStringLiteral("Begin Delete From orx_saved_charts Where Id = :Id; End;"),
    };
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    // This throws UserError rather than prompting, so a failure inside bindContent stops save
    // before the statement runs.
    if (!file.open(QIODevice::ReadOnly)) throw UserError(QStringLiteral("Unable to read file ") + QDir::toNativeSeparators(path));
    return file.readAll();
}

}  // namespace

SavedChartModel::SavedChartModel(db::DbSession& repository, PromptService& prompts)
    : SavedItemModel(repository, prompts, chartTexts()) {}

void SavedChartModel::showNew(const QImage& picture, const QString& suggestedName) {
    startNew(suggestedName);
    picture_ = picture;
    // A new chart opens unfitted; readContent turns fitting on for a stored one.
    fitPicture_ = false;
}

QString SavedChartModel::suggestedName(const QString& dbName, bool awr, const QDateTime& now) {
    return (awr ? QStringLiteral("AWR ") : QString()) + dbName + u' ' + now.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

// The picture travels through the working file, as the stored format is what a BMP file holds.
QByteArray SavedChartModel::bitmapBytes() const {
    const QString path = workingFilePath(kWorkingPicture);
    QFile::remove(path);
    if (!picture_.save(path, "BMP")) throw UserError(QStringLiteral("Unable to write file ") + QDir::toNativeSeparators(path));
    QByteArray bytes = readFile(path);
    // The working file is removed once read, so no copy of the picture is left in the cache
    // folder.
    QFile::remove(path);
    return bytes;
}

void SavedChartModel::readContent(const db::DbQuery& row) {
    const QString path = workingFilePath(kWorkingPicture);
    row.saveFieldToFile(QStringLiteral("chart"), path);
    picture_.load(path, "BMP");
    QFile::remove(path);
    fitPicture_ = true;
}

void SavedChartModel::bindContent(db::DbStatement& statement) const {
    statement.setOutputBlob(QStringLiteral("Chart"), bitmapBytes());
}

void SavedChartModel::saveToBmp(const QString& path) const {
    if (!picture_.save(path, "BMP"))
        prompts().message(QStringLiteral("Unable to write file ") + QDir::toNativeSeparators(path), PromptKind::Error);
}

void SavedChartModel::loadFromBmp(const QString& path) {
    QImage loaded;
    // Loading into a local image leaves the current picture untouched when the file cannot be
    // read; no format is forced, so any picture format Qt can read is accepted.
    if (!loaded.load(path)) {
        prompts().message(QStringLiteral("Unable to read picture file ") + QDir::toNativeSeparators(path), PromptKind::Error);
        return;
    }
    picture_ = loaded;
}

QRectF SavedChartModel::printArea(const QSizeF& picture, const QSizeF& page) {
    // A zero or negative width or height gives an empty area instead of dividing by zero below.
    if (picture.isEmpty() || page.isEmpty()) return {};
    // The aspect ratios are compared: a 1000x500 picture on an 800x1000 page has 2 against 0.8, so
    // it is wider, the scale is 800/1000 = 0.8, and the area is 800x400 from the top left corner.
    const bool widerThanPage = picture.width() / picture.height() > page.width() / page.height();
    const double scale = widerThanPage ? page.width() / picture.width() : page.height() / picture.height();
    return {QPointF(0, 0), picture * scale};
}

void SavedChartModel::print(QPagedPaintDevice& device) const {
    {
        QPainter painter(&device);
        const QSizeF page(device.width(), device.height());
        painter.drawImage(printArea(QSizeF(picture_.size()), page), picture_);
    }
    prompts().message(QStringLiteral("Chart has been successfully printed."));
}

}  // namespace orx
