/*
 * Exercises the chart settings file: where it lives, saving a look and loading it back, and how
 * loading reacts to a missing or damaged file. The round-trip tests write to settings/orxchart.cfg
 * inside their own temporary folder. loadChartLook returns the look together with an error text,
 * and falls back to the template look when the file cannot be used.
 */
#include "charts/render/chart_settings_file.h"

#include "prompt/prompt_service.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace orx::charts {
namespace {

class ChartSettingsFile : public ::testing::Test {
protected:
    QTemporaryDir dir;
    const QString path = dir.filePath("settings/orxchart.cfg");

    // Creates the settings folder first, because QFile does not create parent folders.
    void writeRaw(const QByteArray& content) const {
        QDir().mkpath(dir.filePath("settings"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
};

TEST_F(ChartSettingsFile, LivesInTheUsersSettingsFolder) {
    // Test mode points QStandardPaths at a test location; it is switched off again so later tests
    // see the normal paths.
    QStandardPaths::setTestModeEnabled(true);
    EXPECT_TRUE(chartSettingsPath().endsWith("/orxchart.cfg"));
    EXPECT_TRUE(chartSettingsPath().startsWith(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)));
    QStandardPaths::setTestModeEnabled(false);
}

TEST_F(ChartSettingsFile, LookSurvivesARoundTrip) {
    ChartLook look = themeLook("Business");
    look.legendVisible = true;
    look.view3D = true;
    look.gridLines = false;
    look.bottomAxisVisible = false;
    look.titleFont.setPointSize(13);
    look.marks.textColor = QColor(0x11, 0x22, 0x33);
    saveChartLook(look, path);
    const LoadedLook loaded = loadChartLook(path);
    EXPECT_TRUE(loaded.error.isEmpty()) << loaded.error.toStdString();
    EXPECT_EQ(loaded.look, look);
}

TEST_F(ChartSettingsFile, NoFileGivesTheTemplateQuietly) {
    const LoadedLook loaded = loadChartLook(path);
    EXPECT_TRUE(loaded.error.isEmpty());
    EXPECT_EQ(loaded.look, templateLook());
}

TEST_F(ChartSettingsFile, DamagedFileGivesTheTemplateAndAnErrorUntilDeleted) {
    const QByteArray good = [&] {
        saveChartLook(themeLook("Blues"), path);
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }();
    // The damage cases are a cut-off file, an array instead of an object, colour strings that no
    // longer begin with #, a boolean stored as a string, and raw binary bytes.
    for (const QByteArray& damaged : {good.left(good.size() / 2), QByteArray("[1, 2]"), QByteArray(good).replace("\"#", "\"x"),
                                      QByteArray(good).replace("\"legendVisible\": false", "\"legendVisible\": \"no\""),
                                      QByteArray("\x00\x01\x02", 3)}) {
        writeRaw(damaged);
        const LoadedLook loaded = loadChartLook(path);
        EXPECT_EQ(loaded.look, templateLook()) << damaged.toStdString();
        EXPECT_TRUE(loaded.error.startsWith("Cannot read the chart settings " + path + ": ")) << loaded.error.toStdString();
    }
    // Deleting the file clears the error again, so the error depends only on what is in the file.
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_TRUE(loadChartLook(path).error.isEmpty());
}

TEST_F(ChartSettingsFile, UnknownThemeNameInTheFileKeepsTheSavedColours) {
    ChartLook look = templateLook();
    look.theme = "Neon Nights";
    look.background = QColor(Qt::yellow);
    saveChartLook(look, path);
    EXPECT_EQ(loadChartLook(path).look, look);
}

TEST_F(ChartSettingsFile, UnwritableFileFails) {
    writeRaw("{}");
    // The target's parent is an existing regular file, so the save cannot create its file and must
    // throw UserError.
    EXPECT_THROW(saveChartLook(templateLook(), dir.filePath("settings/orxchart.cfg/inside")), UserError);
}

}  // namespace
}  // namespace orx::charts
