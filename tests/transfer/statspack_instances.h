#pragma once

#include "repository/db/db_query.h"
#include "repository/db/db_statement.h"
#include "transfer/statspack_tables.h"

#include "../support/workload_instance.h"

#include <QStringList>

#include <algorithm>

namespace orx::testing {

// An instance of `version` with PERFSTAT/perfstat and an empty STATSPACK schema, a target to fill.
inline void createEmptyStatspack(const std::filesystem::path& root, const std::string& name,
                                 const std::string& version = "10.2.0.4.0") {
    engine::InstanceOptions options;
    options.sysPassword = "sys";
    options.version = version;
    engine::InstanceStore(root).create(name, options);
    engine::ConnectRequest sys;
    sys.root = root;
    sys.connectId = name;
    sys.user = "sys";
    sys.password = "sys";
    sys.mode = engine::SessionMode::SysDba;
    engine::workload::installStatspack(sys, "perfstat");
}

// Every row of a query as one line of its values, raw bytes in hexadecimal, in sorted order, so
// two schemas compare row by row whatever order the server returns.
inline QStringList rowsOf(db::DbSession& session, const QString& sql) {
    db::DbQuery query(session);
    query.setSql(sql);
    query.open();
    QStringList rows;
    for (; !query.eof(); query.next()) {
        QStringList values;
        for (int i = 0; i < query.fieldCount(); ++i) {
            const db::FieldValue& value = query.field(i);
            values.append(value.type() == db::FieldType::Blob ? QString::fromLatin1(value.asBytes().toHex())
                                                               : value.asText());
        }
        rows.append(values.join(u'|'));
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

// The tables a transfer moves, the two it writes first included.
inline QStringList transferredTables(db::DbSession& session) {
    return QStringList{transfer::kDatabaseInstanceTable, transfer::kSnapshotTable} + transfer::statspackTableList(session);
}

inline qint64 countOf(db::DbSession& session, const QString& sql) {
    db::DbQuery query(session);
    query.setSql(sql);
    query.open();
    return query.field(0).asInteger();
}

inline void execute(db::DbSession& session, const QString& sql) {
    db::DbStatement statement(session);
    statement.setSql(sql);
    statement.execute();
}

}  // namespace orx::testing
