/*
 * Holds a report page's choice of database and snapshot interval. loadDatabases must run before
 * chooseDatabase, which indexes into databases_; loadDatabases also clears the current database,
 * its snapshots and its interval. Every change to interval_ ends in remember(), which stores it in
 * remembered_ under the database key, so choosing that database again restores it while its ids
 * are still listed. The shortcuts take bounds from IntervalShortcuts and pass them through
 * applyBounds, which drops ids not found in snapshots_. saved_ is read again from
 * SavedSnapshotRanges after each save or delete.
 */
#include "reports/snapshots/interval_selection.h"

#include "repository/db/db_query.h"
#include "prompt/prompt_service.h"

namespace orx::reports {

IntervalSelection::IntervalSelection(PromptService& prompts, SnapshotCatalogue& catalogue,
                                     SavedSnapshotRanges& savedRanges)
    : prompts_(prompts),
      catalogue_(catalogue),
      savedRanges_(savedRanges),
      shortcuts_(catalogue.session(), catalogue.isAwr()),
      trend_(prompts) {}

QString IntervalSelection::intervalCaption() const {
    return isAwr() ? QStringLiteral("AWR Report Interval") : QStringLiteral("STATSPACK Report Interval");
}

const std::vector<DatabaseEntry>& IntervalSelection::loadDatabases() {
    databases_ = catalogue_.databases();
    // remembered_ is deliberately not cleared, so intervals survive a reload of the list.
    current_ = -1;
    snapshots_.clear();
    interval_ = {};
    return databases_;
}

int IntervalSelection::initialDatabase(const QString& rememberedKey) const {
    if (databases_.empty()) return -1;
    for (std::size_t i = 0; i < databases_.size(); ++i) {
        if (databases_[i].key == rememberedKey) return static_cast<int>(i);
    }
    // Reached only when the remembered key is not listed: the session's own database is matched by
    // dbid.
    db::DbQuery query(catalogue_.session());
    query.setSql(QStringLiteral("select dbid from v$database"));
    query.open();
    const qint64 connected = query.field(0).asInteger();
    for (std::size_t i = 0; i < databases_.size(); ++i) {
        if (databases_[i].dbid == connected) return static_cast<int>(i);
    }
    return 0;
}

void IntervalSelection::chooseDatabase(int index) {
    // An out-of-range index leaves the current database and interval as they were.
    if (index < 0 || index >= static_cast<int>(databases_.size())) return;
    current_ = index;
    const DatabaseEntry& entry = databases_[static_cast<std::size_t>(index)];
    snapshots_ = catalogue_.snapshots(entry);
    saved_ = savedRanges_.list(entry);
    const auto it = remembered_.constFind(entry.key);
    const Interval last = it != remembered_.constEnd() ? *it : Interval{};
    // By the header's rule, position 1 is the second newest snapshot and position 0 the newest.
    // With a single snapshot, idAt(1) is empty, so the start stays unset.
    interval_.start = contains(last.start) ? last.start : idAt(1);
    interval_.finish = contains(last.finish) ? last.finish : idAt(0);
    remember();
}

const DatabaseEntry* IntervalSelection::database() const {
    return current_ >= 0 ? &databases_[static_cast<std::size_t>(current_)] : nullptr;
}

int IntervalSelection::positionOf(std::optional<qint64> snapId) const {
    if (!snapId) return -1;
    for (std::size_t i = 0; i < snapshots_.size(); ++i) {
        if (snapshots_[i].snapId == *snapId) return static_cast<int>(i);
    }
    return -1;
}

std::optional<qint64> IntervalSelection::idAt(int position) const {
    if (position < 0 || position >= static_cast<int>(snapshots_.size())) return std::nullopt;
    return snapshots_[static_cast<std::size_t>(position)].snapId;
}

void IntervalSelection::setStart(std::optional<qint64> snapId) {
    // An unlisted id clears the selector rather than keeping its old value.
    interval_.start = contains(snapId) ? snapId : std::nullopt;
    remember();
}

void IntervalSelection::setFinish(std::optional<qint64> snapId) {
    interval_.finish = contains(snapId) ? snapId : std::nullopt;
    remember();
}

void IntervalSelection::remember() {
    // Without a current database there is no key, so nothing is remembered.
    if (const DatabaseEntry* entry = database()) remembered_.insert(entry->key, interval_);
}

void IntervalSelection::applyBounds(const IntervalShortcuts::Bounds& bounds, bool finishFallback) {
    interval_.start = contains(bounds.start) ? bounds.start : std::nullopt;
    interval_.finish = contains(bounds.finish) ? bounds.finish : std::nullopt;
    // When a shortcut found no finish snapshot, the newest one (position 0) is used.
    // applyFromDaysAgo passes false, so its finish can stay empty.
    if (finishFallback && !interval_.finish) interval_.finish = idAt(0);
    remember();
}

void IntervalSelection::applyToday() {
    if (const DatabaseEntry* entry = database()) applyBounds(shortcuts_.today(*entry), true);
}

void IntervalSelection::applyStartup() {
    if (const DatabaseEntry* entry = database()) applyBounds(shortcuts_.startup(*entry), true);
}

void IntervalSelection::applyParticularDay(const std::optional<QDate>& day) {
    const DatabaseEntry* entry = database();
    if (!entry) return;
    if (day) {
        applyBounds(shortcuts_.particularDay(*entry, *day), true);
    } else if (!interval_.finish) {
        interval_.finish = idAt(0);
        remember();
    }
}

bool IntervalSelection::applyFromDaysAgo(int from, int to) {
    // From must be strictly below To. For example, 1 and 7 give a start from seven days ago and a
    // finish from yesterday; 3 and 3 are refused.
    if (from >= to) {
        prompts_.message(QStringLiteral("Invalid days interval specified. The start interval field From must be always "
                                        "less than end day interval field To."),
                         PromptKind::Error);
        return false;
    }
    const DatabaseEntry* entry = database();
    if (!entry) return false;
    applyBounds(shortcuts_.fromDaysAgo(*entry, from, to), false);
    return true;
}

void IntervalSelection::refreshSnapshots() {
    const DatabaseEntry* entry = database();
    if (!entry) return;
    snapshots_ = catalogue_.snapshots(*entry);
    // Today then overwrites whatever interval was selected before the refresh.
    applyToday();
}

bool IntervalSelection::saveRange(const QString& name) {
    const DatabaseEntry* entry = database();
    // Fails without a message when there is no database or either end of the interval is unset.
    if (!entry || !interval_.start || !interval_.finish) return false;
    if (name.trimmed().isEmpty()) {
        prompts_.message(QStringLiteral("The snapshot range name is not specified."));
        return false;
    }
    // Saving an existing name needs the user's confirmation; declining leaves the stored range
    // alone.
    if (savedRanges_.nameInUse(*entry, name) &&
        !prompts_.confirm(QStringLiteral("A snapshot range named \"%1\" already exists. Replace it?").arg(name)))
        return false;
    savedRanges_.save(*entry, {name, *interval_.start, *interval_.finish});
    saved_ = savedRanges_.list(*entry);
    prompts_.message(QStringLiteral("Successfully saved to the repository."));
    return true;
}

bool IntervalSelection::loadRange(const QString& name) {
    for (const SnapshotRange& range : saved_) {
        if (range.name != name) continue;
        // A range whose start or end snapshot is no longer listed is not applied, and the interval
        // stays unchanged.
        if (!contains(range.start) || !contains(range.end)) return false;
        interval_ = {range.start, range.end};
        remember();
        return true;
    }
    return false;
}

bool IntervalSelection::deleteRange(const QString& name) {
    const DatabaseEntry* entry = database();
    // An empty name is refused before the user is asked.
    if (!entry || name.isEmpty() || !prompts_.confirm(QStringLiteral("Are you sure?"))) return false;
    savedRanges_.remove(*entry, name);
    saved_ = savedRanges_.list(*entry);
    return true;
}

QString IntervalSelection::caption(const QString& reportTitle) const {
    const DatabaseEntry* entry = database();
    // With no current database, the key is empty, giving Current Database "".
    QString text = QStringLiteral("Current Database \"%1\"").arg(entry ? entry->key : QString());
    if (!reportTitle.isEmpty()) text += QStringLiteral(", Report \"%1\"").arg(reportTitle);
    return text;
}

}  // namespace orx::reports
