/*
 * Gives the chart tests the shared DB102 history, as STATSPACK or AWR, together with the
 * repository that holds the report definitions. Construction takes the first database in the
 * snapshot catalogue and its snapshots. chart() runs a repository report over the newest snapshot
 * pair, finds one cell by row reference and column title, and adds it to a ChartBook the way the
 * report page does. sysstat() reads raw statistic values straight from the history tables, so
 * tests can compute the deltas that charted points should have without depending on the builder.
 */
#pragma once

#include "charts/building/chart_book.h"
#include "reports/execution/report_runner.h"
#include "reports/snapshots/snapshot_catalogue.h"

#include "../../support/report_history.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace orx::charts {

// DB102's STATSPACK or AWR history with the repository's reports, and cells of its reports charted
// as the report page charts them.
class ChartedHistory {
public:
    explicit ChartedHistory(bool awr)
        : awr_(awr),
          database_(testing::ReportHistory::instance().database(awr)),
          repository_(testing::ReportHistory::instance().repository()) {
        reports::SnapshotCatalogue catalogue(*database_, awr);
        // at(0) throws if the catalogue lists no database.
        entry_ = catalogue.databases().at(0);
        snapshots_ = catalogue.snapshots(entry_);
        // Reversed so that snapshots() comes out oldest first.
        std::reverse(snapshots_.begin(), snapshots_.end());
    }

    db::DbSession& session() { return *database_; }
    db::DbSession& repository() { return *repository_; }
    const reports::DatabaseEntry& entry() const { return entry_; }
    bool awr() const { return awr_; }
    // Oldest first.
    const std::vector<reports::Snapshot>& snapshots() const { return snapshots_; }
    // The position of the first snapshot after the restart.
    std::size_t restart() const {
        // A restart shows as a change of startupTime between neighbours; with startup times A, A,
        // B the result is 2.
        for (std::size_t i = 1; i < snapshots_.size(); ++i)
            if (snapshots_[i].startupTime != snapshots_[i - 1].startupTime) return i;
        throw std::logic_error("DB102 has a restart");
    }

    reports::ReportNode report(const QString& title) const {
        // Picks the report by title, the 10.2. version and the AWR flag, then reads the whole
        // report node by its id.
        const qint64 id = testing::ReportHistory::number(
            *repository_, QStringLiteral("select id from worx_reports where title = '%1' and version = '10.2.' and awr = '%2'")
                              .arg(title, reports::awrFlag(awr_)));
        return reports::ReportRunner(*repository_).readReport(id);
    }

    // Charts one cell of the report as run over the last pair: the row whose first cell is
    // `reference`, the column titled `column`. The ids made.
    std::vector<int> chart(ChartBook& book, const reports::ReportNode& report, const QString& reference,
                           const QString& column, const QString& chart = QStringLiteral("Chart1"), const ItemKind& kind = {}) {
        const qint64 last = snapshots_.back().snapId;
        // The report is run over snap ids last − 1 and last.
        const reports::ReportTable table = reports::ReportRunner::run(report, *database_, {entry_, last - 1, last});
        GridCell cell{-1, -1};
        // A later matching row or column overwrites an earlier one; if nothing matches, the cell
        // stays −1 and the expectations below fail.
        for (std::size_t r = 0; r < table.rows.size(); ++r)
            if (table.rows[r].value(0) == reference) cell.row = static_cast<int>(r);
        for (std::size_t c = 0; c < table.columns.size(); ++c)
            if (table.columns[c].title == column) cell.column = static_cast<int>(c);
        EXPECT_GE(cell.row, 0) << reference.toStdString();
        EXPECT_GE(cell.column, 0) << column.toStdString();
        // Exactly one cell is charted, so the result holds the ids that cell produced.
        return book.addCells({report, entry_, awr_, table, {cell}}, chart, kind, {});
    }

    // Snap_id to value of a statistic, read straight from the history's sysstat table.
    std::map<qint64, qint64> sysstat(const QString& statistic) const {
        db::DbQuery query(*database_);
        // The two histories keep the statistic in tables and name columns that differ; the filters
        // match the entry's dbid and instance.
        query.setSql(awr_ ? QStringLiteral("select snap_id, value from dba_hist_sysstat where stat_name = :name "
                                           "and dbid = :dbid and instance_number = :inst")
                          : QStringLiteral("select snap_id, value from stats$sysstat where name = :name "
                                           "and dbid = :dbid and instance_number = :inst"));
        query.setText(QStringLiteral("name"), statistic);
        query.setNumber(QStringLiteral("dbid"), static_cast<double>(entry_.dbid));
        query.setNumber(QStringLiteral("inst"), entry_.instanceNumber);
        query.open();
        std::map<qint64, qint64> values;
        // Keyed by snap_id, so a delta is values[end] − values[begin].
        for (; !query.eof(); query.next()) values[query.field(0).asInteger()] = query.field(1).asInteger();
        return values;
    }

private:
    bool awr_;
    std::unique_ptr<db::DbSession> database_;
    std::unique_ptr<db::DbSession> repository_;
    reports::DatabaseEntry entry_;
    std::vector<reports::Snapshot> snapshots_;
};

}  // namespace orx::charts
