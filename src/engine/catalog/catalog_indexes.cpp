/*
 * Creates and drops indexes by keeping three catalog tables in step (the object registry,
 * orx$indexes and orx$ind_columns) together with the SQLite index that backs an entry when its
 * table has storage. Each method runs all its checks before opening a savepoint and reaches
 * release only after every write succeeded. Storage goes to main for permanent tables, and to temp
 * only when this session already holds the temporary table's instance.
 */
#include "engine/catalog/catalog.h"

#include "engine/catalog/savepoint.h"
#include "engine/values/ora_error.h"

namespace orx::engine {

void Catalog::createIndex(const std::string& actor, const IndexDefinition& index) {
    requireTable(index.tableOwner, index.tableName);
    requireUserExists(index.owner);
    // Owning both the index and its table is the only case that needs no system privilege; an
    // index in another schema, or on another user's table, requires CREATE ANY INDEX.
    if (actor != index.owner || actor != index.tableOwner) requireSystemPrivilege(actor, "CREATE ANY INDEX");
    requireNameFree(index.owner, index.name, ObjectType::Index);
    for (const auto& key : index.keys) requireColumn(index.tableOwner, index.tableName, key.column);

    Savepoint savepoint(db_);
    registerObject(index.owner, index.name, ObjectType::Index, index.tablespace);
    // An empty tablespace falls back to the table's own tablespace through NULLIF and COALESCE.
    db_.run("INSERT INTO orx$indexes (owner, index_name, table_owner, table_name, uniqueness, tablespace) VALUES (?, ?, ?, ?, ?, "
            "COALESCE(NULLIF(?, ''), (SELECT tablespace FROM orx$objects WHERE owner = ? AND name = ? AND type = 'TABLE')))",
            index.owner, index.name, index.tableOwner, index.tableName, index.unique ? "UNIQUE" : "NONUNIQUE", index.tablespace,
            index.tableOwner, index.tableName);
    // Key positions count from 1, in the order the keys are listed.
    int position = 1;
    for (const auto& key : index.keys)
        db_.run("INSERT INTO orx$ind_columns (index_owner, index_name, column_name, column_position, descend) VALUES (?, ?, ?, ?, ?)",
                index.owner, index.name, key.column, position++, key.descending ? "DESC" : "ASC");
    const std::string table = storageName(index.tableOwner, index.tableName);
    // A temporary table with no instance in this session gets no storage here;
    // ensureTemporaryTable later builds indexes for a new instance from these catalog rows.
    if (temporaryKind(index.tableOwner, index.tableName) == TemporaryKind::Permanent)
        createIndexStorage(index.owner, index.name, "main");
    else if (db_.session().temporaryTables.contains(table))
        createIndexStorage(index.owner, index.name, "temp");
    savepoint.release();
}

void Catalog::dropIndex(const std::string& actor, const std::string& owner, const std::string& name) {
    const auto tableOwner = db_.queryText("SELECT table_owner FROM orx$indexes WHERE owner = ? AND index_name = ?", owner, name);
    const auto tableName = db_.queryText("SELECT table_name FROM orx$indexes WHERE owner = ? AND index_name = ?", owner, name);
    // Either value missing means there is no catalog row for the index, which is reported as error
    // 1418.
    if (!tableOwner || !tableName) throw OraError(1418, "specified index does not exist");
    const std::string table = storageName(*tableOwner, *tableName);
    const bool permanent = temporaryKind(*tableOwner, *tableName) == TemporaryKind::Permanent;
    requireSchemaPrivilege(actor, owner, "", "DROP ANY INDEX");

    Savepoint savepoint(db_);
    if (permanent)
        db_.exec("DROP INDEX main." + quoteIdentifier(storageName(owner, name)));
    else if (db_.session().temporaryTables.contains(table))
        db_.exec("DROP INDEX temp." + quoteIdentifier(storageName(owner, name)));
    db_.run("DELETE FROM orx$ind_columns WHERE index_owner = ? AND index_name = ?", owner, name);
    db_.run("DELETE FROM orx$indexes WHERE owner = ? AND index_name = ?", owner, name);
    forgetObject(owner, name, ObjectType::Index);
    savepoint.release();
}

}  // namespace orx::engine
