/*
 * Checks SavedChartModel against the installed repository. A chart shown with showNew stays new,
 * with id -1, until save inserts it; later saves update that same row. open reloads a stored row,
 * and remove asks through the scripted prompts before it deletes. storedBlob reads the table
 * directly, so the bytes that reached orx_saved_charts can be compared with the model's own.
 * Further cases cover refusals, a failing database, BMP files, print scaling, suggested names and
 * the folder that holds working files.
 */
#include "viewer/saved/saved_chart_model.h"

#include "repository/db/db_error.h"
#include "repository/program_folder.h"

#include "saved_items_fixture.h"

#include <QPainter>
#include <QPdfWriter>

namespace orx::testing {
namespace {

// A picture with something on it, so that a lost or garbled picture shows.
QImage chartPicture(const QSize& size = {320, 200}) {
    // Format_RGB32 is also the format reopened pictures are converted to before comparing, so
    // equality compares pixels and not formats.
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setPen(QPen(Qt::darkBlue, 3));
    painter.drawLine(0, size.height(), size.width(), 0);
    painter.fillRect(10, 10, 40, 30, Qt::red);
    return picture;
}

class SavedChartModelTest : public SavedItemsFixture {
protected:
    // Reads the chart column with its own query and bypasses the model, so a test sees exactly
    // what the table holds.
    QByteArray storedBlob(qint64 id) const {
        db::DbQuery query(*repository_);
        query.setSql(QStringLiteral("select chart from orx_saved_charts where id = :id"));
        query.setInteger(QStringLiteral("id"), id);
        query.open();
        return query.field(0).asBytes();
    }
    // The returned model is not saved yet: its id is -1 until save succeeds.
    std::unique_ptr<SavedChartModel> newChart(const QString& name) {
        auto model = std::make_unique<SavedChartModel>(*repository_, prompts_);
        model->showNew(chartPicture(), name);
        return model;
    }
};

TEST_F(SavedChartModelTest, SavingANewChartTwiceInsertsOnceAndThenUpdatesTheSameRow) {
    SavedChartModel model(*repository_, prompts_);
    model.showNew(chartPicture(), QStringLiteral("PROD 2024-03-15 10:00:00"));
    // Before the first save the title carries no name, even though showNew gave one.
    EXPECT_EQ(model.id(), -1);
    EXPECT_EQ(model.addedToRepository(), "Not added yet.");
    EXPECT_EQ(model.title(), "View Saved Chart");
    model.setDescription(QStringLiteral("CPU over the batch window"));

    ASSERT_TRUE(model.save());
    EXPECT_EQ(model.id(), 1);
    EXPECT_EQ(prompts_.lastText(), "Chart has been successfully saved to the repository.");
    // Kept so the second save can be shown to leave the saving time unchanged.
    const QDateTime firstSaved = model.saved();
    EXPECT_TRUE(firstSaved.isValid());
    EXPECT_EQ(model.addedToRepository(), firstSaved.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));

    // After the rename, the id stays 1 and the row count stays 1, so the second save is an update;
    // the title now quotes the stored name.
    model.setName(QStringLiteral("Batch CPU"));
    ASSERT_TRUE(model.save());
    EXPECT_EQ(model.id(), 1);
    EXPECT_EQ(rowCount("orx_saved_charts"), 1);
    EXPECT_EQ(model.saved(), firstSaved);
    EXPECT_EQ(model.title(), "View Saved Chart \"Batch CPU\"");
    // "BM" is the BMP file signature, so the blob is a whole BMP file, byte for byte what
    // bitmapBytes returns.
    EXPECT_EQ(storedBlob(1), model.bitmapBytes());
    EXPECT_TRUE(storedBlob(1).startsWith("BM"));

