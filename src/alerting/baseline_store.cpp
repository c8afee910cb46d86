/*
 * Stores baselines in ORX_BASELINES and reads them back joined to their statistic definitions in
 * ORX_ALERT_DEF. Each write runs one PL/SQL block and commits at once, and insert also returns the
 * new id through an output bind. Both reads share one join text and one row reader and differ only
 * in their filter: branch matches the kind exactly as Y or N, while pickList treats anything but Y
 * as STATSPACK and can narrow the list by database name.
 */
#include "alerting/baseline_store.h"

#include "repository/db/db_query.h"
#include "repository/db/db_session.h"
#include "repository/db/db_statement.h"

namespace orx::alerting {
namespace {

const QString kJoin = QStringLiteral("select b.*,a.* from orx_alert_def a,orx_baselines b");

// The rows of a "b.*,a.*" join: the baseline's columns come first, so ID and AWR are the
// baseline's; the statistic's identifier is the baseline's stat_id.
std::vector<StoredBaseline> readJoined(db::DbQuery& query) {
    query.open();
    std::vector<StoredBaseline> rows;
    for (; !query.eof(); query.next()) {
        StoredBaseline row{Baseline::fromRow(query), StatisticProperty::fromRow(query)};
        row.property.id = row.baseline.statId;
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace

void BaselineStore::insert(Baseline& baseline) {
    db::DbStatement insert(repository_);
    // nvl(max(id+1),1) gives 1 for an empty table and otherwise one above the highest id, e.g. ids
    // 3 and 7 give 8.
    insert.setSql(QStringList{QStringLiteral("Begin select nvl(max(id+1),1) into :outId from orx_baselines;"),
                              QStringLiteral("Insert Into orx_baselines(id,stat_id,name,start_id,end_id,comments,awr)"),
                              QStringLiteral("Values (:outId,:stat_id,:name,:start_id,:end_id,:comments,:awr); end;")});
    insert.setOutput(QStringLiteral("outId"));
    insert.setInteger(QStringLiteral("stat_id"), baseline.statId);
    insert.setText(QStringLiteral("name"), baseline.name);
    insert.setInteger(QStringLiteral("start_id"), baseline.startId);
    insert.setInteger(QStringLiteral("end_id"), baseline.endId);
    insert.setText(QStringLiteral("comments"), baseline.comments);
    insert.setText(QStringLiteral("awr"), flagText(baseline.awr));
    insert.execute();
    repository_.commit();
    baseline.id = static_cast<qint64>(insert.outputNumber(QStringLiteral("outId")));
}

void BaselineStore::update(const Baseline& baseline) {
    db::DbStatement update(repository_);
    // Neither the statistic nor the kind is changed; only name, range and comments are written.
    update.setSql(QStringList{QStringLiteral("Begin Update orx_baselines Set"),
                              QStringLiteral(" name = :name, start_id = :start_id, end_id = :end_id, comments = :comments"),
                              QStringLiteral(" where Id = :Id; end;")});
    update.setText(QStringLiteral("name"), baseline.name);
    update.setInteger(QStringLiteral("start_id"), baseline.startId);
    update.setInteger(QStringLiteral("end_id"), baseline.endId);
    update.setText(QStringLiteral("comments"), baseline.comments);
    update.setInteger(QStringLiteral("Id"), baseline.id);
    update.execute();
    repository_.commit();
}

void BaselineStore::remove(qint64 id) {
    db::DbStatement remove(repository_);
    remove.setSql(QStringLiteral("Begin Delete From orx_baselines Where id = :Id; end;"));
    remove.setInteger(QStringLiteral("Id"), id);
    remove.execute();
    repository_.commit();
}

std::vector<StoredBaseline> BaselineStore::branch(qint64 dbid, int instanceNumber, bool awr) const {
    db::DbQuery query(repository_);
    // Both the baseline and its definition must carry the same kind, so a baseline whose flag
    // differs from its statistic's is left out.
    query.setSql(QStringList{kJoin, awr ? QStringLiteral("where a.dbid = :dbid and a.inst_num = :inst_num and a.id = "
                                                         "b.stat_id and b.awr = 'Y' and a.awr = 'Y' ")
                                        : QStringLiteral("where a.dbid = :dbid and a.inst_num = :inst_num and a.id = "
                                                         "b.stat_id and b.awr = 'N' and a.awr = 'N' ")});
    query.setInteger(QStringLiteral("dbid"), dbid);
    query.setInteger(QStringLiteral("inst_num"), instanceNumber);
    return readJoined(query);
}

std::vector<StoredBaseline> BaselineStore::pickList(qint64 dbid, int instanceNumber, bool awr,
                                                    const QString& databaseName, bool allBaselines) const {
    db::DbQuery query(repository_);
    query.setSql(QStringList{kJoin, QStringLiteral("where a.dbid = :dbid and a.inst_num = :inst_num and a.id = b.stat_id "),
                             awr ? QStringLiteral(" and a.awr = 'Y' and b.awr = 'Y' ")
                                 : QStringLiteral(" and a.awr <> 'Y' and b.awr <> 'Y' ")});
    query.setInteger(QStringLiteral("dbid"), dbid);
    query.setInteger(QStringLiteral("inst_num"), instanceNumber);
    // The database name is a bound pattern: a name is data, never part of the statement's text.
    if (!allBaselines) {
        query.addLine(QStringLiteral(" and name like :pattern "));
        // The pattern is the upper-cased database name wrapped in %, e.g. prod gives %PROD%; like
        // compares case-sensitively, so a baseline name must hold the name in upper case to match.
        query.setText(QStringLiteral("pattern"), u'%' + databaseName.toUpper() + u'%');
    }
    return readJoined(query);
}

}  // namespace orx::alerting
