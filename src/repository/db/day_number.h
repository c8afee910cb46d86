#pragma once

#include <QDateTime>

namespace orx::db {

// Oracle dates travel as day numbers since 30 December 1899, the fraction being the time of day,
// read as local wall-clock time (Oracle's DATE has no time zone). Milliseconds survive the trip.
double dayNumberOf(const QDateTime& when);
QDateTime dateTimeOfDayNumber(double dayNumber);

}  // namespace orx::db
