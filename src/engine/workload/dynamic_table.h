#pragma once

#include "engine/values/value.h"
#include "engine/workload/instance_state.h"
#include "engine/workload/release.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace orx::engine::workload {

using Row = std::vector<Value>;

// One v$ view computed from the workload model: SQLite serves it as the eponymous virtual table
// orx_v_<name>, and the catalog declares SYS.V_$<NAME> over it with Oracle's column types.
struct DynamicTable {
    std::string name;         // "SYSSTAT"
    std::string columns;      // "STATISTIC# NUMBER, NAME VARCHAR2(64), ..."
    std::function<std::vector<Row>(const InstanceState&)> rows;
    Release since = Release::R817;
    std::string condition{};  // SQLite condition the catalog view adds, over the table's columns
};

inline Value number(std::int64_t v) { return Value::integer(v); }
inline Value real(double v) { return Value::number(v); }
inline Value text(std::string v) { return Value::text(std::move(v)); }
// A DATE holds whole seconds: a bucket boundary computed twice must come out as the same value.
inline Value date(double day) { return Value::date(std::round(day * 86400.0) / 86400.0); }
// The stable id Oracle gives a named thing (statistic, event, latch hash, wait class).
std::int64_t idOf(const std::string& name);
// RAW(8) address of a shared object, from a hash.
Value address(std::uint64_t hash);

void addActivityTables(std::vector<DynamicTable>& tables);
void addLatchTables(std::vector<DynamicTable>& tables);
void addMemoryTables(std::vector<DynamicTable>& tables);
void addAdviceTables(std::vector<DynamicTable>& tables);
void addMemoryComponentTables(std::vector<DynamicTable>& tables);
void addServiceTables(std::vector<DynamicTable>& tables);
void addSqlTables(std::vector<DynamicTable>& tables);
void addStorageTables(std::vector<DynamicTable>& tables);
void addMetricTables(std::vector<DynamicTable>& tables);

const std::vector<DynamicTable>& dynamicTables();

}  // namespace orx::engine::workload
