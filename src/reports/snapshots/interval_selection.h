#pragma once

#include "reports/snapshots/database_entry.h"
#include "reports/snapshots/interval_shortcuts.h"
#include "reports/snapshots/saved_snapshot_ranges.h"
#include "reports/snapshots/snapshot.h"
#include "reports/snapshots/snapshot_catalogue.h"
#include "reports/snapshots/trend_ranges.h"

#include <QDate>
#include <QHash>

#include <optional>
#include <vector>

namespace orx {
class PromptService;
}

namespace orx::reports {

// The database and snapshot interval of a report page: the database selector, the start and
// finish selectors with their shortcuts, the named ranges and the trend ranges. The interval is
// kept as snapshot ids, so that a refreshed list with new snapshots leaves it where it was.
class IntervalSelection {
public:
    // A database's last interval, by snapshot ids.
    struct Interval {
        std::optional<qint64> start;
        std::optional<qint64> finish;
        bool operator==(const Interval&) const = default;
    };

    IntervalSelection(PromptService& prompts, SnapshotCatalogue& catalogue, SavedSnapshotRanges& savedRanges);

    bool isAwr() const { return catalogue_.isAwr(); }
    // "STATSPACK Report Interval" or "AWR Report Interval".
    QString intervalCaption() const;

    // Reads the database list; empty when the history holds no snapshot yet.
    const std::vector<DatabaseEntry>& loadDatabases();
    const std::vector<DatabaseEntry>& databases() const { return databases_; }
    // The database a page opens on: the remembered key if listed, else the connected database,
    // else the first. -1 when there is none.
    int initialDatabase(const QString& rememberedKey) const;
    // Makes the database current: its snapshots, its saved ranges and its last interval (else the
    // second newest to the newest snapshot).
    void chooseDatabase(int index);
    const DatabaseEntry* database() const;

    const std::vector<Snapshot>& snapshots() const { return snapshots_; }
    const Interval& interval() const { return interval_; }
    // Changes by the user; ids not in the list clear that selector.
    void setStart(std::optional<qint64> snapId);
    void setFinish(std::optional<qint64> snapId);
    // Position of a snapshot id in the list, -1 when absent.
    int positionOf(std::optional<qint64> snapId) const;

    void applyToday();
    void applyStartup();
    // The day of the date selection dialog; nothing (Cancel) applies only the finish fallback.
    void applyParticularDay(const std::optional<QDate>& day);
    // Refuses from >= to with its message; returns whether it applied.
    bool applyFromDaysAgo(int from, int to);
    // Reads the snapshot list again and applies Today.
    void refreshSnapshots();

    const std::vector<SnapshotRange>& savedRanges() const { return saved_; }
    // Saves the current interval under the name; asks before replacing a range of that name.
    bool saveRange(const QString& name);
    // Applies a saved range when both its snapshots are still listed.
    bool loadRange(const QString& name);
    // Asks "Are you sure?" and removes the range of this kind.
    bool deleteRange(const QString& name);

    TrendRanges& trendRanges() { return trend_; }
    const TrendRanges& trendRanges() const { return trend_; }
    bool addTrendRange() { return trend_.add(interval_.start, interval_.finish); }

    // "Current Database "KEY"" and, with a report, ", Report "Title"".
    QString caption(const QString& reportTitle = {}) const;

private:
    void applyBounds(const IntervalShortcuts::Bounds& bounds, bool finishFallback);
    void remember();
    bool contains(std::optional<qint64> snapId) const { return positionOf(snapId) >= 0; }
    std::optional<qint64> idAt(int position) const;

    PromptService& prompts_;
    SnapshotCatalogue& catalogue_;
    SavedSnapshotRanges& savedRanges_;
    IntervalShortcuts shortcuts_;
    std::vector<DatabaseEntry> databases_;
    int current_ = -1;
    std::vector<Snapshot> snapshots_;
    Interval interval_;
    QHash<QString, Interval> remembered_;  // by database key
    std::vector<SnapshotRange> saved_;
    TrendRanges trend_;
};

}  // namespace orx::reports
