#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace orx::service {

// Next-run dates of service tasks are stored as day numbers since 30 December 1899 with the time
// as the fraction. They are written with "." so that every machine reads them alike; older rows
// written with a regional "," separator are still read.
QString serviceDateText(const QDateTime& when);
std::optional<QDateTime> parseServiceDate(const QString& text);

}  // namespace orx::service
