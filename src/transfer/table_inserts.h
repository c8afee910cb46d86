#pragma once

#include "transfer/spexport_reader.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <vector>

namespace orx::db {
class DbReusedStatement;
class DbSession;
}  // namespace orx::db

namespace orx::transfer {

// The row inserts of one imported table, a statement prepared once per column list. Only columns
// the target table has take part: the names in a file are no SQL to trust, so the statement is
// built from the target's own column names.
class TableInserts {
public:
    // `table` must be a table the target user may insert into (canAccessTable).
    TableInserts(db::DbSession& target, const QString& table);
    ~TableInserts();
    TableInserts(const TableInserts&) = delete;
    TableInserts& operator=(const TableInserts&) = delete;

    // Its rows belong to no snapshot: every SNAP of a file repeats them.
    bool hasSnapshotColumn() const { return columns_.contains(QStringLiteral("SNAP_ID")); }

    // Inserts one row; DbError from the server, or ORA-01722 / ORA-01465 for a number or raw
    // value the file gets wrong.
    void insert(const std::vector<SpexportField>& row);
    // The text of the statement the last insert ran.
    const QString& statementText() const { return statementText_; }
    // File columns the target table lacks, each reported once; their values are left out.
    QStringList takeMissingColumns();

private:
    struct Statement;
    Statement& statementFor(const std::vector<SpexportField>& row);

    db::DbSession& target_;
    QString table_;
    QSet<QString> columns_;
    QSet<QString> missing_;
    QStringList newlyMissing_;
    std::map<QString, std::unique_ptr<Statement>> statements_;  // by column list
    QString statementText_;
};

// A table name of a file as a plain identifier ("STATS$SNAPSHOT"), or empty when it is none.
QString plainTableName(const QString& name);

}  // namespace orx::transfer
