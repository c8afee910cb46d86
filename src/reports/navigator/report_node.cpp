/*
 * Reads one WORX_REPORTS row into a ReportNode by column name, so the column order of "select *"
 * does not matter.
 */
#include "reports/navigator/report_node.h"

#include "repository/db/db_query.h"

namespace orx::reports {

ReportNode ReportNode::fromRow(const db::DbQuery& row) {
    ReportNode node;
    node.id = static_cast<qint64>(row.field(QStringLiteral("ID")).asNumber());
    node.title = row.field(QStringLiteral("TITLE")).asText();
    node.category = row.field(QStringLiteral("CATEGORY")).asText();
    node.versionKey = row.field(QStringLiteral("VERSION")).asText();
    node.seq = static_cast<int>(row.field(QStringLiteral("SEQ")).asInteger());
    // Only an SRC_ID of exactly 1 marks a pre-built report; every other value gives false.
    node.predefined = row.field(QStringLiteral("SRC_ID")).asNumber() == 1;
    // The statement text is stored across QUERY and QUERY1 and joined with nothing in between.
    node.sql = row.field(QStringLiteral("QUERY")).asText() + row.field(QStringLiteral("QUERY1")).asText();
    node.description = row.field(QStringLiteral("DESCR")).asText();
    return node;
}

}  // namespace orx::reports
