#pragma once

#include "engine/session/engine_session.h"
#include "engine/workload/release.h"

#include <map>

#include <string>
#include <utility>
#include <vector>

namespace orx::engine::workload {

// How one repository table is filled at a snapshot: INSERT INTO <table> SELECT ... FROM <from>.
// Target columns take, in this order: the snapshot keys (:snap_id, :dbid, :instance_number), an
// expression given here, or the source view's column of the same name; others stay NULL.
struct Capture {
    std::string table;  // OWNER.NAME
    std::string view;   // v$ view whose columns match the table's by name; empty: none
    std::string from;   // empty: the view aliased s
    std::string where;  // may use the binds and the threshold names of SnapSettings
    int level = 0;      // captured at this snapshot level and above
    std::vector<std::pair<std::string, std::string>> expressions{};
};

// Figures STATSPACK and AWR both record from the same v$ source, each into its own table; the
// capture's expressions may name columns only one of the two tables has.
struct SharedCapture {
    std::string statspackTable;
    int statspackLevel;
    std::string awrTable;
    Capture source;  // table and level are set for each repository
};
const std::vector<SharedCapture>& sharedCaptures();

const std::vector<Capture>& statspackCaptures();
const std::vector<Capture>& awrCaptures();

// Runs the captures up to `level` whose tables the schema has, binding the given values by name.
// The statements are built once per kind and release: a schema does not change between snapshots.
void runCaptures(Session& session, const std::string& kind, Release release, const std::vector<Capture>& captures, int level,
                 const std::map<std::string, Value>& binds);

}  // namespace orx::engine::workload
