#pragma once

#include <QColor>
#include <QImage>

namespace orx::charts::testing {

// How many pixels of the picture differ clearly from the background: a chart with its lines and
// texts drawn has thousands, an empty or failed one none.
inline int pixelsUnlike(const QImage& image, const QColor& background) {
    int count = 0;
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x) {
            const QColor pixel = rgb.pixelColor(x, y);
            if (std::abs(pixel.red() - background.red()) + std::abs(pixel.green() - background.green()) +
                    std::abs(pixel.blue() - background.blue()) > 60)
                ++count;
        }
    return count;
}

}  // namespace orx::charts::testing
