/*
 * Reads an SPEXPORT file and inserts its rows into the target STATSPACK repository in one
 * transaction, committed only when the whole file went in. importFile first checks that the file's
 * STATSPACK version matches the target's. It then walks the reader's items: a table start makes a
 * fresh TableInserts for that table, each row goes through importRow, and End ends the loop.
 * Per-table state travels in a Target value that startTable resets. A row error either stops the
 * import, which run rolls back, or with ignoreErrors is counted and skipped.
 */
#include "transfer/import_thread.h"

#include "repository/db/db_error.h"
#include "repository/db/db_query.h"
#include "repository/db/db_session.h"
#include "transfer/snapshot_deletion.h"
#include "transfer/spexport_reader.h"
#include "transfer/statspack_tables.h"
#include "transfer/statspack_version_probe.h"
#include "transfer/table_inserts.h"

#include <QFile>

#include <stdexcept>

namespace orx::transfer {
namespace {

constexpr int kRowsPerDot = 100;
constexpr int kUniqueConstraintViolated = 1;

// Tables whose rows a file may hold that the target already has.
bool warnsOfExistingRows(const QString& table) {
    // Matched on the upper-cased name, so a lower-case table name from a file still warns.
    static const QStringList tables = {QStringLiteral("STATS$SEG_STAT_OBJ"), QStringLiteral("STATS$SQLTEXT"),
                                       QStringLiteral("STATS$SQL_PLAN")};
    return tables.contains(table.toUpper());
}

const SpexportField* fieldNamed(const std::vector<SpexportField>& row, const QString& name) {
    // Case-insensitive, first match wins; the returned pointer points into row and is valid only
    // while the row lives.
    for (const SpexportField& field : row)
        if (field.name.compare(name, Qt::CaseInsensitive) == 0) return &field;
    return nullptr;
}

}  // namespace

struct ImportThread::Target {
    SpexportHeader header;
    // The target repository's version, passed to deleteSnapshots when overwriting.
    QString versionKey;
    QString table;
    std::unique_ptr<TableInserts> inserts;
    // Rows inserted into the current table; startTable sets it back to 0.
    qint64 rows = 0;
};

ImportThread::ImportThread(db::DbSession& target, ImportRequest request)
    : target_(target), request_(std::move(request)) {}

ImportThread::~ImportThread() {
    stopAndWait();
}

TransferRun::Outcome ImportThread::run() {
    emitMessage(QStringLiteral("Import operation started at ") + timeOfDayText());
    emitMessage(QStringLiteral("Parsing XML file..."));
    try {
        if (importFile()) {
            // Commits only when the reader reached End; every earlier return or throw falls
            // through to the rollback below.
            target_.commit();
            emitMessage(QStringLiteral("Import operation finished at ") + timeOfDayText());
            return Outcome::Finished;
        }
    } catch (const std::exception& error) {
        emitMessage(QStringLiteral("Error: \"") + QString::fromUtf8(error.what()) + u'"');
    }
    // One transaction: whatever went in before the stop goes again, overwritten snapshots included.
    target_.rollback();
    emitMessage(QStringLiteral("Import operation cancelled at ") + timeOfDayText());
    return Outcome::Cancelled;
}

bool ImportThread::importFile() {
    QFile file(request_.fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("Cannot open " + request_.fileName.toStdString() + ": " + file.errorString().toStdString());
    SpexportReader reader(file);
    Target target;
    target.header = reader.readHeader();
    emitMessage(QStringLiteral("Export done for STATSPACK version ") + target.header.dbVersion);
    emitMessage(QStringLiteral("Snapshot list in export file: ") + reader.snapListText());
    // The maximum is the header's table count; startTable steps it once per table start.
    setProgressMaximum(target.header.tableCount);
    target.versionKey = probeStatspackVersion(target_);
    // A version mismatch ends the import before any row is written.
    if (target.versionKey != target.header.dbVersion) {
        emitMessage(QStringLiteral("Export done for different STATSPACK version ") + target.header.dbVersion);
        return false;
    }
    for (;;) {
        if (stopRequested()) return false;
        switch (reader.next()) {
            case SpexportReader::Item::TableStart:
                if (!startTable(target, reader.table())) return false;
                break;
            case SpexportReader::Item::Row:
                if (!importRow(target, reader.row())) return false;
                break;
            case SpexportReader::Item::TableEnd:
                emitMessage(QString::number(target.rows) + QStringLiteral(" rows imported."));
                break;
            case SpexportReader::Item::End: return true;
        }
    }
}

bool ImportThread::startTable(Target& target, const QString& table) {
    target.table = plainTableName(table);
    target.rows = 0;
    // Cleared before the check, so the previous table's statement is never used for this one.
    target.inserts.reset();
    emitMessage(QStringLiteral("Importing table ") + table);
    // An empty plain name, or a table the target user cannot insert into, stops the whole import
    // rather than skipping the table.
    if (target.table.isEmpty() || !canAccessTable(target_, target.table, QStringLiteral("INSERT"))) {
        emitMessage(QStringLiteral("Cannot find table \"") + table + QStringLiteral("\" in the target STATSPACK repository."));
        return false;
    }
    if (warnsOfExistingRows(target.table))
        emitMessage(QStringLiteral("Note that for table \"") + target.table +
                    QStringLiteral("\" not all rows containing in the export file could be imported because these rows "
                                   "already exist in the STATSPACK repository."));
    target.inserts = std::make_unique<TableInserts>(target_, target.table);
    stepProgress();
    return true;
}

bool ImportThread::importRow(Target& target, const std::vector<SpexportField>& row) {
    try {
        if (target.table == kDatabaseInstanceTable && instanceRowExists(target, row)) return true;
        // With overwrite, each snapshot row first deletes that snap_id's data in the target. In a
        // file ExportThread writes, the snapshot table comes second, so this deletion precedes the
        // snapshot's rows in later tables. A snapshot row without SNAP_ID deletes nothing.
        if (target.table == kSnapshotTable && request_.overwrite) {
            if (const SpexportField* snapId = fieldNamed(row, QStringLiteral("SNAP_ID")))
                deleteSnapshots(target_, target.header.dbid, target.header.instanceNumber, {snapId->value.trimmed()},
                                target.versionKey);
        }
        target.inserts->insert(row);
    } catch (const db::DbError& error) {
        // Called on both paths so columns the target lacks are reported even when the insert
        // failed.
        reportMissingColumns(target);
        return rowFailed(target, row, error);
    }
    reportMissingColumns(target);
    if (++target.rows % kRowsPerDot == 0) {
        // target.rows restarts at 0 per table, so the first dot of each table, at row 100, comes
        // after an empty line.
        if (target.rows == kRowsPerDot) emitMessage(QString());
        emitMessage(QStringLiteral("."));
    }
    return true;
}

bool ImportThread::instanceRowExists(const Target& target, const std::vector<SpexportField>& row) {
    const SpexportField* startup = fieldNamed(row, QStringLiteral("STARTUP_TIME"));
    // A row without STARTUP_TIME is never taken as existing and goes on to the insert.
    if (!startup) return false;
    db::DbQuery query(target_);
    query.setSql(QStringLiteral("Select count(1) From STATS$DATABASE_INSTANCE Where DBId = :DBId and "
                                "Instance_number = :inst_num and startup_time = :startup"));
    query.setInteger(QStringLiteral("DBId"), target.header.dbid);
    query.setInteger(QStringLiteral("inst_num"), target.header.instanceNumber);
    // A value that cannot be converted for its file type is bound as an empty FieldValue.
    query.setValue(QStringLiteral("startup"), spexportValueOf(startup->value, startup->type).value_or(db::FieldValue{}));
    query.open();
    return query.field(0).asInteger() > 0;
}

bool ImportThread::rowFailed(const Target& target, const std::vector<SpexportField>& row, const db::DbError& error) {
    // Rows shared between snapshots, and the rows of tables without a snapshot column that every
    // SNAP of a file repeats, are expected to be there already.
    if (error.code() == kUniqueConstraintViolated &&
        (sharesRowsBetweenSnapshots(target.table) || !target.inserts->hasSnapshotColumn()))
        return true;
    emitMessage(target.inserts->statementText());
    emitMessage((request_.ignoreErrors ? QStringLiteral("Error: \"") : QStringLiteral("Copy terminated because of error: \"")) +
                error.message() + u'"');
    emitMessage(QStringLiteral("Field values:"));
    for (const SpexportField& field : row) emitMessage(field.name + QStringLiteral(" - ") + field.value);
    // False ends the loop in importFile, and run then rolls everything back.
    if (!request_.ignoreErrors) return false;
    // Counts only reported rows skipped under ignoreErrors.
    ++failedRows_;
    return true;
}

void ImportThread::reportMissingColumns(const Target& target) {
    for (const QString& column : target.inserts->takeMissingColumns())
        emitMessage(QStringLiteral("Column \"") + column + QStringLiteral("\" of table \"") + target.table +
                    QStringLiteral("\" is not in the target STATSPACK repository: its values are not imported."));
}

}  // namespace orx::transfer
