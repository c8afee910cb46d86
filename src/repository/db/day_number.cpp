#include "repository/db/day_number.h"

#include <cmath>

namespace orx::db {
namespace {

const QDate kDayZero(1899, 12, 30);
constexpr double kMillisecondsPerDay = 86400000.0;

}  // namespace

double dayNumberOf(const QDateTime& when) {
    const double days = static_cast<double>(kDayZero.daysTo(when.date()));
    return days + when.time().msecsSinceStartOfDay() / kMillisecondsPerDay;
}

QDateTime dateTimeOfDayNumber(double dayNumber) {
    // Rounding to whole milliseconds first keeps 0.99999999 from falling a millisecond short of
    // the next day and keeps negative day numbers (before 1899) on the right date.
    const auto totalMs = static_cast<qint64>(std::llround(dayNumber * kMillisecondsPerDay));
    const qint64 msPerDay = static_cast<qint64>(kMillisecondsPerDay);
    qint64 days = totalMs / msPerDay;
    qint64 msOfDay = totalMs % msPerDay;
    if (msOfDay < 0) {
        msOfDay += msPerDay;
        --days;
    }
    return QDateTime(kDayZero.addDays(days), QTime::fromMSecsSinceStartOfDay(static_cast<int>(msOfDay)));
}

}  // namespace orx::db
