/*
 * Manages directory objects and instance parameters. A directory is registered under SYS in
 * orx$objects and its path is kept in orx$directories. Access goes through ordinary object grants
 * in orx$privs, which mayAccessDirectory checks. Parameters live in orx$params under lower-cased
 * names, so lookups and updates ignore case, and ALTER SYSTEM can change only a parameter that
 * already has a row.
 */
#include "engine/catalog/catalog.h"

#include "engine/catalog/savepoint.h"
#include "engine/values/ora_error.h"
#include "engine/values/text_case.h"

namespace orx::engine {

void Catalog::createDirectory(const std::string& actor, const std::string& name, const std::string& path, bool orReplace) {
    requireSystemPrivilege(actor, "CREATE ANY DIRECTORY");
    // Existence is checked in orx$directories before the savepoint is taken. With OR REPLACE, an
    // existing directory keeps its grants; only its path changes and touchObject marks the object.
    const bool exists = db_.queryInteger("SELECT 1 FROM orx$directories WHERE name = ?", name).has_value();
    if (exists && !orReplace) throw OraError::nameAlreadyUsed();
    Savepoint savepoint(db_);
    if (exists) {
        db_.run("UPDATE orx$directories SET path = ? WHERE name = ?", path, name);
        touchObject("SYS", name, ObjectType::Directory);
    } else {
        // Directories belong to SYS; their creator gets READ and WRITE with the right to pass them on.
        registerObject("SYS", name, ObjectType::Directory);
        db_.run("INSERT INTO orx$directories (name, path) VALUES (?, ?)", name, path);
        // SYS gets no grant rows, since mayAccessDirectory lets SYS through without looking at
        // grants.
        if (actor != "SYS")
            for (const char* privilege : {"READ", "WRITE"})
                db_.run("INSERT INTO orx$privs (grantee, owner, name, privilege, grantor, grantable) VALUES (?, 'SYS', ?, ?, 'SYS', 'YES')",
                        actor, name, privilege);
    }
    savepoint.release();
}

void Catalog::dropDirectory(const std::string& actor, const std::string& name) {
    // Existence is checked before the privilege, so a missing directory reports not-found whoever
    // asks.
    if (!db_.queryInteger("SELECT 1 FROM orx$directories WHERE name = ?", name)) throw OraError::objectNotFound(name);
    requireSystemPrivilege(actor, "DROP ANY DIRECTORY");
    Savepoint savepoint(db_);
    db_.run("DELETE FROM orx$directories WHERE name = ?", name);
    forgetObject("SYS", name, ObjectType::Directory);
    savepoint.release();
}

std::optional<std::string> Catalog::directoryPath(const std::string& name) {
    return db_.queryText("SELECT path FROM orx$directories WHERE name = ?", name);
}

bool Catalog::mayAccessDirectory(const std::string& user, const std::string& name, bool write) {
    // Each access mode needs its own grant: WRITE does not imply READ, nor the reverse.
    return user == "SYS" || hasObjectGrant(user, "SYS", name, write ? "WRITE" : "READ");
}

std::optional<std::string> Catalog::parameter(const std::string& name) {
    return db_.queryText("SELECT value FROM orx$params WHERE name = ?", lowerCase(name));
}

void Catalog::setParameter(const std::string& actor, const std::string& name, const std::string& value) {
    requireSystemPrivilege(actor, "ALTER SYSTEM");
    const std::string key = lowerCase(name);
    if (!db_.queryInteger("SELECT 1 FROM orx$params WHERE name = ?", key)) throw OraError(2065, "illegal option for ALTER SYSTEM");
    // The value NONE, in any letter case, is stored as SQL NULL; for example, 'None' clears the
    // parameter. isdefault still becomes FALSE.
    const std::optional<std::string> stored = lowerCase(value) == "none" ? std::nullopt : std::optional<std::string>(value);
    db_.run("UPDATE orx$params SET value = ?, isdefault = 'FALSE' WHERE name = ?", stored, key);
}

}  // namespace orx::engine
