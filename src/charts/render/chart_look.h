#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>

namespace orx::charts {

// A colour number as the options and the template keep it: the low byte is red, then green, then
// blue (0x00BBGGRR).
QColor colorFromBgr(quint32 bgr);

// How the marks (value labels) of a series are drawn when the series shows them.
struct MarksLook {
    QFont font;
    QColor textColor;
    QColor frameColor;
    int everyNthPoint = 2;

    bool operator==(const MarksLook&) const = default;
};

// How a pie shows its slices: the value after each mark's label, and the biggest slice pulled out
// of the pie by this share of the radius (0: none).
struct PieLook {
    bool valuesInMarks = false;
    qreal biggestSliceExplode = 0;

    bool operator==(const PieLook&) const = default;
};

// Everything about a chart's appearance that outlives its data: what orxchart.cfg keeps and what
// a theme sets.
struct ChartLook {
    QString theme;
    QColor background;
    QColor titleColor;
    QColor axisColor;
    QColor gridColor;
    QColor cursorColor;
    QColor textColor;
    QFont titleFont;
    QFont axisFont;
    bool legendVisible = false;
    bool view3D = false;
    bool gridLines = true;
    QString bottomAxisTitle;
    int bottomLabelAngle = 90;
    bool bottomAxisVisible = true;
    MarksLook marks;
    PieLook pie;

    bool operator==(const ChartLook&) const = default;
};

inline const QString kOrreryTheme = QStringLiteral("Orrery Theme");
// The chart component's own default look, offered under the component's name.
inline const QString kQtChartsTheme = QStringLiteral("Qt Charts");

// The names a theme chooser offers, the system's own first.
QStringList chartThemeNames();

// The system's own look, which every chart starts from.
ChartLook templateLook();

// The look of a named theme; a name that is not a theme gives the template look.
ChartLook themeLook(const QString& name);

// The look a chart takes when a theme is applied to it: the theme's look with the background colour
// option when that names a colour, since the option colours every chart whatever its theme. The
// chart's title is not part of a look, so it stays.
ChartLook applyTheme(const QString& name, const QColor& backColor);

}  // namespace orx::charts
