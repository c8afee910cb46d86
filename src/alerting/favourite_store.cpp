/*
 * Reads and writes ORX_FV_STAT rows through the repository session, each call building its own
 * query or Begin…end block with named binds. Both writes commit right after executing, so an added
 * or removed favourite stays in place even if the caller fails afterwards.
 */
#include "alerting/favourite_store.h"

#include "repository/db/db_query.h"
#include "repository/db/db_session.h"
#include "repository/db/db_statement.h"

namespace orx::alerting {

bool FavouriteStore::contains(qint64 dbid, int instanceNumber, qint64 statId) const {
    db::DbQuery query(repository_);
    query.setSql(QStringLiteral(
        "select count(1) from orx_fv_stat where dbid = :dbid and inst_num = :inst_num and stat_id = :stat_id"));
    query.setInteger(QStringLiteral("dbid"), dbid);
    query.setInteger(QStringLiteral("inst_num"), instanceNumber);
    query.setInteger(QStringLiteral("stat_id"), statId);
    query.open();
    // A count without group by always returns one row, so field 0 exists even when nothing
    // matches; any count above zero, duplicate rows included, means the favourite is there.
    return query.field(0).asInteger() > 0;
}

qint64 FavouriteStore::add(qint64 dbid, int instanceNumber, qint64 statId) {
    db::DbStatement insert(repository_);
    // The new id is the largest existing id plus one, or 1 on an empty table because nvl turns the
    // null max into 1; it is computed and used inside the same block and returned through the
    // outId output bind.
    insert.setSql(QStringList{QStringLiteral("Begin"),
                              QStringLiteral("select nvl(max(id+1),1) into :outId from orx_fv_stat;"),
                              QStringLiteral("Insert Into orx_fv_stat (id,dbid,inst_num,stat_id) Values "
                                             "(:outId,:dbid,:inst_num,:stat_id); end;")});
    insert.setOutput(QStringLiteral("outId"));
    insert.setInteger(QStringLiteral("dbid"), dbid);
    insert.setInteger(QStringLiteral("inst_num"), instanceNumber);
    insert.setInteger(QStringLiteral("stat_id"), statId);
    insert.execute();
    repository_.commit();
    return static_cast<qint64>(insert.outputNumber(QStringLiteral("outId")));
}

void FavouriteStore::remove(qint64 id) {
    db::DbStatement remove(repository_);
    remove.setSql(QStringLiteral("Begin Delete From orx_fv_stat Where Id = :Id; end;"));
    remove.setInteger(QStringLiteral("Id"), id);
    remove.execute();
    repository_.commit();
}

std::vector<Favourite> FavouriteStore::list(qint64 dbid, int instanceNumber, bool awr) const {
    db::DbQuery query(repository_);
    query.setSql(QStringLiteral(
        "select a.stat_name,f.* from orx_fv_stat f, orx_alert_def a Where f.dbid = :dbid and f.inst_num = :inst_num "));
    // The join keeps only favourites whose orx_alert_def row exists and splits them by kind: awr
    // 'Y' is AWR, any other value is STATSPACK, and a null awr matches neither since <> drops
    // nulls.
    query.addLine(awr ? QStringLiteral(" and f.stat_id = a.id and a.awr = 'Y' ")
                      : QStringLiteral(" and f.stat_id = a.id and a.awr <> 'Y' "));
    query.setInteger(QStringLiteral("dbid"), dbid);
    query.setInteger(QStringLiteral("inst_num"), instanceNumber);
    query.open();
    std::vector<Favourite> favourites;
    for (; !query.eof(); query.next())
        favourites.push_back({query.field(QStringLiteral("ID")).asInteger(),
                              query.field(QStringLiteral("STAT_ID")).asInteger(),
                              query.field(QStringLiteral("STAT_NAME")).asText()});
    return favourites;
}

}  // namespace orx::alerting
