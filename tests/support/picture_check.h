#pragma once

#include <QColor>
#include <QIODevice>
#include <QImage>
#include <QRegularExpression>
#include <QXmlStreamReader>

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

// What an SVG file holds, read with an XML parser: its root element, the shapes drawn and the
// texts of its title elements.
struct SvgContent {
    QString root;
    int shapes = 0;
    QStringList titles;
    QString error;  // the parser's, empty for a well-formed file
};

inline SvgContent readSvg(QIODevice& device) {
    SvgContent content;
    QXmlStreamReader xml(&device);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        if (content.root.isEmpty()) content.root = xml.name().toString();
        if (xml.name() == u"path" || xml.name() == u"polyline") ++content.shapes;
        if (xml.name() == u"title") content.titles.append(xml.readElementText());
    }
    if (xml.hasError()) content.error = xml.errorString();
    return content;
}

// The pages of a PDF file: its page objects, not the page tree ("/Type /Pages").
inline int pdfPageCount(const QByteArray& pdf) {
    return static_cast<int>(QString::fromLatin1(pdf).count(QRegularExpression(QStringLiteral("/Type\\s*/Page\\b(?!s)"))));
}

}  // namespace orx::charts::testing
