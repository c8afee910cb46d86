/*
 * Folds per-pair values into fixed calendar buckets, keyed by each pair's end snapshot time, then
 * emits one labelled point per bucket. The buckets are the hour of day, the ISO weekday or the
 * month. bucketCount, bucketOf and bucketLabel must agree on the bucket range for each kind.
 * averageTitlePrefix supplies the matching series title prefix.
 */
#include "charts/building/time_average.h"

#include <array>

namespace orx::charts {
namespace {

struct Bucket {
    double sum = 0;
    int count = 0;
};

// This sizes the bucket vector, so every bucketOf result for the same kind must lie between 0 and
// this count minus one.
int bucketCount(AverageKind kind) {
    switch (kind) {
    case AverageKind::Hour: return 24;
    case AverageKind::Week: return 7;
    case AverageKind::Month: return 12;
    }
    return 0;
}

int bucketOf(AverageKind kind, const QDateTime& time) {
    switch (kind) {
    case AverageKind::Hour: return time.time().hour();
    // dayOfWeek runs from 1 for Monday to 7 for Sunday, so a Sunday end time lands in bucket 6,
    // labelled Sun.
    case AverageKind::Week: return time.date().dayOfWeek() - 1;  // ISO: Monday first
    case AverageKind::Month: return time.date().month() - 1;
    }
    return 0;
}

QString bucketLabel(AverageKind kind, int bucket) {
    static const std::array<const char*, 7> days{"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    static const std::array<const char*, 12> months{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    switch (kind) {
    // Hour bucket 9 is labelled 9:00, without a leading zero.
    case AverageKind::Hour: return QStringLiteral("%1:00").arg(bucket);
    case AverageKind::Week: return QString::fromLatin1(days[static_cast<std::size_t>(bucket)]);
    case AverageKind::Month: return QString::fromLatin1(months[static_cast<std::size_t>(bucket)]);
    }
    return {};
}

}  // namespace

std::vector<ChartPoint> averagePoints(AverageKind kind, const std::vector<SnapshotPair>& pairs,
                                      const std::vector<std::optional<double>>& values) {
    std::vector<Bucket> buckets(static_cast<std::size_t>(bucketCount(kind)));
    // The loop stops at the shorter of pairs and values.
    for (std::size_t i = 0; i < pairs.size() && i < values.size(); ++i) {
        // Gaps and negative values are left out of both the sum and the count, so a bucket given
        // 4, -1 and 6 averages to 5.
        if (!values[i] || *values[i] < 0) continue;
        Bucket& bucket = buckets[static_cast<std::size_t>(bucketOf(kind, pairs[i].end.time))];
        bucket.sum += *values[i];
        ++bucket.count;
    }
    std::vector<ChartPoint> points;
    points.reserve(buckets.size());
    for (std::size_t i = 0; i < buckets.size(); ++i) {
        const Bucket& bucket = buckets[i];
        // An empty bucket becomes a gap, not a zero.
        points.push_back({bucketLabel(kind, static_cast<int>(i)),
                          bucket.count > 0 ? std::optional<double>(bucket.sum / bucket.count) : std::nullopt, {}});
    }
    return points;
}

QString averageTitlePrefix(AverageKind kind) {
    switch (kind) {
    case AverageKind::Hour: return QStringLiteral("Hourly Avg: ");
    case AverageKind::Week: return QStringLiteral("Week Day Avg: ");
    case AverageKind::Month: return QStringLiteral("Monthly Avg: ");
    }
    return {};
}

}  // namespace orx::charts
