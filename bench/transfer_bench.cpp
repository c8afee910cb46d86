// Copying a day of hourly STATSPACK snapshots (every table) against the floor the copy cannot beat:
// the same rows inserted through statements prepared once per table, read beforehand.
#include "transfer_fixture.h"

#include "repository/db/db_query.h"
#include "repository/db/db_reused_statement.h"
#include "transfer/copy_thread.h"
#include "transfer/statspack_tables.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using orx::bench::TransferInstances;
using namespace orx;

// Ids come back ascending, as text. This is the snapshot list that the copy run is given.
QStringList snapshotIds(db::DbSession& source) {
    db::DbQuery query(source);
    query.setSql(QStringLiteral("select snap_id from stats$snapshot order by snap_id"));
    query.open();
    QStringList ids;
    for (; !query.eof(); query.next()) ids.append(query.field(0).asText());
    return ids;
}

// columns and each row share one order, taken from the same select, so rows[r][c] is the value of
// columns[c].
struct TableRows {
    QString table;
    QStringList columns;
    std::vector<std::vector<db::FieldValue>> rows;
};

// Every row the copy moves: the source holds this one database only.
std::vector<TableRows> readAllRows(db::DbSession& source) {
    std::vector<TableRows> all;
    // The database-instance and snapshot tables come first, then the STATSPACK tables the source
    // lists.
    for (const QString& table : QStringList{transfer::kDatabaseInstanceTable, transfer::kSnapshotTable} +
                                    transfer::statspackTableList(source)) {
        db::DbQuery query(source);
        query.setSql(QStringLiteral("Select * From ") + table);
        query.open();
        TableRows read{table, query.fieldNames(), {}};
        for (; !query.eof(); query.next()) {
            std::vector<db::FieldValue> row;
            for (int i = 0; i < query.fieldCount(); ++i) row.push_back(query.field(i));
            read.rows.push_back(std::move(row));
        }
        all.push_back(std::move(read));
    }
    return all;
}

void insertAll(db::DbSession& target, const std::vector<TableRows>& all) {
    for (const TableRows& table : all) {
        QStringList binds;
        // Each bind is named after its column, so SNAP_ID binds as :SNAP_ID.
        for (const QString& column : table.columns) binds.append(u':' + column);
        // One reused statement per table, prepared once and executed for each row of that table.
        db::DbReusedStatement insert(target, QStringLiteral("Insert Into ") + table.table + u'(' +
                                                 table.columns.join(u',') + QStringLiteral(") values (") +
                                                 binds.join(u',') + u')');
        for (const auto& row : table.rows) {
            for (qsizetype i = 0; i < table.columns.size(); ++i) insert.setValue(table.columns.at(i), row.at(i));
            insert.execute();
        }
    }
    // A single commit after every table has been inserted.
    target.commit();
}

void BM_CopyDayOfSnapshots(benchmark::State& state) {
    TransferInstances& instances = TransferInstances::instance();
    const auto source = instances.source();
    // The target is a new, empty instance, created before timing starts.
    const auto target = instances.emptyTarget();
    const QStringList snapshots = snapshotIds(*source);
    for (auto _ : state) {
        // The copy runs on its own thread. start followed by wait keeps the whole copy inside the
        // timed iteration.
        transfer::CopyThread run(*source, *target,
                                 {.dbid = TransferInstances::kDbid, .instanceNumber = 1, .snapshots = snapshots});
        run.start();
        run.wait();
        // A run that did not finish, or did not copy everything, is reported as an error with its
        // messages instead of a time.
        if (run.outcome() != transfer::TransferRun::Outcome::Finished || !run.copiedEverything())
            state.SkipWithError(run.allMessages().join(u'\n').toStdString().c_str());
    }
}
BENCHMARK(BM_CopyDayOfSnapshots)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_InsertSameRowsDirectly(benchmark::State& state) {
    TransferInstances& instances = TransferInstances::instance();
    const auto source = instances.source();
    const auto target = instances.emptyTarget();
    // Every row is read into memory before timing, so the loop measures only the inserts.
    const std::vector<TableRows> all = readAllRows(*source);
    std::size_t rows = 0;
    for (const TableRows& table : all) rows += table.rows.size();
    for (auto _ : state) insertAll(*target, all);
    // The counter is the total row count over all tables, not a rate.
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_InsertSameRowsDirectly)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
