#pragma once

#include "engine/catalog/catalog_types.h"
#include "engine/catalog/connection.h"
#include "engine/catalog/instance_identity.h"

#include <optional>
#include <string>
#include <vector>

namespace orx::engine {

// The data dictionary of one instance, worked through one open connection.
//
// Every entry point that changes something takes the acting user first and raises ORA-01031 when
// that user lacks the privilege; a SYSDBA session passes "SYS". Changes are atomic (a savepoint
// inside) and work with or without a user transaction open; committing is the caller's business,
// as Oracle's implicit commit around DDL is the executor's.
class Catalog {
public:
    explicit Catalog(Connection& connection) : db_(connection) {}

    InstanceIdentity identity();

    // ---- logon, users and roles (catalog_users.cpp)
    // ORA-01017 for an unknown user or a wrong password, ORA-01031 for SYSDBA/SYSOPER without that
    // privilege, ORA-01045 without CREATE SESSION, ORA-28009 for SYS without SYSDBA/SYSOPER.
    // Does not change the connection's session user: the session layer sets it from the result.
    Logon authenticate(const std::string& user, const std::string& password, ConnectMode mode);
    void createUser(const std::string& actor, const UserDefinition& user);
    // Users may change their own password; others need ALTER USER.
    void alterUserPassword(const std::string& actor, const std::string& user, const std::string& password);
    // Without cascade a user owning objects gives ORA-01922; with it the objects go first.
    void dropUser(const std::string& actor, const std::string& user, bool cascade);
    std::vector<UserInfo> users();
    void createRole(const std::string& actor, const std::string& role);
    void dropRole(const std::string& actor, const std::string& role);

    // ---- system privileges, roles and object privileges (catalog_privileges.cpp)
    // Grantees are users, roles or PUBLIC. Granting needs the privilege/role WITH ADMIN OPTION or
    // GRANT ANY PRIVILEGE/GRANT ANY ROLE.
    void grantSystemPrivilege(const std::string& actor, const std::string& privilege, const std::string& grantee, bool withAdminOption = false);
    void revokeSystemPrivilege(const std::string& actor, const std::string& privilege, const std::string& grantee);
    void grantRole(const std::string& actor, const std::string& role, const std::string& grantee, bool withAdminOption = false);
    void revokeRole(const std::string& actor, const std::string& role, const std::string& grantee);
    // privilege is SELECT, INSERT, UPDATE, DELETE, EXECUTE, ALTER, INDEX, REFERENCES, READ, WRITE
    // or ALL (every privilege the object's kind has). The object is named exactly (no synonyms).
    void grantObjectPrivilege(const std::string& actor, const std::string& privilege, const std::string& owner,
                              const std::string& name, const std::string& grantee, bool withGrantOption = false);
    void revokeObjectPrivilege(const std::string& actor, const std::string& privilege, const std::string& owner,
                               const std::string& name, const std::string& grantee);
    // Directly, through nested roles or through PUBLIC.
    bool hasSystemPrivilege(const std::string& user, const std::string& privilege);
    bool hasRole(const std::string& user, const std::string& role);

    // ---- name resolution (catalog_resolution.cpp)
    // Without a schema: the user's own object (or private synonym), else a public synonym;
    // synonyms are followed to the end. Not found or not visible: ORA-00942 (ORA-02289 when
    // `access` is for a sequence, see resolveSequence); visible without the right: ORA-01031.
    // A global temporary table is instantiated in this connection on the way (ensureTemporaryTable).
    ResolvedObject resolve(const std::string& user, const std::optional<std::string>& schema, const std::string& name, Access access);
    // As resolve, but nullopt instead of the not-found error: the PL/SQL compiler reports its own
    // PLS-00201 for program units.
    std::optional<ResolvedObject> tryResolve(const std::string& user, const std::optional<std::string>& schema,
                                             const std::string& name, Access access);
    // For seq.NEXTVAL/CURRVAL: must end at a sequence, else ORA-02289.
    ResolvedObject resolveSequence(const std::string& user, const std::optional<std::string>& schema, const std::string& name);
    // Columns of a table or view (dictionary views included) in order; empty when there is none.
    std::vector<Column> columns(const std::string& owner, const std::string& name);
    // Creates the connection-private instance of a global temporary table in SQLite's TEMP schema
    // (with its indexes) when this connection has not done so yet. TEMP shadows main, so the
    // storage name reaches the private rows.
    void ensureTemporaryTable(const std::string& owner, const std::string& name);
    // After a commit or rollback: empties this connection's ON COMMIT DELETE ROWS tables and forgets
    // the instances a rollback took away.
    void clearTransactionTemporaryTables();

