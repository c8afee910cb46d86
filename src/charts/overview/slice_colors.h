#pragma once

#include "charts/model/chart_series.h"

#include <QColor>
#include <QHash>
#include <QString>

namespace orx::charts {

// The colours of pie slices by their labels: a label keeps the colour it was first given, so that
// "Wait Time" looks the same in every pie, every mode and after every refresh, and a reader can
// compare pies at a glance. New labels take the series palette in turn, so labels share a colour
// only once more labels have been seen than the palette has colours.
class SliceColors {
public:
    QColor colorOf(const QString& label);
    // Gives each point of the pie the colour of its label.
    void paint(ChartSeries& pie);

private:
    QHash<QString, QColor> byLabel_;
};

}  // namespace orx::charts
