#include "charts/render/chart_builder.h"

#include "charts/model/series_palette.h"

#include <QAreaSeries>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPieSeries>
#include <QPieSlice>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <memory>

namespace orx::charts {
namespace {

// Qt Charts cuts a category label to the width between two labels, even when the label is turned
// upright, so long series show only every so many labels.
constexpr int kMostBottomLabels = 24;
// Area series are drawn 70 % transparent so that series behind them stay visible.
constexpr int kAreaAlpha = 77;

// A series without a colour of its own takes the palette's colour for its place on the chart.
QColor seriesColor(const ChartSeries& series, std::size_t index) {
    return series.color.isValid() ? series.color : seriesPaletteColor(static_cast<int>(index));
}

QColor pointColor(const ChartPoint& point, const QColor& fallback) { return point.color.value_or(fallback); }

// A stretch of consecutive points with values and one colour; `first` is the index of its first
// point in the chart series.
struct Run {
    std::size_t first = 0;
    std::vector<double> values;
    QColor color;
};

std::vector<Run> runsOf(const ChartSeries& series, const QColor& color) {
    std::vector<Run> runs;
    bool open = false;
    for (std::size_t i = 0; i < series.points.size(); ++i) {
        const ChartPoint& point = series.points[i];
        if (!point.value) {
            open = false;
            continue;
        }
        const QColor runColor = pointColor(point, color);
        if (open && runs.back().color != runColor) {
            // The new colour starts where the old one ends, so that the line stays unbroken.
            runs.push_back({i - 1, {runs.back().values.back()}, runColor});
        } else if (!open) {
            runs.push_back({i, {}, runColor});
        }
        runs.back().values.push_back(*point.value);
        open = true;
    }
    return runs;
}

void applyMarks(QXYSeries& qtSeries, const Run& run, const MarksLook& marks, bool visible) {
    qtSeries.setPointLabelsVisible(visible);
    if (!visible) return;
    qtSeries.setPointLabelsFormat(QStringLiteral("@yPoint"));
    qtSeries.setPointLabelsFont(marks.font);
    qtSeries.setPointLabelsColor(marks.textColor);
    qtSeries.setPointLabelsClipping(false);
    const auto every = static_cast<std::size_t>(std::max(1, marks.everyNthPoint));
    for (std::size_t i = 0; i < run.values.size(); ++i)
        if ((run.first + i) % every != 0)
            qtSeries.setPointConfiguration(static_cast<int>(i), QXYSeries::PointConfiguration::LabelVisibility, false);
}

std::unique_ptr<QLineSeries> lineOf(const Run& run) {
    auto line = std::make_unique<QLineSeries>();
    for (std::size_t i = 0; i < run.values.size(); ++i) line->append(static_cast<qreal>(run.first + i), run.values[i]);
    return line;
}

// The Qt series of one line or area chart series, one per run.
QList<QAbstractSeries*> xySeries(const ChartSeries& series, const QColor& color, const MarksLook& marks) {
    QList<QAbstractSeries*> result;
    for (const Run& run : runsOf(series, color)) {
        std::unique_ptr<QLineSeries> line = lineOf(run);
        if (series.type == SeriesType::Area) {
            auto area = std::make_unique<QAreaSeries>();
            QColor fill = run.color;
            fill.setAlpha(kAreaAlpha);
            area->setBrush(fill);
            area->setPen(Qt::NoPen);
            area->setPointLabelsVisible(series.marksVisible);
            area->setPointLabelsFont(marks.font);
            area->setPointLabelsColor(marks.textColor);
            area->setPointLabelsFormat(QStringLiteral("@yPoint"));
            area->setUpperSeries(line.release());
            result.append(area.release());
            continue;
        }
        line->setPen(QPen(run.color, 2));
        // A lone point has no segment to show it.
        line->setPointsVisible(run.values.size() == 1);
        applyMarks(*line, run, marks, series.marksVisible);
        result.append(line.release());
    }
    return result;
}

QList<QAbstractSeries*> barSeries(const ChartSeries& series, const QColor& color, const MarksLook& marks) {
    auto set = std::make_unique<QBarSet>(series.title);
    // A gap gets no bar: a zero-height bar keeps the following bars at their own snapshots.
    for (const ChartPoint& point : series.points) set->append(point.value.value_or(0.0));
    set->setColor(color);
    set->setPen(Qt::NoPen);
    set->setLabelFont(marks.font);
    set->setLabelColor(marks.textColor);
    auto bars = std::make_unique<QBarSeries>();
    bars->setBarWidth(0.5);
    bars->setLabelsVisible(series.marksVisible);
    bars->setLabelsFormat(QStringLiteral("@value"));
    bars->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    bars->append(set.release());
    return {bars.release()};
}

// Whole numbers without decimals, others with two, never in exponent form.
QString markValue(double value) {
    return QString::number(value, 'f', value == std::floor(value) ? 0 : 2);
}

QList<QAbstractSeries*> pieSeries(const ChartSeries& series, const QColor& color, const MarksLook& marks,
                                  const PieLook& look) {
    auto pie = std::make_unique<QPieSeries>();
    QPieSlice* biggest = nullptr;
    int n = 0;
    for (const ChartPoint& point : series.points) {
        if (!point.value || *point.value <= 0) continue;
        QString label = point.label.isEmpty() ? QString::number(*point.value) : point.label;
        // The value goes under the label, so that a narrow pie keeps the mark whole.
        if (look.valuesInMarks && !point.label.isEmpty())
            label = label.toHtmlEscaped() + QStringLiteral("<br>") + markValue(*point.value);
        auto* slice = pie->append(label, *point.value);
        slice->setColor(point.color.value_or(color.lighter(100 + 15 * (n++ % 6))));
        slice->setPen(QPen(Qt::white, 1));
        slice->setLabelVisible(series.marksVisible);
        slice->setLabelFont(marks.font);
        slice->setLabelColor(marks.textColor);
        if (!biggest || slice->value() > biggest->value()) biggest = slice;
    }
    if (biggest && look.biggestSliceExplode > 0) {
        biggest->setExploded(true);
        biggest->setExplodeDistanceFactor(look.biggestSliceExplode);
    }
    // Labels with their values and a pulled-out slice need room that a full-size pie leaves none of.
    if (series.marksVisible && look.valuesInMarks) {
        pie->setPieSize(0.42);
        for (QPieSlice* slice : pie->slices()) slice->setLabelArmLengthFactor(0.08);
    }
    return {pie.release()};
}

QList<QAbstractSeries*> qtSeriesFor(const ChartSeries& series, const QColor& color, const ChartLook& look) {
    const MarksLook& marks = look.marks;
    switch (series.type) {
        case SeriesType::Bar: return barSeries(series, color, marks);
        case SeriesType::Pie: return pieSeries(series, color, marks, look.pie);
        case SeriesType::Area:
        case SeriesType::Line: break;
    }
    return xySeries(series, color, marks);
}

// The labels of the longest series, the points without a label left blank.
QStringList bottomLabels(const ChartDocument& document) {
    const ChartSeries* longest = nullptr;
    for (const ChartSeries& series : document.series)
        if (series.type != SeriesType::Pie && (!longest || series.points.size() > longest->points.size())) longest = &series;
    QStringList labels;
    if (longest)
        for (const ChartPoint& point : longest->points) labels.append(point.label);
    return labels;
}

// At most `most` of the labels, evenly spaced; labels must be unique on a category axis, so
// repeated ones get invisible zero-width suffixes.
void fillBottomLabels(QCategoryAxis& axis, const QStringList& labels, int most) {
    for (const QString& category : axis.categoriesLabels()) axis.remove(category);
    const auto count = static_cast<std::size_t>(labels.size());
    const auto shown = static_cast<std::size_t>(std::max(1, most));
    const std::size_t step = std::max<std::size_t>(1, (count + shown - 1) / shown);
    QStringList used;
    for (std::size_t i = 0; i < count; i += step) {
        QString label = labels[static_cast<qsizetype>(i)];
        if (label.isEmpty()) continue;
        while (used.contains(label)) label += QChar(0x200B);
        used.append(label);
        axis.append(label, static_cast<qreal>(i));
    }
}

// A label turned upright needs about this much room, or Qt Charts cuts it to a dot.
constexpr qreal kUprightLabelWidth = 22;

// As many labels as the plot area is wide enough for, and again whenever its width changes.
void thinBottomLabelsByWidth(QChart& chart, QCategoryAxis& axis, const QStringList& labels) {
    fillBottomLabels(axis, labels, kMostBottomLabels);
    auto shown = std::make_shared<int>(kMostBottomLabels);
    QObject::connect(&chart, &QChart::plotAreaChanged, &axis, [&axis, labels, shown](const QRectF& area) {
        const int most = std::clamp(static_cast<int>(area.width() / kUprightLabelWidth), 2, kMostBottomLabels);
        if (most == *shown) return;
        *shown = most;
        fillBottomLabels(axis, labels, most);
    });
}

struct ValueRange {
    double low = 0;
    double high = 0;
    std::size_t points = 0;
    bool bars = false;
};

ValueRange valueRange(const ChartDocument& document) {
    ValueRange range;
    for (const ChartSeries& series : document.series) {
        if (series.type == SeriesType::Pie || !series.visible) continue;
        range.points = std::max(range.points, series.points.size());
        range.bars = range.bars || series.type == SeriesType::Bar;
        for (const ChartPoint& point : series.points) {
            if (!point.value) continue;
            range.low = std::min(range.low, *point.value);
            range.high = std::max(range.high, *point.value);
        }
    }
    if (range.high <= range.low) range.high = range.low + 1;
    return range;
}

void styleAxis(QAbstractAxis& axis, const ChartLook& look) {
    axis.setLinePenColor(look.axisColor);
    axis.setLabelsColor(look.textColor);
    axis.setLabelsFont(look.axisFont);
    axis.setTitleBrush(look.textColor);
    axis.setTitleFont(look.axisFont);
    axis.setGridLineVisible(look.gridLines);
    axis.setGridLinePen(QPen(look.gridColor, 1, Qt::DotLine));
    axis.setMinorGridLineVisible(false);
}

void addAxes(QChart& chart, const ChartDocument& document, const QList<QAbstractSeries*>& xy) {
    const ChartLook& look = document.look;
    const ValueRange range = valueRange(document);

    auto bottom = std::make_unique<QCategoryAxis>();
    styleAxis(*bottom, look);
    bottom->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    bottom->setTitleText(look.bottomAxisTitle);
    bottom->setLabelsAngle(-look.bottomLabelAngle);
    const double last = range.points > 0 ? static_cast<double>(range.points - 1) : 0.0;
    const double pad = range.bars || range.points < 2 ? 0.5 : 0.0;
    bottom->setRange(-pad, last + pad);
    bottom->setVisible(look.bottomAxisVisible);

    auto left = std::make_unique<QValueAxis>();
    styleAxis(*left, look);
    left->setMinorTickCount(0);
    left->setRange(range.low, range.high * 1.05);
    left->applyNiceNumbers();
    left->setLabelFormat(QStringLiteral("%.10g"));

    chart.addAxis(bottom.get(), Qt::AlignBottom);
    chart.addAxis(left.get(), Qt::AlignLeft);
    for (QAbstractSeries* series : xy) {
        series->attachAxis(bottom.get());
        series->attachAxis(left.get());
    }
    thinBottomLabelsByWidth(chart, *bottom, bottomLabels(document));
    bottom.release();
    left.release();
}

void styleChart(QChart& chart, const ChartDocument& document) {
    const ChartLook& look = document.look;
    chart.setTitle(document.title);
    chart.setTitleFont(look.titleFont);
    chart.setTitleBrush(look.titleColor);
    chart.setBackgroundBrush(look.background);
    chart.setBackgroundPen(QPen(look.axisColor, 1));
    chart.setBackgroundRoundness(0);
    // Qt Charts draws no 3D: the flag gives the chart a raised, shadowed look instead.
    chart.setDropShadowEnabled(look.view3D);
    chart.setAnimationOptions(QChart::NoAnimation);
    chart.legend()->setVisible(look.legendVisible);
    chart.legend()->setAlignment(Qt::AlignBottom);
    chart.legend()->setLabelColor(look.textColor);
    chart.legend()->setFont(look.axisFont);
}

}  // namespace

std::unique_ptr<QChart> buildChart(const ChartDocument& document) {
    auto chart = std::make_unique<QChart>();
    styleChart(*chart, document);
    QList<QAbstractSeries*> xy;
    for (std::size_t i = 0; i < document.series.size(); ++i) {
        const ChartSeries& series = document.series[i];
        const QList<QAbstractSeries*> drawn = qtSeriesFor(series, seriesColor(series, i), document.look);
        for (qsizetype run = 0; run < drawn.size(); ++run) {
            QAbstractSeries* qtSeries = drawn.at(run);
            qtSeries->setObjectName(series.name);
            qtSeries->setName(series.title);
            chart->addSeries(qtSeries);
            qtSeries->setVisible(series.visible);
            if (qtSeries->type() != QAbstractSeries::SeriesTypePie) xy.append(qtSeries);
            const bool legendEntry = run == 0 && series.visible;
            if (qtSeries->type() != QAbstractSeries::SeriesTypePie)
                for (QLegendMarker* marker : chart->legend()->markers(qtSeries)) marker->setVisible(legendEntry);
        }
    }
    if (!xy.isEmpty()) addAxes(*chart, document, xy);
    return chart;
}

QList<QAbstractSeries*> qtSeriesOf(const QChart& chart, const QString& name) {
    QList<QAbstractSeries*> result;
    for (QAbstractSeries* series : chart.series())
        if (series->objectName() == name) result.append(series);
    return result;
}

}  // namespace orx::charts