    // ---- tables and indexes (catalog_tables.cpp, catalog_table_changes.cpp, catalog_indexes.cpp)
    void createTable(const std::string& actor, const TableDefinition& table);
    // Referenced by other tables' foreign keys: ORA-02449 unless cascadeConstraints, which drops them.
    void dropTable(const std::string& actor, const std::string& owner, const std::string& name, bool cascadeConstraints);
    void truncateTable(const std::string& actor, const std::string& owner, const std::string& name);
    void addColumns(const std::string& actor, const std::string& owner, const std::string& table, const std::vector<Column>& columns);
    void modifyColumns(const std::string& actor, const std::string& owner, const std::string& table, const std::vector<ColumnChange>& changes);
    void dropColumns(const std::string& actor, const std::string& owner, const std::string& table, const std::vector<std::string>& columns);
    void renameTable(const std::string& actor, const std::string& owner, const std::string& name, const std::string& newName);
    void createIndex(const std::string& actor, const IndexDefinition& index);
    void dropIndex(const std::string& actor, const std::string& owner, const std::string& name);

    // ---- views, synonyms, comments (catalog_views.cpp)
    void createView(const std::string& actor, const ViewDefinition& view, bool orReplace);
    void dropView(const std::string& actor, const std::string& owner, const std::string& name);
    // ORA-04063 when a view no longer compiles because a table or column under it is gone: what
    // Oracle reports for a statement that uses a view left invalid.
    void requireValidView(const ResolvedObject& view) const;
    void createSynonym(const std::string& actor, const SynonymDefinition& synonym, bool orReplace);
    void dropSynonym(const std::string& actor, const std::string& owner, const std::string& name);
    // column empty: the comment on the table itself.
    void comment(const std::string& actor, const std::string& owner, const std::string& table, const std::string& column, const std::string& text);

    // ---- sequences (catalog_sequences.cpp)
    void createSequence(const std::string& actor, const SequenceDefinition& sequence);
    void dropSequence(const std::string& actor, const std::string& owner, const std::string& name);
    // Advances and remembers the value as this connection's CURRVAL; past the end ORA-08004
    // unless the sequence cycles. Runs in the caller's transaction.
    std::int64_t nextValue(const std::string& owner, const std::string& name);
    // ORA-08002 before this connection's first NEXTVAL of the sequence.
    std::int64_t currentValue(const std::string& owner, const std::string& name);

    // ---- directories and parameters (catalog_settings.cpp)
    void createDirectory(const std::string& actor, const std::string& name, const std::string& path, bool orReplace);
    void dropDirectory(const std::string& actor, const std::string& name);
    std::optional<std::string> directoryPath(const std::string& name);
    // READ (or WRITE) on a directory: granted directly, through a role or PUBLIC; SYS always.
    bool mayAccessDirectory(const std::string& user, const std::string& name, bool write);
    // nullopt for an unknown parameter or one without a value (fixed_date unset).
    std::optional<std::string> parameter(const std::string& name);
    // ALTER SYSTEM SET: needs ALTER SYSTEM; unknown names give ORA-02065. "NONE" clears a value.
    void setParameter(const std::string& actor, const std::string& name, const std::string& value);

