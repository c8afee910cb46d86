/*
 * Keeps the table of picture formats, each a caption, an extension and a writer that draws the
 * chart into a QIODevice. Raster formats render an image first and pass it to QImageWriter or the
 * GIF encoder; SVG and PDF paint straight into their generators. savePicture fixes the file name,
 * writes through QSaveFile and commits only after the writer succeeds. It turns every failure into
 * a UserError.
 */
#include "charts/render/picture_formats.h"

#include "charts/render/chart_painter.h"
#include "charts/render/gif_writer.h"
#include "prompt/prompt_service.h"

#include <QImageWriter>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QSvgGenerator>

#include <stdexcept>

namespace orx::charts {
namespace {

// Captures the format name and quality by value; quality -1 leaves QImageWriter's default, and
// JPEG uses 100.
auto rasterWriter(const char* format, int quality) {
    return [format, quality](const ChartDocument& document, const QSize& size, QIODevice& device) {
        QImageWriter writer(&device, format);
        writer.setQuality(quality);
        if (!writer.write(renderImage(document, size))) throw std::runtime_error(writer.errorString().toStdString());
    };
}

void writeGif(const ChartDocument& document, const QSize& size, QIODevice& device) {
    const QByteArray gif = gifFromImage(renderImage(document, size));
    // A short write throws with the device's error.
    if (device.write(gif) != gif.size()) throw std::runtime_error(device.errorString().toStdString());
}

void writeSvg(const ChartDocument& document, const QSize& size, QIODevice& device) {
    QSvgGenerator svg;
    svg.setOutputDevice(&device);
    svg.setSize(size);
    // A view box equal to the size gives one SVG unit per chart pixel.
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setTitle(document.title);
    renderChart(document, svg, size);
}

void writePdf(const ChartDocument& document, const QSize& size, QIODevice& device) {
    QPdfWriter pdf(&device);
    pdf.setTitle(document.title);
    pdf.setCreator(QStringLiteral("Orrery Enterprise"));
    // One page the size of the chart, a point per pixel, so that it looks as it does on screen.
    pdf.setResolution(72);
    pdf.setPageSize(QPageSize(QSizeF(size), QPageSize::Point));
    // With no margins, pdf.width() and pdf.height() span the whole page.
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&pdf);
    paintChart(document, painter, QRectF(0, 0, pdf.width(), pdf.height()), QSizeF(size));
}

}  // namespace

QString PictureFormat::filter() const {
    return caption + QStringLiteral(" picture (*") + extension + QStringLiteral(")");
}

// Built once; the order is the order formats are offered in, and the lookups below return the
// first match.
const std::vector<PictureFormat>& pictureFormats() {
    static const std::vector<PictureFormat> formats = {
        {QStringLiteral("BMP"), QStringLiteral(".bmp"), rasterWriter("bmp", -1)},
        {QStringLiteral("GIF"), QStringLiteral(".gif"), writeGif},
        {QStringLiteral("JPEG"), QStringLiteral(".jpg"), rasterWriter("jpeg", 100)},
        {QStringLiteral("PNG"), QStringLiteral(".png"), rasterWriter("png", -1)},
        {QStringLiteral("SVG"), QStringLiteral(".svg"), writeSvg},
        {QStringLiteral("PDF"), QStringLiteral(".pdf"), writePdf},
    };
    return formats;
}

// Case-insensitive, so "png" finds PNG; an unknown caption gives nullptr.
const PictureFormat* pictureFormatNamed(const QString& caption) {
    for (const PictureFormat& format : pictureFormats())
        if (format.caption.compare(caption, Qt::CaseInsensitive) == 0) return &format;
    return nullptr;
}

// Only the listed extensions match: "chart.PNG" gives PNG, while "chart.jpeg" gives nullptr
// because JPEG's extension is ".jpg".
const PictureFormat* pictureFormatForFile(const QString& path) {
    for (const PictureFormat& format : pictureFormats())
        if (path.endsWith(format.extension, Qt::CaseInsensitive)) return &format;
    return nullptr;
}

// Examples with JPEG: "report" becomes "report.jpg", while "report.JPG" stays as it is.
QString pictureFileName(const QString& chosen, const PictureFormat& format) {
    return chosen.endsWith(format.extension, Qt::CaseInsensitive) ? chosen : chosen + format.extension;
}

// Three ways to fail: the temporary file cannot open, the writer throws, or the commit fails. Only
// std::runtime_error is caught; other exceptions pass through uncaught.
QString savePicture(const ChartDocument& document, const QSize& size, const PictureFormat& format, const QString& chosen) {
    const QString path = pictureFileName(chosen, format);
    QSaveFile file(path);
    QString reason;
    if (file.open(QIODevice::WriteOnly)) {
        try {
            format.write(document, size, file);
            if (file.commit()) return path;
            reason = file.errorString();
        } catch (const std::runtime_error& error) {
            reason = QString::fromStdString(error.what());
        }
        // Reached after a failed commit or a caught throw; discards the temporary file so the
        // target stays untouched.
        file.cancelWriting();
    } else {
        reason = file.errorString();
    }
    throw UserError(QStringLiteral("Cannot create ") + path + QStringLiteral(": ") + reason);
}

}  // namespace orx::charts
