/*
 * Encodes a picture as GIF in memory with giflib. quantize reduces the image to a 256-colour
 * palette plus one palette index per pixel. gifFromImage then writes that palette as the global
 * colour map, one full-size image descriptor and every row of indexes. giflib's output callback
 * appends to the QByteArray passed as user data, and each giflib failure throws through fail.
 */
#include "charts/render/gif_writer.h"

#include <gif_lib.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace orx::charts {
namespace {

// Returning the full length tells giflib every byte was taken.
int appendToBuffer(GifFileType* gif, const GifByteType* data, int length) {
    static_cast<QByteArray*>(gif->UserData)->append(reinterpret_cast<const char*>(data), length);
    return length;
}

// GifErrorString may give null for an unknown code, hence the fallback text.
[[noreturn]] void fail(int error) {
    const char* text = GifErrorString(error);
    throw std::runtime_error(std::string("GIF encoding failed: ") + (text ? text : "unknown error"));
}

// Closes the encoder on an early throw; its close error is ignored because a failure is already on
// its way.
struct GifCloser {
    void operator()(GifFileType* gif) const {
        int error = 0;
        EGifCloseFile(gif, &error);
    }
};

struct Palette {
    std::vector<GifByteType> indexes;
    std::vector<GifColorType> colors;
};

// RGB888 gives three bytes per pixel in red, green, blue order, split here into the separate
// planes GifQuantizeBuffer takes. Rows are read through constScanLine because lines may be padded.
Palette quantize(const QImage& image) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    const auto width = static_cast<unsigned>(rgb.width());
    const auto height = static_cast<unsigned>(rgb.height());
    std::vector<GifByteType> red(width * height), green(width * height), blue(width * height);
    for (unsigned y = 0; y < height; ++y) {
        const uchar* line = rgb.constScanLine(static_cast<int>(y));
        for (unsigned x = 0; x < width; ++x) {
            red[y * width + x] = line[3 * x];
            green[y * width + x] = line[3 * x + 1];
            blue[y * width + x] = line[3 * x + 2];
        }
    }
    Palette palette{std::vector<GifByteType>(width * height), std::vector<GifColorType>(256)};
    // In and out: the palette size asked for, and the count actually used.
    int colorCount = 256;
    if (GifQuantizeBuffer(width, height, &colorCount, red.data(), green.data(), blue.data(), palette.indexes.data(),
                          palette.colors.data()) == GIF_ERROR)
        fail(E_GIF_ERR_NOT_ENOUGH_MEM);
    return palette;
}

}  // namespace

QByteArray gifFromImage(const QImage& image) {
    Palette palette = quantize(image);
    QByteArray out;
    int error = 0;
    std::unique_ptr<GifFileType, GifCloser> gif(EGifOpen(&out, appendToBuffer, &error));
    if (!gif) fail(error);
    // true selects the GIF89a header.
    EGifSetGifVersion(gif.get(), true);
    std::unique_ptr<ColorMapObject, decltype(&GifFreeMapObject)> map(GifMakeMapObject(256, palette.colors.data()),
                                                                       GifFreeMapObject);
    if (!map) fail(E_GIF_ERR_NOT_ENOUGH_MEM);
    // Eight bits of colour resolution, background index 0; the image covers the whole screen, is
    // not interlaced and has no local colour map.
    if (EGifPutScreenDesc(gif.get(), image.width(), image.height(), 8, 0, map.get()) == GIF_ERROR ||
        EGifPutImageDesc(gif.get(), 0, 0, image.width(), image.height(), false, nullptr) == GIF_ERROR)
        fail(gif->Error);
    // Rows go out top to bottom, each starting width indexes after the last.
    for (int y = 0; y < image.height(); ++y)
        if (EGifPutLine(gif.get(), palette.indexes.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width()),
                        image.width()) == GIF_ERROR)
            fail(gif->Error);
    // Released first so GifCloser does not close it a second time; the explicit close lets its
    // error be reported.
    GifFileType* raw = gif.release();
    if (EGifCloseFile(raw, &error) == GIF_ERROR) fail(error);
    return out;
}

}  // namespace orx::charts
