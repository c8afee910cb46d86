/*
 * Maps a series index to one of 12 fixed colours, cycling through them.
 */
#include "charts/model/series_palette.h"

#include <array>

namespace orx::charts {

QColor seriesPaletteColor(int index) {
    static const std::array<QRgb, 12> colors{0x1f77b4, 0xd62728, 0x2ca02c, 0xff7f0e, 0x9467bd, 0x8c564b,
                                             0xe377c2, 0x17becf, 0xbcbd22, 0x7f7f7f, 0x393b79, 0xad494a};
    const auto size = static_cast<int>(colors.size());
    // The double modulo keeps negative indexes in range: -1 gives (-1 % 12 + 12) % 12 = 11, and 13
    // gives 1.
    return QColor::fromRgb(colors[static_cast<std::size_t>(((index % size) + size) % size)]);
}

}  // namespace orx::charts
