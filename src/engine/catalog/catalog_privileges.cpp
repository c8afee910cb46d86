/*
 * Answers and changes privilege questions over orx$sys_privs, orx$role_privs, orx$privs and
 * orx$users. A question about a user's rights expands the user into every grantee it acts as
 * (itself, PUBLIC and each role reached from them) by prefixing one recursive query. Grants upsert
 * so that a repeat keeps the stronger option. Revokes count deleted rows so they can report grants
 * that never existed.
 */
#include "engine/catalog/catalog.h"

#include "engine/catalog/savepoint.h"
#include "engine/catalog/system_privileges.h"
#include "engine/values/ora_error.h"

#include <algorithm>
#include <vector>

namespace orx::engine {
namespace {

// ?1 is the user; g holds the user, PUBLIC and every role reached through nested role grants.
constexpr std::string_view granteeClosure =
    "WITH RECURSIVE g(name) AS (SELECT ?1 UNION SELECT 'PUBLIC' "
    "UNION SELECT rp.granted_role FROM orx$role_privs rp JOIN g ON rp.grantee = g.name) ";

// UNION skips rows already in g, so a cycle of role grants still ends, and roles granted to PUBLIC
// are reached because PUBLIC is in g. Appended queries use ?1 for the user and number their own
// parameters from ?2.
std::string withGrantees(std::string_view query) { return std::string(granteeClosure) + std::string(query); }

std::vector<std::string> objectPrivilegesOf(const std::string& type) {
    if (type == "TABLE") return {"SELECT", "INSERT", "UPDATE", "DELETE", "ALTER", "INDEX", "REFERENCES"};
    if (type == "VIEW") return {"SELECT", "INSERT", "UPDATE", "DELETE"};
    if (type == "SEQUENCE") return {"SELECT", "ALTER"};
    if (type == "DIRECTORY") return {"READ", "WRITE"};
    // Any other kind gets EXECUTE alone.
    return {"EXECUTE"};
}

// The privileges a GRANT or REVOKE names: ALL stands for all of the object's kind.
std::vector<std::string> requestedPrivileges(const std::string& privilege, const std::string& objectType) {
    std::vector<std::string> valid = objectPrivilegesOf(objectType);
    // For example, ALL on a sequence gives SELECT and ALTER, while SELECT on a directory throws
    // invalidPrivilege because only READ and WRITE are valid there.
    if (privilege == "ALL" || privilege == "ALL PRIVILEGES") return valid;
    if (std::find(valid.begin(), valid.end(), privilege) == valid.end()) throw OraError::invalidPrivilege();
    return {privilege};
}

}  // namespace

bool Catalog::hasSystemPrivilege(const std::string& user, const std::string& privilege) {
    return db_.queryInteger(withGrantees("SELECT 1 FROM orx$sys_privs WHERE privilege = ?2 AND grantee IN (SELECT name FROM g)"),
                            user, privilege)
        .has_value();
}

bool Catalog::hasRole(const std::string& user, const std::string& role) {
    // The user itself is excluded, so a user never counts as holding itself; PUBLIC and any role
    // reached through nested grants do count.
    return db_.queryInteger(withGrantees("SELECT 1 FROM g WHERE name = ?2 AND name <> ?1"), user, role).has_value();
}

bool Catalog::hasObjectGrant(const std::string& user, const std::string& owner, const std::string& name, const std::string& privilege) {
    // An empty privilege matches a grant of any privilege, which checkAccess uses to test whether
    // the object is visible at all.
    return db_.queryInteger(withGrantees("SELECT 1 FROM orx$privs WHERE owner = ?2 AND name = ?3 AND (?4 = '' OR privilege = ?4) "
                                         "AND grantee IN (SELECT name FROM g)"),
                            user, owner, name, privilege)
        .has_value();
}

void Catalog::requireGrantee(const std::string& grantee) {
    if (!db_.queryInteger("SELECT 1 FROM orx$users WHERE name = ?", grantee))
        throw OraError(1917, "user or role '" + grantee + "' does not exist");
}

void Catalog::grantSystemPrivilege(const std::string& actor, const std::string& privilege, const std::string& grantee, bool withAdminOption) {
    if (!isSystemPrivilege(privilege)) throw OraError::invalidPrivilege();
    requireGrantee(grantee);
    // Admin option held directly, through PUBLIC or through any reached role lets the actor pass
    // the privilege on; without it, GRANT ANY PRIVILEGE is needed.
    const bool hasAdmin = db_.queryInteger(withGrantees("SELECT 1 FROM orx$sys_privs WHERE privilege = ?2 AND admin_option = 'YES' "
                                                        "AND grantee IN (SELECT name FROM g)"),
                                           actor, privilege)
                              .has_value();
    if (!hasAdmin) requireSystemPrivilege(actor, "GRANT ANY PRIVILEGE");
    // On a repeated grant the stored admin_option becomes the larger text, and YES sorts after NO,
    // so regranting without admin option keeps an existing YES.
    db_.run("INSERT INTO orx$sys_privs (grantee, privilege, admin_option) VALUES (?, ?, ?) "
            "ON CONFLICT DO UPDATE SET admin_option = max(admin_option, excluded.admin_option)",
            grantee, privilege, withAdminOption ? "YES" : "NO");
}

void Catalog::revokeSystemPrivilege(const std::string& actor, const std::string& privilege, const std::string& grantee) {
    if (!isSystemPrivilege(privilege)) throw OraError::invalidPrivilege();
    requireGrantee(grantee);
    requireSystemPrivilege(actor, "GRANT ANY PRIVILEGE");
    db_.run("DELETE FROM orx$sys_privs WHERE grantee = ? AND privilege = ?", grantee, privilege);
    // sqlite3_changes counts the rows deleted by the last statement; zero means the grantee held
    // no such direct grant.
    if (sqlite3_changes(db_.handle()) == 0) throw OraError(1952, "system privileges not granted to '" + grantee + "'");
}

void Catalog::grantRole(const std::string& actor, const std::string& role, const std::string& grantee, bool withAdminOption) {
    // PUBLIC is refused as a role, and a user's name fails the kind check.
    if (role == "PUBLIC" || !db_.queryInteger("SELECT 1 FROM orx$users WHERE name = ? AND kind = 'ROLE'", role))
        throw OraError::roleNotFound(role);
    requireGrantee(grantee);
    const bool hasAdmin = db_.queryInteger(withGrantees("SELECT 1 FROM orx$role_privs WHERE granted_role = ?2 AND admin_option = 'YES' "
                                                        "AND grantee IN (SELECT name FROM g)"),
                                           actor, role)
                              .has_value();
    if (!hasAdmin) requireSystemPrivilege(actor, "GRANT ANY ROLE");
    // For example, with role A granted to role B, granting B to A finds A in B's closure and is
    // refused, as is granting a role to itself.
    if (grantee == role || hasRole(role, grantee)) throw OraError(1934, "circular role grant detected");
    db_.run("INSERT INTO orx$role_privs (grantee, granted_role, admin_option) VALUES (?, ?, ?) "
            "ON CONFLICT DO UPDATE SET admin_option = max(admin_option, excluded.admin_option)",
            grantee, role, withAdminOption ? "YES" : "NO");
}

void Catalog::revokeRole(const std::string& actor, const std::string& role, const std::string& grantee) {
    requireGrantee(grantee);
    requireSystemPrivilege(actor, "GRANT ANY ROLE");
    db_.run("DELETE FROM orx$role_privs WHERE grantee = ? AND granted_role = ?", grantee, role);
    if (sqlite3_changes(db_.handle()) == 0) throw OraError(1951, "ROLE '" + role + "' not granted to '" + grantee + "'");
}

void Catalog::grantObjectPrivilege(const std::string& actor, const std::string& privilege, const std::string& owner,
                                   const std::string& name, const std::string& grantee, bool withGrantOption) {
    // Kinds that take no grants are filtered out, so naming one reads as a missing table.
    const auto type = db_.queryText("SELECT type FROM orx$objects WHERE owner = ? AND name = ? AND type NOT IN "
                                    "('SYNONYM', 'INDEX', 'PACKAGE BODY', 'TYPE BODY', 'TRIGGER')",
                                    owner, name);
    if (!type) throw OraError::tableNotFound();
    const auto privileges = requestedPrivileges(privilege, *type);
    requireGrantee(grantee);
    if (grantee == actor) throw OraError(1749, "you may not GRANT/REVOKE privileges to/from yourself");
    Savepoint savepoint(db_);
    for (const std::string& each : privileges) {
        // Apart from ownership, only a grantable grant made to the actor by name counts; grants
        // through roles or PUBLIC do not. Each privilege of an ALL is checked on its own.
        const bool mayGrant = actor == owner || db_.queryInteger("SELECT 1 FROM orx$privs WHERE grantee = ? AND owner = ? AND name = ? "
                                                                  "AND privilege = ? AND grantable = 'YES'",
                                                                  actor, owner, name, each);
        if (!mayGrant) requireSystemPrivilege(actor, "GRANT ANY OBJECT PRIVILEGE");
        db_.run("INSERT INTO orx$privs (grantee, owner, name, privilege, grantor, grantable) VALUES (?, ?, ?, ?, ?, ?) "
                "ON CONFLICT DO UPDATE SET grantable = max(grantable, excluded.grantable)",
                grantee, owner, name, each, actor, withGrantOption ? "YES" : "NO");
    }
    savepoint.release();
}

void Catalog::revokeObjectPrivilege(const std::string& actor, const std::string& privilege, const std::string& owner,
                                    const std::string& name, const std::string& grantee) {
    const auto type = db_.queryText("SELECT type FROM orx$objects WHERE owner = ? AND name = ? AND type <> 'SYNONYM'", owner, name);
    if (!type) throw OraError::tableNotFound();
    const auto privileges = requestedPrivileges(privilege, *type);
    // Besides the owner and holders of GRANT ANY OBJECT PRIVILEGE, an actor may revoke only from a
    // grantee to whom it granted something on this object.
    if (actor != owner && !hasSystemPrivilege(actor, "GRANT ANY OBJECT PRIVILEGE") &&
        !db_.queryInteger("SELECT 1 FROM orx$privs WHERE grantor = ? AND grantee = ? AND owner = ? AND name = ?", actor, grantee, owner, name))
        throw OraError::cannotRevokeUngranted();
    Savepoint savepoint(db_);
    int revoked = 0;
    for (const std::string& each : privileges) {
        db_.run("DELETE FROM orx$privs WHERE grantee = ? AND owner = ? AND name = ? AND privilege = ?", grantee, owner, name, each);
        revoked += sqlite3_changes(db_.handle());
    }
    // Deletions are summed over every named privilege. REVOKE ALL from someone holding only SELECT
    // on a table deletes one row and succeeds; only a total of zero is an error.
    if (revoked == 0) throw OraError::cannotRevokeUngranted();
    savepoint.release();
}

}  // namespace orx::engine
