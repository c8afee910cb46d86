/*
 * Writes the STATSPACK rows of one database and instance for a snapshot list into an SPEXPORT
 * file, and can delete those snapshots from the source afterwards. run calls writeFile, which
 * writes the header, then the database-instance and snapshot tables, then every listed table
 * through exportTable. Each table is split into one section per snapshot. The file is committed at
 * the end of writeFile, and the source deletion runs only after that. A stop or an exception rolls
 * the source session back and reports the run cancelled.
 */
#include "transfer/export_thread.h"

#include "repository/db/db_query.h"
#include "repository/db/db_session.h"
#include "repository/db/db_transaction.h"
#include "transfer/snapshot_deletion.h"
#include "transfer/spexport_writer.h"
#include "transfer/statspack_tables.h"
#include "transfer/statspack_version_probe.h"

#include <QSaveFile>

#include <stdexcept>

namespace orx::transfer {
namespace {

constexpr int kRowsPerDot = 100;

// The columns of a table as the source query gives them; a column the server could not type
// takes the type of the value in hand.
struct ExportColumn {
    QString name;
    db::FieldType fieldType;
};

std::vector<ExportColumn> columnsOf(const db::DbQuery& query) {
    std::vector<ExportColumn> columns;
    // Each column's name and the type the query reports for it.
    for (int i = 0; i < query.fieldCount(); ++i) columns.push_back({query.fieldName(i), query.fieldType(i)});
    return columns;
}

}  // namespace

ExportThread::ExportThread(db::DbSession& source, ExportRequest request)
    : source_(source), request_(std::move(request)) {}

ExportThread::~ExportThread() {
    stopAndWait();
}

TransferRun::Outcome ExportThread::run() {
    emitMessage(QStringLiteral("Export operation started at ") + timeOfDayText());
    try {
        if (writeFile()) {
            if (request_.removeSource) removeSourceSnapshots();
            emitMessage(QStringLiteral("Export operation finished at ") + timeOfDayText());
            return Outcome::Finished;
        }
    } catch (const std::exception& error) {
        emitMessage(QStringLiteral("Error: \"") + QString::fromUtf8(error.what()) + u'"');
    }
    // Reached on a stop or on any exception, including one from the source deletion after the file
    // was committed.
    source_.rollback();
    emitMessage(QStringLiteral("Export operation cancelled at ") + timeOfDayText());
    return Outcome::Cancelled;
}

bool ExportThread::writeFile() {
    emitMessage(QStringLiteral("Building table list..."));
    const QStringList tables = statspackTableList(source_);
    setProgressMaximum(static_cast<int>(tables.size()));
    emitMessage(QStringLiteral("Done."));

    // Written beside the target under a temporary name, which the file takes only once complete:
    // a failed or cancelled export leaves neither a partial file nor a damaged earlier one.
    QSaveFile file(request_.fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error("Cannot create " + request_.fileName.toStdString() + ": " + file.errorString().toStdString());
    SpexportWriter writer(file);
    // The +2 counts the database-instance and snapshot tables, which are written before the list
    // but are not in it.
    writer.writeHeader({.dbid = request_.dbid,
                        .instanceNumber = request_.instanceNumber,
                        .dbVersion = probeStatspackVersion(source_),
                        .snapshots = request_.snapshots,
                        .tableCount = static_cast<int>(tables.size()) + 2});
    for (const QString& table : QStringList{kDatabaseInstanceTable, kSnapshotTable}) {
        // Returning false leaves the QSaveFile uncommitted, and its destructor then discards the
        // temporary file.
        if (stopRequested() || !exportTable(writer, table)) return false;
    }
    for (const QString& table : tables) {
        if (stopRequested() || !exportTable(writer, table)) return false;
        stepProgress();
    }
    // finish completes the document before commit moves the temporary file onto the target name.
    writer.finish();
    if (!file.commit())
        throw std::runtime_error("Cannot write " + request_.fileName.toStdString() + ": " + file.errorString().toStdString());
    return true;
}

bool ExportThread::exportTable(SpexportWriter& writer, const QString& table) {
    emitMessage(QStringLiteral("Exporting rows of table \"") + table + u'"');
    emitMessage(QStringLiteral(" "));
    emitMessage(QStringLiteral("."));
    writer.beginTable(table);
    const SourceQuery source = sourceQueryFor(source_, table);
    db::DbQuery query(source_);
    query.setSql(source.sql);
    if (source.bindsDbid) query.setInteger(QStringLiteral("DBId"), request_.dbid);
    if (source.bindsInstance) query.setInteger(QStringLiteral("inst_num"), request_.instanceNumber);
    std::vector<ExportColumn> columns;
    qint64 rows = 0;
    // Every table gets one section per snapshot, even a table without a snapshot column, whose
    // query then returns the same rows in each section.
    for (const QString& snapId : request_.snapshots) {
        if (stopRequested()) return false;
        writer.beginSnapshot(snapId);
        if (source.bindsSnapshot) query.setInteger(QStringLiteral("snap_id"), snapId.toLongLong());
        query.open();
        // Columns come from the first snapshot's result and are reused for later ones, since the
        // same query text is reopened.
        if (columns.empty()) columns = columnsOf(query);
        for (; !query.eof(); query.next()) {
            if (stopRequested()) return false;
            writer.beginRow();
            for (int i = 0; i < static_cast<int>(columns.size()); ++i) {
                const db::FieldValue& value = query.field(i);
                // A column the server typed Null takes the type of this row's value, so that
                // column's written type can differ from row to row.
                const db::FieldType type = columns[i].fieldType == db::FieldType::Null ? value.type() : columns[i].fieldType;
                writer.writeColumn(columns[i].name, spexportTypeOf(type), value);
            }
            writer.endRow();
            // rows counts across all snapshot sections of the table, with one dot every 100.
            if (++rows % kRowsPerDot == 0) emitMessage(QStringLiteral("."));
        }
        query.close();
        writer.endSnapshot();
    }
    writer.endTable();
    emitMessage(QString::number(rows) + QStringLiteral(" rows exported."));
    return true;
}

void ExportThread::removeSourceSnapshots() {
    // Runs in its own source transaction, after the file is committed, on the snapshots as
    // selected.
    db::inTransaction(source_, [this] {
        deleteSnapshots(source_, request_.dbid, request_.instanceNumber, request_.snapshots, probeStatspackVersion(source_));
    });
}

}  // namespace orx::transfer
