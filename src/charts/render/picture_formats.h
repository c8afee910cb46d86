#pragma once

#include "charts/render/chart_document.h"

#include <QSize>
#include <QString>

#include <functional>
#include <vector>

class QIODevice;

namespace orx::charts {

// A picture file a chart can be saved as. The table serves the save commands of the viewer and the
// command line alike.
struct PictureFormat {
    QString caption;    // "BMP"
    QString extension;  // ".bmp"
    // Draws the document at `size` into the device; throws std::runtime_error on failure.
    std::function<void(const ChartDocument&, const QSize&, QIODevice&)> write;

    // "BMP picture (*.bmp)", for a file dialog.
    QString filter() const;
};

const std::vector<PictureFormat>& pictureFormats();

// The format with this caption, or nullptr.
const PictureFormat* pictureFormatNamed(const QString& caption);
// The format whose extension ends the path (in any case), or nullptr.
const PictureFormat* pictureFormatForFile(const QString& path);

// The chosen name with the format's extension appended unless it already ends with it.
QString pictureFileName(const QString& chosen, const PictureFormat& format);

// Saves the chart picture under pictureFileName(chosen) and returns that name. The picture is
// written to a temporary file that replaces the target only when complete, so a failure leaves no
// partial picture and any older file as it was; it throws UserError
// "Cannot create <file>: <the system's reason>".
QString savePicture(const ChartDocument& document, const QSize& size, const PictureFormat& format, const QString& chosen);

}  // namespace orx::charts
