/*
 * Stores program units as numbered source lines in orx$source, with their status in orx$objects
 * and their diagnostics in orx$errors. storeProgramUnit registers a new unit, or under OR REPLACE
 * rewrites the lines of an existing one. It then passes the unit's validity and errors to
 * recordCompilation, which setProgramUnitStatus also uses to record a recompile. dropProgramUnit
 * takes a package's or type's body along with it. programSource joins the stored lines back into
 * the exact text that was stored.
 */
#include "engine/catalog/catalog.h"

#include "engine/catalog/day_clock.h"
#include "engine/catalog/savepoint.h"
#include "engine/values/ora_error.h"

namespace orx::engine {
namespace {

// What CREATE needs in one's own schema; other schemas need the ANY form of the same privilege.
std::string createPrivilegeFor(ObjectType type) {
    // A TypeBody maps to TYPE, so a type body needs CREATE TYPE or CREATE ANY TYPE. Every type
    // other than triggers and types, packages included, falls back to PROCEDURE.
    switch (type) {
        case ObjectType::Trigger: return "TRIGGER";
        case ObjectType::Type:
        case ObjectType::TypeBody: return "TYPE";
        default: return "PROCEDURE";
    }
}

// Oracle keeps each line with its line end, as user_source.text shows it.
std::vector<std::string> sourceLines(const std::string& source) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Splits after each newline and keeps it. 'a\nb' gives 'a\n' and 'b', 'a\n' gives one line,
    // and an empty source gives no lines, so joining the lines restores the input exactly.
    while (start < source.size()) {
        const auto end = source.find('\n', start);
        const auto next = end == std::string::npos ? source.size() : end + 1;
        lines.push_back(source.substr(start, next - start));
        start = next;
    }
    return lines;
}

// Dropping a package or a type drops its body as well.
std::optional<ObjectType> bodyOf(ObjectType type) {
    // Only Package and Type have bodies here; dropping a body on its own leaves its spec in place.
    if (type == ObjectType::Package) return ObjectType::PackageBody;
    if (type == ObjectType::Type) return ObjectType::TypeBody;
    return std::nullopt;
}

}  // namespace

void Catalog::storeProgramUnit(const std::string& actor, const ProgramUnit& unit, bool orReplace) {
    const std::string privilege = createPrivilegeFor(unit.type);
    requireSchemaPrivilege(actor, unit.owner, "CREATE " + privilege, "CREATE ANY " + privilege);
    const std::string typeName(objectTypeName(unit.type));
    // The lookup matches the exact type, so a package body named like its package is a separate
    // row and does not count as existing here.
    const bool exists =
        db_.queryInteger("SELECT 1 FROM orx$objects WHERE owner = ? AND name = ? AND type = ?", unit.owner, unit.name, typeName).has_value();
    if (exists && !orReplace) throw OraError::nameAlreadyUsed();

    Savepoint savepoint(db_);
    if (!exists) {
        // The free-name check runs only for new units. A replaced unit keeps its orx$objects row
        // and its grants.
        requireNameFree(unit.owner, unit.name, unit.type);
        registerObject(unit.owner, unit.name, unit.type);
    }
    // Old lines are deleted first because the key includes the line number; a shorter new source
    // would otherwise keep stale lines at the end.
    db_.run("DELETE FROM orx$source WHERE owner = ? AND name = ? AND type = ?", unit.owner, unit.name, typeName);
    int line = 1;
    for (const std::string& text : sourceLines(unit.source))
        db_.run("INSERT INTO orx$source (owner, name, type, line, text) VALUES (?, ?, ?, ?, ?)", unit.owner, unit.name, typeName, line++, text);
    // This also stamps last_ddl for a brand-new unit, right after registration.
    recordCompilation(unit.owner, unit.name, unit.type, unit.valid, unit.errors);
    savepoint.release();
}

void Catalog::setProgramUnitStatus(const std::string& actor, const std::string& owner, const std::string& name, ObjectType type, bool valid,
                                   const std::vector<CompileError>& errors) {
    // Only an ALTER ANY privilege is named, and the own-schema privilege is passed empty.
    requireSchemaPrivilege(actor, owner, "", "ALTER ANY " + createPrivilegeFor(type));
    recordCompilation(owner, name, type, valid, errors);
}

void Catalog::recordCompilation(const std::string& owner, const std::string& name, ObjectType type, bool valid,
                                const std::vector<CompileError>& errors) {
    const std::string typeName(objectTypeName(type));
    Savepoint savepoint(db_);
    db_.run("UPDATE orx$objects SET status = ?, last_ddl = ? WHERE owner = ? AND name = ? AND type = ?", valid ? "VALID" : "INVALID",
            currentDayNumber(), owner, name, typeName);
    // sqlite3_changes counts the rows this UPDATE touched, so 0 means there is no unit of that
    // owner, name and type. The throw comes before orx$errors is touched.
    if (sqlite3_changes(db_.handle()) == 0) throw OraError::objectNotFound(name);
    db_.run("DELETE FROM orx$errors WHERE owner = ? AND name = ? AND type = ?", owner, name, typeName);
    // Errors are numbered from 1 in the order given, and each call replaces the previous compile's
    // whole list.
    int sequence = 1;
    for (const CompileError& error : errors)
        db_.run("INSERT INTO orx$errors (owner, name, type, sequence, line, position, text) VALUES (?, ?, ?, ?, ?, ?, ?)", owner, name,
                typeName, sequence++, error.line, error.position, error.text);
    savepoint.release();
}

void Catalog::dropProgramUnit(const std::string& actor, const std::string& owner, const std::string& name, ObjectType type) {
    const std::string typeName(objectTypeName(type));
    if (!db_.queryInteger("SELECT 1 FROM orx$objects WHERE owner = ? AND name = ? AND type = ?", owner, name, typeName))
        throw OraError::objectNotFound(name);
    const std::string privilege = createPrivilegeFor(type);
    requireSchemaPrivilege(actor, owner, "", "DROP ANY " + privilege);
    Savepoint savepoint(db_);
    // Dropping package P also clears the lines, errors and object row of P's PACKAGE BODY, whether
    // or not a body was ever stored.
    std::vector<ObjectType> dropped{type};
    if (const auto body = bodyOf(type)) dropped.push_back(*body);
    for (const ObjectType each : dropped) {
        const std::string eachName(objectTypeName(each));
        db_.run("DELETE FROM orx$source WHERE owner = ? AND name = ? AND type = ?", owner, name, eachName);
        db_.run("DELETE FROM orx$errors WHERE owner = ? AND name = ? AND type = ?", owner, name, eachName);
        forgetObject(owner, name, each);
    }
    savepoint.release();
}

// Returns nullopt only when the object row is missing; a unit with no stored lines gives an empty
// string.
std::optional<std::string> Catalog::programSource(const std::string& owner, const std::string& name, ObjectType type) {
    const std::string typeName(objectTypeName(type));
    if (!db_.queryInteger("SELECT 1 FROM orx$objects WHERE owner = ? AND name = ? AND type = ?", owner, name, typeName)) return std::nullopt;
    auto lines = db_.prepare("SELECT text FROM orx$source WHERE owner = ? AND name = ? AND type = ? ORDER BY line", owner, name, typeName);
    std::string source;
    while (lines.step()) source += lines.text(0);
    return source;
}

}  // namespace orx::engine
