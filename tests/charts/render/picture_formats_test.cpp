/*
 * Saves the sample chart in each picture format and checks the files by reading them back: raster
 * formats by QImageReader's content sniffing, SVG through readSvg, and PDF by its header and page
 * count. It also covers how pictureFileName adds extensions and how pictureFormatForFile picks a
 * format by the last extension. Failures must come out of savePicture as UserError, leaving
 * neither a partial file nor damage to an older one.
 */
#include "charts/render/picture_formats.h"

#include "../../support/picture_check.h"
#include "prompt/prompt_service.h"
#include "sample_chart.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace orx::charts {
namespace {

const QSize kSize(640, 360);

class PictureFormats : public ::testing::Test {
protected:
    QTemporaryDir dir;
    const ChartDocument chart = testing::sampleWeek();

    QString path(const QString& name) const { return dir.filePath(name); }
};

TEST_F(PictureFormats, RasterPicturesReadBackAtTheChartsSizeAndShowIt) {
    for (const char* caption : {"BMP", "GIF", "JPEG", "PNG"}) {
        const PictureFormat* format = pictureFormatNamed(caption);
        ASSERT_NE(format, nullptr) << caption;
        const QString saved = savePicture(chart, kSize, *format, path("chart"));
        // imageFormat looks at the bytes, while the file name only gets the format's extension
        // appended, so a match shows the encoder really wrote that format.
        EXPECT_EQ(QImageReader::imageFormat(saved), QByteArray(caption).toLower()) << "read as what it is, not by its name";
        QImageReader reader(saved);
        const QImage image = reader.read();
        ASSERT_FALSE(image.isNull()) << caption << ": " << reader.errorString().toStdString();
        EXPECT_EQ(image.size(), kSize) << caption;
        // More than 2000 differing pixels rules out a blank or background-only image.
        EXPECT_GT(testing::pixelsUnlike(image, chart.look.background), 2000) << caption;
    }
}

TEST_F(PictureFormats, GifIsGif89a) {
    QFile gif(savePicture(chart, kSize, *pictureFormatNamed("GIF"), path("chart")));
    ASSERT_TRUE(gif.open(QIODevice::ReadOnly));
    EXPECT_EQ(gif.read(6), "GIF89a");
}

TEST_F(PictureFormats, SvgIsWellFormedAndDrawsTheChart) {
    QFile svg(savePicture(chart, kSize, *pictureFormatNamed("SVG"), path("chart")));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    const testing::SvgContent content = testing::readSvg(svg);
    ASSERT_TRUE(content.error.isEmpty()) << content.error.toStdString();
    EXPECT_EQ(content.root, "svg");
    EXPECT_GT(content.shapes, 3);
    EXPECT_TRUE(content.titles.contains("Chart1"));
}

TEST_F(PictureFormats, PdfIsOnePageWithContent) {
    QFile pdf(savePicture(chart, kSize, *pictureFormatNamed("PDF"), path("chart")));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray content = pdf.readAll();
    EXPECT_TRUE(content.startsWith("%PDF-"));
    EXPECT_EQ(testing::pdfPageCount(content), 1);
    EXPECT_GT(content.size(), 5000);
}

TEST_F(PictureFormats, ExtensionIsAppendedOnlyWhenMissing) {
    const PictureFormat& bmp = *pictureFormatNamed("BMP");
    struct Case {
        const char* chosen;
        const char* saved;
    };
    // Worked cases: a matching extension is kept in any letter case, while chart.png and
    // chart.bmp.old get .bmp added because only the final suffix counts.
    for (const Case& c : {Case{"chart", "chart.bmp"}, Case{"chart.bmp", "chart.bmp"}, Case{"chart.BMP", "chart.BMP"},
                          Case{"chart.png", "chart.png.bmp"}, Case{"chart.bmp.old", "chart.bmp.old.bmp"}})
        EXPECT_EQ(pictureFileName(c.chosen, bmp), c.saved) << c.chosen;
}

TEST_F(PictureFormats, FormatIsChosenByExtension) {
    EXPECT_EQ(pictureFormatForFile("/tmp/a.JPG")->caption, "JPEG");
    EXPECT_EQ(pictureFormatForFile("a.svg")->caption, "SVG");
    // Only the last suffix decides, and a bare word with no dot matches nothing even when it
    // spells an extension.
    EXPECT_EQ(pictureFormatForFile("a.bmp.pdf")->caption, "PDF");
    EXPECT_EQ(pictureFormatForFile("a.pcx"), nullptr);
    EXPECT_EQ(pictureFormatForFile("pdf"), nullptr);
}

TEST_F(PictureFormats, FailureNamesTheFileAndTheReasonAndLeavesNothing) {
    const QString missingFolder = path("no/such/folder/chart");
    try {
        savePicture(chart, kSize, *pictureFormatNamed("PNG"), missingFolder);
        FAIL() << "saved into a missing folder";
    } catch (const UserError& error) {
        EXPECT_TRUE(error.text().startsWith("Cannot create " + missingFolder + ".png: ")) << error.text().toStdString();
        // The text must go on past the prefix, so a reason follows the file name.
        EXPECT_GT(error.text().size(), QString("Cannot create " + missingFolder + ".png: ").size());
    }
    EXPECT_FALSE(QFile::exists(missingFolder + ".png"));
}

TEST_F(PictureFormats, FailedEncodingKeepsTheOlderPicture) {
    const QString target = path("chart.png");
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("older picture");
    old.close();
    // This format's encoder writes a few bytes and then throws, so the half-written output can be
    // checked for discarding.
    const PictureFormat failing{"PNG", ".png", [](const ChartDocument&, const QSize&, QIODevice& device) {
                                    device.write("half");
                                    throw std::runtime_error("disk full");
                                }};
    // The encoder's runtime_error is expected to come out as UserError.
    EXPECT_THROW(savePicture(chart, kSize, failing, target), UserError);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "older picture");
    // No other file is left in the folder beside the untouched original.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"chart.png"});
}

}  // namespace
}  // namespace orx::charts
