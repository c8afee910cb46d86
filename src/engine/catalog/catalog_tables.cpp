/*
 * Creates, drops and truncates tables, and keeps their SQLite storage in step with the catalog.
 * createTable writes the object, column and constraint rows first and only then builds the
 * permanent table with createTableSql, so the SQLite DDL is generated from the catalog rows.
 * Temporary tables get no main storage here. A drop removes foreign keys in other tables that
 * reference the table, then its storage, then the catalog rows hanging off it. rewriteTableSchema
 * applies a changed definition to an existing permanent table in place.
 */
#include "engine/catalog/catalog.h"

#include "engine/catalog/savepoint.h"
#include "engine/catalog/table_sql.h"
#include "engine/values/ora_error.h"

#include <algorithm>
#include <cstdio>
#include <set>

namespace orx::engine {
namespace {

// Names are compared as exact strings, so this check is only as case-insensitive as the names the
// caller passes in.
void requireDistinctColumns(const std::vector<Column>& columns) {
    std::set<std::string> seen;
    for (const Column& column : columns)
        if (!seen.insert(column.name).second) throw OraError(957, "duplicate column name");
}

// Oracle makes primary key columns mandatory; SQLite would let them hold NULL.
std::vector<Column> withMandatoryKey(std::vector<Column> columns, const std::optional<KeyConstraint>& primaryKey) {
    // Works on a copy. Columns ID (nullable) and NAME with PRIMARY KEY (ID) come back with ID not
    // nullable, and the caller's definition is left untouched.
    if (!primaryKey) return columns;
    for (Column& column : columns)
        if (std::find(primaryKey->columns.begin(), primaryKey->columns.end(), column.name) != primaryKey->columns.end())
            column.nullable = false;
    return columns;
}

}  // namespace

void Catalog::requireTable(const std::string& owner, const std::string& name) {
    if (findObject(owner, name) != ObjectType::Table) throw OraError::tableNotFound();
}

TemporaryKind Catalog::temporaryKind(const std::string& owner, const std::string& name) {
    // A NULL on_commit marks a permanent table. Any value other than DELETE counts as preserve
    // rows.
    const auto onCommit = db_.queryText("SELECT on_commit FROM orx$objects WHERE owner = ? AND name = ? AND type = 'TABLE'", owner, name);
    if (!onCommit) return TemporaryKind::Permanent;
    return *onCommit == "DELETE" ? TemporaryKind::DeleteRows : TemporaryKind::PreserveRows;
}

void Catalog::createTable(const std::string& actor, const TableDefinition& table) {
    requireSchemaPrivilege(actor, table.owner, "CREATE TABLE", "CREATE ANY TABLE");
    requireDistinctColumns(table.columns);
    requireNameFree(table.owner, table.name, ObjectType::Table);
    const bool temporary = table.temporary != TemporaryKind::Permanent;
    if (temporary && !table.foreignKeys.empty())
        throw OraError(14455, "attempt to create referential integrity constraint on temporary table");
    // Without an explicit tablespace, the owner's default or temporary tablespace is used. The
    // dereference requires the owner to have a row in orx$users.
    const std::string tablespace =
        !table.tablespace.empty() ? table.tablespace
                                  : *db_.queryText(temporary ? "SELECT temporary_tablespace FROM orx$users WHERE name = ?"
                                                             : "SELECT default_tablespace FROM orx$users WHERE name = ?",
                                                   table.owner);
    if (!db_.queryInteger("SELECT 1 FROM orx$tablespaces WHERE name = ?", tablespace))
        throw OraError::tablespaceNotFound(tablespace);

    Savepoint savepoint(db_);
    // The object row is registered before the constraints are recorded, so a self-referencing
    // foreign key passes requireTable in recordConstraints.
    registerObject(table.owner, table.name, ObjectType::Table, tablespace, table.temporary);
    recordColumns(table.owner, table.name, withMandatoryKey(table.columns, table.primaryKey), 1);
    recordConstraints(table);
    // Storage is created last, from the rows just written, so SQLite enforces exactly the
    // constraints the catalog records.
    if (!temporary) db_.exec(createTableSql(db_, table.owner, table.name, "main"));
    savepoint.release();
}

void Catalog::recordConstraints(const TableDefinition& table) {
    const auto record = [&](std::string name, const char* type, const std::vector<std::string>& columns) {
        if (name.empty()) {
            // A generated name follows the highest SYS_C number across all owners: with
            // SYS_C000007 present, the next is SYS_C000008. substr from position 6 skips the five
            // letters of SYS_C.
            const auto next = db_.queryInteger("SELECT COALESCE(MAX(CAST(substr(constraint_name, 6) AS INTEGER)), 0) + 1 "
                                               "FROM orx$constraints WHERE constraint_name GLOB 'SYS_C[0-9]*'");
            char generated[32];
            // %06lld pads to six digits; larger numbers simply grow, so 1234567 gives
            // SYS_C1234567.
            std::snprintf(generated, sizeof generated, "SYS_C%06lld", static_cast<long long>(*next));
            name = generated;
        }
        // Constraint names are unique per owner. The check runs before the insert so that a clash
        // reports ORA-02264 rather than a primary key failure.
        if (db_.queryInteger("SELECT 1 FROM orx$constraints WHERE owner = ? AND constraint_name = ?", table.owner, name))
            throw OraError(2264, "name already used by an existing constraint");
        db_.run("INSERT INTO orx$constraints (owner, constraint_name, constraint_type, table_name) VALUES (?, ?, ?, ?)", table.owner,
                name, type, table.name);
        int position = 1;
        for (const std::string& column : columns)
            db_.run("INSERT INTO orx$cons_columns (owner, constraint_name, table_name, column_name, position) VALUES (?, ?, ?, ?, ?)",
                    table.owner, name, table.name, column, position++);
        return name;
    };
    // Primary and unique keys are recorded before foreign keys, so a foreign key referencing this
    // same table finds them in referencedKey.
    if (table.primaryKey) record(table.primaryKey->name, "P", table.primaryKey->columns);
    for (const KeyConstraint& unique : table.uniqueKeys) record(unique.name, "U", unique.columns);
    for (const ForeignKey& foreignKey : table.foreignKeys) {
        requireTable(foreignKey.refOwner, foreignKey.refTable);
        const auto referenced = referencedKey(foreignKey);
        const std::string name = record(foreignKey.name, "R", foreignKey.columns);
        db_.run("UPDATE orx$constraints SET r_owner = ?, r_table_name = ?, r_constraint_name = ?, delete_rule = ? "
                "WHERE owner = ? AND constraint_name = ?",
                foreignKey.refOwner, foreignKey.refTable, referenced, foreignKey.onDeleteCascade ? "CASCADE" : "NO ACTION", table.owner,
                name);
    }
    for (const CheckConstraint& check : table.checks) {
        // A check constraint has no column rows, only its Oracle text and its SQLite condition.
        const std::string name = record(check.name, "C", {});
        db_.run("UPDATE orx$constraints SET search_condition = ?, sqlite_condition = ? WHERE owner = ? AND constraint_name = ?",
                check.oracleText, check.sqliteCondition, table.owner, name);
    }
}

std::string Catalog::referencedKey(const ForeignKey& foreignKey) {
    // The key whose column list is exactly the one referenced (the primary key when none is named).
    auto keys = db_.prepare(
        "SELECT c.constraint_name, c.constraint_type, group_concat(cc.column_name, ',') FROM orx$constraints c "
        "JOIN (SELECT * FROM orx$cons_columns ORDER BY position) cc ON cc.owner = c.owner AND cc.constraint_name = c.constraint_name "
        "WHERE c.owner = ? AND c.table_name = ? AND c.constraint_type IN ('P', 'U') GROUP BY c.constraint_name, c.constraint_type",
        foreignKey.refOwner, foreignKey.refTable);
    std::string wanted;
    // Builds a list such as 'A,B' to compare with group_concat's output. Order matters, so
    // REFERENCES T(B,A) does not match a key on (A,B).
    for (const std::string& column : foreignKey.refColumns) wanted += (wanted.empty() ? "" : ",") + column;
    while (keys.step()) {
        // With no column list, only the primary key matches. With a list, any primary or unique
        // key whose columns equal it position by position matches.
        const bool matches = wanted.empty() ? keys.text(1) == "P" : keys.text(2) == wanted;
        if (matches) return keys.text(0);
    }
    if (wanted.empty()) throw OraError(2268, "referenced table does not have a primary key");
    throw OraError(2270, "no matching unique or primary key for this column-list");
}

// Self-references do not count, so a table referenced only by its own foreign keys can be dropped
// or truncated.
bool Catalog::isReferencedByOtherTables(const std::string& owner, const std::string& name) {
    return db_.queryInteger("SELECT 1 FROM orx$constraints WHERE constraint_type = 'R' AND r_owner = ?1 AND r_table_name = ?2 "
                            "AND NOT (owner = ?1 AND table_name = ?2)",
                            owner, name)
        .has_value();
}

void Catalog::dropTable(const std::string& actor, const std::string& owner, const std::string& name, bool cascadeConstraints) {
    requireTable(owner, name);
    requireSchemaPrivilege(actor, owner, "", "DROP ANY TABLE");
    // With CASCADE CONSTRAINTS, referencing foreign keys are removed by dropForeignKeysReferencing
    // instead of blocking the drop.
    if (!cascadeConstraints && isReferencedByOtherTables(owner, name))
        throw OraError(2449, "unique/primary keys in table referenced by foreign keys");
    Savepoint savepoint(db_);
    // Child tables are rewritten before this table's storage goes, so no child's stored CREATE
    // text still names it once it is dropped.
    dropForeignKeysReferencing(owner, name);
    dropTableStorage(owner, name);
    forgetTable(owner, name);
    savepoint.release();
}

void Catalog::dropTableStorage(const std::string& owner, const std::string& name) {
    const std::string storage = storageName(owner, name);
    // A temporary table has storage only in sessions holding a copy; without one in this session,
    // nothing is dropped.
    if (temporaryKind(owner, name) == TemporaryKind::Permanent) {
        db_.exec("DROP TABLE main." + quoteIdentifier(storage));
    } else if (db_.session().temporaryTables.erase(storage) > 0) {
        db_.exec("DROP TABLE temp." + quoteIdentifier(storage));
    }
}

void Catalog::dropForeignKeysReferencing(const std::string& owner, const std::string& name) {
    std::vector<std::pair<std::string, std::string>> children;
    auto rows = db_.prepare("SELECT DISTINCT owner, table_name FROM orx$constraints WHERE constraint_type = 'R' AND r_owner = ?1 "
                            "AND r_table_name = ?2 AND NOT (owner = ?1 AND table_name = ?2)",
                            owner, name);
    while (rows.step()) children.emplace_back(rows.text(0), rows.text(1));
    // Column rows go first because this subquery finds them through the constraint rows deleted
    // next.
    db_.run("DELETE FROM orx$cons_columns WHERE (owner, constraint_name) IN (SELECT owner, constraint_name FROM orx$constraints "
            "WHERE constraint_type = 'R' AND r_owner = ?1 AND r_table_name = ?2 AND NOT (owner = ?1 AND table_name = ?2))",
            owner, name);
    db_.run("DELETE FROM orx$constraints WHERE constraint_type = 'R' AND r_owner = ?1 AND r_table_name = ?2 "
            "AND NOT (owner = ?1 AND table_name = ?2)",
            owner, name);
    // Each child's stored CREATE text is regenerated without the removed reference, and its rows
    // stay as they are.
    for (const auto& [childOwner, childTable] : children) rewriteTableSchema(childOwner, childTable);
}

void Catalog::forgetTable(const std::string& owner, const std::string& name) {
    // INDEX object rows and index columns are found through orx$indexes, so they are deleted
    // before orx$indexes is emptied.
    db_.run("DELETE FROM orx$objects WHERE type = 'INDEX' AND (owner, name) IN "
            "(SELECT owner, index_name FROM orx$indexes WHERE table_owner = ? AND table_name = ?)",
            owner, name);
    db_.run("DELETE FROM orx$ind_columns WHERE (index_owner, index_name) IN "
            "(SELECT owner, index_name FROM orx$indexes WHERE table_owner = ? AND table_name = ?)",
            owner, name);
    for (const char* statement : {"DELETE FROM orx$indexes WHERE table_owner = ?1 AND table_name = ?2",
                                  "DELETE FROM orx$cons_columns WHERE owner = ?1 AND table_name = ?2",
                                  "DELETE FROM orx$constraints WHERE owner = ?1 AND table_name = ?2",
                                  "DELETE FROM orx$columns WHERE owner = ?1 AND table_name = ?2",
                                  "DELETE FROM orx$comments WHERE owner = ?1 AND table_name = ?2"})
        db_.run(statement, owner, name);
    forgetObject(owner, name, ObjectType::Table);
}

void Catalog::truncateTable(const std::string& actor, const std::string& owner, const std::string& name) {
    requireTable(owner, name);
    // TRUNCATE uses the DROP ANY TABLE right for other schemas. Unlike DROP, it has no cascade:
    // any foreign key from another table blocks it.
    requireSchemaPrivilege(actor, owner, "", "DROP ANY TABLE");
    if (isReferencedByOtherTables(owner, name)) throw OraError(2266, "unique/primary keys in table referenced by enabled foreign keys");
    const std::string storage = storageName(owner, name);
    // Deleting rows keeps the SQLite table and its indexes. A temporary table is emptied only in
    // this session's copy, if there is one.
    if (temporaryKind(owner, name) == TemporaryKind::Permanent)
        db_.exec("DELETE FROM main." + quoteIdentifier(storage));
    else if (db_.session().temporaryTables.contains(storage))
        db_.exec("DELETE FROM temp." + quoteIdentifier(storage));
}

// SQLite cannot alter a column or a constraint in place. The table's CREATE text in sqlite_schema is
// replaced by the one made from the catalog's current definition instead (SQLite's documented way
// for changes that leave the stored rows as they are). Copying into a new table is no way out:
// dropping the old copy would set off ON DELETE CASCADE in the tables referencing it.
void Catalog::rewriteTableSchema(const std::string& owner, const std::string& name) {
    const auto version = db_.queryInteger("PRAGMA schema_version");
    db_.exec("PRAGMA writable_schema = ON");
    try {
        // Only the table's own sqlite_schema row is replaced; index rows keep their text.
        db_.run("UPDATE sqlite_schema SET sql = ? WHERE type = 'table' AND name = ?", createTableSql(db_, owner, name, ""),
                storageName(owner, name));
        // schema_version is raised by one after the edit so that SQLite reloads the changed schema
        // instead of using a cached one.
        db_.exec("PRAGMA schema_version = " + std::to_string(*version + 1));
    } catch (...) {
        db_.exec("PRAGMA writable_schema = OFF");
        throw;
    }
    db_.exec("PRAGMA writable_schema = OFF");
}

void Catalog::createIndexStorage(const std::string& owner, const std::string& name, const std::string& schema) {
    try {
        db_.exec(createIndexSql(db_, owner, name, schema));
    } catch (const SqliteError& error) {
        // A unique index over rows that already hold duplicates fails in SQLite with
        // SQLITE_CONSTRAINT_UNIQUE, which is reported as ORA-01452. Any other SQLite error passes
        // through unchanged.
        if (error.sqliteCode() == SQLITE_CONSTRAINT_UNIQUE) throw OraError(1452, "cannot CREATE UNIQUE INDEX; duplicate keys found");
        throw;
    }
}

}  // namespace orx::engine
