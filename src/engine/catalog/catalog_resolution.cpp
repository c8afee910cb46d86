/*
 * Turns a name as written into a catalog object and decides whether a user may reach it. lookup
 * searches the named or the user's schema, falls back to PUBLIC for unqualified names, and follows
 * synonyms. checkAccess then tries ownership, an object grant, and the kind's ANY privileges, in
 * that order. A temporary table gets its session instance only once access passes, and
 * clearTransactionTemporaryTables keeps the session's list of instances in step with what SQLite
 * still holds.
 */
#include "engine/catalog/catalog.h"

#include "engine/catalog/table_sql.h"
#include "engine/values/ora_error.h"

namespace orx::engine {
namespace {

constexpr int maxSynonymHops = 32;

std::string objectPrivilegeFor(Access access) {
    switch (access) {
        case Access::Select: return "SELECT";
        case Access::Insert: return "INSERT";
        case Access::Update: return "UPDATE";
        case Access::Delete: return "DELETE";
        case Access::Execute: return "EXECUTE";
        case Access::Visible: break;
    }
    // Visible maps to an empty privilege, which hasObjectGrant reads as any grant on the object.
    return {};
}

bool isProgram(ObjectType type) {
    return type == ObjectType::Package || type == ObjectType::Procedure || type == ObjectType::Function;
}

// The ANY privileges that reach an object of this kind, by access. SYS's objects are the
// dictionary: only SELECT ANY DICTIONARY reaches into them, and only for reading.
std::vector<std::string> anyPrivilegesFor(const ResolvedObject& object, Access access) {
    // Visible collects every ANY privilege of the kind. A table outside SYS gets all four TABLE
    // privileges, Update alone gives only UPDATE ANY TABLE, and Insert on a SYS table gives none.
    const bool everyAccess = access == Access::Visible;
    std::vector<std::string> privileges;
    const auto add = [&](Access wanted, const char* privilege) {
        if (everyAccess || access == wanted) privileges.emplace_back(privilege);
    };
    if (object.type == ObjectType::Table || object.type == ObjectType::View) {
        if (object.owner == "SYS") {
            add(Access::Select, "SELECT ANY DICTIONARY");
            return privileges;
        }
        add(Access::Select, "SELECT ANY TABLE");
        add(Access::Insert, "INSERT ANY TABLE");
        add(Access::Update, "UPDATE ANY TABLE");
        add(Access::Delete, "DELETE ANY TABLE");
    } else if (object.type == ObjectType::Sequence) {
        add(Access::Select, "SELECT ANY SEQUENCE");
    } else if (isProgram(object.type)) {
        add(Access::Execute, "EXECUTE ANY PROCEDURE");
    } else if (object.type == ObjectType::Type) {
        add(Access::Execute, "EXECUTE ANY TYPE");
    }
    return privileges;
}

}  // namespace

std::optional<ResolvedObject> Catalog::lookup(const std::string& user, const std::optional<std::string>& schema, const std::string& name) {
    std::string owner = schema.value_or(user);
    std::string target = name;
    auto type = findObject(owner, target);
    // Only an unqualified name falls back to PUBLIC; an explicit schema is searched alone.
    if (!type && !schema) {
        owner = "PUBLIC";
        type = findObject(owner, target);
    }
    for (int hops = 0; type == ObjectType::Synonym; ++hops) {
        // The chain is cut at 32 hops, which also ends synonyms that point at each other.
        if (hops == maxSynonymHops) throw OraError(1775, "looping chain of synonyms");
        auto synonym = db_.prepare("SELECT table_owner, table_name FROM orx$synonyms WHERE owner = ? AND name = ?", owner, target);
        // A synonym with no row in orx$synonyms resolves to nothing.
        if (!synonym.step()) return std::nullopt;
        owner = synonym.text(0);
        target = synonym.text(1);
        type = findObject(owner, target);
    }
    // A synonym whose target does not exist leaves type empty and resolves to nothing.
    if (!type) return std::nullopt;
    ResolvedObject object{owner, target, *type, storageName(owner, target), false, {}};
    object.temporary = db_.queryInteger("SELECT 1 FROM orx$objects WHERE owner = ? AND name = ? AND temporary = 'Y'", owner, target).has_value();
    if (*type == ObjectType::Table || *type == ObjectType::View) object.columns = columns(owner, target);
    return object;
}

// Visible without the right: ORA-01031; not visible at all: ORA-00942.
void Catalog::checkAccess(const std::string& user, const ResolvedObject& object, Access access) {
    if (user == object.owner) return;
    if (hasObjectGrant(user, object.owner, object.name, objectPrivilegeFor(access))) return;
    for (const std::string& privilege : anyPrivilegesFor(object, access))
        if (hasSystemPrivilege(user, privilege)) return;
    // For example, a user holding only SELECT who tries an UPDATE is visible through that grant,
    // and so gets ORA-01031 rather than ORA-00942.
    bool visible = hasObjectGrant(user, object.owner, object.name, "");
    for (const std::string& privilege : anyPrivilegesFor(object, Access::Visible)) visible = visible || hasSystemPrivilege(user, privilege);
    if (visible) throw OraError::insufficientPrivileges();
    throw OraError::tableNotFound();
}

std::optional<ResolvedObject> Catalog::tryResolve(const std::string& user, const std::optional<std::string>& schema, const std::string& name,
                                                  Access access) {
    auto object = lookup(user, schema, name);
    if (!object) return std::nullopt;
    try {
        checkAccess(user, *object, access);
    } catch (const OraError& error) {
        // Only the not-visible error 942 becomes an empty result; insufficient privileges still
        // propagate.
        if (error.code() == 942) return std::nullopt;
        throw;
    }
    // The instance is made only after access passed, so a refused user creates no temp table.
    if (object->temporary) ensureTemporaryTable(object->owner, object->name);
    return object;
}

ResolvedObject Catalog::resolve(const std::string& user, const std::optional<std::string>& schema, const std::string& name, Access access) {
    auto object = tryResolve(user, schema, name, access);
    if (!object) throw OraError::tableNotFound();
    return *object;
}

ResolvedObject Catalog::resolveSequence(const std::string& user, const std::optional<std::string>& schema, const std::string& name) {
    auto object = tryResolve(user, schema, name, Access::Select);
    // A name that resolves to something other than a sequence reports a missing sequence, not a
    // missing table.
    if (!object || object->type != ObjectType::Sequence) throw OraError::sequenceNotFound();
    return *object;
}

bool Catalog::hasTemporaryInstance(const std::string& storage) {
    return db_.queryInteger("SELECT 1 FROM sqlite_temp_master WHERE type = 'table' AND name = ?", storage).has_value();
}

void Catalog::ensureTemporaryTable(const std::string& owner, const std::string& name) {
    const std::string key = storageName(owner, name);
    // The instance is made inside the transaction or statement that first uses the table, so a
    // rollback of that work takes it away again: only the instance itself proves it is there.
    if (db_.session().temporaryTables.contains(key) && hasTemporaryInstance(key)) return;
    db_.exec(createTableSql(db_, owner, name, "temp"));
    auto indexes = db_.prepare("SELECT owner, index_name FROM orx$indexes WHERE table_owner = ? AND table_name = ?", owner, name);
    while (indexes.step()) db_.exec(createIndexSql(db_, indexes.text(0), indexes.text(1), "temp"));
    // Indexes are built after their table. The stored flag marks DeleteRows tables for emptying in
    // clearTransactionTemporaryTables.
    db_.session().temporaryTables[key] = temporaryKind(owner, name) == TemporaryKind::DeleteRows;
}

void Catalog::clearTransactionTemporaryTables() {
    // Entries whose instance is gone, for example after a rollback, are dropped first, so the
    // DELETE below never names a missing table. PRESERVE tables keep their rows.
    std::erase_if(db_.session().temporaryTables, [this](const auto& entry) { return !hasTemporaryInstance(entry.first); });
    for (const auto& [table, deleteRows] : db_.session().temporaryTables)
        if (deleteRows) db_.exec("DELETE FROM temp." + quoteIdentifier(table));
}

}  // namespace orx::engine
