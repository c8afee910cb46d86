/*
 * Creates and drops views and synonyms and records table and column comments. It keeps SQLite's
 * schema and the dictionary rows (orx$views, orx$columns, orx$synonyms, orx$comments and the
 * registered object) in step. A view lives twice: as a SQLite view in main, named by its storage
 * name and running the translated query, and as dictionary rows holding the Oracle text and
 * columns. Each create or drop checks the name's current type and the actor's privilege, then
 * makes its writes between a Savepoint and its release.
 */
#include "engine/catalog/catalog.h"

#include "engine/catalog/savepoint.h"
#include "engine/values/ora_error.h"

namespace orx::engine {

void Catalog::createView(const std::string& actor, const ViewDefinition& view, bool orReplace) {
    requireSchemaPrivilege(actor, view.owner, "CREATE VIEW", "CREATE ANY VIEW");
    const auto existing = findObject(view.owner, view.name);
    // Replacement happens only for an existing view with OR REPLACE. Any other object of that
    // name, or a view without OR REPLACE, gives nameAlreadyUsed.
    const bool replacing = existing == ObjectType::View && orReplace;
    if (existing && !replacing) throw OraError::nameAlreadyUsed();
    const std::string storage = quoteIdentifier(storageName(view.owner, view.name));
    std::string columnList;
    // Oracle column names are quoted, so columns A and b give "A", "b" as the SQLite view's column
    // list.
    for (const Column& column : view.columns) columnList += (columnList.empty() ? "" : ", ") + quoteIdentifier(column.name);

    Savepoint savepoint(db_);
    if (replacing) {
        // Replacing keeps the object and its grants, as CREATE OR REPLACE does in Oracle.
        db_.exec("DROP VIEW main." + storage);
        db_.run("DELETE FROM orx$columns WHERE owner = ? AND table_name = ?", view.owner, view.name);
        db_.run("DELETE FROM orx$views WHERE owner = ? AND name = ?", view.owner, view.name);
        touchObject(view.owner, view.name, ObjectType::View);
    } else {
        registerObject(view.owner, view.name, ObjectType::View);
    }
    db_.exec("CREATE VIEW main." + storage + " (" + columnList + ") AS " + view.sqliteSelect);
    recordColumns(view.owner, view.name, view.columns, 1);
    db_.run("INSERT INTO orx$views (owner, name, text) VALUES (?, ?, ?)", view.owner, view.name, view.oracleText);
    savepoint.release();
}

void Catalog::requireValidView(const ResolvedObject& view) const {
    // A global temporary object lives in the temp schema, anything else in main.
    const std::string storage = (view.temporary ? "temp." : "main.") + quoteIdentifier(view.storageName);
    try {
        // Preparing a LIMIT 0 query compiles the view without reading rows. If its query names a
        // table or column that no longer exists, the prepare fails and is reported as ORA-04063.
        Statement probe(db_.handle(), "SELECT * FROM " + storage + " LIMIT 0");
    } catch (const SqliteError&) {
        throw OraError(4063, "view \"" + view.owner + "." + view.name + "\" has errors");
    }
}

void Catalog::dropView(const std::string& actor, const std::string& owner, const std::string& name) {
    // Absence and a wrong type are reported as a missing table before privileges are checked.
    if (findObject(owner, name) != ObjectType::View) throw OraError::tableNotFound();
    requireSchemaPrivilege(actor, owner, "", "DROP ANY VIEW");
    Savepoint savepoint(db_);
    db_.exec("DROP VIEW main." + quoteIdentifier(storageName(owner, name)));
    // Comments on the view and its columns are removed together with its column and text rows.
    for (const char* statement : {"DELETE FROM orx$columns WHERE owner = ?1 AND table_name = ?2",
                                  "DELETE FROM orx$views WHERE owner = ?1 AND name = ?2",
                                  "DELETE FROM orx$comments WHERE owner = ?1 AND table_name = ?2"})
        db_.run(statement, owner, name);
    forgetObject(owner, name, ObjectType::View);
    savepoint.release();
}

void Catalog::createSynonym(const std::string& actor, const SynonymDefinition& synonym, bool orReplace) {
    // A public synonym needs the system privilege whatever the actor's schema.
    if (synonym.owner == "PUBLIC")
        requireSystemPrivilege(actor, "CREATE PUBLIC SYNONYM");
    else
        requireSchemaPrivilege(actor, synonym.owner, "CREATE SYNONYM", "CREATE ANY SYNONYM");
    const auto existing = findObject(synonym.owner, synonym.name);
    const bool replacing = existing == ObjectType::Synonym && orReplace;
    if (existing && !replacing) throw OraError::nameAlreadyUsed();
    Savepoint savepoint(db_);
    if (replacing)
        touchObject(synonym.owner, synonym.name, ObjectType::Synonym);
    else
        registerObject(synonym.owner, synonym.name, ObjectType::Synonym);
    // INSERT OR REPLACE lets the same statement overwrite the target of a replaced synonym.
    db_.run("INSERT OR REPLACE INTO orx$synonyms (owner, name, table_owner, table_name) VALUES (?, ?, ?, ?)", synonym.owner, synonym.name,
            synonym.targetOwner, synonym.targetName);
    savepoint.release();
}

void Catalog::dropSynonym(const std::string& actor, const std::string& owner, const std::string& name) {
    const bool isPublic = owner == "PUBLIC";
    if (findObject(owner, name) != ObjectType::Synonym)
        throw isPublic ? OraError(1432, "public synonym to be dropped does not exist")
                       : OraError(1434, "private synonym to be dropped does not exist");
    if (isPublic)
        requireSystemPrivilege(actor, "DROP PUBLIC SYNONYM");
    else
        requireSchemaPrivilege(actor, owner, "", "DROP ANY SYNONYM");
    Savepoint savepoint(db_);
    db_.run("DELETE FROM orx$synonyms WHERE owner = ? AND name = ?", owner, name);
    forgetObject(owner, name, ObjectType::Synonym);
    savepoint.release();
}

void Catalog::comment(const std::string& actor, const std::string& owner, const std::string& table, const std::string& column,
                      const std::string& text) {
    const auto type = findObject(owner, table);
    // Comments apply to tables and views only. An empty column name makes it a comment on the
    // table itself.
    if (type != ObjectType::Table && type != ObjectType::View) throw OraError::tableNotFound();
    if (!column.empty()) requireColumn(owner, table, column);
    requireSchemaPrivilege(actor, owner, "", "COMMENT ANY TABLE");
    // NULLIF stores an empty text as NULL, so commenting '' clears the comment. A conflicting
    // existing row is replaced.
    db_.run("INSERT OR REPLACE INTO orx$comments (owner, table_name, column_name, comments) VALUES (?, ?, ?, NULLIF(?, ''))", owner, table,
            column, text);
}

}  // namespace orx::engine
