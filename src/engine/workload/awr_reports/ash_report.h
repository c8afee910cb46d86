#pragma once

#include "engine/session/engine_session.h"
#include "engine/workload/awr_reports/report_layout.h"

#include <cstdint>

namespace orx::engine::workload::awr_reports {

// The samples an ASH report covers: a time range of one instance, narrowed by the optional
// filters of ash_report_text/html (NULL: no filter).
struct AshRange {
    std::int64_t dbid = 0;
    std::int64_t instance = 0;
    Value begin, end;  // sample times
    Value sessionId, sqlId, waitClass, serviceHash, module, action, clientId;
};

// The ASH report of dba_hist_active_sess_history: the samples of the range, top events, top SQL
// and top sessions by share of the sampled activity. ORA-20200 for an unknown database/instance
// or a range that does not go forward.
Report ashReport(Session& session, const AshRange& range);

}  // namespace orx::engine::workload::awr_reports
