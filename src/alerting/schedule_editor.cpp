/*
 * Holds the entries that the schedule page lists, one per statistic with its schedule id or -1.
 * Callers address the entries by index, so openForStatistics or openSchedule must fill them first.
 * show returns stored settings or defaults, and save validates one set of settings with check
 * before writing it, through ScheduleStore, for each selected index. remove deletes the stored
 * schedules and drops the entries. Each store write commits on its own.
 */
#include "alerting/schedule_editor.h"

#include "alerting/schedule_store.h"
#include "prompt/prompt_service.h"
#include "repository/db/date_expression.h"

#include <algorithm>

namespace orx::alerting {

bool ScheduleEditor::openForStatistics(const std::vector<StatisticProperty>& statistics) {
    // The check runs before entries_ is cleared, so a refusal keeps the entries already listed.
    if (std::any_of(statistics.begin(), statistics.end(), [](const StatisticProperty& p) { return !p.isSaved(); })) {
        prompts_.message(QStringLiteral("Please, save the statistic's properties to the repository before modifying schedule."),
                         PromptKind::Error);
        return false;
    }
    const ScheduleStore store(repository_);
    entries_.clear();
    for (const StatisticProperty& statistic : statistics)
        entries_.push_back({statistic.id, statistic.statName, store.idOfStatistic(statistic.id).value_or(-1), statistic.awr});
    return true;
}

void ScheduleEditor::openSchedule(const QString& statName, const Schedule& schedule) {
    entries_ = {{schedule.statId, statName, schedule.id, schedule.awr}};
}

std::optional<ScheduleSettings> ScheduleEditor::show(std::size_t entry) {
    // at() throws std::out_of_range for an index past the entries.
    const ScheduleEntry& shown = entries_.at(entry);
    // An entry without a schedule gets the defaults without reading the repository.
    if (shown.scheduleId < 0) return defaults(shown);
    if (std::optional<Schedule> schedule = ScheduleStore(repository_).find(shown.scheduleId)) return schedule->settings;
    prompts_.message(QStringLiteral("Unable to find schedule information."), PromptKind::Error);
    return std::nullopt;
}

ScheduleSettings ScheduleEditor::defaults(const ScheduleEntry& entry) {
    ScheduleSettings settings;
    // Tomorrow by the local date, running daily over the whole day from 00:00 to 23:59.
    settings.nextDate = QDate::currentDate().addDays(1);
    settings.interval = QStringLiteral("sysdate + 1");
    settings.fromTime = QTime(0, 0);
    settings.toTime = QTime(23, 59);
    settings.fileName = entry.text;
    return settings;
}

bool ScheduleEditor::check(const ScheduleSettings& settings) {
    const auto refuse = [this](const QString& text) {
        prompts_.message(text, PromptKind::Error);
        return false;
    };
    // The empty-field checks come before evaluateDateExpression, so the repository is never asked
    // to evaluate a blank interval. Only the first failing check's message is shown.
    if (!settings.nextDate.isValid()) return refuse(QStringLiteral("Next date field cannot be empty"));
    if (settings.interval.trimmed().isEmpty()) return refuse(QStringLiteral("Interval field cannot be empty"));
    if (!settings.fromTime.isValid()) return refuse(QStringLiteral("From Time field cannot be empty"));
    if (!settings.toTime.isValid()) return refuse(QStringLiteral("To Time field cannot be empty"));
    if (!db::evaluateDateExpression(repository_, settings.interval)) return refuse(db::kInvalidExpressionMessage);
    // A printer is required only when printing is on, and a file name only when saving to a file.
    if (settings.printActive && settings.printer.isEmpty()) return refuse(QStringLiteral("Printer field is empty."));
    if (settings.saveFile && settings.fileName.isEmpty()) return refuse(QStringLiteral("File name field is empty."));
    return true;
}

bool ScheduleEditor::save(const ScheduleSettings& settings, const std::vector<std::size_t>& selected) {
    if (!check(settings)) return false;
    ScheduleStore store(repository_);
    for (const std::size_t index : selected) {
        ScheduleEntry& entry = entries_.at(index);
        Schedule schedule{entry.scheduleId, entry.statId, entry.awr, settings};
        // A new row's id is stored back into its entry, so saving the same entry again updates
        // that row instead of inserting a second one.
        if (schedule.isSaved()) {
            store.update(schedule);
        } else {
            store.insert(schedule);
            entry.scheduleId = schedule.id;
        }
    }
    prompts_.message(QStringLiteral("Successfully saved to the repository."));
    return true;
}

bool ScheduleEditor::remove(const std::vector<std::size_t>& selected) {
    if (!prompts_.confirm(QStringLiteral("Are you sure?"))) return false;
    ScheduleStore store(repository_);
    // Indices are sorted in descending order and deduplicated so that erasing one entry never
    // shifts an index still to be processed. For example, {1, 3, 1} becomes {3, 1}: entry 3 goes
    // first, then entry 1.
    std::vector<std::size_t> doomed = selected;
    std::sort(doomed.begin(), doomed.end(), std::greater<>());
    doomed.erase(std::unique(doomed.begin(), doomed.end()), doomed.end());
    for (const std::size_t index : doomed) {
        // at() checks the index before anything is erased. Only entries with a stored schedule
        // delete a row; the others are just dropped from the list.
        if (entries_.at(index).scheduleId > 0) store.remove(entries_[index].scheduleId);
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
    }
    return true;
}

}  // namespace orx::alerting
