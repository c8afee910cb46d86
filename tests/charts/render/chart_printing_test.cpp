/*
 * Prints the sample chart through printCharts into real PDF files, reads them back, and checks how
 * printCells lays chart cells out inside the page margins. printToPdf closes its QPdfWriter in an
 * inner scope before reopening the file. It then takes the page count, the first MediaBox width
 * and height, and the file size from the raw bytes.
 */
#include "charts/render/chart_printing.h"

#include "../../support/picture_check.h"
#include "sample_chart.h"

#include <QFile>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace orx::charts {
namespace {

struct PrintedPage {
    int pages = 0;
    double width = 0;
    double height = 0;
    qint64 size = 0;
};

PrintedPage printToPdf(const QString& path, std::size_t charts, QPageLayout::Orientation orientation) {
    {
        QPdfWriter pdf(path);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        const std::vector<ChartDocument> documents(charts, testing::sampleWeek());
        EXPECT_TRUE(printCharts(documents, pdf, orientation, QSizeF(800, 400)));
    }
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const QString content = QString::fromLatin1(file.readAll());
    PrintedPage page;
    page.pages = testing::pdfPageCount(content.toLatin1());
    // Only the first MediaBox starting at 0 0 is read; with no match, width and height come out as
    // 0.
    const QRegularExpressionMatch box = QRegularExpression("/MediaBox\\s*\\[\\s*0\\s+0\\s+([\\d.]+)\\s+([\\d.]+)").match(content);
    page.width = box.captured(1).toDouble();
    page.height = box.captured(2).toDouble();
    page.size = file.size();
    return page;
}

TEST(ChartPrinting, SeveralChartsShareOnePageInEitherOrientation) {
    QTemporaryDir dir;
    const PrintedPage one = printToPdf(dir.filePath("one.pdf"), 1, QPageLayout::Landscape);
    const PrintedPage landscape = printToPdf(dir.filePath("landscape.pdf"), 3, QPageLayout::Landscape);
    const PrintedPage portrait = printToPdf(dir.filePath("portrait.pdf"), 3, QPageLayout::Portrait);
    for (const PrintedPage& page : {one, landscape, portrait}) EXPECT_EQ(page.pages, 1);
    EXPECT_GT(landscape.width, landscape.height);
    EXPECT_LT(portrait.width, portrait.height);
    EXPECT_GT(one.size, 8000) << "a chart drawn, not an empty page";
}

TEST(ChartPrinting, ChartsShareThePageInsideTheMargins) {
    const QSizeF page(1000, 2000);
    const std::vector<QRectF> portrait = printCells(page, 2, QPageLayout::Portrait);
    // Worked layout: on a 1000 by 2000 portrait page each cell is 930 by 890, and the second sits
    // at y 1010, so the cells stack vertically; in landscape they sit side by side at x 80 and
    // 1010.
    EXPECT_EQ(portrait, (std::vector<QRectF>{{40, 120, 930, 890}, {40, 1010, 930, 890}}));
    const std::vector<QRectF> landscape = printCells(QSizeF(2000, 1000), 2, QPageLayout::Landscape);
    EXPECT_EQ(landscape, (std::vector<QRectF>{{80, 60, 930, 890}, {1010, 60, 930, 890}}));
    EXPECT_TRUE(printCells(page, 0, QPageLayout::Portrait).empty());
}

}  // namespace
}  // namespace orx::charts
