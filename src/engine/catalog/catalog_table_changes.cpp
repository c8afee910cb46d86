/*
 * Implements ALTER TABLE column changes and RENAME on top of the catalog. Each change updates the
 * orx$ rows first. applyDefinitionChange then stamps the table and brings storage in line: it
 * rewrites a permanent table's stored CREATE text from the catalog, and drops the current
 * session's copy of a temporary table. So the catalog must already describe the wanted shape when
 * applyDefinitionChange runs. The exception is dropColumns, which rewrites while the dropped
 * columns are still listed and then removes them with SQLite's DROP COLUMN.
 */
#include "engine/catalog/catalog.h"

#include "engine/catalog/savepoint.h"
#include "engine/catalog/table_sql.h"
#include "engine/values/ora_error.h"

namespace orx::engine {

// An unknown column is reported as an invalid identifier naming that column.
void Catalog::requireColumn(const std::string& owner, const std::string& table, const std::string& column) {
    if (!db_.queryInteger("SELECT 1 FROM orx$columns WHERE owner = ? AND table_name = ? AND column_name = ?", owner, table, column))
        throw OraError::invalidIdentifier(column);
}

void Catalog::applyDefinitionChange(const std::string& owner, const std::string& name) {
    touchObject(owner, name, ObjectType::Table);
    // A temporary table has no main storage to rewrite. The session's copy is dropped instead so
    // that it does not keep the old shape.
    if (temporaryKind(owner, name) == TemporaryKind::Permanent) {
        rewriteTableSchema(owner, name);
    } else {
        dropTableStorage(owner, name);
    }
}

void Catalog::addColumns(const std::string& actor, const std::string& owner, const std::string& table, const std::vector<Column>& columns) {
    requireTable(owner, table);
    requireSchemaPrivilege(actor, owner, "", "ALTER ANY TABLE");
    // A table counts as empty when it is temporary or its main table has no row. Only an empty
    // table may take a NOT NULL column without a default.
    const bool empty = temporaryKind(owner, table) != TemporaryKind::Permanent ||
                       !db_.queryInteger("SELECT 1 FROM main." + quoteIdentifier(storageName(owner, table)) + " LIMIT 1");
    for (const Column& column : columns) {
        // Every column is checked before the savepoint is taken, so a rejected list adds none of
        // its columns.
        if (db_.queryInteger("SELECT 1 FROM orx$columns WHERE owner = ? AND table_name = ? AND column_name = ?", owner, table, column.name))
            throw OraError(1430, "column being added already exists in table");
        if (!column.nullable && !column.defaultSql && !empty)
            throw OraError(1758, "table must be empty to add mandatory (NOT NULL) column");
    }
    Savepoint savepoint(db_);
    // New columns get ids after the current highest: with ids 1 to 3, two added columns get 4 and
    // 5.
    const auto lastId = db_.queryInteger("SELECT MAX(column_id) FROM orx$columns WHERE owner = ? AND table_name = ?", owner, table);
    recordColumns(owner, table, columns, static_cast<int>(lastId.value_or(0)) + 1);
    // SQLite adds a NOT NULL column only with a default; the table is empty when there is none,
    // and the schema rewrite that follows adds the NOT NULL.
    if (temporaryKind(owner, table) == TemporaryKind::Permanent)
        for (const Column& column : columns)
            db_.exec("ALTER TABLE main." + quoteIdentifier(storageName(owner, table)) + " ADD COLUMN " +
                     columnSql(db_, owner, table, column.name, column.defaultSql.has_value()));
    // The rewrite replaces the table's stored CREATE text with the catalog's full definition,
    // which adds the NOT NULL that ADD COLUMN left out.
    applyDefinitionChange(owner, table);
    savepoint.release();
}

void Catalog::modifyColumns(const std::string& actor, const std::string& owner, const std::string& table,
                            const std::vector<ColumnChange>& changes) {
    requireTable(owner, table);
    requireSchemaPrivilege(actor, owner, "", "ALTER ANY TABLE");
    Savepoint savepoint(db_);
    // Only the attributes a change carries are updated; an empty optional leaves that attribute as
    // it is.
    for (const ColumnChange& change : changes) {
        requireColumn(owner, table, change.name);
        if (change.type) {
            const DictionaryType dictionary = dictionaryType(*change.type);
            db_.run("UPDATE orx$columns SET declared_type = ?, data_type = ?, data_length = ?, data_precision = ?, data_scale = ? "
                    "WHERE owner = ? AND table_name = ? AND column_name = ?",
                    declaredType(*change.type), dictionary.dataType, dictionary.dataLength, dictionary.dataPrecision, dictionary.dataScale,
                    owner, table, change.name);
        }
        if (change.nullable)
            db_.run("UPDATE orx$columns SET nullable = ? WHERE owner = ? AND table_name = ? AND column_name = ?",
                    *change.nullable ? "Y" : "N", owner, table, change.name);
        if (change.defaultSql)
            db_.run("UPDATE orx$columns SET data_default = NULLIF(?, 'NULL') WHERE owner = ? AND table_name = ? AND column_name = ?",
                    *change.defaultSql, owner, table, change.name);
        // The stored rows are checked before the schema rewrite, so NOT NULL is refused while any
        // row holds NULL. Temporary tables skip this check.
        if (change.nullable == false && temporaryKind(owner, table) == TemporaryKind::Permanent &&
            db_.queryInteger("SELECT 1 FROM main." + quoteIdentifier(storageName(owner, table)) + " WHERE " + quoteIdentifier(change.name) +
                             " IS NULL LIMIT 1"))
            throw OraError(2296, "cannot enable (" + owner + ".) - null values found");
    }
    applyDefinitionChange(owner, table);
    savepoint.release();
}

void Catalog::dropColumns(const std::string& actor, const std::string& owner, const std::string& table, const std::vector<std::string>& columns) {
    requireTable(owner, table);
    requireSchemaPrivilege(actor, owner, "", "ALTER ANY TABLE");
    for (const std::string& column : columns) requireColumn(owner, table, column);
    // Compares how many names were requested with the table's column count: dropping 3 names from
    // a 3-column table fails with ORA-12983.
    if (columns.size() >= this->columns(owner, table).size()) throw OraError(12983, "cannot drop all columns in a table");
    Savepoint savepoint(db_);
    for (const std::string& column : columns) {
        // The drop is blocked when the column belongs to a key that any foreign key references,
        // including one from this same table.
        if (db_.queryInteger("SELECT 1 FROM orx$constraints c JOIN orx$cons_columns cc ON cc.owner = c.r_owner "
                             "AND cc.constraint_name = c.r_constraint_name WHERE c.r_owner = ? AND c.r_table_name = ? "
                             "AND cc.column_name = ?",
                             owner, table, column))
            throw OraError(12992, "cannot drop parent key column");
        // Keys and indexes on the column go with it, as Oracle drops them.
        db_.run("DELETE FROM orx$constraints WHERE (owner, constraint_name) IN (SELECT owner, constraint_name FROM orx$cons_columns "
                "WHERE owner = ? AND table_name = ? AND column_name = ?)",
                owner, table, column);
        // Removes column rows left without a constraint row, including the other columns of a
        // composite key that named this column.
        db_.run("DELETE FROM orx$cons_columns WHERE (owner, constraint_name) NOT IN (SELECT owner, constraint_name FROM orx$constraints)");
        auto indexes = db_.prepare("SELECT i.owner, i.index_name FROM orx$indexes i JOIN orx$ind_columns ic ON ic.index_owner = i.owner "
                                   "AND ic.index_name = i.index_name WHERE i.table_owner = ? AND i.table_name = ? AND ic.column_name = ?",
                                   owner, table, column);
        // Index names are collected before any is dropped. dropIndex runs as SYS, so ALTER ANY
        // TABLE on the table is enough to remove its indexes.
        std::vector<std::pair<std::string, std::string>> doomed;
        while (indexes.step()) doomed.emplace_back(indexes.text(0), indexes.text(1));
        for (const auto& [indexOwner, index] : doomed) dropIndex("SYS", indexOwner, index);
    }
    // Free of keys and indexes, the columns can go the way SQLite drops columns.
    applyDefinitionChange(owner, table);
    // SQLite's DROP COLUMN runs after the rewrite, when the stored CREATE text no longer carries
    // the keys and indexes removed above.
    for (const std::string& column : columns) {
        if (temporaryKind(owner, table) == TemporaryKind::Permanent)
            db_.exec("ALTER TABLE main." + quoteIdentifier(storageName(owner, table)) + " DROP COLUMN " + quoteIdentifier(column));
        db_.run("DELETE FROM orx$columns WHERE owner = ? AND table_name = ? AND column_name = ?", owner, table, column);
        db_.run("DELETE FROM orx$comments WHERE owner = ? AND table_name = ? AND column_name = ?", owner, table, column);
    }
    // Closes gaps in column_id while keeping the order: ids 1, 2, 4 after dropping column 3 become
    // 1, 2, 3.
    db_.run("UPDATE orx$columns SET column_id = (SELECT COUNT(*) FROM orx$columns c WHERE c.owner = orx$columns.owner "
            "AND c.table_name = orx$columns.table_name AND c.column_id <= orx$columns.column_id) WHERE owner = ? AND table_name = ?",
            owner, table);
    savepoint.release();
}

void Catalog::renameTable(const std::string& actor, const std::string& owner, const std::string& name, const std::string& newName) {
    requireTable(owner, name);
    requireSchemaPrivilege(actor, owner, "", "ALTER ANY TABLE");
    requireNameFree(owner, newName, ObjectType::Table);
    Savepoint savepoint(db_);
    // A temporary table has no main storage to rename. The session's copy is dropped instead so
    // that it does not stay under the old storage name.
    if (temporaryKind(owner, name) == TemporaryKind::Permanent)
        db_.exec("ALTER TABLE main." + quoteIdentifier(storageName(owner, name)) + " RENAME TO " + quoteIdentifier(storageName(owner, newName)));
    else
        dropTableStorage(owner, name);
    // Each statement binds ?1 to the owner, ?2 to the old name and ?3 to the new name. Grants and
    // foreign keys in other tables follow the table to its new name. Indexes keep their own names,
    // and only their table reference changes.
    for (const char* statement : {"UPDATE orx$objects SET name = ?3 WHERE owner = ?1 AND name = ?2 AND type = 'TABLE'",
                                  "UPDATE orx$columns SET table_name = ?3 WHERE owner = ?1 AND table_name = ?2",
                                  "UPDATE orx$constraints SET table_name = ?3 WHERE owner = ?1 AND table_name = ?2",
                                  "UPDATE orx$constraints SET r_table_name = ?3 WHERE r_owner = ?1 AND r_table_name = ?2",
                                  "UPDATE orx$cons_columns SET table_name = ?3 WHERE owner = ?1 AND table_name = ?2",
                                  "UPDATE orx$indexes SET table_name = ?3 WHERE table_owner = ?1 AND table_name = ?2",
                                  "UPDATE orx$comments SET table_name = ?3 WHERE owner = ?1 AND table_name = ?2",
                                  "UPDATE orx$privs SET name = ?3 WHERE owner = ?1 AND name = ?2"})
        db_.run(statement, owner, name, newName);
    // The object is touched under the new name because its row has already been renamed above.
    touchObject(owner, newName, ObjectType::Table);
    savepoint.release();
}

}  // namespace orx::engine
