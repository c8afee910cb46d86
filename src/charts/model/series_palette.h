#pragma once

#include <QColor>

namespace orx::charts {

// The colour of the index-th new series: neighbours in the sequence are far apart in hue, so that
// series made one after another never look alike (random products of three numbers often did).
QColor seriesPaletteColor(int index);

}  // namespace orx::charts
