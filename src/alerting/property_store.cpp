/*
 * Reads and writes rows of orx_alert_def as StatisticProperty values through the repository
 * session. Reads open a DbQuery and turn each row into a value with StatisticProperty::fromRow.
 * Writes run a PL/SQL block through DbStatement, and StatisticProperty::bindColumns supplies its
 * binds. insertRow leaves the commit to its caller, insert and update commit directly, and remove
 * runs through db::inTransaction.
 */
#include "alerting/property_store.h"

#include "repository/db/db_query.h"
#include "repository/db/db_session.h"
#include "repository/db/db_statement.h"
#include "repository/db/db_transaction.h"
#include "repository/dependents/dependent_rows.h"

namespace orx::alerting {

// The order by clause returns the rows in id order. An instance with no rows gives an empty
// vector.
std::vector<StatisticProperty> PropertyStore::loadForDatabase(qint64 dbid, int instanceNumber) const {
    db::DbQuery query(repository_);
    query.setSql(QStringLiteral("select * from orx_alert_def where dbid = :dbid and inst_num = :inst_num "));
    query.addLine(QStringLiteral("order by id"));
    query.setInteger(QStringLiteral("dbid"), dbid);
    query.setInteger(QStringLiteral("inst_num"), instanceNumber);
    query.open();
    std::vector<StatisticProperty> properties;
    for (; !query.eof(); query.next()) properties.push_back(StatisticProperty::fromRow(query));
    return properties;
}

// Returns an empty optional when no row has that id; otherwise only the first row is converted.
std::optional<StatisticProperty> PropertyStore::find(qint64 id) const {
    db::DbQuery query(repository_);
    query.setSql(QStringLiteral("select * from orx_alert_def where id = :id"));
    query.setInteger(QStringLiteral("id"), id);
    query.open();
    if (query.eof()) return std::nullopt;
    return StatisticProperty::fromRow(query);
}

// insertRow does not commit, so the commit is made here, and the new id is written into property
// only after it.
void PropertyStore::insert(StatisticProperty& property) {
    const qint64 id = insertRow(property);
    repository_.commit();
    property.id = id;
}

// The block computes the new key itself, in the same statement as the insert: max(id+1) over the
// table, or 1 when the table is empty because nvl turns the null maximum into 1. With ids up to 41
// stored, the new row gets 42, which comes back through the out_param output bind.
qint64 PropertyStore::insertRow(const StatisticProperty& property) {
    db::DbStatement insert(repository_);
    insert.setSql(QStringList{
        QStringLiteral("Begin"), QStringLiteral("select nvl(max(id+1),1) into :out_param from orx_alert_def;"),
        QStringLiteral("Insert Into orx_alert_def (id, rep_id, dbid, inst_num, fld_num, ref_field, ref_val, "
                       "stat_name, threshold,"),
        QStringLiteral("operation, active, query, message, color, sertype, query1, snap_id, overview, awr) Values "),
        QStringLiteral("(:out_param,:rep_id,:dbid,:inst_num,:fld_num,:ref_field,:ref_val,:stat_name,:threshold,"
                       ":operation,:active,:query,:message,"),
        QStringLiteral(" :color,:sertype,:query1,:snap_id,:overview, :awr); end;")});
    insert.setOutput(QStringLiteral("out_param"));
    property.bindColumns(insert);
    insert.execute();
    return static_cast<qint64>(insert.outputNumber(QStringLiteral("out_param")));
}

void PropertyStore::update(const StatisticProperty& property) {
    db::DbStatement update(repository_);
    update.setSql(QStringList{QStringLiteral("Begin"), QStringLiteral("Update orx_alert_def Set"),
                              QStringLiteral("threshold = :threshold,operation = :operation,active = :active,"),
                              QStringLiteral("message = :message,color = :color,sertype = :sertype,overview = "
                                             ":overview Where Id = :Id; end;")});
    property.bindColumns(update);
    // The key is bound by hand under the name Id that the Where clause uses. The Set list names
    // only the editor's columns, so the other values that bindColumns binds are not written by
    // this statement.
    update.setInteger(QStringLiteral("Id"), property.id);
    update.execute();
    repository_.commit();
}

void PropertyStore::remove(qint64 id) {
    db::inTransaction(repository_, [&] { repository::removeProperty(repository_, id); });
}

}  // namespace orx::alerting
