/*
 * Holds the fixed lists of system privilege names the engine accepts and of those given to the
 * CONNECT and RESOURCE roles. It hands them out as spans over static arrays that live for the
 * whole program, so callers may keep the spans.
 */
#include "engine/catalog/system_privileges.h"

#include <algorithm>
#include <array>

namespace orx::engine {
namespace {

// The array size must equal the number of names, and a longer list does not compile; the order
// here is the order systemPrivileges() yields.
constexpr std::array<std::string_view, 76> allPrivileges{
    "ADMINISTER DATABASE TRIGGER", "ADVISOR", "ALTER ANY INDEX", "ALTER ANY PROCEDURE", "ALTER ANY ROLE",
    "ALTER ANY SEQUENCE", "ALTER ANY TABLE", "ALTER ANY TRIGGER", "ALTER ANY TYPE", "ALTER DATABASE",
    "ALTER SESSION", "ALTER SYSTEM", "ALTER TABLESPACE", "ALTER USER", "ANALYZE ANY",
    "ANALYZE ANY DICTIONARY", "COMMENT ANY TABLE", "CREATE ANY DIRECTORY", "CREATE ANY INDEX", "CREATE ANY JOB",
    "CREATE ANY PROCEDURE", "CREATE ANY SEQUENCE", "CREATE ANY SYNONYM", "CREATE ANY TABLE", "CREATE ANY TRIGGER",
    "CREATE ANY TYPE", "CREATE ANY VIEW", "CREATE CLUSTER", "CREATE DATABASE LINK", "CREATE INDEXTYPE",
    "CREATE JOB", "CREATE MATERIALIZED VIEW", "CREATE OPERATOR", "CREATE PROCEDURE", "CREATE PUBLIC SYNONYM",
    "CREATE ROLE", "CREATE SEQUENCE", "CREATE SESSION", "CREATE SYNONYM", "CREATE TABLE",
    "CREATE TABLESPACE", "CREATE TRIGGER", "CREATE TYPE", "CREATE USER", "CREATE VIEW",
    "DELETE ANY TABLE", "DROP ANY DIRECTORY", "DROP ANY INDEX", "DROP ANY PROCEDURE", "DROP ANY ROLE",
    "DROP ANY SEQUENCE", "DROP ANY SYNONYM", "DROP ANY TABLE", "DROP ANY TRIGGER", "DROP ANY TYPE",
    "DROP ANY VIEW", "DROP PUBLIC SYNONYM", "DROP TABLESPACE", "DROP USER", "EXECUTE ANY PROCEDURE",
    "EXECUTE ANY TYPE", "GRANT ANY OBJECT PRIVILEGE", "GRANT ANY PRIVILEGE", "GRANT ANY ROLE", "INSERT ANY TABLE",
    "LOCK ANY TABLE", "MANAGE SCHEDULER", "RESTRICTED SESSION", "SELECT ANY DICTIONARY", "SELECT ANY SEQUENCE",
    "SELECT ANY TABLE", "SYSDBA", "SYSOPER", "UNLIMITED TABLESPACE", "UPDATE ANY TABLE",
    "DEBUG CONNECT SESSION",
};

// CONNECT holds the single logon privilege.
constexpr std::array<std::string_view, 1> connectPrivileges{"CREATE SESSION"};

constexpr std::array<std::string_view, 8> resourcePrivileges{
    "CREATE CLUSTER", "CREATE INDEXTYPE", "CREATE OPERATOR", "CREATE PROCEDURE",
    "CREATE SEQUENCE", "CREATE TABLE", "CREATE TRIGGER", "CREATE TYPE",
};

}  // namespace

std::span<const std::string_view> systemPrivileges() { return allPrivileges; }

bool isSystemPrivilege(std::string_view name) {
    // A linear, exact, case-sensitive comparison over all 76 names, so callers must pass the name
    // upper-cased and with single spaces: "CREATE TABLE" matches but "create table" does not.
    return std::find(allPrivileges.begin(), allPrivileges.end(), name) != allPrivileges.end();
}

std::span<const std::string_view> connectRolePrivileges() { return connectPrivileges; }
// These lists repeat entries of allPrivileges; nothing here checks that they stay a subset of it.
std::span<const std::string_view> resourceRolePrivileges() { return resourcePrivileges; }

}  // namespace orx::engine
