#pragma once

#include "repository/db/db_query.h"
#include "repository/db/db_statement.h"
#include "transfer/statspack_tables.h"

#include "../support/workload_instance.h"

#include <QStringList>

#include <algorithm>

namespace orx::testing {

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
