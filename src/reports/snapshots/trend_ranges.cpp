/*
 * Keeps the trend chart's list of unnamed snapshot intervals. It reports refused additions through
 * the prompt service.
 */
#include "reports/snapshots/trend_ranges.h"

#include "prompt/prompt_service.h"

namespace orx::reports {

bool TrendRanges::add(std::optional<qint64> start, std::optional<qint64> finish) {
    if (!start) {
        prompts_.message(QStringLiteral("Start snapshot is not specified."));
        return false;
    }
    if (!finish) {
        prompts_.message(QStringLiteral("Finish snapshot is not specified."));
        return false;
    }
    // The start must come strictly before the finish, so equal ids are refused as well.
    if (*start >= *finish) {
        prompts_.message(QStringLiteral("Invalid snapshot interval is specified."), PromptKind::Error);
        return false;
    }
    ranges_.push_back({QString(), *start, *finish});
    return true;
}

void TrendRanges::remove(const std::set<int>& positions) {
    // Erasing from the highest position down keeps the lower positions valid; {1, 3} erases 3 and
    // then 1. Out-of-range positions are ignored.
    for (auto it = positions.rbegin(); it != positions.rend(); ++it) {
        if (*it >= 0 && *it < static_cast<int>(ranges_.size())) ranges_.erase(ranges_.begin() + *it);
    }
}

QString TrendRanges::displayText(const SnapshotRange& range) {
    return QString::number(range.start) + u'-' + QString::number(range.end);
}

}  // namespace orx::reports
