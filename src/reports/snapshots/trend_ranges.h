#pragma once

#include "reports/snapshots/saved_snapshot_ranges.h"

#include <QString>

#include <optional>
#include <set>
#include <vector>

namespace orx {
class PromptService;
}

namespace orx::reports {

// The "Selected Snapshot Ranges" of the trend charts: several intervals, duplicates allowed.
class TrendRanges {
public:
    explicit TrendRanges(PromptService& prompts) : prompts_(prompts) {}

    const std::vector<SnapshotRange>& ranges() const { return ranges_; }
    // Appends the interval, or says why not and changes nothing.
    bool add(std::optional<qint64> start, std::optional<qint64> finish);
    // Removes the entries at these positions.
    void remove(const std::set<int>& positions);
    void clear() { ranges_.clear(); }
    void replace(std::vector<SnapshotRange> ranges) { ranges_ = std::move(ranges); }

    // "120-134".
    static QString displayText(const SnapshotRange& range);

private:
    PromptService& prompts_;
    std::vector<SnapshotRange> ranges_;
};

}  // namespace orx::reports
