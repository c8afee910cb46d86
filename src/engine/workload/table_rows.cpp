/*
 * Thin statement helpers over Session. run prepares a statement, binds each name the cursor
 * reports from a NamedValues map, and executes it. execute, queryRow and queryNamedRows then read
 * that result in different shapes. insertRow builds its column list from tableColumns, which only
 * describes a table and fetches no rows.
 */
#include "engine/workload/table_rows.h"

#include "engine/values/ora_error.h"

namespace orx::engine::workload {
namespace {

std::unique_ptr<Cursor> run(Session& session, const std::string& sql, const NamedValues& binds) {
    auto cursor = session.prepare(sql);
    for (const std::string& name : cursor->bindNames()) {
        const auto found = binds.find(name);
        // A name the map lacks is bound to a default Value; map entries that the text never names
        // are ignored.
        cursor->setBind(name, found == binds.end() ? Value() : found->second);
    }
    cursor->execute();
    return cursor;
}

}  // namespace

std::int64_t execute(Session& session, const std::string& sql, const NamedValues& binds) { return run(session, sql, binds)->rowsAffected(); }

ValueRow queryRow(Session& session, const std::string& sql, const NamedValues& binds) {
    auto cursor = run(session, sql, binds);
    // Only the first row is read; any further rows are left unfetched.
    if (!cursor->next()) throw OraError::noDataFound();
    ValueRow row;
    for (std::size_t i = 0; i < cursor->columns().size(); ++i) row.push_back(cursor->value(static_cast<int>(i)));
    return row;
}

std::vector<NamedValues> queryNamedRows(Session& session, const std::string& sql, const NamedValues& binds) {
    auto cursor = run(session, sql, binds);
    std::vector<NamedValues> rows;
    while (cursor->next()) {
        NamedValues row;
        for (std::size_t i = 0; i < cursor->columns().size(); ++i) row[cursor->columns()[i].name] = cursor->value(static_cast<int>(i));
        rows.push_back(std::move(row));
    }
    return rows;
}

void insertRow(Session& session, const std::string& table, const NamedValues& values) {
    std::string columns, binds;
    NamedValues bound;
    int index = 0;
    // Walking the table's own columns keeps the table's column order and drops keys that are not
    // columns, e.g. values {NAME, X} on table (ID, NAME) gives INSERT INTO t ("NAME") VALUES
    // (:V1).
    for (const std::string& column : tableColumns(session, table)) {
        const auto found = values.find(column);
        if (found == values.end()) continue;
        const std::string bind = "V" + std::to_string(++index);
        columns += (columns.empty() ? "\"" : ", \"") + column + "\"";
        binds += (binds.empty() ? ":" : ", :") + bind;
        bound[bind] = found->second;
    }
    execute(session, "INSERT INTO " + table + " (" + columns + ") VALUES (" + binds + ")", bound);
}

std::vector<std::string> tableColumns(Session& session, const std::string& table) {
    try {
        // The false predicate returns no rows, so only the description is used.
        auto cursor = session.prepare("SELECT * FROM " + table + " WHERE 1 = 0");
        std::vector<std::string> names;
        for (const ColumnDescription& column : cursor->describe()) names.push_back(column.name);
        return names;
    } catch (const OraError& e) {
        // Error 942 gives an empty list; any other error propagates.
        if (e.code() == 942) return {};
        throw;
    }
}

double sysdate(Session& session) { return queryRow(session, "SELECT SYSDATE FROM dual", {}).at(0).asDayNumber(); }

}  // namespace orx::engine::workload
