/*
 * Checks the chart look helpers: decoding BGR colour numbers, the template look, the named theme
 * list and its fallback, and how applyTheme lays a chosen background over a theme. Looks are
 * compared with operator==, and themes are told apart by the rgb value of their background, so
 * each theme must differ at least in background.
 */
#include "charts/render/chart_look.h"

#include <gtest/gtest.h>

#include <set>

namespace orx::charts {
namespace {

TEST(ChartLook, BgrColourNumbersKeepRedInTheLowByte) {
    struct Case {
        quint32 bgr;
        QColor rgb;
    };
    // Worked case: 0x00FEEADE splits into the bytes FE, EA and DE from high to low, and the lowest
    // byte DE is read as red, which gives the template background.
    for (const Case& c : {Case{0x00FEEADE, QColor(0xDE, 0xEA, 0xFE)}, Case{0x00FF8080, QColor(0x80, 0x80, 0xFF)},
                          Case{0x000000FF, QColor(Qt::red)}, Case{0x00FF0000, QColor(Qt::blue)}})
        EXPECT_EQ(colorFromBgr(c.bgr), c.rgb) << std::hex << c.bgr;
}

TEST(ChartLook, TemplateHasTheSystemLook) {
    const ChartLook look = templateLook();
    EXPECT_EQ(look.theme, "Orrery Theme");
    EXPECT_EQ(look.background, QColor(0xDE, 0xEA, 0xFE));
    EXPECT_EQ(look.cursorColor, QColor(0x80, 0x80, 0xFF));
    EXPECT_EQ(look.gridColor, QColor(0x80, 0x80, 0xFF));
    EXPECT_EQ(look.bottomAxisTitle, "Snapshots");
    EXPECT_EQ(look.bottomLabelAngle, 90);
    EXPECT_FALSE(look.legendVisible);
    EXPECT_FALSE(look.view3D);
    EXPECT_EQ(look.marks.everyNthPoint, 2);
    EXPECT_EQ(look.marks.textColor, QColor(Qt::blue));
}

TEST(ChartLook, EveryThemeNameGivesItsOwnDistinctLook) {
    const QStringList names = chartThemeNames();
    for (const char* name : {"Orrery Theme", "MS Excel", "Classic", "Business", "Web", "Windows XP", "Blues"})
        EXPECT_TRUE(names.contains(name)) << name;
    std::set<QRgb> backgrounds;
    for (const QString& name : names) {
        EXPECT_EQ(themeLook(name).theme, name);
        backgrounds.insert(themeLook(name).background.rgb());
    }
    // Equal set and list sizes mean no two themes share a background colour.
    EXPECT_EQ(backgrounds.size(), static_cast<std::size_t>(names.size()));
}

TEST(ChartLook, UnknownThemeIsTheSystemsOwn) {
    EXPECT_EQ(themeLook("Neon Nights"), templateLook());
    EXPECT_EQ(themeLook(""), templateLook());
}

TEST(ChartLook, BackgroundOptionColoursEveryTheme) {
    const QColor back(0x12, 0x34, 0x56);
    for (const QString& name : chartThemeNames()) {
        const ChartLook look = applyTheme(name, back);
        EXPECT_EQ(look.background, back) << name.toStdString();
        EXPECT_EQ(look.titleColor, themeLook(name).titleColor);
    }
    // An invalid QColor leaves the theme's own background in place instead of overriding it.
    EXPECT_EQ(applyTheme("Classic", QColor()).background, themeLook("Classic").background);
}

}  // namespace
}  // namespace orx::charts
