/*
 * Draws one series as a picture file at a fixed size. The format comes from the path's extension,
 * and the look from the saved chart settings with the legend forced on.
 */
#include "chart_picture.h"

#include "cli_error.h"
#include "charts/render/chart_document.h"
#include "charts/render/chart_settings_file.h"
#include "charts/render/picture_formats.h"

#include <QSize>

#include <iostream>

namespace orx::orxcli {
namespace {

// The size a chart panel has in the viewer's default window, so a picture reads the same.
constexpr QSize kPictureSize{1000, 560};

charts::ChartLook savedLook() {
    const charts::LoadedLook loaded = charts::loadChartLook(charts::chartSettingsPath());
    // An unreadable settings file is reported on standard error but does not stop the picture; the
    // returned look is drawn anyway.
    if (!loaded.error.isEmpty()) std::cerr << "orxcli: " << loaded.error.toStdString() << '\n';
    return loaded.look;
}

}  // namespace

bool isPicturePath(const QString& path) { return charts::pictureFormatForFile(path) != nullptr; }

void writeChartPicture(const charts::ChartSeries& series, const QString& title, const QString& path) {
    const charts::PictureFormat* format = charts::pictureFormatForFile(path);
    if (!format) throw CliError(QStringLiteral("cannot write a chart to %1: unknown picture format").arg(path));
    charts::ChartDocument document;
    document.title = title;
    document.series = {series};
    document.look = savedLook();
    // Set after loading, so a saved look that hides the legend still shows one.
    document.look.legendVisible = true;
    charts::savePicture(document, kPictureSize, *format, path);
}

}  // namespace orx::orxcli
