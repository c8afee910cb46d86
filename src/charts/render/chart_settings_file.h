#pragma once

#include "charts/render/chart_look.h"

#include <QString>

namespace orx::charts {

// orxchart.cfg: the look of the charts between runs (no series, no data), a JSON object, kept in
// the user's settings folder because the program folder may be read-only and shared.

// <the user's settings folder>/orxchart.cfg.
QString chartSettingsPath();

struct LoadedLook {
    ChartLook look;
    QString error;  // empty when the file was read or did not exist
};

// The saved look; the template look when there is no file. A damaged file gives the template look
// and an error naming the file, and stays until it is deleted or saved over.
LoadedLook loadChartLook(const QString& path);

// Replaces the file with the look as a whole; throws UserError "Cannot create <path>: <reason>".
void saveChartLook(const ChartLook& look, const QString& path);

}  // namespace orx::charts