    // ---- stored program units (catalog_source.cpp)
    // Replaces an existing unit only with orReplace (else ORA-00955); records source lines,
    // status and compile errors for user_source/user_objects/user_errors.
    void storeProgramUnit(const std::string& actor, const ProgramUnit& unit, bool orReplace);
    // ALTER ... COMPILE: the new status and errors, a new last DDL time. Another schema's unit
    // needs ALTER ANY PROCEDURE (TRIGGER, TYPE).
    void setProgramUnitStatus(const std::string& actor, const std::string& owner, const std::string& name, ObjectType type, bool valid,
                              const std::vector<CompileError>& errors);
    // Dropping a package drops its body too. ORA-04043 when absent.
    void dropProgramUnit(const std::string& actor, const std::string& owner, const std::string& name, ObjectType type);
    // The stored text, or nullopt when there is no such unit.
    std::optional<std::string> programSource(const std::string& owner, const std::string& name, ObjectType type);

private:
    // catalog_objects.cpp: the orx$objects registry shared by every kind of object.
    std::optional<ObjectType> findObject(const std::string& owner, const std::string& name);
    void requireNameFree(const std::string& owner, const std::string& name, ObjectType type);
    void registerObject(const std::string& owner, const std::string& name, ObjectType type, const std::string& tablespace = {},
                        TemporaryKind temporary = TemporaryKind::Permanent);
    void touchObject(const std::string& owner, const std::string& name, ObjectType type);
    void forgetObject(const std::string& owner, const std::string& name, ObjectType type);
    void requireUserExists(const std::string& user);
    // Own schema: ownPrivilege (none when empty); another schema: anyPrivilege; else ORA-01031.
    void requireSchemaPrivilege(const std::string& actor, const std::string& owner, const std::string& ownPrivilege,
                                const std::string& anyPrivilege);
    void requireSystemPrivilege(const std::string& actor, const std::string& privilege);
    void recordColumns(const std::string& owner, const std::string& table, const std::vector<Column>& columns, int firstId);

    // catalog_tables.cpp
    void requireTable(const std::string& owner, const std::string& name);
    void recordConstraints(const TableDefinition& table);
    std::string referencedKey(const ForeignKey& foreignKey);
    bool isReferencedByOtherTables(const std::string& owner, const std::string& name);
    void dropTableStorage(const std::string& owner, const std::string& name);
    // Definition changes: rewrites a permanent table's schema text, or discards this connection's
    // copy of a temporary one so that its next use creates it anew.
    void applyDefinitionChange(const std::string& owner, const std::string& name);
    void rewriteTableSchema(const std::string& owner, const std::string& name);
    void requireColumn(const std::string& owner, const std::string& table, const std::string& column);
    void createIndexStorage(const std::string& owner, const std::string& name, const std::string& schemaPrefix);
    TemporaryKind temporaryKind(const std::string& owner, const std::string& name);
    // Whether this connection's instance of a temporary table exists (a rollback may have undone it).
    bool hasTemporaryInstance(const std::string& storage);
    void dropForeignKeysReferencing(const std::string& owner, const std::string& name);
    void forgetTable(const std::string& owner, const std::string& name);

    // catalog_privileges.cpp
    bool hasObjectGrant(const std::string& user, const std::string& owner, const std::string& name, const std::string& privilege);
    void requireGrantee(const std::string& grantee);

    // catalog_source.cpp
    void recordCompilation(const std::string& owner, const std::string& name, ObjectType type, bool valid,
                           const std::vector<CompileError>& errors);

    // catalog_resolution.cpp
    std::optional<ResolvedObject> lookup(const std::string& user, const std::optional<std::string>& schema, const std::string& name);
    void checkAccess(const std::string& user, const ResolvedObject& object, Access access);

    Connection& db_;
};

}  // namespace orx::engine
