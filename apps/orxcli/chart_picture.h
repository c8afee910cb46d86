#pragma once

#include "charts/model/chart_series.h"

#include <QString>

namespace orx::orxcli {

// Whether a chart written to `path` is a picture: any extension of the renderer's picture formats.
bool isPicturePath(const QString& path);
// The chart of one series titled `title`, drawn in the saved chart look (orxchart.cfg) or the
// system's own, written to `path` in the format its extension names.
void writeChartPicture(const charts::ChartSeries& series, const QString& title, const QString& path);

}  // namespace orx::orxcli
