// Not a test: draws the sample chart in each series type and in each theme to
// <folder>/chart-*.png (default /work/screenshots), for looking at what the renderer makes.
#include "charts/render/chart_look.h"
#include "charts/render/chart_painter.h"
#include "sample_chart.h"

#include <QApplication>
#include <QDir>

#include <cstdio>

using namespace orx::charts;

namespace {

// Renders at a fixed 900 by 480 and only reports a failed write on stderr, so one bad file does
// not stop the other pictures.
void save(const ChartDocument& document, const QDir& folder, const QString& name) {
    const QString path = folder.filePath(QStringLiteral("chart-") + name + QStringLiteral(".png"));
    if (!renderImage(document, QSize(900, 480)).save(path)) std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
}

}  // namespace

int main(int argc, char** argv) {
    // Drawing is offscreen unless a platform is already set, so the tool runs without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The first argument, if given, names the output folder; mkpath also creates any missing
    // parents.
    const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/work/screenshots"));
    QDir().mkpath(folder.path());

    ChartDocument week = orx::charts::testing::sampleWeek();
    save(week, folder, QStringLiteral("week"));

    // The variants start from a trimmed copy with two series of 24 points and marks on the second
    // series only; the bar and pie pictures reuse it.
    ChartDocument marks = week;
    marks.series.resize(2);
    for (ChartSeries& series : marks.series) series.points.resize(24);
    marks.series[1].marksVisible = true;
    save(marks, folder, QStringLiteral("marks"));

    ChartDocument bars = marks;
    for (ChartSeries& series : bars.series) series.type = SeriesType::Bar;
    save(bars, folder, QStringLiteral("bars"));

    ChartDocument pie = marks;
    pie.series.resize(1);
    pie.series[0].type = SeriesType::Pie;
    pie.series[0].points.resize(6);
    pie.series[0].marksVisible = true;
    save(pie, folder, QStringLiteral("pie"));

    for (const QString& theme : chartThemeNames()) {
        ChartDocument themed = week;
        themed.look = themeLook(theme);
        themed.look.legendVisible = true;
        // Spaces are dropped and letters lowered, so "Windows XP" gives chart-theme-windowsxp.png.
        save(themed, folder, QStringLiteral("theme-") + QString(theme).remove(QLatin1Char(' ')).toLower());
    }
    return 0;
}