    // Another chart gets the next id, 2, so ids count up from 1 in this repository.
    auto second = newChart(QStringLiteral("second"));
    ASSERT_TRUE(second->save());
    EXPECT_EQ(second->id(), 2);
}

TEST_F(SavedChartModelTest, AReopenedChartShowsTheStoredPictureNameDescriptionAndSavingTime) {
    auto saved = newChart(QStringLiteral("Logical reads"));
    saved->setDescription(QStringLiteral("Week of 11 March"));
    ASSERT_TRUE(saved->save());

    SavedChartModel reopened(*repository_, prompts_);
    // A separate model loads by id, so everything checked below comes from the row and not from
    // the saving model.
    ASSERT_TRUE(reopened.open(saved->id()));
    EXPECT_EQ(reopened.name(), "Logical reads");
    EXPECT_EQ(reopened.description(), "Week of 11 March");
    EXPECT_EQ(reopened.saved(), saved->saved());
    EXPECT_EQ(reopened.title(), "View Saved Chart \"Logical reads\"");
    // A reopened chart has fitPicture set. The picture is converted before comparing because the
    // decoded BMP may come back in another format.
    EXPECT_TRUE(reopened.fitPicture());
    EXPECT_EQ(reopened.picture().convertToFormat(QImage::Format_RGB32), chartPicture());
    EXPECT_EQ(reopened.bitmapBytes(), storedBlob(saved->id()));
    // The picture passed through the working file, which is gone again.
    EXPECT_FALSE(QFile::exists(workingFilePath(QStringLiteral("saved_chart.bmp"))));
}

TEST_F(SavedChartModelTest, RefusalsAndAMissingRowAreMessagesThatStoreNothing) {
    // A name of only spaces counts as no name: save refuses with a message and inserts nothing.
    auto unnamed = newChart(QStringLiteral("   "));
    EXPECT_FALSE(unnamed->save());
    EXPECT_EQ(prompts_.lastText(), "Name field is not specified.");
    EXPECT_EQ(rowCount("orx_saved_charts"), 0);

    SavedChartModel missing(*repository_, prompts_);
    // The table is empty, so id 41 is not found; open returns false and leaves the model without a
    // chart.
    EXPECT_FALSE(missing.open(41));
    EXPECT_EQ(prompts_.lastText(), "Unable to find chart information.");
    EXPECT_FALSE(missing.revert());
    EXPECT_FALSE(missing.remove());  // nothing stored, nothing asked
}

TEST_F(SavedChartModelTest, RemovalAsksAndTakesOnlyItsOwnRow) {
    auto kept = newChart(QStringLiteral("kept"));
    auto removed = newChart(QStringLiteral("removed"));
    ASSERT_TRUE(kept->save());
    ASSERT_TRUE(removed->save());

    // answer scripts the reply to the next confirmation; declining leaves both rows in place.
    prompts_.answer(false);
    EXPECT_FALSE(removed->remove());
    EXPECT_EQ(rowCount("orx_saved_charts"), 2);
    prompts_.answer(true);
    EXPECT_TRUE(removed->remove());
    // The last two prompts are the confirmation and then the success message, in that order.
    EXPECT_EQ(prompts_.texts().mid(prompts_.texts().size() - 2),
              QStringList({"Are you sure?", "Chart has been successfully removed from the repository."}));
    db::DbQuery left(*repository_);
    left.setSql(QStringLiteral("select id from orx_saved_charts"));
    left.open();
    // Only the kept chart's row remains, so remove deletes by the model's own id.
    EXPECT_EQ(left.field(QStringLiteral("id")).asInteger(), kept->id());
    EXPECT_EQ(left.recordCount(), 1);
    EXPECT_FALSE(removed->revert());  // the page leaves a chart that is gone
}

TEST_F(SavedChartModelTest, ADatabaseErrorIsOraclesTextAndLeavesTheChartNew) {
    // Without the descr column the insert fails inside the database, so save throws db::DbError
    // instead of returning false.
    execute(*repository_, QStringLiteral("alter table orx_saved_charts drop column descr"));
    auto model = newChart(QStringLiteral("doomed"));
    try {
        model->save();
        FAIL() << "the save went through";
    } catch (const db::DbError& error) {
        // The error carries the database's own message text, which begins with "ORA-".
        EXPECT_TRUE(error.message().startsWith("ORA-")) << error.message().toStdString();
    }
    // After the failed insert the model keeps id -1 and its "Not added yet." text.
    EXPECT_EQ(model->id(), -1);
    EXPECT_EQ(model->addedToRepository(), "Not added yet.");
    EXPECT_EQ(rowCount("orx_saved_charts"), 0);
}

TEST_F(SavedChartModelTest, BmpFilesRoundTripAndAnUnreadableOneChangesNothing) {
    auto model = newChart(QStringLiteral("file"));
    const QString path = files_.filePath(QStringLiteral("chart.bmp"));
    // saveToBmp writes exactly the bytes that bitmapBytes returns.
    model->saveToBmp(path);
    EXPECT_EQ(fileBytes(path), model->bitmapBytes());

    SavedChartModel other(*repository_, prompts_);
    // other starts from a null picture, so the equality below can only hold if loadFromBmp
    // replaced it.
    other.showNew(QImage(), QStringLiteral("empty"));
    other.loadFromBmp(path);
    EXPECT_EQ(other.picture().convertToFormat(QImage::Format_RGB32), chartPicture());
    // A file that is not a BMP gives a message and keeps the picture that was loaded before.
    other.loadFromBmp(writeFile(QStringLiteral("broken.bmp"), "not a picture"));
    EXPECT_TRUE(prompts_.lastText().startsWith("Unable to read picture file "));
    EXPECT_EQ(other.picture().convertToFormat(QImage::Format_RGB32), chartPicture());
}

TEST_F(SavedChartModelTest, PrintingScalesThePictureToThePageKeepingItsShape) {
    struct Case {
        QSizeF picture;
        QSizeF page;
        QRectF area;
    };
    // Each expected area is the picture scaled by the smaller of the page-to-picture width and
    // height ratios, placed at the origin. For 400x100 on 200x300 that is min(0.5, 3) = 0.5,
    // giving 200x50. For 100x400 it is min(2, 0.75), giving 75x300. For 50x50 it is min(4, 6),
    // giving 200x200. A zero-sized picture gives an empty rectangle.
    const Case cases[] = {
        {{400, 100}, {200, 300}, {0, 0, 200, 50}},    // wider than the page: fills the width
        {{100, 400}, {200, 300}, {0, 0, 75, 300}},    // taller: fills the height
        {{50, 50}, {200, 300}, {0, 0, 200, 200}},     // small pictures grow
        {{0, 0}, {200, 300}, {}},
    };
    for (const Case& one : cases) EXPECT_EQ(SavedChartModel::printArea(one.picture, one.page), one.area);

    auto model = newChart(QStringLiteral("printed"));
    const QString pdf = files_.filePath(QStringLiteral("chart.pdf"));
    {
        QPdfWriter writer(pdf);
        model->print(writer);
    }
    EXPECT_TRUE(fileBytes(pdf).startsWith("%PDF"));
    EXPECT_EQ(prompts_.lastText(), "Chart has been successfully printed.");
}

// suggestedName is static, so no repository fixture is needed; the flag only puts "AWR " ahead of
// the same database name and time.
TEST(SavedChartNameTest, ANewChartIsNamedAfterItsDatabaseAndTheTime) {
    const QDateTime now(QDate(2024, 3, 15), QTime(10, 5, 9));
    EXPECT_EQ(SavedChartModel::suggestedName(QStringLiteral("PROD"), false, now), "PROD 2024-03-15 10:05:09");
    EXPECT_EQ(SavedChartModel::suggestedName(QStringLiteral("PROD"), true, now), "AWR PROD 2024-03-15 10:05:09");
}

TEST_F(SavedChartModelTest, WorkingFilesLiveInTheUsersFolderAndAreReplacedWhole) {
    const QString path = workingFilePath(QStringLiteral("saved_chart.bmp"));
    // The path lies under cache_ because SetUp points XDG_CACHE_HOME there.
    EXPECT_TRUE(path.startsWith(cache_.path()));
    EXPECT_FALSE(path.startsWith(ProgramFolder::path()));
    rewriteFile(path, "a longer first content");
    // Writing shorter content after longer content must leave no tail of the old bytes.
    rewriteFile(path, "short");
    EXPECT_EQ(fileBytes(path), "short");
}

}  // namespace
}  // namespace orx::testing
