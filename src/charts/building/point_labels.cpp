/*
 * Builds a point's label from its end snapshot: the snap id, the time in timeFormat, or both
 * separated by one space, and empty when neither is switched on.
 */
#include "charts/building/point_labels.h"

#include "text/delphi_date_time.h"

namespace orx::charts {

QString PointLabels::of(const ChartSnapshot& end) const {
    QString label;
    if (showSnapIds) label += QString::number(end.snapId);
    if (showSnapIds && showTime) label += u' ';
    if (showTime) label += text::delphiDateTimeText(end.time, timeFormat);
    return label;
}

}  // namespace orx::charts
