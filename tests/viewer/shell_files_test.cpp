/*
 * Checks the error log writer, the stored program options and the parser for colour text, using
 * temporary files. The ErrorLog test writes three messages and compares the whole file.
 * OptionsTest gives each test a fresh INI file in its own temporary folder, so every load starts
 * from an empty store.
 */
#include "viewer/error_log.h"
#include "viewer/program_options.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace orx {
namespace {

TEST(ErrorLog, WritesStampedLinesAndSkipsListIndexErrors) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("orxerr.log"));
    {
        ErrorLog log(path);
        const QDateTime when(QDate(2026, 3, 7), QTime(14, 5, 9));
        EXPECT_TRUE(log.write(QStringLiteral("ORA-00942: table or view does not exist"), when));
        // A "List Index Out Of Bounds" message is not written, and write() returns false for it.
        EXPECT_FALSE(log.write(QStringLiteral("List Index Out Of Bounds (3)"), when));
        EXPECT_TRUE(log.write(QStringLiteral("Orrery repository is not installed."), when.addDays(1)));
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Each line is the month/day/two-digit-year stamp, two spaces, then the message. The second
    // kept line carries the day added by addDays(1).
    EXPECT_EQ(QString::fromUtf8(file.readAll()),
              "03/07/26 14:05:09  ORA-00942: table or view does not exist\n"
              "03/08/26 14:05:09  Orrery repository is not installed.\n");
}

class OptionsTest : public ::testing::Test {
protected:
    QTemporaryDir dir_;
    QSettings settings_{dir_.filePath(QStringLiteral("Enterprise.ini")), QSettings::IniFormat};
};

TEST_F(OptionsTest, FirstStartWritesEveryDefault) {
    const ProgramOptions options = ProgramOptions::load(settings_);
    // The first load of an empty store writes every default back to it, which makes 32 keys.
    EXPECT_EQ(settings_.allKeys().size(), 32);
    EXPECT_EQ(settings_.value("lastProfile").toInt(), -1);
    EXPECT_EQ(settings_.value("sp7").toInt(), 450);
    EXPECT_EQ(settings_.value("backColor").toString(), "$00FEEADE");
    EXPECT_EQ(settings_.value("snapTimeFormat").toString(), "mm/dd hh:nn");
    EXPECT_TRUE(settings_.value("SkipOverview").toBool());
    EXPECT_TRUE(options.showInstallWin);
    EXPECT_EQ(options.softwareVersion, "1.7.26.9");
}

TEST_F(OptionsTest, DeletedValueAloneReturnsToItsDefault) {
    ProgramOptions options = ProgramOptions::load(settings_);
    options.showInstallWin = false;
    options.serType = 3;
    options.chartTheme = QStringLiteral("Plain");
    options.save(settings_);
    // Only this one key is deleted. The other saved values must survive the next load.
    settings_.remove("SerType");

    const ProgramOptions next = ProgramOptions::load(settings_);
    // The missing SerType falls back to 1 and is written back to the store, while the false flag
    // and "Plain" keep their saved values.
    EXPECT_EQ(next.serType, 1);
    EXPECT_FALSE(next.showInstallWin);
    EXPECT_EQ(next.chartTheme, "Plain");
    EXPECT_EQ(settings_.value("SerType").toInt(), 1);
}

TEST(ColourText, ReadsBlueGreenRedBytes) {
    // The hex digits after "$00" are read in pairs and reversed: FE, EA, DE become 0xDEEAFE. Text
    // that does not parse, such as "blue", returns the fallback argument unchanged.
    EXPECT_EQ(colourFromText(QStringLiteral("$00FEEADE"), 0), 0xDEEAFEu);
    EXPECT_EQ(colourFromText(QStringLiteral("blue"), 7), 7u);
}

}  // namespace
}  // namespace orx
