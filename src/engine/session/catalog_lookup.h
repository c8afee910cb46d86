#pragma once

#include "engine/catalog/catalog.h"
#include "engine/translate/schema_lookup.h"

#include <functional>
#include <map>

namespace orx::engine {

// Answers the translator's questions from the catalog, as the session's user sees it.
class CatalogLookup : public translate::SchemaLookup {
public:
    using FunctionFinder = std::function<std::optional<translate::FunctionInfo>(const std::vector<std::string>&, std::span<const ValueType>)>;

    CatalogLookup(Catalog& catalog, const std::string& user) : catalog_(catalog), user_(user) {}

    translate::TableInfo table(const std::vector<std::string>& name, translate::Access access) override;
    std::optional<std::string> sequence(const std::vector<std::string>& path, bool next) override;
    std::optional<translate::FunctionInfo> function(const std::vector<std::string>& path, std::span<const ValueType> argTypes) override;

    void setFunctionFinder(FunctionFinder finder) { functions_ = std::move(finder); }
    // Definitions change with DDL: forget what was looked up.
    void forget() { tables_.clear(); }

    static translate::ColumnInfo columnInfo(const Column& column);

private:
    Catalog& catalog_;
    const std::string& user_;
    FunctionFinder functions_;
    std::map<std::pair<std::string, int>, translate::TableInfo> tables_;
};

}  // namespace orx::engine
