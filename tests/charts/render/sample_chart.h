#pragma once

#include "charts/render/chart_document.h"

#include <QDateTime>

#include <cmath>

namespace orx::charts::testing {

// A week of hourly values of two statistics with a daily rhythm, two gaps (an instance restart and
// a missing snapshot) and a trend line of the first: what the report page typically shows.
inline ChartDocument sampleWeek() {
    constexpr int kHours = 7 * 24;
    ChartSeries reads{"SerChart11", "PROD:1: physical reads - Total", SeriesType::Line, QColor(0xC0, 0x30, 0x30), false, true, {}};
    ChartSeries writes{"SerChart12", "PROD:1: physical writes - Total", SeriesType::Area, QColor(0x20, 0x70, 0xC0), false, true, {}};
    const QDateTime start(QDate(2024, 3, 4), QTime(0, 0));
    for (int hour = 0; hour < kHours; ++hour) {
        const QString label = start.addSecs(3600LL * hour).toString(QStringLiteral("MM/dd hh:mm"));
        const double day = std::sin((hour % 24 - 6) * M_PI / 12);
        const bool restart = hour >= 50 && hour < 54;
        const bool missing = hour == 120;
        std::optional<double> read;
        if (!restart && !missing) read = 5000 + 3000 * day + 15 * hour;
        std::optional<double> write;
        if (!restart) write = 1500 + 900 * day;
        reads.points.push_back({label, read, {}});
        writes.points.push_back({label, write, {}});
    }
    // The least-squares line through the first series' points, as the trend function draws it.
    double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (std::size_t i = 0; i < reads.points.size(); ++i) {
        if (!reads.points[i].value) continue;
        const double x = static_cast<double>(i), y = *reads.points[i].value;
        n += 1, sx += x, sy += y, sxx += x * x, sxy += x * y;
    }
    const double slope = (n * sxy - sx * sy) / (n * sxx - sx * sx);
    const double offset = (sy - slope * sx) / n;
    ChartSeries trend{"FuncSeries13", "Trend - " + reads.title, SeriesType::Line, QColor(0x30, 0x90, 0x30), false, true, {}};
    for (std::size_t i = 0; i < reads.points.size(); ++i)
        trend.points.push_back({reads.points[i].label, offset + slope * static_cast<double>(i), {}});

    ChartDocument document;
    document.title = QStringLiteral("Chart1");
    document.series = {writes, reads, trend};
    document.look.legendVisible = true;
    return document;
}

}  // namespace orx::charts::testing
