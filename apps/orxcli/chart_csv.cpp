/*
 * Turns a chart series into CSV bytes. One helper formats values, another joins the header and
 * rows with CR LF line ends and encodes them as UTF-8, and the two series writers build the rows,
 * either per snapshot pair or per average bucket.
 */
#include "chart_csv.h"

#include "text/csv_line.h"

#include <QLocale>

namespace orx::orxcli {
QString csvValueText(const std::optional<double>& value) {
    // The 'g' format with FloatingPointShortest gives the fewest digits that read back as the same
    // double, such as 0.1 rather than 0.10000000000000001.
    return value ? QString::number(*value, 'g', QLocale::FloatingPointShortest) : QString();
}

QByteArray csvLines(const QStringList& header, const std::vector<QStringList>& rows) {
    QString text = text::csvLine(header) + QStringLiteral("\r\n");
    for (const QStringList& row : rows) text += text::csvLine(row) + QStringLiteral("\r\n");
    return text.toUtf8();
}

QByteArray pairSeriesCsv(const std::vector<charts::SnapshotPair>& pairs, const charts::ChartSeries& series) {
    std::vector<QStringList> rows;
    for (std::size_t i = 0; i < pairs.size() && i < series.points.size(); ++i) {
        rows.push_back({QString::number(pairs[i].begin.snapId), QString::number(pairs[i].end.snapId),
                        pairs[i].end.time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), csvValueText(series.points[i].value)});
    }
    return csvLines({"BEGIN_SNAP", "END_SNAP", "END_TIME", "VALUE"}, rows);
}

QByteArray bucketSeriesCsv(const charts::ChartSeries& series) {
    std::vector<QStringList> rows;
    for (const charts::ChartPoint& point : series.points) rows.push_back({point.label, csvValueText(point.value)});
    return csvLines({"BUCKET", "VALUE"}, rows);
}

}  // namespace orx::orxcli
