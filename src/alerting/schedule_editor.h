#pragma once

#include "alerting/schedule.h"
#include "alerting/statistic_property.h"

#include <optional>
#include <vector>

namespace orx {
class PromptService;
}
namespace orx::db {
class DbSession;
}

namespace orx::alerting {

// One statistic listed on the schedule page.
struct ScheduleEntry {
    qint64 statId = 0;
    QString text;              // the statistic's name, or the stored file name
    qint64 scheduleId = -1;    // -1 while it has no schedule
    bool awr = false;
};

// The schedule page without its widgets: the statistics being scheduled and the settings applied
// to the selected ones.
class ScheduleEditor {
public:
    ScheduleEditor(db::DbSession& repository, PromptService& prompts) : repository_(repository), prompts_(prompts) {}

    // One entry per statistic, each with its schedule if it has one. An unsaved statistic refuses
    // them all.
    bool openForStatistics(const std::vector<StatisticProperty>& statistics);
    // The one schedule of a tree node.
    void openSchedule(const QString& statName, const Schedule& schedule);

    const std::vector<ScheduleEntry>& entries() const { return entries_; }
    // What the page shows for an entry: its schedule, or the defaults for one without. Nothing,
    // after "Unable to find schedule information.", when its row has gone.
    std::optional<ScheduleSettings> show(std::size_t entry);
    static ScheduleSettings defaults(const ScheduleEntry& entry);

    // Checks `settings` and writes them for every selected entry; false, with the check's
    // message, when refused (nothing is written then).
    bool save(const ScheduleSettings& settings, const std::vector<std::size_t>& selected);
    // After "Are you sure?": the schedules of the selected entries go, and so do the entries.
    bool remove(const std::vector<std::size_t>& selected);

private:
    bool check(const ScheduleSettings& settings);

    db::DbSession& repository_;
    PromptService& prompts_;
    std::vector<ScheduleEntry> entries_;
};

}  // namespace orx::alerting
