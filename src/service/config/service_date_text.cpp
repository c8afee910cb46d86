#include "service/config/service_date_text.h"

#include "repository/db/day_number.h"

#include <cmath>

namespace orx::service {

QString serviceDateText(const QDateTime& when) {
    // Ten decimals keep the time to well under a millisecond.
    return QString::number(db::dayNumberOf(when), 'f', 10);
}

std::optional<QDateTime> parseServiceDate(const QString& text) {
    QString normalised = text.trimmed();
    normalised.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double days = normalised.toDouble(&ok);
    if (!ok || !std::isfinite(days)) return std::nullopt;
    return db::dateTimeOfDayNumber(days);
}

}  // namespace orx::service
