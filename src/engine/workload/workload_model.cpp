/*
 * Turns a dbid into a repeatable load pattern. hash folds a key's bytes through mix, starting from
 * the dbid. spread maps a hash into a range, load picks each channel's level for the hour holding
 * a moment, and work sums those hourly levels over a span. Results depend only on the dbid and the
 * arguments, so every caller recomputes the same figures.
 */
#include "engine/workload/workload_model.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace orx::engine::workload {
namespace {

constexpr double hoursPerDay = 24;
constexpr double secondsPerHour = 3600;

std::uint64_t mix(std::uint64_t x) {
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

// Office hours: a morning ramp, a lunch dip, a slow evening.
constexpr std::array<double, 24> weekdayOltp = {0.08, 0.06, 0.05, 0.05, 0.05, 0.08, 0.2,  0.45, 0.8,  0.95, 1.0,  0.95,
                                                0.75, 0.85, 0.95, 0.9,  0.8,  0.6,  0.4,  0.3,  0.25, 0.18, 0.12, 0.1};
constexpr double weekendShare = 0.3;

int weekday(double dayStart) { return static_cast<int>((static_cast<std::int64_t>(dayStart) + 6) % 7); }  // 0 = Sunday

}  // namespace

// Bytes are folded in order, so "ab" and "ba" pass through mix differently. An empty key yields
// mix of the dbid alone.
std::uint64_t WorkloadModel::hash(std::string_view key) const {
    std::uint64_t h = mix(static_cast<std::uint64_t>(dbid_));
    for (const char c : key) h = mix(h ^ static_cast<unsigned char>(c));
    return h;
}

double WorkloadModel::spread(std::string_view key, double low, double high) const {
    // The top 53 bits of the hash, divided by 2 to the 53rd, give a fraction in [0, 1), which is
    // then scaled into [low, high).
    return low + (high - low) * static_cast<double>(hash(key) >> 11) / 9007199254740992.0;
}

ChannelFigures WorkloadModel::load(double day) const {
    const double dayStart = std::floor(day);
    // Clamped to 0 to 23 so the hour is always a valid index into weekdayOltp.
    const int hour = std::clamp(static_cast<int>((day - dayStart) * hoursPerDay), 0, 23);
    const auto dayKey = std::to_string(static_cast<std::int64_t>(dayStart));
    const std::uint64_t dayHash = hash(dayKey);
    const bool weekend = weekday(dayStart) == 0 || weekday(dayStart) == 6;
    const double noise = spread(dayKey + ":" + std::to_string(hour), 0.9, 1.1);

    ChannelFigures load;
    load[Channel::Oltp] = weekdayOltp[static_cast<std::size_t>(hour)] * (weekend ? weekendShare : 1.0) * noise;
    // The batch window runs 01:00-04:00, longer on Saturdays when the weekly jobs run too.
    const int batchEnd = weekday(dayStart) == 6 ? 6 : 4;
    load[Channel::Batch] = hour >= 1 && hour < batchEnd ? noise : 0;
    // Incidents: each kind on the days the seed picks, at an hour it picks.
    const int incidentHour = 9 + static_cast<int>((dayHash >> 8) % 8);
    // Runaway scans come on days whose hash is a multiple of 5, at an hour from 9 to 16. Lock
    // storms need a weekday and come at 14:00. Log switch storms fill 20:00 to 22:00.
    load[Channel::RunawayScan] = dayHash % 5 == 0 && hour == incidentHour ? 1.0 : 0;
    load[Channel::LockStorm] = (dayHash >> 16) % 7 == 3 && !weekend && hour == 14 ? 1.0 : 0;
    load[Channel::LogSwitch] = (dayHash >> 24) % 6 == 2 && (hour == 20 || hour == 21) ? 1.0 : 0;
    return load;
}

Work WorkloadModel::work(double from, double to) const {
    Work work;
    if (to <= from) return work;
    work.elapsedSeconds = (to - from) * hoursPerDay * secondsPerHour;
    double at = from;
    while (at < to) {
        // Each step ends at the next hour boundary or at `to`. The 1e-9 stops a point left just
        // below a boundary by float arithmetic from producing a sliver piece. From 10:30 to 12:15
        // the pieces are 1800, 3600 and 900 seconds, each weighted by the load at its midpoint.
        const double hourEnd = std::min(to, (std::floor(at * hoursPerDay + 1e-9) + 1) / hoursPerDay);
        const auto hourLoad = load((at + hourEnd) / 2);
        const double seconds = (hourEnd - at) * hoursPerDay * secondsPerHour;
        for (std::size_t c = 0; c < channelCount; ++c) work.loadSeconds[c] += hourLoad.values[c] * seconds;
        at = hourEnd;
    }
    return work;
}

}  // namespace orx::engine::workload
