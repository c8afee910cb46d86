/*
 * Builds and runs an anonymous PL/SQL block per bound. Each block selects Min(Snap_Id) for a start
 * or Max(Snap_Id) for a finish from stats$snapshot or dba_hist_snapshot, for one dbid and
 * instance, under a shortcut's date condition. The id comes back through the in/out bind v_Result.
 * Each shortcut therefore runs two blocks. bound turns a NULL result and any result of zero or
 * below into nullopt, so a day with no snapshot yields an empty bound whether or not nvl was used.
 */
#include "reports/snapshots/interval_shortcuts.h"

#include "repository/db/db_session.h"
#include "repository/db/db_statement.h"

#include <QStringList>

namespace orx::reports {
namespace {

using Shortcut = IntervalShortcuts::Shortcut;

// The aggregate that picks the bound. Particular Day (and From Days Ago on AWR) leave NULL when
// the day has no snapshot; the others say -1.
QString aggregate(Shortcut shortcut, bool awr, bool finish) {
    // Plain cases use the bare aggregate, which yields NULL over no rows.
    const bool plain = shortcut == Shortcut::ParticularDay || (shortcut == Shortcut::FromDaysAgo && awr);
    const QString function = finish ? QStringLiteral("Max(Snap_Id)") : QStringLiteral("Min(Snap_Id)");
    // For example, Today's finish gives "nvl(Max(Snap_Id),-1)".
    return plain ? function : QStringLiteral("nvl(%1,-1)").arg(function);
}

// The rest of the Where line and any further lines, up to the closing semicolon.
QString condition(Shortcut shortcut, bool awr) {
    // AWR snapshots are dated by their interval's end time, STATSPACK ones by snap_time.
    const QString timeColumn = awr ? QStringLiteral("end_interval_time") : QStringLiteral("snap_time");
    switch (shortcut) {
    case Shortcut::Today:
        return QStringLiteral(" and Trunc(%1) = Trunc(Sysdate)").arg(timeColumn);
    case Shortcut::Startup:
        // Compares against the startup time of the instance the session is connected to, read from
        // v$instance.
        return QStringLiteral("\n     and startup_time = (Select startup_time from v$instance)");
    case Shortcut::ParticularDay:
        return QStringLiteral(" and Trunc(%1) = Trunc(:snap_time)").arg(timeColumn);
    case Shortcut::FromDaysAgo:
        // :dys is a count of days subtracted from sysdate; Trunc compares whole days only.
        return awr ? QStringLiteral(" and\n     Trunc(end_interval_time) = Trunc(sysdate - :dys)")
                   : QStringLiteral("\n     and Trunc(snap_time) = Trunc(sysdate - :dys)");
    }
    return {};
}

}  // namespace

QString IntervalShortcuts::blockSql(Shortcut shortcut, bool awr, bool finish) {
    const QString table = awr ? QStringLiteral("dba_hist_snapshot") : QStringLiteral("stats$snapshot");
    // For example, Today with STATSPACK as a start gives "Select nvl(Min(Snap_Id),-1) Into
    // v_snapId From stats$snapshot" and "Where DbId = :pi_dbid and Instance_Number = :pi_inst_num
    // and Trunc(snap_time) = Trunc(Sysdate);".
    return QStringList{QStringLiteral("Declare"),
                       QStringLiteral("     v_snapId NUMBER := -1;  "),
                       QStringLiteral("Begin"),
                       QStringLiteral("     Select %1 Into v_snapId From %2").arg(aggregate(shortcut, awr, finish), table),
                       QStringLiteral("     Where DbId = :pi_dbid and Instance_Number = :pi_inst_num") +
                           condition(shortcut, awr) + u';',
                       QString(),
                       QStringLiteral("     :v_Result := v_snapId;"),
                       QStringLiteral("End;")}
        .join(u'\n');
}

std::optional<qint64> IntervalShortcuts::bound(Shortcut shortcut, bool finish, const DatabaseEntry& database,
                                               const std::optional<QDate>& day, int days) const {
    db::DbStatement block(database_);
    block.setSql(blockSql(shortcut, awr_, finish));
    block.setNumber(QStringLiteral("pi_dbid"), static_cast<double>(database.dbid));
    block.setNumber(QStringLiteral("pi_inst_num"), database.instanceNumber);
    // Only Particular Day passes a day. The start of that day is bound, and Trunc in the condition
    // makes the time irrelevant.
    if (day) block.setDateTime(QStringLiteral("snap_time"), day->startOfDay());
    if (shortcut == Shortcut::FromDaysAgo) block.setInteger(QStringLiteral("dys"), days);
    // v_Result goes in as -1 and is overwritten by the block's final assignment.
    block.setInOut(QStringLiteral("v_Result"), db::FieldValue::number(-1), db::FieldType::Number);
    block.execute();
    const db::FieldValue& result = block.outputValue(QStringLiteral("v_Result"));
    // NULL (Particular Day and AWR days-ago cases) and -1 (nvl cases) both mean no snapshot.
    if (result.isNull() || result.asNumber() <= 0) return std::nullopt;
    return result.asInteger();
}

IntervalShortcuts::Bounds IntervalShortcuts::today(const DatabaseEntry& database) const {
    return {bound(Shortcut::Today, false, database, {}, 0), bound(Shortcut::Today, true, database, {}, 0)};
}

IntervalShortcuts::Bounds IntervalShortcuts::startup(const DatabaseEntry& database) const {
    return {bound(Shortcut::Startup, false, database, {}, 0), bound(Shortcut::Startup, true, database, {}, 0)};
}

IntervalShortcuts::Bounds IntervalShortcuts::particularDay(const DatabaseEntry& database, const QDate& day) const {
    return {bound(Shortcut::ParticularDay, false, database, day, 0),
            bound(Shortcut::ParticularDay, true, database, day, 0)};
}

IntervalShortcuts::Bounds IntervalShortcuts::fromDaysAgo(const DatabaseEntry& database, int from, int to) const {
    // The start comes from `to`, the older day, and the finish from `from`, the newer day. For
    // example, 1 and 7 give the first snapshot seven days ago and the last one yesterday.
    return {bound(Shortcut::FromDaysAgo, false, database, {}, to), bound(Shortcut::FromDaysAgo, true, database, {}, from)};
}

}  // namespace orx::reports
