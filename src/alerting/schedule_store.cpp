/*
 * Reads and writes rows of orx_sched through the repository session, converting each row with
 * Schedule::fromRow and binding fields with Schedule::bindColumns. Each write is a PL/SQL block
 * followed by its own commit. branch joins the schedules with orx_alert_def to list one instance's
 * scheduled statistics of one kind.
 */
#include "alerting/schedule_store.h"

#include "repository/db/db_query.h"
#include "repository/db/db_session.h"
#include "repository/db/db_statement.h"

namespace orx::alerting {

// Only the first matching row's ID is returned. A statistic with no schedule gives an empty
// optional.
std::optional<qint64> ScheduleStore::idOfStatistic(qint64 statId) const {
    db::DbQuery query(repository_);
    query.setSql(QStringLiteral("select * from orx_sched where stat_id = :stat_id"));
    query.setInteger(QStringLiteral("stat_id"), statId);
    query.open();
    if (query.eof()) return std::nullopt;
    return query.field(QStringLiteral("ID")).asInteger();
}

std::optional<Schedule> ScheduleStore::find(qint64 id) const {
    db::DbQuery query(repository_);
    query.setSql(QStringLiteral("select * from orx_sched where id = :id"));
    query.setInteger(QStringLiteral("id"), id);
    query.open();
    if (query.eof()) return std::nullopt;
    return Schedule::fromRow(query);
}

void ScheduleStore::insert(Schedule& schedule) {
    db::DbStatement insert(repository_);
    // The block computes the new key itself: max(id+1) over orx_sched, or 1 when the table is
    // empty. It comes back through the out_param output bind.
    insert.setSql(QStringList{
        QStringLiteral("Begin"), QStringLiteral(" select nvl(max(id+1),1) into :out_param from orx_sched;"),
        QStringLiteral(" Insert Into orx_sched(id,stat_id,next_date,interval,active,kind,weekdays,from_tm,to_tm,"),
        QStringLiteral(" weekcnt, daycnt, step, printer, print_active, file_name, save_file, awr) Values "),
        QStringLiteral(" (:out_param, :stat_id, :next_date, :interval, :active, :kind, :weekdays, :from_tm, :to_tm, "),
        QStringLiteral("  :weekcnt, :daycnt, :step, :printer, :print_active, :file_name, :save_file, :awr ); end; ")});
    insert.setOutput(QStringLiteral("out_param"));
    schedule.bindColumns(insert);
    insert.execute();
    repository_.commit();
    // The id is read from the output bind after the commit and written into schedule;
    // ScheduleEditor::save copies it back into its entry.
    schedule.id = static_cast<qint64>(insert.outputNumber(QStringLiteral("out_param")));
}

void ScheduleStore::update(const Schedule& schedule) {
    db::DbStatement update(repository_);
    update.setSql(QStringList{
        QStringLiteral("Begin"), QStringLiteral(" Update orx_sched Set "),
        QStringLiteral(" next_date = :next_date, interval = :interval, active = :active, kind = :kind, weekdays = :weekdays,"),
        QStringLiteral(" from_tm = :from_tm, to_tm = :to_tm, weekcnt = :weekcnt, daycnt = :daycnt, step = :step, printer = :printer,"),
        QStringLiteral(" print_active = :print_active, file_name = :file_name, save_file = :save_file, awr = :awr where id = :id; end; ")});
    schedule.bindColumns(update);
    // The key is bound by hand, because bindColumns binds only the columns that insert and update
    // share.
    update.setInteger(QStringLiteral("id"), schedule.id);
    update.execute();
    repository_.commit();
}

void ScheduleStore::remove(qint64 id) {
    db::DbStatement remove(repository_);
    // Deletes at most the one row with that id; an id that matches nothing leaves the table
    // unchanged.
    remove.setSql(QStringLiteral("Begin Delete From orx_sched Where Id = :Id; End;"));
    remove.setInteger(QStringLiteral("Id"), id);
    remove.execute();
    repository_.commit();
}

std::vector<ScheduledStatistic> ScheduleStore::branch(qint64 dbid, int instanceNumber, bool awr) const {
    db::DbQuery query(repository_);
    // Both the statistic and its schedule must carry the requested AWR flag. A schedule whose flag
    // differs from its statistic's is listed in neither branch. There is no order by, so the row
    // order is whatever the database returns.
    query.setSql(QStringList{
        QStringLiteral("select a.stat_name, s.* from orx_alert_def a, orx_sched s where a.dbid = :dbid and a.inst_num = :inst_num "),
        awr ? QStringLiteral(" and a.id = s.stat_id and a.awr = 'Y' and s.awr = 'Y' ")
            : QStringLiteral(" and a.id = s.stat_id and a.awr = 'N' and s.awr = 'N' ")});
    query.setInteger(QStringLiteral("dbid"), dbid);
    query.setInteger(QStringLiteral("inst_num"), instanceNumber);
    query.open();
    std::vector<ScheduledStatistic> rows;
    for (; !query.eof(); query.next())
        rows.push_back({query.field(QStringLiteral("STAT_NAME")).asText(), Schedule::fromRow(query)});
    return rows;
}

}  // namespace orx::alerting
