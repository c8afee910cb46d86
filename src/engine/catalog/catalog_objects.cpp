/*
 * Maps object kinds to their dictionary names and namespaces, and keeps the orx$objects registry
 * through name checks, registration, DDL timestamps and removal together with grants. Name clashes
 * are tested per namespace by building an SQL IN list of every kind that shares it, so findObject
 * sees only namespace-1 kinds while an index clashes only with indexes. It also reads the instance
 * identity row and writes and reads column definitions in orx$columns.
 */
#include "engine/catalog/catalog.h"

#include "engine/catalog/day_clock.h"
#include "engine/values/ora_error.h"

#include <array>
#include <utility>

namespace orx::engine {
namespace {

constexpr std::array<std::pair<ObjectType, std::string_view>, 13> typeNames{{
    {ObjectType::Table, "TABLE"},
    {ObjectType::View, "VIEW"},
    {ObjectType::Sequence, "SEQUENCE"},
    {ObjectType::Synonym, "SYNONYM"},
    {ObjectType::Index, "INDEX"},
    {ObjectType::Package, "PACKAGE"},
    {ObjectType::PackageBody, "PACKAGE BODY"},
    {ObjectType::Procedure, "PROCEDURE"},
    {ObjectType::Function, "FUNCTION"},
    {ObjectType::Trigger, "TRIGGER"},
    {ObjectType::Type, "TYPE"},
    {ObjectType::TypeBody, "TYPE BODY"},
    {ObjectType::Directory, "DIRECTORY"},
}};

// Oracle's namespaces: names clash only with objects of the same namespace in the same schema.
int namespaceOf(ObjectType type) {
    // Only equality between these values matters, since namespaceTypes compares them. Each kind
    // listed here has a value of its own, so each of these kinds forms a namespace alone.
    switch (type) {
        case ObjectType::Index: return 4;
        case ObjectType::PackageBody: return 2;
        case ObjectType::TypeBody: return 11;
        case ObjectType::Trigger: return 3;
        case ObjectType::Directory: return 9;
        default: return 1;
    }
}

// The SQL list of the type names sharing `type`'s namespace.
std::string namespaceTypes(ObjectType type) {
    std::string list;
    for (const auto& [other, name] : typeNames) {
        if (namespaceOf(other) != namespaceOf(type)) continue;
        // The first name gets no leading comma. For Table the result is
        // 'TABLE','VIEW','SEQUENCE','SYNONYM','PACKAGE','PROCEDURE','FUNCTION','TYPE', and for
        // Index it is just 'INDEX'.
        list += (list.empty() ? "'" : ",'") + std::string(name) + "'";
    }
    return list;
}

}  // namespace

std::string_view objectTypeName(ObjectType type) {
    for (const auto& [candidate, name] : typeNames)
        if (candidate == type) return name;
    // A kind missing from typeNames yields an empty name.
    return {};
}

std::optional<ObjectType> objectTypeFromName(std::string_view name) {
    for (const auto& [type, candidate] : typeNames)
        if (candidate == name) return type;
    // Type text outside typeNames maps to no kind, so findObject then reports nothing.
    return std::nullopt;
}

InstanceIdentity Catalog::identity() {
    auto row = db_.prepare(
        "SELECT dbid, db_name, instance_number, instance_name, host_name, version, created, startup_time FROM orx$identity");
    // Only the first row is read; an empty table is an error rather than an empty identity.
    if (!row.step()) throw std::runtime_error("the instance has no identity row");
    return InstanceIdentity{row.integer(0), row.text(1), static_cast<int>(row.integer(2)), row.text(3),
                            row.text(4),    row.text(5), row.real(6),                      row.real(7)};
}

std::optional<ObjectType> Catalog::findObject(const std::string& owner, const std::string& name) {
    // The search always uses Table's namespace, so an index, trigger, body or directory of the
    // same name is never found here.
    const auto type = db_.queryText("SELECT type FROM orx$objects WHERE owner = ? AND name = ? AND type IN (" +
                                        namespaceTypes(ObjectType::Table) + ")",
                                    owner, name);
    return type ? objectTypeFromName(*type) : std::nullopt;
}

void Catalog::requireNameFree(const std::string& owner, const std::string& name, ObjectType type) {
    const auto taken = db_.queryInteger(
        "SELECT 1 FROM orx$objects WHERE owner = ? AND name = ? AND type IN (" + namespaceTypes(type) + ")", owner, name);
    if (taken) throw OraError::nameAlreadyUsed();
}

void Catalog::registerObject(const std::string& owner, const std::string& name, ObjectType type, const std::string& tablespace,
                             TemporaryKind temporary) {
    const double now = currentDayNumber();
    // Permanent objects store NULL for on_commit; DeleteRows stores DELETE and any other temporary
    // kind stores PRESERVE.
    const std::optional<std::string> onCommit = temporary == TemporaryKind::Permanent ? std::nullopt
                                                : temporary == TemporaryKind::DeleteRows ? std::optional<std::string>("DELETE")
                                                                                          : std::optional<std::string>("PRESERVE");
    // An empty tablespace is stored as NULL. created and last_ddl start at the same day number.
    db_.run("INSERT INTO orx$objects (owner, name, type, created, last_ddl, temporary, on_commit, tablespace) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, NULLIF(?, ''))",
            owner, name, objectTypeName(type), now, now, temporary == TemporaryKind::Permanent ? "N" : "Y", onCommit, tablespace);
}

void Catalog::touchObject(const std::string& owner, const std::string& name, ObjectType type) {
    // The match includes the kind, so a package body's timestamp changes without touching its
    // package.
    db_.run("UPDATE orx$objects SET last_ddl = ? WHERE owner = ? AND name = ? AND type = ?", currentDayNumber(), owner, name,
            objectTypeName(type));
}

void Catalog::forgetObject(const std::string& owner, const std::string& name, ObjectType type) {
    db_.run("DELETE FROM orx$objects WHERE owner = ? AND name = ? AND type = ?", owner, name, objectTypeName(type));
    // Grants name the object by owner and name only, so only the kinds that can be granted take theirs along.
    if (namespaceOf(type) == 1 || type == ObjectType::Directory) db_.run("DELETE FROM orx$privs WHERE owner = ? AND name = ?", owner, name);
}

void Catalog::requireUserExists(const std::string& user) {
    // Only rows of kind USER count, so the name of a role fails this check.
    if (!db_.queryInteger("SELECT 1 FROM orx$users WHERE name = ? AND kind = 'USER'", user))
        throw OraError(1918, "user '" + user + "' does not exist");
}

void Catalog::requireSystemPrivilege(const std::string& actor, const std::string& privilege) {
    if (!hasSystemPrivilege(actor, privilege)) throw OraError::insufficientPrivileges();
}

void Catalog::requireSchemaPrivilege(const std::string& actor, const std::string& owner, const std::string& ownPrivilege,
                                     const std::string& anyPrivilege) {
    // PUBLIC skips the existence check.
    if (owner != "PUBLIC") requireUserExists(owner);
    // Acting in one's own schema needs ownPrivilege, and anything else needs anyPrivilege. An
    // empty ownPrivilege, as dropIndex passes, lets owners act with no system privilege.
    const std::string& needed = actor == owner ? ownPrivilege : anyPrivilege;
    if (!needed.empty()) requireSystemPrivilege(actor, needed);
}

void Catalog::recordColumns(const std::string& owner, const std::string& table, const std::vector<Column>& columns, int firstId) {
    // Ids run on from firstId: firstId 3 with two columns records ids 3 and 4.
    int id = firstId;
    for (const Column& column : columns) {
        const DictionaryType dictionary = dictionaryType(column.type);
        db_.run("INSERT INTO orx$columns (owner, table_name, column_id, column_name, declared_type, nullable, data_default, "
                "data_type, data_length, data_precision, data_scale) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                owner, table, id++, column.name, declaredType(column.type), column.nullable ? "Y" : "N", column.defaultSql,
                dictionary.dataType, dictionary.dataLength, dictionary.dataPrecision, dictionary.dataScale);
    }
}

std::vector<Column> Catalog::columns(const std::string& owner, const std::string& name) {
    auto rows = db_.prepare(
        "SELECT column_name, declared_type, nullable, data_default FROM orx$columns WHERE owner = ? AND table_name = ? "
        "ORDER BY column_id",
        owner, name);
    std::vector<Column> result;
    while (rows.step()) result.push_back(Column{rows.text(0), parseOracleType(rows.text(1)), rows.text(2) == "Y", rows.optionalText(3)});
    return result;
}

}  // namespace orx::engine
