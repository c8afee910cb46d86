/*
 * Exposes each DynamicTable as an eponymous SQLite virtual table and declares a SYS.V_$ view and a
 * public V$ synonym over it. registerWorkloadViews registers one module per table on a connection,
 * with all of them sharing one StateCache. A cursor's filter asks the cache for its table's rows,
 * computed from an InstanceState that is rebuilt only when the time or the instance identity
 * changes. Both the SQLite declaration and the catalog view take their columns from the same text
 * through columnsOf, so column positions agree.
 */
#include "engine/workload/dynamic_table.h"
#include "engine/workload/workload_views.h"

#include "engine/catalog/oracle_type.h"

#include <map>
#include <memory>
#include <mutex>

namespace orx::engine::workload {
namespace {

std::vector<Column> columnsOf(const std::string& text) {
    std::vector<Column> columns;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = start;
        // Depth counts parentheses so that a comma inside a type does not split it. "A
        // NUMBER(10,2), B DATE" gives "A NUMBER(10,2)" and " B DATE".
        for (int depth = 0; end < text.size() && (text[end] != ',' || depth > 0); ++end) depth += text[end] == '(' ? 1 : text[end] == ')' ? -1 : 0;
        const std::string item = text.substr(start, end - start);
        // Leading spaces after a comma are skipped. The name runs up to the next space, everything
        // after it is the type, and every column is marked nullable.
        const auto nameStart = item.find_first_not_of(' ');
        const auto space = item.find(' ', nameStart);
        columns.push_back(Column{item.substr(nameStart, space - nameStart), parseOracleType(item.substr(space + 1)), true, std::nullopt});
        start = end + 1;
    }
    return columns;
}

std::string quotedColumnList(const std::string& columns) {
    std::string list;
    for (const Column& column : columnsOf(columns)) list += (list.empty() ? "" : ", ") + quoteIdentifier(column.name);
    return list;
}

using Rows = std::shared_ptr<const std::vector<Row>>;

// The last evaluated state and the rows computed from it, shared by the tables of one connection:
// the statements of one snapshot read many views, some of them once per row of another, at the
// same moment.
class StateCache {
public:
    explicit StateCache(WorkloadContext context) : context_(std::move(context)) {}

