/*
 * Implements logon checks and the administration of users and roles on the dictionary tables.
 * Users and roles share orx$users and are told apart by its kind column, so a single name check
 * keeps the two namespaces apart. Privilege and existence checks run before any write. A change of
 * more than one statement runs between creating a Savepoint and releasing it after the last
 * statement, so an exception thrown in between skips the release.
 */
#include "engine/catalog/catalog.h"

#include "engine/catalog/day_clock.h"
#include "engine/catalog/password_hash.h"
#include "engine/catalog/savepoint.h"
#include "engine/values/ora_error.h"

namespace orx::engine {
namespace {

// Used both for an unknown user and for a wrong password, so the error does not show which of the
// two failed.
OraError logonDenied() { return OraError(1017, "invalid username/password; logon denied"); }

}  // namespace

// Credentials are checked before the mode, so privilege errors only come after a correct password.
// SYSDBA makes the session act as SYS while loginName keeps the name given. SYSOPER keeps the
// user. Only Normal mode demands CREATE SESSION and refuses SYS. For example, SYS in Normal mode
// with the right password fails with 28009.
Logon Catalog::authenticate(const std::string& user, const std::string& password, ConnectMode mode) {
    // The kind filter means a role name never logs on; roles are inserted with no password hash.
    const auto stored = db_.queryText("SELECT password_hash FROM orx$users WHERE name = ? AND kind = 'USER'", user);
    if (!stored || !passwordMatches(password, *stored)) throw logonDenied();
    switch (mode) {
        case ConnectMode::SysDba:
            if (!hasSystemPrivilege(user, "SYSDBA")) throw OraError::insufficientPrivileges();
            return Logon{"SYS", user, mode};
        case ConnectMode::SysOper:
            if (!hasSystemPrivilege(user, "SYSOPER")) throw OraError::insufficientPrivileges();
            return Logon{user, user, mode};
        case ConnectMode::Normal:
            break;
    }
    // Reached only in Normal mode, since SysDba and SysOper return from the switch.
    if (user == "SYS") throw OraError(28009, "connection as SYS should be as SYSDBA or SYSOPER");
    if (!hasSystemPrivilege(user, "CREATE SESSION"))
        throw OraError(1045, "user " + user + " lacks CREATE SESSION privilege; logon denied");
    return Logon{user, user, mode};
}

void Catalog::createUser(const std::string& actor, const UserDefinition& user) {
    requireSystemPrivilege(actor, "CREATE USER");
    // There is no kind filter, so an existing role of the same name also blocks the user (1920).
    if (db_.queryInteger("SELECT 1 FROM orx$users WHERE name = ?", user.name))
        throw OraError(1920, "user name '" + user.name + "' conflicts with another user or role name");
    // Both names must exist in orx$tablespaces, including the USERS and TEMP defaults of
    // UserDefinition.
    for (const std::string& tablespace : {user.defaultTablespace, user.temporaryTablespace})
        if (!db_.queryInteger("SELECT 1 FROM orx$tablespaces WHERE name = ?", tablespace))
            throw OraError::tablespaceNotFound(tablespace);
    db_.run("INSERT INTO orx$users (name, kind, password_hash, default_tablespace, temporary_tablespace, created) "
            "VALUES (?, 'USER', ?, ?, ?, ?)",
            user.name, hashPassword(user.password), user.defaultTablespace, user.temporaryTablespace, currentDayNumber());
}

void Catalog::alterUserPassword(const std::string& actor, const std::string& user, const std::string& password) {
    requireUserExists(user);
    // A user may change their own password without ALTER USER. The existence check comes first, so
    // a missing user is reported before any privilege failure.
    if (actor != user) requireSystemPrivilege(actor, "ALTER USER");
    db_.run("UPDATE orx$users SET password_hash = ? WHERE name = ?", hashPassword(password), user);
}

void Catalog::dropUser(const std::string& actor, const std::string& user, bool cascade) {
    requireSystemPrivilege(actor, "DROP USER");
    requireUserExists(user);
    if (user == "SYS" || user == "SYSTEM") throw OraError::insufficientPrivileges();
    std::vector<std::pair<std::string, ObjectType>> owned;
    // Rows come back with synonyms first, then views, then sequences and program units, and tables
    // last. Index, package body and type body rows are skipped here and do not count toward the
    // CASCADE test.
    auto rows = db_.prepare("SELECT name, type FROM orx$objects WHERE owner = ? AND type NOT IN ('INDEX', 'PACKAGE BODY', 'TYPE BODY') "
                            "ORDER BY CASE type WHEN 'SYNONYM' THEN 0 WHEN 'VIEW' THEN 1 WHEN 'TABLE' THEN 3 ELSE 2 END",
                            user);
    while (rows.step()) owned.emplace_back(rows.text(0), *objectTypeFromName(rows.text(1)));
    // Without CASCADE, only a user who owns none of the listed object types can be dropped.
    if (!owned.empty() && !cascade) throw OraError(1922, "CASCADE must be specified to drop '" + user + "'");

    Savepoint savepoint(db_);
    // The drop runs with the dictionary owner's rights: DROP USER is all the actor needs.
    for (const auto& [name, type] : owned) {
        switch (type) {
            case ObjectType::Table: dropTable("SYS", user, name, true); break;
            case ObjectType::View: dropView("SYS", user, name); break;
            case ObjectType::Sequence: dropSequence("SYS", user, name); break;
            case ObjectType::Synonym: dropSynonym("SYS", user, name); break;
            default: dropProgramUnit("SYS", user, name, type); break;
        }
    }
    // Clears any orx$objects rows of the user that are still left, such as the index and body rows
    // skipped above.
    db_.run("DELETE FROM orx$objects WHERE owner = ?", user);
    // The ?1 parameter is reused, so a single bound value serves every condition. The orx$privs
    // delete removes grants the user received or made, and grants on the user's objects.
    for (const char* statement : {"DELETE FROM orx$sys_privs WHERE grantee = ?1", "DELETE FROM orx$role_privs WHERE grantee = ?1",
                                  "DELETE FROM orx$privs WHERE grantee = ?1 OR grantor = ?1 OR owner = ?1",
                                  "DELETE FROM orx$users WHERE name = ?1"})
        db_.run(statement, user);
    savepoint.release();
}

std::vector<UserInfo> Catalog::users() {
    auto rows = db_.prepare("SELECT name, default_tablespace, temporary_tablespace, account_status, created FROM orx$users "
                            "WHERE kind = 'USER' ORDER BY name");
    std::vector<UserInfo> result;
    while (rows.step()) result.push_back(UserInfo{rows.text(0), rows.text(1), rows.text(2), rows.text(3), rows.real(4)});
    return result;
}

void Catalog::createRole(const std::string& actor, const std::string& role) {
    requireSystemPrivilege(actor, "CREATE ROLE");
    if (db_.queryInteger("SELECT 1 FROM orx$users WHERE name = ?", role))
        throw OraError(1921, "role name '" + role + "' conflicts with another user or role name");
    Savepoint savepoint(db_);
    db_.run("INSERT INTO orx$users (name, kind, created) VALUES (?, 'ROLE', ?)", role, currentDayNumber());
    // The creator receives the role with admin option. dropRole checks for this grant to let the
    // creator drop the role without DROP ANY ROLE.
    db_.run("INSERT INTO orx$role_privs (grantee, granted_role, admin_option) VALUES (?, ?, 'YES')", actor, role);
    savepoint.release();
}

void Catalog::dropRole(const std::string& actor, const std::string& role) {
    // PUBLIC is refused as if it did not exist. The kind filter makes a user's name report
    // roleNotFound too.
    if (role == "PUBLIC" || !db_.queryInteger("SELECT 1 FROM orx$users WHERE name = ? AND kind = 'ROLE'", role))
        throw OraError::roleNotFound(role);
    if (!db_.queryInteger("SELECT 1 FROM orx$role_privs WHERE grantee = ? AND granted_role = ? AND admin_option = 'YES'", actor, role))
        requireSystemPrivilege(actor, "DROP ANY ROLE");
    Savepoint savepoint(db_);
    // Removes grants of the role to others, roles granted to it, and its system and object
    // privileges before its own row.
    for (const char* statement : {"DELETE FROM orx$role_privs WHERE grantee = ?1 OR granted_role = ?1",
                                  "DELETE FROM orx$sys_privs WHERE grantee = ?1", "DELETE FROM orx$privs WHERE grantee = ?1",
                                  "DELETE FROM orx$users WHERE name = ?1"})
        db_.run(statement, role);
    savepoint.release();
}

}  // namespace orx::engine
