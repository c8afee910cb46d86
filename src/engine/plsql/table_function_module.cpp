/*
 * An eponymous-only SQLite virtual table through which TABLE() reads of supplied table functions
 * are answered. The visible columns "$1" to "$N" carry row values, and hidden columns carry the
 * call key and name/value argument pairs, which reach the module as equality constraints.
 * bestIndex arranges those constraints in column order for filter. filter decodes them and fetches
 * every row at once through Runtime::rowsFromSql, then next, eof and column walk the stored rows.
 * Table and cursor objects are allocated in connect and open and freed in disconnect and close.
 */
#include "engine/plsql/table_function_module.h"

#include "engine/plsql/runtime.h"
#include "engine/session/sqlite_values.h"
#include "engine/values/ora_error.h"

#include <algorithm>
#include <string>
#include <vector>

namespace orx::engine::plsql {
namespace {

// Hidden columns after the row columns: the call key, then a name and a value per argument.
using translate::tableFunctionArguments;
using translate::tableFunctionColumns;
// call_key's column index: the row columns occupy indexes 0 to tableFunctionColumns - 1.
constexpr int firstHidden = tableFunctionColumns;

// base must stay the first member, because SQLite hands back the sqlite3_vtab pointer and
// disconnect and filter cast it to RowsTable; RowsCursor relies on the same layout.
struct RowsTable {
    sqlite3_vtab base{};
    Runtime* runtime = nullptr;
};

struct RowsCursor {
    sqlite3_vtab_cursor base{};
    std::vector<Value> arguments;  // the hidden columns' values, for constraints SQLite checks itself
    std::vector<std::vector<Value>> rows;
    std::size_t current = 0;
};

// With 2 row columns and 1 argument this gives CREATE TABLE x("$1", "$2", call_key HIDDEN, name0
// HIDDEN, value0 HIDDEN).
std::string declaration() {
    std::string columns;
    for (int c = 1; c <= tableFunctionColumns; ++c) columns += "\"$" + std::to_string(c) + "\", ";
    columns += "call_key HIDDEN";
    for (int a = 0; a < tableFunctionArguments; ++a)
        columns += ", name" + std::to_string(a) + " HIDDEN, value" + std::to_string(a) + " HIDDEN";
    return "CREATE TABLE x(" + columns + ")";
}

// aux is the Runtime passed at registration.
int connect(sqlite3* db, void* aux, int, const char* const*, sqlite3_vtab** table, char**) {
    const int rc = sqlite3_declare_vtab(db, declaration().c_str());
    if (rc != SQLITE_OK) return rc;
    auto* rows = new RowsTable;  // owned by SQLite until disconnect
    rows->runtime = static_cast<Runtime*>(aux);
    *table = &rows->base;
    return SQLITE_OK;
}

int disconnect(sqlite3_vtab* table) {
    delete reinterpret_cast<RowsTable*>(table);
    return SQLITE_OK;
}

// The arguments are equality constraints on the hidden columns, passed to filter in column order;
// their count goes in idxNum. A plan that cannot supply them all is priced out.
int bestIndex(sqlite3_vtab*, sqlite3_index_info* info) {
    int supplied = 0;
    bool unusable = false;
    // One slot per hidden column: the key, then a name and a value for each argument.
    std::vector<bool> taken(1 + 2 * tableFunctionArguments, false);
    for (int i = 0; i < info->nConstraint; ++i) {
        const auto& constraint = info->aConstraint[i];
        // Constraints on row columns, and comparisons other than equality, are left for SQLite to
        // check itself.
        if (constraint.iColumn < firstHidden || constraint.op != SQLITE_INDEX_CONSTRAINT_EQ) continue;
        if (!constraint.usable) {
            // An argument whose value is not yet available in this plan makes the plan cost 1e12,
            // steering SQLite to a join order where every argument is known.
            unusable = true;
            continue;
        }
        const int position = constraint.iColumn - firstHidden;
        // Equal arguments make SQLite add constraints between their columns: one value per column.
        if (taken[static_cast<std::size_t>(position)]) continue;
        taken[static_cast<std::size_t>(position)] = true;
        // argvIndex position + 1 puts the key in argv[0] and argument a's name and value in
        // argv[2a+1] and argv[2a+2]; omit stops SQLite checking them again.
        info->aConstraintUsage[i].argvIndex = position + 1;
        info->aConstraintUsage[i].omit = 1;
        // idxNum becomes the highest hidden position plus one: the key with two arguments gives 5.
        supplied = std::max(supplied, position + 1);
    }
    info->idxNum = supplied;
    info->estimatedCost = unusable ? 1e12 : 1000;
    info->estimatedRows = 1000;
    return SQLITE_OK;
}

int open(sqlite3_vtab*, sqlite3_vtab_cursor** cursor) {
    auto* rows = new RowsCursor;  // owned by SQLite until close
    *cursor = &rows->base;
    return SQLITE_OK;
}

int close(sqlite3_vtab_cursor* cursor) {
    delete reinterpret_cast<RowsCursor*>(cursor);
    return SQLITE_OK;
}

void setError(sqlite3_vtab* table, const char* message) {
    sqlite3_free(table->zErrMsg);
    table->zErrMsg = sqlite3_mprintf("%s", message);
}

// supplied is bestIndex's idxNum, the number of leading hidden columns whose values filter
// receives.
int filter(sqlite3_vtab_cursor* base, int supplied, const char*, int argc, sqlite3_value** argv) {
    auto* cursor = reinterpret_cast<RowsCursor*>(base);
    auto* table = reinterpret_cast<RowsTable*>(base->pVtab);
    cursor->rows.clear();
    cursor->arguments.clear();
    cursor->current = 0;
    // All argv values are kept so column() can return the hidden columns' values when SQLite reads
    // them.
    for (int i = 0; i < argc; ++i) cursor->arguments.push_back(sqliteArgument(argv[i]));
    try {
        if (supplied < 1 || argc < supplied || sqlite3_value_type(argv[0]) != SQLITE_TEXT)
            throw OraError(22905, "cannot access rows from a non-nested table item");
        const std::string key = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
        std::vector<std::string> names;
        std::vector<Value> values;
        for (int i = 1; i + 1 < supplied; i += 2) {
            const auto* name = sqlite3_value_text(argv[i]);
            names.emplace_back(name ? reinterpret_cast<const char*>(name) : "");
            values.push_back(sqliteArgument(argv[i + 1]));
        }
        cursor->rows = table->runtime->rowsFromSql(key, names, values);
        return SQLITE_OK;
    } catch (const std::exception& e) {
        setError(base->pVtab, e.what());
        return SQLITE_ERROR;
    }
}

int next(sqlite3_vtab_cursor* base) {
    ++reinterpret_cast<RowsCursor*>(base)->current;
    return SQLITE_OK;
}

int eof(sqlite3_vtab_cursor* base) {
    const auto* cursor = reinterpret_cast<RowsCursor*>(base);
    return cursor->current >= cursor->rows.size();
}

// Row-column indexes read the current row, with NULL past its width; hidden indexes echo the
// filter arguments, index firstHidden being the call key.
int column(sqlite3_vtab_cursor* base, sqlite3_context* context, int index) {
    const auto* cursor = reinterpret_cast<RowsCursor*>(base);
    const auto& row = cursor->rows[cursor->current];
    const auto argument = static_cast<std::size_t>(index - firstHidden);
    if (index < tableFunctionColumns && index < static_cast<int>(row.size())) setSqliteResult(context, row[static_cast<std::size_t>(index)]);
    else if (index >= firstHidden && argument < cursor->arguments.size()) setSqliteResult(context, cursor->arguments[argument]);
    else sqlite3_result_null(context);
    return SQLITE_OK;
}

// The rowid is the row's 1-based position in the result.
int rowid(sqlite3_vtab_cursor* base, sqlite3_int64* id) {
    *id = static_cast<sqlite3_int64>(reinterpret_cast<RowsCursor*>(base)->current) + 1;
    return SQLITE_OK;
}

// The module is built once, on first use, and has static lifetime because SQLite keeps the pointer
// while it stays registered; xDestroy reuses disconnect because nothing is stored outside memory.
const sqlite3_module& module() {
    static const sqlite3_module rows = [] {
        sqlite3_module m{};
        m.iVersion = 0;
        m.xCreate = nullptr;  // eponymous only: no CREATE VIRTUAL TABLE
        m.xConnect = connect;
        m.xBestIndex = bestIndex;
        m.xDisconnect = disconnect;
        m.xDestroy = disconnect;
        m.xOpen = open;
        m.xClose = close;
        m.xFilter = filter;
        m.xNext = next;
        m.xEof = eof;
        m.xColumn = column;
        m.xRowid = rowid;
        return m;
    }();
    return rows;
}

}  // namespace

// The module is registered under the translator's module name, with the Runtime as aux and no
// destructor, so the Runtime must outlive its use on this connection.
void registerTableFunctionModule(sqlite3* db, Runtime& runtime) {
    sqlite3_create_module_v2(db, translate::tableFunctionModule, &module(), &runtime, nullptr);
}

}  // namespace orx::engine::plsql
