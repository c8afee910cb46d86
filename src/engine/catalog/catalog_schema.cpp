/*
 * Defines the orx$ bookkeeping tables as one SQL script and runs it through a single exec call on
 * the given connection. The script creates a generation counter seeded with one row holding 0, the
 * instance identity, tablespaces, a shared user-and-role table, and three grant tables. It also
 * creates the objects register with its per-kind detail tables (columns, constraints and their
 * columns, indexes and their columns, views, synonyms, sequences, source lines, compile errors,
 * comments), plus parameters and directories. None of the tables declares a foreign key. Detail
 * rows are tied to orx$objects and to each other only by matching owner and name values, so code
 * that drops an object must delete its detail rows itself.
 */
#include "engine/catalog/catalog_schema.h"

namespace orx::engine {
namespace {

// The CREATE TABLE statements have no IF NOT EXISTS, so the script expects a database that has
// none of these tables yet. Flags such as nullable, grantable and cycle_flag are plain text
// values. Composite primary keys fix what may repeat: orx$source is keyed by owner, name, type and
// line, so storing a unit again means deleting its old lines first. last_ddl holds the REAL day
// number that recordCompilation writes from currentDayNumber().
constexpr const char* catalogTables = R"sql(
-- Raised by every definition or privilege change, so that other sessions drop what they cached.
CREATE TABLE orx$generation (value INTEGER NOT NULL);
INSERT INTO orx$generation VALUES (0);

CREATE TABLE orx$identity (
    dbid INTEGER NOT NULL, db_name TEXT NOT NULL, instance_number INTEGER NOT NULL,
    instance_name TEXT NOT NULL, host_name TEXT NOT NULL, version TEXT NOT NULL,
    created REAL NOT NULL, startup_time REAL NOT NULL);

CREATE TABLE orx$tablespaces (
    name TEXT PRIMARY KEY, contents TEXT NOT NULL, file_name TEXT NOT NULL,
    size_bytes INTEGER NOT NULL, block_size INTEGER NOT NULL DEFAULT 8192);

-- Users and roles share one namespace, as in Oracle; kind is USER or ROLE (PUBLIC is a role).
CREATE TABLE orx$users (
    user_id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE, kind TEXT NOT NULL,
    password_hash TEXT, default_tablespace TEXT, temporary_tablespace TEXT,
    account_status TEXT NOT NULL DEFAULT 'OPEN', created REAL NOT NULL);

CREATE TABLE orx$sys_privs (
    grantee TEXT NOT NULL, privilege TEXT NOT NULL, admin_option TEXT NOT NULL DEFAULT 'NO',
    PRIMARY KEY (grantee, privilege));

CREATE TABLE orx$role_privs (
    grantee TEXT NOT NULL, granted_role TEXT NOT NULL, admin_option TEXT NOT NULL DEFAULT 'NO',
    PRIMARY KEY (grantee, granted_role));

CREATE TABLE orx$privs (
    grantee TEXT NOT NULL, owner TEXT NOT NULL, name TEXT NOT NULL, privilege TEXT NOT NULL,
    grantor TEXT NOT NULL, grantable TEXT NOT NULL DEFAULT 'NO',
    PRIMARY KEY (grantee, owner, name, privilege));

CREATE TABLE orx$objects (
    object_id INTEGER PRIMARY KEY, owner TEXT NOT NULL, name TEXT NOT NULL, type TEXT NOT NULL,
    status TEXT NOT NULL DEFAULT 'VALID', created REAL NOT NULL, last_ddl REAL NOT NULL,
    temporary TEXT NOT NULL DEFAULT 'N', on_commit TEXT, tablespace TEXT,
    UNIQUE (owner, name, type));

CREATE TABLE orx$columns (
    owner TEXT NOT NULL, table_name TEXT NOT NULL, column_id INTEGER NOT NULL, column_name TEXT NOT NULL,
    declared_type TEXT NOT NULL, nullable TEXT NOT NULL DEFAULT 'Y', data_default TEXT,
    data_type TEXT NOT NULL, data_length INTEGER NOT NULL, data_precision INTEGER, data_scale INTEGER,
    PRIMARY KEY (owner, table_name, column_name));

-- search_condition is the Oracle text user_constraints shows, sqlite_condition what SQLite enforces.
CREATE TABLE orx$constraints (
    owner TEXT NOT NULL, constraint_name TEXT NOT NULL, constraint_type TEXT NOT NULL,
    table_name TEXT NOT NULL, search_condition TEXT, sqlite_condition TEXT, r_owner TEXT, r_table_name TEXT,
    r_constraint_name TEXT, delete_rule TEXT, status TEXT NOT NULL DEFAULT 'ENABLED',
    PRIMARY KEY (owner, constraint_name));

CREATE TABLE orx$cons_columns (
    owner TEXT NOT NULL, constraint_name TEXT NOT NULL, table_name TEXT NOT NULL,
    column_name TEXT NOT NULL, position INTEGER NOT NULL,
    PRIMARY KEY (owner, constraint_name, position));

CREATE TABLE orx$indexes (
    owner TEXT NOT NULL, index_name TEXT NOT NULL, table_owner TEXT NOT NULL, table_name TEXT NOT NULL,
    uniqueness TEXT NOT NULL, tablespace TEXT, PRIMARY KEY (owner, index_name));

CREATE TABLE orx$ind_columns (
    index_owner TEXT NOT NULL, index_name TEXT NOT NULL, column_name TEXT NOT NULL,
    column_position INTEGER NOT NULL, descend TEXT NOT NULL DEFAULT 'ASC',
    PRIMARY KEY (index_owner, index_name, column_position));

CREATE TABLE orx$views (
    owner TEXT NOT NULL, name TEXT NOT NULL, text TEXT NOT NULL, PRIMARY KEY (owner, name));

CREATE TABLE orx$synonyms (
    owner TEXT NOT NULL, name TEXT NOT NULL, table_owner TEXT NOT NULL, table_name TEXT NOT NULL,
    PRIMARY KEY (owner, name));

-- last_number is the next value NEXTVAL hands out.
CREATE TABLE orx$sequences (
    owner TEXT NOT NULL, name TEXT NOT NULL, min_value INTEGER NOT NULL, max_value INTEGER NOT NULL,
    increment_by INTEGER NOT NULL, cycle_flag TEXT NOT NULL, cache_size INTEGER NOT NULL,
    last_number INTEGER NOT NULL, PRIMARY KEY (owner, name));

CREATE TABLE orx$params (
    name TEXT PRIMARY KEY, value TEXT, default_value TEXT, type INTEGER NOT NULL,
    description TEXT NOT NULL, isdefault TEXT NOT NULL DEFAULT 'TRUE');

CREATE TABLE orx$source (
    owner TEXT NOT NULL, name TEXT NOT NULL, type TEXT NOT NULL, line INTEGER NOT NULL, text TEXT,
    PRIMARY KEY (owner, name, type, line));

CREATE TABLE orx$errors (
    owner TEXT NOT NULL, name TEXT NOT NULL, type TEXT NOT NULL, sequence INTEGER NOT NULL,
    line INTEGER NOT NULL, position INTEGER NOT NULL, text TEXT NOT NULL,
    PRIMARY KEY (owner, name, type, sequence));

CREATE TABLE orx$directories (name TEXT PRIMARY KEY, path TEXT NOT NULL);

-- column_name is '' for the comment on the table itself.
CREATE TABLE orx$comments (
    owner TEXT NOT NULL, table_name TEXT NOT NULL, column_name TEXT NOT NULL, comments TEXT,
    PRIMARY KEY (owner, table_name, column_name));
)sql";

}  // namespace

// It runs no privilege check and adds no orx$objects rows for these tables themselves, so the
// caller decides when a fresh instance needs them.
void createCatalogTables(Connection& connection) { connection.exec(catalogTables); }

}  // namespace orx::engine
