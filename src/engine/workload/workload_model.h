#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace orx::engine::workload {

// The kinds of work an instance does; every statistic is a linear mix of the work done in each.
enum class Channel { Oltp, Batch, RunawayScan, LockStorm, LogSwitch };
inline constexpr std::size_t channelCount = 5;

// One figure per channel, indexed by the channel.
struct ChannelFigures {
    std::array<double, channelCount> values{};

    double& operator[](Channel c) { return values[static_cast<std::size_t>(c)]; }
    double operator[](Channel c) const { return values[static_cast<std::size_t>(c)]; }
    bool operator==(const ChannelFigures&) const = default;
};

// Work done per channel between two moments, in seconds of full load.
struct Work {
    std::array<double, channelCount> loadSeconds{};
    double elapsedSeconds = 0;

    double operator[](Channel c) const { return loadSeconds[static_cast<std::size_t>(c)]; }
};

// A deterministic model of one instance's load, seeded by its dbid: office-hours rhythm on weekdays,
// quiet weekends, a nightly batch window and a few incidents on days the seed picks. Load is
// constant within each hour, so the work between any two moments is an exact sum and counters
// built from it never go backwards.
class WorkloadModel {
public:
    explicit WorkloadModel(std::int64_t dbid) : dbid_(dbid) {}

    std::int64_t dbid() const { return dbid_; }
    // Load of each channel during the hour that contains `day` (a day number), 0 to about 1.
    ChannelFigures load(double day) const;
    Work work(double from, double to) const;
    // A factor in [low, high) that stays the same for this instance and key.
    double spread(std::string_view key, double low, double high) const;
    std::uint64_t hash(std::string_view key) const;

private:
    std::int64_t dbid_;
};

}  // namespace orx::engine::workload
