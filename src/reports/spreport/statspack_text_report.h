#pragma once

#include <QString>

namespace orx::db {
class DbSession;
}

namespace orx::reports::spreport {

// The STATSPACK report of one interval as text, in the layout Oracle's own report script spools:
// header and snapshots, cache sizes, load profile, instance efficiency, the top events, wait
// events, SQL ordered by gets, reads and executions, instance activity and tablespace and file IO.
// Every figure is computed from the stats$ tables of the PERFSTAT schema the session sees, with
// the columns and headings of the database's release (8.1.7 to 11.1).
class StatspackTextReport {
public:
    StatspackTextReport(db::DbSession& session, qint64 dbid, int instanceNumber, qint64 beginSnap, qint64 endSnap);

    // The whole report, lines ended by "\n". Throws StatspackReportError for an interval that
    // cannot be reported (unknown snapshot, wrong order, across a restart) and DbError when the
    // schema does not answer.
    QString text() const;

private:
    db::DbSession& session_;
    qint64 dbid_;
    int instanceNumber_;
    qint64 beginSnap_;
    qint64 endSnap_;
};

}  // namespace orx::reports::spreport
