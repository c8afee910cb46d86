/*
 * Answers the translator's schema questions from the catalog for the session's user. Tables and
 * views are resolved with an access check, checked for validity when they are views, and cached by
 * name and access kind until forget() clears the cache. Sequences become calls to orx_nextval or
 * orx_currval with the qualified name as a SQL literal, and function lookups go to the finder the
 * session installs.
 */
#include "engine/session/catalog_lookup.h"

#include "engine/values/ora_error.h"

namespace orx::engine {
namespace {

// Select, and any value the switch does not name, map to catalog Select access.
Access catalogAccess(translate::Access access) {
    switch (access) {
    case translate::Access::Insert: return Access::Insert;
    case translate::Access::Update: return Access::Update;
    case translate::Access::Delete: return Access::Delete;
    case translate::Access::Select: break;
    }
    return Access::Select;
}

// Joins the parts with dots, e.g. {"HR", "EMP"} gives "HR.EMP"; an empty path gives an empty
// string.
std::string joined(const std::vector<std::string>& path) {
    std::string out;
    for (const auto& p : path) out += (out.empty() ? "" : ".") + p;
    return out;
}

}  // namespace

// Missing length, precision or scale become -1 for the translator; e.g. NUMBER(10) yields
// precision 10, scale -1 and length -1.
translate::ColumnInfo CatalogLookup::columnInfo(const Column& column) {
    translate::ColumnInfo info;
    info.name = column.name;
    info.type = valueTypeOf(column.type);
    info.length = column.type.length.value_or(-1);
    info.precision = column.type.precision.value_or(-1);
    info.scale = column.type.scale.value_or(-1);
    return info;
}

translate::TableInfo CatalogLookup::table(const std::vector<std::string>& name, translate::Access access) {
    // A name of three or more parts is reported as table not found, without asking the catalog.
    if (name.size() > 2) throw OraError::tableNotFound();
    // The key pairs the dotted name with the access kind, because the catalog checks privileges
    // per access; "EMP" and "HR.EMP" are separate entries even when they name the same table.
    const auto key = std::make_pair(joined(name), static_cast<int>(access));
    if (const auto cached = tables_.find(key); cached != tables_.end()) {
        // a rollback may have taken this connection's instance of a temporary table away
        if (cached->second.sqlName.starts_with("temp.")) catalog_.ensureTemporaryTable(cached->second.owner, cached->second.name);
        return cached->second;
    }
    // A one-part name leaves the schema to the catalog's resolution for the user.
    const std::optional<std::string> schema = name.size() == 2 ? std::optional(name[0]) : std::nullopt;
    const ResolvedObject object = catalog_.resolve(user_, schema, name.back(), catalogAccess(access));
    if (object.type != ObjectType::Table && object.type != ObjectType::View)
        throw OraError::tableNotFound();
    if (object.type == ObjectType::View) catalog_.requireValidView(object);
    translate::TableInfo info;
    info.owner = object.owner;
    info.name = object.name;
    // Temporary tables live in SQLite's temp schema, so their SQL name carries "temp."; the cache
    // check above relies on this prefix.
    info.sqlName = (object.temporary ? "temp." : "") + quoteIdentifier(object.storageName);
    for (const Column& c : object.columns) info.columns.push_back(columnInfo(c));
    tables_.emplace(key, info);
    return info;
}

// A path of one or two parts that resolves to a visible sequence yields SQL text; anything else
// yields nullopt so the translator can treat the name another way.
std::optional<std::string> CatalogLookup::sequence(const std::vector<std::string>& path, bool next) {
    if (path.empty() || path.size() > 2) return std::nullopt;
    const std::optional<std::string> schema = path.size() == 2 ? std::optional(path[0]) : std::nullopt;
    const auto object = catalog_.tryResolve(user_, schema, path.back(), Access::Visible);
    if (!object || object->type != ObjectType::Sequence) return std::nullopt;
    const std::string name = object->owner + "." + object->name;
    std::string quoted = "'";
    // Doubles each single quote so the name can sit in a SQL string literal; owner HR and sequence
    // SEQ give orx_nextval('HR.SEQ').
    for (const char c : name) quoted += c == '\'' ? std::string("''") : std::string(1, c);
    return std::string(next ? "orx_nextval(" : "orx_currval(") + quoted + "')";
}

std::optional<translate::FunctionInfo> CatalogLookup::function(const std::vector<std::string>& path, std::span<const ValueType> argTypes) {
    // With no finder installed, no function is ever resolved.
    if (functions_) return functions_(path, argTypes);
    return std::nullopt;
}

}  // namespace orx::engine
