#pragma once

#include "engine/workload/release.h"

#include <string>
#include <utility>
#include <vector>

namespace orx::engine::workload {

// How one STATS$ table is filled at a snapshot: INSERT INTO perfstat.<table> SELECT ... FROM <from>.
// Target columns take, in this order: the snapshot keys (:snap_id, :dbid, :instance_number), an
// expression given here, or the source view's column of the same name; others stay NULL.
struct Capture {
    std::string table;
    std::string view;   // v$ view whose columns match the table's by name; empty: none
    std::string from;   // empty: the view aliased s
    std::string where;  // may use the binds and the threshold names of SnapSettings
    int level = 0;      // captured at this snapshot level and above
    std::vector<std::pair<std::string, std::string>> expressions{};
};

const std::vector<Capture>& statspackCaptures();

}  // namespace orx::engine::workload
