/*
 * Rebuilds SQLite DDL for tables and indexes by reading the catalog's orx$ tables. createTableSql
 * writes each column through columnSql in column_id order, then appends constraint clauses in
 * primary key, unique, foreign key, then other order, each with its columns read from
 * orx$cons_columns by position. createIndexSql reads the index row and its key columns in position
 * order. Every identifier passes through quoteIdentifier, and stored table and index names also
 * through storageName.
 */
#include "engine/catalog/table_sql.h"

#include "engine/catalog/oracle_type.h"

#include <vector>

namespace orx::engine {
namespace {

std::string quotedList(const std::vector<std::string>& names) {
    std::string list;
    // The quoted names are joined by ", " with no leading separator.
    for (const std::string& name : names) list += (list.empty() ? "" : ", ") + quoteIdentifier(name);
    return list;
}

std::vector<std::string> constraintColumns(Connection& db, const std::string& owner, const std::string& constraint) {
    auto rows = db.prepare("SELECT column_name FROM orx$cons_columns WHERE owner = ? AND constraint_name = ? ORDER BY position", owner,
                           constraint);
    std::vector<std::string> columns;
    while (rows.step()) columns.push_back(rows.text(0));
    return columns;
}

std::string columnClauses(Connection& db, const std::string& owner, const std::string& name) {
    auto rows = db.prepare("SELECT column_name FROM orx$columns WHERE owner = ? AND table_name = ? ORDER BY column_id", owner, name);
    std::string clauses;
    while (rows.step()) clauses += (clauses.empty() ? "" : ", ") + columnSql(db, owner, name, rows.text(0));
    return clauses;
}

std::string constraintClause(Connection& db, const std::string& owner, Statement& row) {
    const std::string name = row.text(0);
    const std::string type = row.text(1);
    std::string clause = ", CONSTRAINT " + quoteIdentifier(name);
    // A check uses the stored sqlite_condition, a condition already in SQLite's terms, and needs
    // no column list.
    if (type == "C") return clause + " CHECK (" + row.text(2) + ")";
    const std::string columns = "(" + quotedList(constraintColumns(db, owner, name)) + ")";
    if (type == "P") return clause + " PRIMARY KEY " + columns;
    if (type == "U") return clause + " UNIQUE " + columns;
    // Any type other than C, P or U is written as a foreign key; the referenced columns are those
    // of the parent constraint, looked up under the referenced owner.
    const std::string refOwner = row.text(3);
    clause += " FOREIGN KEY " + columns + " REFERENCES " + quoteIdentifier(storageName(refOwner, row.text(4))) + " (" +
              quotedList(constraintColumns(db, refOwner, row.text(5))) + ")";
    // Only CASCADE is carried over; any other delete rule adds no clause and leaves SQLite's
    // default action.
    return row.text(6) == "CASCADE" ? clause + " ON DELETE CASCADE" : clause;
}

}  // namespace

std::string columnSql(Connection& db, const std::string& owner, const std::string& table, const std::string& column, bool withNotNull) {
    auto row = db.prepare("SELECT declared_type, nullable, data_default FROM orx$columns WHERE owner = ? AND table_name = ? AND column_name = ?",
                          owner, table, column);
    row.step();
    // The declared Oracle type is parsed and turned into the SQLite type that gives the column its
    // affinity.
    std::string clause = quoteIdentifier(column) + " " + sqliteType(parseOracleType(row.text(0)));
    if (withNotNull && row.text(1) == "N") clause += " NOT NULL";
    // The default is wrapped in parentheses because SQLite accepts a non-literal DEFAULT
    // expression only in that form.
    if (const auto defaultSql = row.optionalText(2)) clause += " DEFAULT (" + *defaultSql + ")";
    return clause;
}

std::string createTableSql(Connection& db, const std::string& owner, const std::string& name, const std::string& schema) {
    // An empty schema leaves the name unqualified, matching the text SQLite keeps in
    // sqlite_schema.
    std::string sql = "CREATE TABLE " + (schema.empty() ? "" : schema + ".") + quoteIdentifier(storageName(owner, name)) + " (" +
                      columnClauses(db, owner, name);
    auto constraints = db.prepare("SELECT constraint_name, constraint_type, sqlite_condition, r_owner, r_table_name, "
                                  "r_constraint_name, delete_rule FROM orx$constraints "
                                  "WHERE owner = ? AND table_name = ? ORDER BY CASE constraint_type WHEN 'P' THEN 0 WHEN 'U' THEN 1 "
                                  "WHEN 'R' THEN 2 ELSE 3 END, constraint_name",
                                  owner, name);
    while (constraints.step()) sql += constraintClause(db, owner, constraints);
    return sql + ")";
}

std::string createIndexSql(Connection& db, const std::string& owner, const std::string& indexName, const std::string& schema) {
    auto index = db.prepare("SELECT table_owner, table_name, uniqueness FROM orx$indexes WHERE owner = ? AND index_name = ?", owner, indexName);
    index.step();
    auto keys = db.prepare("SELECT column_name, descend FROM orx$ind_columns WHERE index_owner = ? AND index_name = ? ORDER BY column_position",
                           owner, indexName);
    std::string keyList;
    while (keys.step()) keyList += (keyList.empty() ? "" : ", ") + quoteIdentifier(keys.text(0)) + (keys.text(1) == "DESC" ? " DESC" : "");
    // Unlike createTableSql, the schema is always written before the index name; the table name
    // stays unqualified, as SQLite takes the table from the index's schema.
    return std::string("CREATE ") + (index.text(2) == "UNIQUE" ? "UNIQUE " : "") + "INDEX " + schema + "." +
           quoteIdentifier(storageName(owner, indexName)) + " ON " + quoteIdentifier(storageName(index.text(0), index.text(1))) + " (" +
           keyList + ")";
}

}  // namespace orx::engine
