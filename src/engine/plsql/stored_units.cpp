/*
 * StoredUnits keeps, for each session, compiled stored units keyed "OWNER.NAME": packages together
 * with their runtime scope, and standalone procedures and functions. A lookup first passes through
 * resolve, which asks the catalog for EXECUTE access and the right kind of object. package() or
 * standalone() then compile the catalog source on first use. definitionsChanged only sets a flag;
 * the next package() call compares each cached source with the catalog, drops entries whose source
 * differs, keeps their trees in retired_, and forgets their subprograms' SQL registrations. find
 * produces a StoredTarget whose key byKey later maps back to the same subprogram, which is how
 * calls from SQL reach it.
 */
#include "engine/plsql/stored_units.h"

#include "engine/plsql/interpreter.h"
#include "engine/plsql/names.h"
#include "engine/plsql/runtime.h"
#include "engine/session/engine_session_impl.h"
#include "engine/sql/parser.h"

#include <algorithm>

namespace orx::engine::plsql {
namespace {

// The result keeps declaration order; a subprogram's position in it is the #n of its target key,
// so reordering declarations changes the keys.
std::vector<const sql::Subprogram*> subprogramsNamed(const std::vector<sql::Declaration>& declarations, const std::string& name) {
    std::vector<const sql::Subprogram*> found;
    for (const auto& d : declarations)
        if (d.kind == sql::Declaration::Kind::Subprogram && d.name == name) found.push_back(d.subprogram.get());
    return found;
}

}  // namespace

// Any parse error becomes ORA-04063 naming the unit, and the parser's own message is not kept.
std::shared_ptr<const sql::ProgramUnit> StoredUnits::compile(const std::string& source, const std::string& what) {
    try {
        return std::make_shared<const sql::ProgramUnit>(sql::parseProgramUnit(source));
    } catch (const OraError&) {
        throw OraError(4063, what + " has errors");
    }
}

// Returns (owner, name) only when the catalog resolves the name with EXECUTE access and the kind
// matches: a package when wantPackage is set, otherwise a procedure or function.
std::optional<std::pair<std::string, std::string>> StoredUnits::resolve(const std::optional<std::string>& schema,
                                                                        const std::string& name, bool wantPackage) {
    const auto object = session_.catalog().tryResolve(session_.user(), schema, name, Access::Execute);
    if (!object) return std::nullopt;
    const bool isPackage = object->type == ObjectType::Package;
    const bool isStandalone = object->type == ObjectType::Procedure || object->type == ObjectType::Function;
    if ((wantPackage && !isPackage) || (!wantPackage && !isStandalone)) return std::nullopt;
    return std::make_pair(object->owner, object->name);
}

PackageInstance* StoredUnits::package(const std::string& owner, const std::string& name, Interpreter& interpreter) {
    Catalog& catalog = session_.catalog();
    // The sweep runs once for each definitionsChanged, at the next package lookup.
    if (revalidate_) {
        revalidate_ = false;
        // Only a package whose source changed loses its state, as Oracle discards it on recompilation.
        for (auto it = packages_.begin(); it != packages_.end();) {
            PackageInstance& p = *it->second;
            const auto spec = catalog.programSource(p.owner, p.name, ObjectType::Package);
            const auto body = catalog.programSource(p.owner, p.name, ObjectType::PackageBody);
            // Missing source compares as empty, so a package cached without a body stays as long
            // as no body is created.
            if (spec.value_or("") == p.specSource && body.value_or("") == p.bodySource) {
                ++it;
                continue;
            }
            // Removing the registrations makes "L:" keys that point into the dropped scope raise
            // not-declared instead of running.
            for (const auto& [n, sp] : p.scope.subprograms) runtime_.forgetLocal(sp.get());
            retired_.push_back(p.spec);
            retired_.push_back(p.body);
            it = packages_.erase(it);
        }
        for (auto it = standalone_.begin(); it != standalone_.end();) {
            const auto& u = *it->second;
            // The type whose source is compared comes from the cached parse: function if its
            // subprogram is a function, otherwise procedure.
            const auto type = u.unit && u.unit->subprogram && u.unit->subprogram->isFunction ? ObjectType::Function : ObjectType::Procedure;
            if (catalog.programSource(u.owner, u.name, type).value_or("") == u.source) {
                ++it;
                continue;
            }
            retired_.push_back(u.unit);
            it = standalone_.erase(it);
        }
    }
    const std::string key = owner + "." + name;
    // operator[] inserts an empty slot; if compiling fails, the key is erased so a later lookup
    // tries again rather than finding a null entry.
    auto& slot = packages_[key];
    if (!slot) {
        auto p = std::make_unique<PackageInstance>();
        p->owner = owner;
        p->name = name;
        p->specSource = catalog.programSource(owner, name, ObjectType::Package).value_or("");
        p->bodySource = catalog.programSource(owner, name, ObjectType::PackageBody).value_or("");
        try {
            p->spec = compile(p->specSource, "package \"" + key + "\"");
            // A package with no body source keeps a null body; find then reports ORA-04067 when a
            // subprogram from its specification is called.
            if (!p->bodySource.empty()) p->body = compile(p->bodySource, "package body \"" + key + "\"");
        } catch (...) {
            packages_.erase(key);
            throw;
        }
        slot = std::move(p);
    }
    // Initialisation runs lazily, once per instance, and runs again on the next use if it failed.
    if (!slot->initialised) initialise(*slot, interpreter);
    return slot.get();
}

// The flag is set before running, so a lookup of the same package during its own initialisation
// does not start it again. On failure, the flag and the scope are reset so the next use starts
// from nothing.
void StoredUnits::initialise(PackageInstance& p, Interpreter& interpreter) {
    p.initialised = true;
    try {
        interpreter.initialisePackage(p.scope, p.spec->declarations, p.body ? &p.body->declarations : nullptr,
                                      p.body ? p.body->initialisation.get() : nullptr);
    } catch (...) {
        p.initialised = false;
        p.scope = Scope();
        throw;
    }
}

// Cached like packages but with no state or initialisation; function chooses whether the Function
// or the Procedure source is read.
StandaloneUnit* StoredUnits::standalone(const std::string& owner, const std::string& name, bool function) {
    const std::string key = owner + "." + name;
    auto& slot = standalone_[key];
    if (!slot) {
        auto u = std::make_unique<StandaloneUnit>();
        u->owner = owner;
        u->name = name;
        u->source = session_.catalog().programSource(owner, name, function ? ObjectType::Function : ObjectType::Procedure).value_or("");
        try {
            u->unit = compile(u->source, std::string(function ? "function" : "procedure") + " \"" + key + "\"");
        } catch (...) {
            standalone_.erase(key);
            throw;
        }
        slot = std::move(u);
    }
    return slot.get();
}

// With one part the name is a standalone unit; with two parts, PACKAGE.MEMBER is tried before
// SCHEMA.UNIT; with three parts it is SCHEMA.PACKAGE.MEMBER.
std::optional<StoredTarget> StoredUnits::find(const std::vector<std::string>& path, const CallShape& call, Interpreter& interpreter) {
    auto member = [&](const std::string& owner, const std::string& pkg, const std::string& name) -> std::optional<StoredTarget> {
        PackageInstance* p = package(owner, pkg, interpreter);
        // A name not declared in the specification is not found from outside, even when the body
        // defines it.
        if (subprogramsNamed(p->spec->declarations, name).empty()) return std::nullopt;
        if (!p->body) throw OraError(4067, "not executed, package body \"" + owner + "." + pkg + "\" does not exist");
        const auto candidates = subprogramsNamed(p->body->declarations, name);
        // the first body when none fits: the call then reports what does not fit it
        const auto* fitting = firstFitting<sql::Subprogram>(candidates, call, [](const sql::Subprogram&) { return true; });
        // For example, with body overloads F(a) and F(a, b), a call with three arguments fits
        // neither, so the first is chosen and the key ends in #0.
        const sql::Subprogram* chosen = fitting ? fitting : candidates.empty() ? nullptr : candidates.front();
        if (!chosen) throw OraError::plsql("PLS-00323: subprogram or cursor '" + name + "' is declared in a package specification and must be defined in the package body");
        const auto index = std::find(candidates.begin(), candidates.end(), chosen) - candidates.begin();
        return StoredTarget{chosen, &p->scope, owner + "." + pkg + "." + name + "#" + std::to_string(index)};
    };
    auto alone = [&](const std::string& owner, const std::string& name) -> std::optional<StoredTarget> {
        // Whether the unit is a function is looked up again so standalone() reads the right kind
        // of source.
        const auto object = session_.catalog().tryResolve(session_.user(), owner, name, Access::Execute);
        StandaloneUnit* u = standalone(owner, name, object && object->type == ObjectType::Function);
        return StoredTarget{u->unit->subprogram.get(), nullptr, owner + "." + name + "#0"};
    };
    if (path.size() == 1) {
        if (auto unit = resolve(std::nullopt, path[0], false)) return alone(unit->first, unit->second);
        return std::nullopt;
    }
    if (path.size() == 2) {
        if (auto pkg = resolve(std::nullopt, path[0], true)) return member(pkg->first, pkg->second, path[1]);
        if (auto unit = resolve(path[0], path[1], false)) return alone(unit->first, unit->second);
        return std::nullopt;
    }
    if (path.size() == 3)
        if (auto pkg = resolve(path[0], path[1], true)) return member(pkg->first, pkg->second, path[2]);
    return std::nullopt;
}

// A two-part key is a standalone unit, always loaded as a function and with its index ignored; a
// three-part key is a package member chosen by its index among the body's same-named subprograms.
std::optional<StoredTarget> StoredUnits::byKey(const std::string& key, Interpreter& interpreter) {
    const auto hash = key.rfind('#');
    const std::vector<std::string> path = splitName(key.substr(0, hash));
    // std::stoul throws on a suffix without digits; in the orx_call path the callback's
    // std::exception handler reports that as an SQL error.
    const std::size_t index = std::stoul(key.substr(hash + 1));
    if (path.size() == 2) {
        StandaloneUnit* u = standalone(path[0], path[1], true);
        return StoredTarget{u->unit->subprogram.get(), nullptr, key};
    }
    PackageInstance* p = package(path[0], path[1], interpreter);
    const auto candidates = p->body ? subprogramsNamed(p->body->declarations, path[2]) : std::vector<const sql::Subprogram*>{};
    if (index >= candidates.size()) return std::nullopt;
    return StoredTarget{candidates[index], &p->scope, key};
}

Variable* StoredUnits::packageVariable(const std::vector<std::string>& path, Interpreter& interpreter) {
    // Looking up the variable also loads and initialises its package.
    if (path.size() != 2 && path.size() != 3) return nullptr;
    const std::optional<std::string> schema = path.size() == 3 ? std::optional(path[0]) : std::nullopt;
    const auto pkg = resolve(schema, path[path.size() - 2], true);
    if (!pkg) return nullptr;
    PackageInstance* p = package(pkg->first, pkg->second, interpreter);
    const auto found = p->scope.variables.find(path.back());
    return found == p->scope.variables.end() ? nullptr : &found->second;
}

}  // namespace orx::engine::plsql
