/*
 * Builds the chart looks: the template look every chart starts from, and a fixed table of named
 * themes, each made on demand by its own factory. themeLook and chartThemeNames both walk that
 * table in its order. Each theme other than the template copies the template and changes only its
 * colours and its title and axis fonts. applyTheme lays the background option over whichever look
 * the name gives.
 */
#include "charts/render/chart_look.h"

#include <functional>
#include <utility>

namespace orx::charts {
namespace {

// Regular weight unless bold is asked for, so a call with two arguments gives a plain font.
QFont font(const QString& family, int pointSize, bool bold = false) {
    QFont result(family, pointSize);
    result.setBold(bold);
    return result;
}

// The five colours a theme other than the template sets; lookFrom reuses the axis colour for the
// cursor as well.
struct ThemeColors {
    QColor background;
    QColor title;
    QColor axis;
    QColor grid;
    QColor text;
};

// The component-made themes differ from the template in colours and fonts; the axes, marks and
// cursor behave the same in all of them.
ChartLook lookFrom(const QString& name, const ThemeColors& colors, const QString& fontFamily) {
    // Starting from the template keeps its legend, 3D, grid, bottom axis and marks settings.
    ChartLook look = templateLook();
    look.theme = name;
    look.background = colors.background;
    look.titleColor = colors.title;
    look.axisColor = colors.axis;
    look.gridColor = colors.grid;
    look.textColor = colors.text;
    // The cursor has no colour of its own in ThemeColors and follows the axis colour.
    look.cursorColor = colors.axis;
    // Title at 10 points bold and axis at 8, larger than the template's 8 and 7.
    look.titleFont = font(fontFamily, 10, true);
    look.axisFont = font(fontFamily, 8);
    return look;
}

// A function-local static, built once on the first call; its order is the order chooser names are
// offered in, the template first. Each entry is a factory, so every lookup gets a fresh look the
// caller may change. With two equal names, themeLook finds only the first.
const std::vector<std::pair<QString, std::function<ChartLook()>>>& themes() {
    static const std::vector<std::pair<QString, std::function<ChartLook()>>> table = {
        {kOrreryTheme, templateLook},
        {kQtChartsTheme,
         [] { return lookFrom(kQtChartsTheme, {QColor(0xF4, 0xF4, 0xF4), Qt::black, QColor(0x80, 0x80, 0x80), QColor(0xE0, 0xE0, 0xE0), Qt::black}, "Sans Serif"); }},
        {QStringLiteral("MS Excel"),
         [] { return lookFrom("MS Excel", {Qt::white, Qt::black, Qt::black, QColor(0xBF, 0xBF, 0xBF), Qt::black}, "Arial"); }},
        {QStringLiteral("Classic"),
         [] { return lookFrom("Classic", {QColor(0xC0, 0xC0, 0xC0), Qt::black, Qt::black, Qt::black, Qt::black}, "Times New Roman"); }},
        {QStringLiteral("Business"),
         [] { return lookFrom("Business", {QColor(0xF5, 0xEF, 0xE0), QColor(0x5A, 0x3E, 0x1B), QColor(0x8B, 0x6B, 0x3D), QColor(0xD8, 0xC8, 0xA8), QColor(0x5A, 0x3E, 0x1B)}, "Verdana"); }},
        {QStringLiteral("Web"),
         [] { return lookFrom("Web", {QColor(0xFA, 0xFA, 0xFA), QColor(0x33, 0x66, 0x99), QColor(0x66, 0x66, 0x66), QColor(0xDD, 0xDD, 0xDD), QColor(0x33, 0x33, 0x33)}, "Verdana"); }},
        {QStringLiteral("Windows XP"),
         [] { return lookFrom("Windows XP", {QColor(0xEC, 0xE9, 0xD8), QColor(0x00, 0x3C, 0xA8), QColor(0x00, 0x54, 0xE3), QColor(0xAC, 0xA8, 0x99), Qt::black}, "Tahoma"); }},
        {QStringLiteral("Blues"),
         [] { return lookFrom("Blues", {QColor(0xD6, 0xE8, 0xFA), QColor(0x0B, 0x2E, 0x59), QColor(0x1F, 0x4E, 0x8C), QColor(0x9D, 0xC3, 0xE6), QColor(0x0B, 0x2E, 0x59)}, "Arial"); }},
    };
    return table;
}

}  // namespace

// Bits 0 to 7 become red, 8 to 15 green and 16 to 23 blue; the top byte is ignored. For example
// 0x00332211 gives red 0x11, green 0x22, blue 0x33.
QColor colorFromBgr(quint32 bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

QStringList chartThemeNames() {
    QStringList names;
    for (const auto& theme : themes()) names.append(theme.first);
    return names;
}

// One frame colour is shared by the axis, grid, cursor and marks frame; the pie settings keep
// their defaults.
ChartLook templateLook() {
    const QColor frame = colorFromBgr(0x00FF8080);
    ChartLook look;
    look.theme = kOrreryTheme;
    look.background = colorFromBgr(0x00FEEADE);
    look.titleColor = QColor(Qt::darkBlue);
    look.axisColor = frame;
    look.gridColor = frame;
    look.cursorColor = frame;
    look.textColor = QColor(Qt::darkBlue);
    look.titleFont = font(QStringLiteral("Small Fonts"), 8, true);
    look.axisFont = font(QStringLiteral("Small Fonts"), 7);
    look.legendVisible = false;
    look.view3D = false;
    look.gridLines = true;
    look.bottomAxisTitle = QStringLiteral("Snapshots");
    look.bottomLabelAngle = 90;
    look.bottomAxisVisible = true;
    // Marks in declaration order: font, text colour, frame colour, and a mark on every second
    // point.
    look.marks = {font(QStringLiteral("Arial"), 8), QColor(Qt::blue), frame, 2};
    return look;
}

// Exact, case-sensitive name match; an unknown or empty name falls through to the template.
ChartLook themeLook(const QString& name) {
    for (const auto& theme : themes())
        if (theme.first == name) return theme.second();
    return templateLook();
}

// A default-constructed QColor is invalid and stands for "no background option", leaving the
// theme's own background.
ChartLook applyTheme(const QString& name, const QColor& backColor) {
    ChartLook look = themeLook(name);
    if (backColor.isValid()) look.background = backColor;
    return look;
}

}  // namespace orx::charts
