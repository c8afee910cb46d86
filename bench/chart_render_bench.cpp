// Drawing a long chart into pictures: a 720-point line chart (a month of hourly snapshots) as PNG
// and as SVG. Qt Charts needs a QApplication, so this program has its own main.
#include "charts/render/picture_formats.h"

#include <QApplication>
#include <QBuffer>

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

// Labels run from 1000 to 1719, and values follow 5000 + 3000·sin(hour·π/12), a 24-hour wave
// between 2000 and 8000; hour 6 gives 8000.
orx::charts::ChartDocument monthOfHours() {
    orx::charts::ChartSeries series{"SerChart11", "PROD:1: physical reads - Total", orx::charts::SeriesType::Line,
                                    QColor(0xC0, 0x30, 0x30), false, true, {}};
    for (int hour = 0; hour < 720; ++hour)
        series.points.push_back({QString::number(1000 + hour), 5000 + 3000 * std::sin(hour * M_PI / 12), {}});
    orx::charts::ChartDocument document;
    document.title = QStringLiteral("Chart1");
    document.series = {series};
    return document;
}

void renderTo(benchmark::State& state, const char* caption) {
    const orx::charts::ChartDocument document = monthOfHours();
    const orx::charts::PictureFormat& format = *orx::charts::pictureFormatNamed(caption);
    for (auto _ : state) {
        // A fresh buffer each iteration makes every pass write one complete picture.
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        // Each picture is 1000 by 500.
        format.write(document, QSize(1000, 500), buffer);
        // Using the size keeps the write from being optimized away.
        benchmark::DoNotOptimize(buffer.data().size());
    }
}

void BM_LineChartToPng(benchmark::State& state) { renderTo(state, "PNG"); }
void BM_LineChartToSvg(benchmark::State& state) { renderTo(state, "SVG"); }

BENCHMARK(BM_LineChartToPng)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LineChartToSvg)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The offscreen platform lets the program run without a display, while a platform set in the
    // environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The QApplication is created before benchmark::Initialize, which takes its own flags out of
    // argv; any words left over end the run with 1.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
