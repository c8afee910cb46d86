/*
 * Stores one record read from an exchange file as a new repository row. Each element kind has a
 * fixed Begin…end block. The block takes one more than the table's largest id (1 for an empty
 * table), inserts the row and returns that id through an output bind. The record's values are
 * bound under their tag names, and the parent bind links the new row to its parent's new id.
 * ExchangeRecord::empty gives the starting values, which the reader fills in before calling
 * insertExchangeRecord.
 */
#include "reports/exchange/exchange_inserts.h"

#include "repository/db/db_statement.h"

#include <QStringList>

namespace orx::reports {
namespace {

// One element kind's insert: the lines of its block, the bind that hands back the new id, and the
// bind that receives the parent's id.
struct InsertBlock {
    QStringList lines;
    QString output;      // the bind that returns the new id
    QString parentBind;  // the bind of the parent's id
};

// The blocks are built once and returned by reference. The baseline block names its id bind outId
// where the others use out_param; the output field carries that name, so callers never need to
// know it. nvl(max(id+1),1) gives 8 for a table whose ids are 3 and 7, and 1 for an empty table.
const InsertBlock& insertBlock(ExchangeElement element) {
    static const InsertBlock report{
        {QStringLiteral("Begin"), QStringLiteral(" select nvl(max(id+1),1) into :out_param from worx_reports;"),
         QStringLiteral(" Insert Into worx_reports (id,  rep_id,  src_id,  category,  version,"),
         QStringLiteral("  title,  query,  query1,  seq,  descr, awr)"),
         QStringLiteral("  Values ( :out_param, :rep_id , :src_id ,  :category, :version,"),
         QStringLiteral("  :title,  :query,  :query1,  :seq ,  :descr, :awr ); end;")},
        QStringLiteral("out_param"),
        QStringLiteral("rep_id")};
    static const InsertBlock property{
        {QStringLiteral("Begin"), QStringLiteral("select nvl(max(id+1),1) into :out_param from orx_alert_def;"),
         QStringLiteral("Insert Into orx_alert_def (id, rep_id, dbid, inst_num, fld_num, ref_field, ref_val, "
                        "stat_name, threshold,"),
         QStringLiteral("operation, active, query, message, color, sertype, query1, snap_id, overview, awr) Values "),
         QStringLiteral("(:out_param,:rep_id,:dbid,:inst_num,:fld_num,:ref_field,:ref_val,:stat_name,:threshold,"
                        ":operation,:active,:query,:message,"),
         QStringLiteral(" :color,:sertype,:query1,:snap_id,:overview, :awr); end;")},
        QStringLiteral("out_param"),
        QStringLiteral("rep_id")};
    static const InsertBlock baseline{
        {QStringLiteral("Begin select nvl(max(id+1),1) into :outId from orx_baselines;"),
         QStringLiteral("Insert Into orx_baselines(id,stat_id,name,start_id,end_id,comments,awr)"),
         QStringLiteral("Values (:outId,:stat_id,:name,:start_id,:end_id,:comments,:awr); end;")},
        QStringLiteral("outId"),
        QStringLiteral("stat_id")};
    static const InsertBlock schedule{
        {QStringLiteral("Begin"), QStringLiteral(" select nvl(max(id+1),1) into :out_param from orx_sched;"),
         QStringLiteral(" Insert Into orx_sched(id,stat_id,next_date,interval,active,kind,weekdays,from_tm,to_tm,"),
         QStringLiteral(" weekcnt, daycnt, step, printer, print_active, file_name, save_file, awr) Values "),
         QStringLiteral(" (:out_param, :stat_id, :next_date, :interval, :active, :kind, :weekdays, :from_tm, "
                        ":to_tm, "),
         QStringLiteral("  :weekcnt, :daycnt, :step, :printer, :print_active, :file_name, :save_file, :awr ); end; ")},
        QStringLiteral("out_param"),
        QStringLiteral("stat_id")};
    switch (element) {
        case ExchangeElement::Report: return report;
        case ExchangeElement::Property: return property;
        case ExchangeElement::Baseline: return baseline;
        case ExchangeElement::Schedule: return schedule;
    }
    // Reached only for a value outside the four enumerators.
    return report;
}

}  // namespace

ExchangeRecord ExchangeRecord::empty(ExchangeElement element) {
    // Every field of the element gets an entry, so each bind in the block has a value even when
    // the file leaves that tag out.
    ExchangeRecord record{element, {}};
    for (const ExchangeField& field : exchangeFields(element))
        record.values[field.tag] =
            field.kind == ExchangeValueKind::Number ? db::FieldValue::integer(0) : db::FieldValue();
    if (element == ExchangeElement::Report) record.values[QStringLiteral("SRC_ID")] = db::FieldValue::integer(-1);
    return record;
}

qint64 insertExchangeRecord(db::DbSession& repository, const ExchangeRecord& record, qint64 parentId) {
    const InsertBlock& block = insertBlock(record.element);
    db::DbStatement insert(repository);
    insert.setSql(block.lines);
    // The map holds only the element's own fields, because empty() seeds them and the reader
    // writes only tags found in the field table; no stray bind is set.
    for (const auto& [tag, value] : record.values) insert.setValue(tag, value);
    // A report's rep_id is always 0: nothing reads it.
    insert.setInteger(block.parentBind, record.element == ExchangeElement::Report ? 0 : parentId);
    // Declares the bind that receives the id selected inside the block, so that outputNumber can
    // read it back after execute.
    insert.setOutput(block.output);
    insert.execute();
    // The id returned here is what the reader keeps as the parent id for the children that follow
    // this record.
    return static_cast<qint64>(insert.outputNumber(block.output));
}

}  // namespace orx::reports
