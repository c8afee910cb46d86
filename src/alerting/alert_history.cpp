/*
 * Reads and writes alert history rows in the repository through bound-parameter statements over
 * ORX_ALERT_HISTORY and ORX_ALERT_DEF. Listing and counting join each alert to its statistic
 * definition, so only alerts whose stat_id matches a definition show up. edit and record commit
 * right away, while clear runs all its deletes inside db::inTransaction. The per-database counts
 * run one counting query for each row of ORX_DB_LIST.
 */
#include "alerting/alert_history.h"

#include "prompt/prompt_service.h"
#include "repository/db/db_query.h"
#include "repository/db/db_session.h"
#include "repository/db/db_statement.h"
#include "repository/db/db_transaction.h"

namespace orx::alerting {

std::vector<AlertRecord> AlertHistory::list(const AlertFilter& filter) const {
    db::DbQuery query(repository_);
    query.setSql(QStringList{QStringLiteral("select h.*, a.stat_name from orx_alert_def a, orx_alert_history h "),
                             QStringLiteral(" Where h.stat_id = a.id and a.awr = :awr order by h.created desc")});
    // The kind is matched against a.awr as the text Y or N.
    query.setText(QStringLiteral("awr"), filter.awr ? QStringLiteral("Y") : QStringLiteral("N"));
    switch (filter.scope) {
        case AlertFilter::Scope::Statistic:
            query.addCondition(QStringLiteral(" a.id = :id "));
            query.setInteger(QStringLiteral("id"), filter.statId);
            break;
        case AlertFilter::Scope::Database:
            query.addCondition(QStringLiteral(" a.dbid = :dbid and a.inst_num = :inst_num "));
            query.setInteger(QStringLiteral("dbid"), filter.dbid);
            query.setInteger(QStringLiteral("inst_num"), filter.instanceNumber);
            break;
        // rownum < 1 is never true, so the Nothing scope runs the query but always returns an
        // empty list.
        case AlertFilter::Scope::Nothing: query.addCondition(QStringLiteral(" rownum < 1 ")); break;
    }
    // Only rows still in status N, the value record writes for an alert not acknowledged.
    if (filter.onlyNew) query.addCondition(QStringLiteral(" h.status = 'N' "));
    query.open();
    std::vector<AlertRecord> alerts;
    for (; !query.eof(); query.next()) {
        AlertRecord alert;
        // Columns come by name from h.* plus STAT_NAME from the definition; acknowledged is true
        // only when STATUS is exactly Y, so any other value reads as new.
        alert.id = query.field(QStringLiteral("ID")).asInteger();
        alert.statId = query.field(QStringLiteral("STAT_ID")).asInteger();
        alert.statName = query.field(QStringLiteral("STAT_NAME")).asText();
        alert.snapId = query.field(QStringLiteral("SNAP_ID")).asInteger();
        alert.created = query.field(QStringLiteral("CREATED")).asDateTime();
        alert.message = query.field(QStringLiteral("MSG")).asText();
        alert.sentTo = query.field(QStringLiteral("SENT_TO")).asText();
        alert.acknowledged = query.field(QStringLiteral("STATUS")).asText() == u'Y';
        alert.notes = query.field(QStringLiteral("NOTES")).asText();
        alerts.push_back(std::move(alert));
    }
    return alerts;
}

void AlertHistory::edit(qint64 id, bool acknowledged, const QString& notes) {
    // The update runs as an anonymous PL/SQL block, with status written as Y or N.
    db::DbStatement update(repository_);
    update.setSql(QStringList{QStringLiteral("Begin Update orx_alert_history Set Status = :status, notes = :notes "),
                              QStringLiteral(" Where id = :id; end; ")});
    update.setText(QStringLiteral("status"), acknowledged ? QStringLiteral("Y") : QStringLiteral("N"));
    update.setText(QStringLiteral("notes"), notes);
    update.setInteger(QStringLiteral("id"), id);
    update.execute();
    repository_.commit();
}

bool AlertHistory::clear(const std::vector<AlertRecord>& listed, PromptService& prompts) {
    // Declining returns false before any statement runs, so nothing is deleted and no message is
    // shown.
    if (!prompts.confirm(QStringLiteral("Are you sure?"))) return false;
    db::inTransaction(repository_, [&] {
        // One statement is prepared once and executed again for each listed id; an empty list
        // deletes nothing but still shows the success message.
        db::DbStatement remove(repository_);
        remove.setSql(QStringLiteral("Begin Delete From orx_alert_history Where Id = :Id; end;"));
        for (const AlertRecord& alert : listed) {
            remove.setInteger(QStringLiteral("Id"), alert.id);
            remove.execute();
        }
    });
    prompts.message(QStringLiteral("Alerts have been successfully removed from the repository."));
    return true;
}

void AlertHistory::record(AlertRecord& alert) {
    db::DbStatement insert(repository_);
    // The new id is max(id)+1, or 1 when the table is empty, computed in the same block as the
    // insert and passed back through the outId output bind.
    insert.setSql(QStringList{
        QStringLiteral("Begin"), QStringLiteral("  Select nvl(max(id)+1,1) into :outId From orx_alert_history;"),
        QStringLiteral("  Insert Into orx_alert_history (id,stat_id,snap_id,created,sent_to,status,msg) "),
        QStringLiteral("  Values (:outId,:stat_id,:snap_id,:created,:sent_to,:status,:msg); End;")});
    insert.setOutput(QStringLiteral("outId"));
    insert.setInteger(QStringLiteral("stat_id"), alert.statId);
    insert.setInteger(QStringLiteral("snap_id"), alert.snapId);
    insert.setDateTime(QStringLiteral("created"), alert.created);
    insert.setText(QStringLiteral("sent_to"), alert.sentTo);
    insert.setText(QStringLiteral("status"), alert.acknowledged ? QStringLiteral("Y") : QStringLiteral("N"));
    insert.setText(QStringLiteral("msg"), alert.message);
    insert.execute();
    repository_.commit();
    // The id is read from the output bind only after execute and commit have both returned.
    alert.id = static_cast<qint64>(insert.outputNumber(QStringLiteral("outId")));
}

qint64 AlertHistory::newAlertCount(qint64 dbid, int instanceNumber) const {
    db::DbQuery count(repository_);
    count.setSql(QStringList{
        QStringLiteral("select nvl(count(h.id),0) from orx_alert_history h, orx_alert_def a where "),
        QStringLiteral("h.stat_id = a.id and a.dbid = :dbid and a.inst_num = :inst_num and h.status = 'N' ")});
    count.setInteger(QStringLiteral("dbid"), dbid);
    count.setInteger(QStringLiteral("inst_num"), instanceNumber);
    count.open();
    return count.field(0).asInteger();
}

// Each registered database is labelled db_name, a colon and its instance number, e.g. ORCL and 1
// give ORCL:1, paired with newAlertCount's own query, so N databases cost N+1 queries.
std::vector<DatabaseAlertCount> AlertHistory::newAlertCounts() const {
    db::DbQuery databases(repository_);
    databases.setSql(QStringLiteral("select dbid, inst_num, db_name from orx_db_list"));
    databases.open();
    std::vector<DatabaseAlertCount> counts;
    for (; !databases.eof(); databases.next()) {
        // Fields are read by position in the select's order: 0 dbid, 1 inst_num, 2 db_name.
        const int instanceNumber = static_cast<int>(databases.field(1).asInteger());
        counts.push_back({databases.field(2).asText() + u':' + QString::number(instanceNumber),
                          newAlertCount(databases.field(0).asInteger(), instanceNumber)});
    }
    return counts;
}

}  // namespace orx::alerting
