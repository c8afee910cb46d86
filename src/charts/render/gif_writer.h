#pragma once

#include <QByteArray>
#include <QImage>

namespace orx::charts {

// A GIF89a file of the picture, its colours reduced to a 256-colour palette. Throws
// std::runtime_error with giflib's message when encoding fails.
QByteArray gifFromImage(const QImage& image);

}  // namespace orx::charts
