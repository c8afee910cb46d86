/*
 * Fills a new instance file with its first contents, all inside one savepoint. The order is:
 * catalog tables, the identity row, tablespaces, users and roles with their privileges,
 * parameters, SYS.DUAL and the dictionary views. A shared plan table is added only for versions
 * that have one. The plain rows are inserted straight through the connection before a Catalog is
 * built. DUAL and the dictionary views go through the Catalog's create, synonym and grant calls.
 * The savepoint is released only after every step has returned.
 */
#include "engine/catalog/instance_bootstrap.h"

#include "engine/catalog/catalog.h"
#include "engine/catalog/catalog_schema.h"
#include "engine/catalog/day_clock.h"
#include "engine/catalog/dictionary_views.h"
#include "engine/catalog/password_hash.h"
#include "engine/catalog/plan_table.h"
#include "engine/catalog/savepoint.h"
#include "engine/catalog/system_privileges.h"
#include "engine/values/text_case.h"


namespace orx::engine {
namespace {

// Writes exactly one identity row. InstanceStore::restart later updates startup_time with no WHERE
// clause, which is right only while the table holds this single row.
void insertIdentity(Connection& db, const InstanceIdentity& identity) {
    db.run("INSERT INTO orx$identity (dbid, db_name, instance_number, instance_name, host_name, version, created, startup_time) "
           "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
           identity.dbid, identity.dbName, identity.instanceNumber, identity.instanceName, identity.hostName, identity.version,
           identity.created, identity.startupTime);
}

// Each data file path is dataFolder joined with its file name. The size is stored in bytes, so
// SYSTEM's 480 becomes 480 × 1048576 = 503316480.
void insertTablespaces(Connection& db, const std::filesystem::path& dataFolder) {
    constexpr std::int64_t megabyte = 1048576;
    const struct {
        const char* name;
        const char* contents;
        const char* file;
        std::int64_t megabytes;
    } tablespaces[] = {{"SYSTEM", "PERMANENT", "system01.dbf", 480}, {"SYSAUX", "PERMANENT", "sysaux01.dbf", 260},
                       {"UNDOTBS1", "UNDO", "undotbs01.dbf", 35},    {"TEMP", "TEMPORARY", "temp01.dbf", 20},
                       {"USERS", "PERMANENT", "users01.dbf", 5}};
    for (const auto& t : tablespaces)
        db.run("INSERT INTO orx$tablespaces (name, contents, file_name, size_bytes) VALUES (?, ?, ?, ?)", t.name, t.contents,
               (dataFolder / t.file).string(), t.megabytes * megabyte);
}

// Every user and role gets the same creation day number. Roles are stored with no password. SYS
// and SYSTEM both hash the one sysPassword, take SYSTEM as default tablespace and TEMP as
// temporary.
void insertUsersAndRoles(Connection& db, const std::string& sysPassword) {
    const double now = currentDayNumber();
    for (const char* role : {"PUBLIC", "CONNECT", "RESOURCE", "DBA", "SELECT_CATALOG_ROLE"})
        db.run("INSERT INTO orx$users (name, kind, created) VALUES (?, 'ROLE', ?)", role, now);
    for (const auto& [user, tablespace] : {std::pair{"SYS", "SYSTEM"}, std::pair{"SYSTEM", "SYSTEM"}})
        db.run("INSERT INTO orx$users (name, kind, password_hash, default_tablespace, temporary_tablespace, created) "
               "VALUES (?, 'USER', ?, ?, 'TEMP', ?)",
               user, hashPassword(sysPassword), tablespace, now);

    // Records one system privilege for a grantee; admin is the literal 'YES' or 'NO' stored in
    // admin_option.
    const auto grant = [&](const std::string& grantee, std::string_view privilege, const char* admin) {
        db.run("INSERT INTO orx$sys_privs (grantee, privilege, admin_option) VALUES (?, ?, ?)", grantee, privilege, admin);
    };
    for (const std::string_view privilege : connectRolePrivileges()) grant("CONNECT", privilege, "NO");
    for (const std::string_view privilege : resourceRolePrivileges()) grant("RESOURCE", privilege, "NO");
    // DBA receives every system privilege except SYSDBA and SYSOPER, with admin option; those two
    // are granted only to SYS, just below.
    for (const std::string_view privilege : systemPrivileges())
        if (privilege != "SYSDBA" && privilege != "SYSOPER") grant("DBA", privilege, "YES");
    grant("SYS", "SYSDBA", "YES");
    grant("SYS", "SYSOPER", "YES");
    // All role grants carry admin option. DBA itself holds SELECT_CATALOG_ROLE, so SYSTEM reaches
    // it through the chain SYSTEM → DBA → SELECT_CATALOG_ROLE. orx$session_grantees follows that
    // chain recursively.
    for (const auto& [grantee, role] : {std::pair{"SYS", "DBA"}, std::pair{"SYSTEM", "DBA"}, std::pair{"DBA", "SELECT_CATALOG_ROLE"},
                                        std::pair{"SYS", "CONNECT"}, std::pair{"SYS", "RESOURCE"}, std::pair{"SYS", "SELECT_CATALOG_ROLE"}})
        db.run("INSERT INTO orx$role_privs (grantee, granted_role, admin_option) VALUES (?, ?, 'YES')", grantee, role);
}

// Value and default_value receive the same text, so every parameter starts at its default.
// service_names is the db name in lower case: ORCL gives orcl. The dump folders and the control
// file are paths under dataFolder.
void insertParameters(Connection& db, const InstanceIdentity& identity, const std::filesystem::path& dataFolder) {
    // type: 1 boolean, 2 string, 3 integer, as v$parameter.type counts them.
    const struct {
        std::string name;
        std::optional<std::string> value;
        int type;
        const char* description;
    } parameters[] = {
        {"db_name", identity.dbName, 2, "database name specified in CREATE DATABASE"},
        {"instance_name", identity.instanceName, 2, "instance name supported by the instance"},
        {"instance_number", std::to_string(identity.instanceNumber), 3, "instance number"},
        {"service_names", lowerCase(identity.dbName), 2, "service names supported by the instance"},
        {"db_domain", std::nullopt, 2, "directory part of global database name stored with CREATE DATABASE"},
        {"compatible", identity.version, 2, "Database will be completely compatible with this software version"},
        {"statistics_level", "TYPICAL", 2, "statistics level"},
        {"timed_statistics", "TRUE", 1, "maintain internal timing statistics"},
        {"job_queue_processes", "10", 3, "number of job queue slave processes"},
        {"fixed_date", std::nullopt, 2, "fixed SYSDATE value"},
        {"nls_date_format", "DD-MON-RR", 2, "NLS Oracle date format"},
        {"nls_language", "AMERICAN", 2, "NLS language name"},
        {"nls_territory", "AMERICA", 2, "NLS territory name"},
        {"db_block_size", "8192", 3, "Size of database block in bytes"},
        {"db_file_multiblock_read_count", "16", 3, "db block to be read each IO"},
        {"processes", "150", 3, "user processes"},
        {"sessions", "170", 3, "user and system sessions"},
        {"open_cursors", "300", 3, "max # cursors per session"},
        {"sga_target", "289406976", 6, "Target size of SGA"},
        {"pga_aggregate_target", "96468992", 6, "Target size for the aggregate PGA memory consumed by the instance"},
        {"shared_pool_size", "0", 6, "size in bytes of shared pool"},
        {"db_cache_size", "0", 6, "Size of DEFAULT buffer pool for standard block size buffers"},
        {"log_buffer", "2899968", 3, "redo circular buffer size"},
        {"optimizer_mode", "ALL_ROWS", 2, "optimizer mode"},
        {"cursor_sharing", "EXACT", 2, "cursor sharing mode"},
        {"undo_management", "AUTO", 2, "instance runs in SMU mode if TRUE, else in RBU mode"},
        {"undo_tablespace", "UNDOTBS1", 2, "use/switch undo tablespace"},
        {"undo_retention", "900", 3, "undo retention in seconds"},
        {"utl_file_dir", std::nullopt, 2, "utl_file accessible directories list"},
        {"background_dump_dest", (dataFolder / "bdump").string(), 2, "Detached process dump directory"},
        {"user_dump_dest", (dataFolder / "udump").string(), 2, "User process dump directory"},
        {"control_files", (dataFolder / "control01.ctl").string(), 2, "control file names list"},
        {"remote_login_passwordfile", "EXCLUSIVE", 2, "password file usage parameter"},
        {"o7_dictionary_accessibility", "FALSE", 1, "Version 7 Dictionary Accessibility Support"},
    };
    for (const auto& p : parameters)
        db.run("INSERT INTO orx$params (name, value, default_value, type, description) VALUES (?, ?, ?, ?, ?)", p.name, p.value, p.value,
               p.type, p.description);
}

// Builds SYS.DUAL with the single VARCHAR2(1) column DUMMY and exactly one row 'X'. It then gives
// it a PUBLIC synonym and grants SELECT to PUBLIC. The row is inserted by plain SQL after
// createTable, addressing the table by the quoted name "SYS.DUAL".
void createDual(Connection& db, Catalog& catalog) {
    TableDefinition dual;
    dual.owner = "SYS";
    dual.name = "DUAL";
    dual.tablespace = "SYSTEM";
    dual.columns.push_back(Column{"DUMMY", parseOracleType("VARCHAR2(1)"), true, std::nullopt});
    catalog.createTable("SYS", dual);
    db.exec(R"(INSERT INTO "SYS.DUAL" (DUMMY) VALUES ('X'))");
    catalog.createSynonym("SYS", SynonymDefinition{"PUBLIC", "DUAL", "SYS", "DUAL"}, false);
    catalog.grantObjectPrivilege("SYS", "SELECT", "SYS", "DUAL", "PUBLIC");
}

}  // namespace

// The order matters. The catalog tables must exist before any insert. The roles,
// SELECT_CATALOG_ROLE included, must exist before the dictionary views are granted. The Catalog is
// built only once the raw rows are in place.
void bootstrapInstance(Connection& connection, const InstanceIdentity& identity, const std::string& sysPassword,
                       const std::filesystem::path& dataFolder) {
    // If any step throws, release() is never reached.
    Savepoint savepoint(connection);
    createCatalogTables(connection);
    insertIdentity(connection, identity);
    insertTablespaces(connection, dataFolder);
    insertUsersAndRoles(connection, sysPassword);
    insertParameters(connection, identity, dataFolder);
    Catalog catalog(connection);
    createDual(connection, catalog);
    createDictionaryViews(connection, catalog);
    if (hasSharedPlanTable(identity.version)) createSharedPlanTable(catalog, identity.version);
    savepoint.release();
}

}  // namespace orx::engine
