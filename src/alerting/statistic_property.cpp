/*
 * Maps a StatisticProperty to and from the columns of its table. fromRow reads the current row of
 * a query into a fresh value, and bindColumns writes the fields back as named parameters of a
 * command. The two mirror each other in two places: the SQL text is split across QUERY and QUERY1
 * on save and joined on load, and the three flags are stored as "Y" or "N" text.
 */
#include "alerting/statistic_property.h"

#include "repository/db/db_query.h"

namespace orx::alerting {
namespace {

// True only when the column's text is exactly "Y"; "N", an empty value or a lowercase "y" all read
// as false.
bool flagOf(const db::DbQuery& row, const QString& column) { return row.field(column).asText() == u'Y'; }

}  // namespace

StatisticProperty StatisticProperty::fromRow(const db::DbQuery& row) {
    StatisticProperty property;
    property.id = row.field(QStringLiteral("ID")).asInteger();
    property.reportId = row.field(QStringLiteral("REP_ID")).asInteger();
    property.dbid = row.field(QStringLiteral("DBID")).asInteger();
    property.instanceNumber = static_cast<int>(row.field(QStringLiteral("INST_NUM")).asInteger());
    property.fieldNumber = static_cast<int>(row.field(QStringLiteral("FLD_NUM")).asInteger());
    property.referenceField = row.field(QStringLiteral("REF_FIELD")).asText();
    property.referenceValue = row.field(QStringLiteral("REF_VAL")).asText();
    property.statName = row.field(QStringLiteral("STAT_NAME")).asText();
    property.threshold = row.field(QStringLiteral("THRESHOLD")).asNumber();
    property.operation = row.field(QStringLiteral("OPERATION")).asText();
    property.active = flagOf(row, QStringLiteral("ACTIVE"));
    // Joining the parts in order undoes the split in bindColumns; a row whose QUERY1 is empty
    // gives back QUERY alone.
    property.query = row.field(QStringLiteral("QUERY")).asText() + row.field(QStringLiteral("QUERY1")).asText();
    property.message = row.field(QStringLiteral("MESSAGE")).asText();
    property.color = row.field(QStringLiteral("COLOR")).asText();
    // The stored integer is taken as the enum's index without a check, so 2 reads back as Bar.
    property.seriesKind = static_cast<SeriesKind>(row.field(QStringLiteral("SERTYPE")).asInteger());
    property.snapId = row.field(QStringLiteral("SNAP_ID")).asInteger();
    property.overview = flagOf(row, QStringLiteral("OVERVIEW"));
    property.awr = flagOf(row, QStringLiteral("AWR"));
    return property;
}

// Binds every field except id, by lowercase parameter names, so the command's SQL must use those
// names.
void StatisticProperty::bindColumns(db::DbCommand& command) const {
    command.setInteger(QStringLiteral("rep_id"), reportId);
    command.setInteger(QStringLiteral("dbid"), dbid);
    command.setInteger(QStringLiteral("inst_num"), instanceNumber);
    command.setInteger(QStringLiteral("fld_num"), fieldNumber);
    command.setText(QStringLiteral("ref_field"), referenceField);
    command.setText(QStringLiteral("ref_val"), referenceValue);
    command.setText(QStringLiteral("stat_name"), statName);
    command.setNumber(QStringLiteral("threshold"), threshold);
    command.setText(QStringLiteral("operation"), operation);
    command.setText(QStringLiteral("active"), flagText(active));
    // With a 9000-character query, query gets characters 0 to 3999 and query1 the remaining 5000;
    // a query of 4000 or fewer characters leaves query1 empty.
    command.setText(QStringLiteral("query"), query.left(kTextColumnLength));
    command.setText(QStringLiteral("query1"), query.mid(kTextColumnLength));
    // Only the first 4000 characters are written, so a longer message comes back shortened after a
    // save and a load.
    command.setText(QStringLiteral("message"), message.left(kTextColumnLength));
    command.setText(QStringLiteral("color"), color);
    // Written as the enum's index, the same number fromRow casts back.
    command.setInteger(QStringLiteral("sertype"), static_cast<int>(seriesKind));
    command.setInteger(QStringLiteral("snap_id"), snapId);
    command.setText(QStringLiteral("overview"), flagText(overview));
    command.setText(QStringLiteral("awr"), flagText(awr));
}

}  // namespace orx::alerting
