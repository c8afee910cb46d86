/*
 * Binds translated parameters and leases prepared statements from the session's cache. A lease
 * reuses the cached entry for a key only while nothing else holds it; otherwise it translates and
 * prepares a fresh one. A fresh statement enters the cache only when the key has no entry, so a
 * copy made for a nested use lives only as long as its lease.
 */
#include "engine/session/compiled_statement.h"

#include <cstdio>
#include <cstdlib>

namespace orx::engine {

void bindParameters(CompiledStatement& compiled, const ParameterSource& source) {
    const auto& parameters = compiled.translation.parameters;
    // SQLite parameter indexes start at 1, so the translation's parameter i binds to index i + 1.
    for (std::size_t i = 0; i < parameters.size(); ++i)
        compiled.stmt->bind(static_cast<int>(i) + 1, source(parameters[i]));
}

StatementLease StatementCache::lease(sqlite3* db, const std::string& key, const Compile& compile) {
    auto found = entries_.find(key);
    // A busy entry is skipped, giving a nested caller its own prepared copy.
    if (found != entries_.end() && !found->second->busy) return StatementLease(found->second);
    auto compiled = std::make_shared<CompiledStatement>();
    compiled->translation = compile();
    // ORX_TRACE_SQL=1 shows what each statement became, for whoever debugs the translator.
    static const bool trace = std::getenv("ORX_TRACE_SQL") != nullptr;
    if (trace) std::fprintf(stderr, "orx sql: %s\n", compiled->translation.sql.c_str());
    compiled->stmt = std::make_unique<SqliteStatement>(db, compiled->translation.sql);
    if (found == entries_.end()) {
        // When the cache reaches 512 entries it is emptied at once; leases hold shared pointers,
        // so statements in use survive the clear.
        if (entries_.size() >= kCapacity) entries_.clear();
        entries_.emplace(key, compiled);
    }
    return StatementLease(compiled);
}

}  // namespace orx::engine