    Rows rows(const DynamicTable& table) {
        const InstanceIdentity identity = context_.identity();
        const double now = context_.now();
        const std::lock_guard lock(mutex_);
        // The state is rebuilt when the time, dbid or startup time differs. Clearing rows_ means
        // no table serves rows from an older state, while cursors holding the old shared_ptr keep
        // their rows alive.
        if (!state_ || state_->now() != now || state_->identity().dbid != identity.dbid ||
            state_->identity().startupTime != identity.startupTime) {
            state_ = std::make_unique<const InstanceState>(identity, now);
            rows_.clear();
        }
        // Rows are keyed by table address, which stays stable because the tables live in the
        // static vector of dynamicTables.
        Rows& rows = rows_[&table];
        if (!rows) rows = std::make_shared<const std::vector<Row>>(table.rows(*state_));
        return rows;
    }

private:
    WorkloadContext context_;
    std::mutex mutex_;
    std::unique_ptr<const InstanceState> state_;
    std::map<const DynamicTable*, Rows> rows_;
};

struct ModuleData {
    std::shared_ptr<StateCache> cache;
    const DynamicTable* table;
};

struct Table : sqlite3_vtab {
    ModuleData* data;
};

struct Cursor : sqlite3_vtab_cursor {
    Rows rows;
    std::size_t at = 0;
};

void resultOf(sqlite3_context* ctx, const Value& value) {
    switch (value.type()) {
    case ValueType::Null: sqlite3_result_null(ctx); return;
    case ValueType::Number:
        if (value.isInteger()) sqlite3_result_int64(ctx, value.asInteger());
        else sqlite3_result_double(ctx, value.asNumber());
        return;
    case ValueType::Date: sqlite3_result_double(ctx, value.asDayNumber()); return;
    case ValueType::Blob: {
        const auto& bytes = value.asBytes();
        sqlite3_result_blob(ctx, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
        return;
    }
    default: {
        const std::string t = value.asText();
        sqlite3_result_text(ctx, t.data(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
    }
    }
}

int connect(sqlite3* db, void* aux, int, const char* const*, sqlite3_vtab** out, char**) {
    auto* data = static_cast<ModuleData*>(aux);
    // The column list comes from the table's column text, so xColumn's index equals the position
    // in each Row.
    const int rc = sqlite3_declare_vtab(db, ("CREATE TABLE x(" + quotedColumnList(data->table->columns) + ")").c_str());
    if (rc != SQLITE_OK) return rc;
    auto* table = new Table{};
    table->data = data;
    *out = table;
    return SQLITE_OK;
}

int disconnect(sqlite3_vtab* table) {
    delete static_cast<Table*>(table);
    return SQLITE_OK;
}

int bestIndex(sqlite3_vtab*, sqlite3_index_info* info) {
    // A fixed cost with no constraints used: SQLite scans every row and applies all conditions
    // itself.
    info->estimatedCost = 1000;
    return SQLITE_OK;
}

int open(sqlite3_vtab*, sqlite3_vtab_cursor** out) {
    *out = new Cursor{};
    return SQLITE_OK;
}

int close(sqlite3_vtab_cursor* cursor) {
    delete static_cast<Cursor*>(cursor);
    return SQLITE_OK;
}

int filter(sqlite3_vtab_cursor* base, int, const char*, int, sqlite3_value**) {
    auto* cursor = static_cast<Cursor*>(base);
    const ModuleData* data = static_cast<Table*>(base->pVtab)->data;
    try {
        // Filter arguments are ignored; each scan restarts at row 0 of the cached rows. An
        // exception becomes the vtab error message, because it must not cross SQLite's C callback.
        cursor->rows = data->cache->rows(*data->table);
    } catch (const std::exception& e) {
        sqlite3_free(base->pVtab->zErrMsg);
        base->pVtab->zErrMsg = sqlite3_mprintf("%s", e.what());
        return SQLITE_ERROR;
    }
    cursor->at = 0;
    return SQLITE_OK;
}

int next(sqlite3_vtab_cursor* base) {
    ++static_cast<Cursor*>(base)->at;
    return SQLITE_OK;
}

int eof(sqlite3_vtab_cursor* base) {
    const auto* cursor = static_cast<Cursor*>(base);
    return cursor->at >= cursor->rows->size();
}

int column(sqlite3_vtab_cursor* base, sqlite3_context* ctx, int index) {
    const auto* cursor = static_cast<Cursor*>(base);
    const Row& row = (*cursor->rows)[cursor->at];
    // A row shorter than the declared columns yields NULL for the missing ones.
    resultOf(ctx, static_cast<std::size_t>(index) < row.size() ? row[static_cast<std::size_t>(index)] : Value());
    return SQLITE_OK;
}

int rowid(sqlite3_vtab_cursor* base, sqlite3_int64* out) {
    *out = static_cast<sqlite3_int64>(static_cast<Cursor*>(base)->at + 1);
    return SQLITE_OK;
}

sqlite3_module makeModule() {
    sqlite3_module module{};
    module.xConnect = connect;  // xCreate stays null: the tables are eponymous only
    module.xBestIndex = bestIndex;
    module.xDisconnect = disconnect;
    module.xDestroy = disconnect;
    module.xOpen = open;
    module.xClose = close;
    module.xFilter = filter;
    module.xNext = next;
    module.xEof = eof;
    module.xColumn = column;
    module.xRowid = rowid;
    return module;
}

const sqlite3_module workloadModule = makeModule();

std::string moduleName(const DynamicTable& table) { return "orx_v_" + table.name; }

}  // namespace

const std::vector<DynamicTable>& dynamicTables() {
    static const std::vector<DynamicTable> all = [] {
        std::vector<DynamicTable> tables;
        addActivityTables(tables);
        addLatchTables(tables);
        addMemoryTables(tables);
        addAdviceTables(tables);
        addMemoryComponentTables(tables);
        addServiceTables(tables);
        addSqlTables(tables);
        addStorageTables(tables);
        addMetricTables(tables);
        return tables;
    }();
    return all;
}

void registerWorkloadViews(sqlite3* db, const WorkloadContext* context) {
    const auto cache = std::make_shared<StateCache>(*context);
    for (const DynamicTable& table : dynamicTables())
        sqlite3_create_module_v2(db, moduleName(table).c_str(), &workloadModule, new ModuleData{cache, &table},
                                 [](void* data) { delete static_cast<ModuleData*>(data); });
}

void installWorkloadViews(Catalog& catalog) {
    const auto release = releaseOf(catalog.identity().version);
    for (const DynamicTable& table : dynamicTables()) {
        // An unrecognised release installs nothing, and tables newer than the release are skipped.
        if (!release || *release < table.since) continue;
        const std::string viewName = "V_$" + table.name;
        std::string select = "SELECT " + quotedColumnList(table.columns) + " FROM " + moduleName(table);
        if (!table.condition.empty()) select += " WHERE " + table.condition;
        catalog.createView("SYS", ViewDefinition{"SYS", viewName, select, select, columnsOf(table.columns)}, true);
        catalog.createSynonym("SYS", SynonymDefinition{"PUBLIC", "V$" + table.name, "SYS", viewName}, true);
        catalog.grantObjectPrivilege("SYS", "SELECT", "SYS", viewName, "SELECT_CATALOG_ROLE");
    }
}

}  // namespace orx::engine::workload
