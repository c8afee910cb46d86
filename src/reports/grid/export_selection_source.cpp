/*
 * Builds the Export dialog's selection tree from the repository. For report modes it rebuilds a
 * report configuration tree of that kind and copies its versions, categories and reports into
 * nodes. For monitors it runs one query for the distinct categories and one per category for its
 * monitors. Report and monitor nodes carry their id; version and category nodes carry none.
 */
#include "reports/grid/export_selection_source.h"

#include "reports/navigator/report_config_tree.h"
#include "repository/db/db_query.h"

namespace orx::reports {
namespace {

// The configuration tree reads the same three statements the dialog needs.
ExportSelectionTree reportSelection(db::DbSession& repository, bool awr) {
    ReportConfigTree reports(awr);
    reports.rebuild(repository);
    ExportSelectionTree tree;
    for (const ReportConfigTree::Version& version : reports.versions()) {
        // addNode returns the new node's index, which serves as the parent of the nodes added
        // under it.
        const int versionNode = tree.addNode(version.versionKey);
        for (const ReportConfigTree::Category& category : version.categories) {
            // Category nodes get an empty id, so only report nodes carry one.
            const int categoryNode = tree.addNode(category.caption, {}, versionNode);
            for (const ReportNode& report : category.reports) tree.addNode(report.title, report.id, categoryNode);
        }
    }
    return tree;
}

void addMonitors(db::DbSession& repository, ExportSelectionTree& tree, const QString& category, int categoryNode) {
    db::DbQuery query(repository);
    query.setSql(QStringLiteral("select * from orx_monitor where cat = :cat order by name asc"));
    query.setText(QStringLiteral("cat"), category);
    query.open();
    // Columns are read by their upper-case names, as the database reports them.
    for (; !query.eof(); query.next())
        tree.addNode(query.field(QStringLiteral("NAME")).asText(), query.field(QStringLiteral("ID")).asInteger(),
                     categoryNode);
}

ExportSelectionTree monitorSelection(db::DbSession& repository) {
    db::DbQuery query(repository);
    query.setSql(QStringLiteral("select distinct cat from orx_monitor order by cat asc"));
    query.open();
    ExportSelectionTree tree;
    for (; !query.eof(); query.next()) {
        const QString category = query.field(0).asText();
        // The category node is added first so its monitors can be added under it.
        addMonitors(repository, tree, category, tree.addNode(category));
    }
    return tree;
}

}  // namespace

ExportSelectionTree readExportSelection(db::DbSession& repository, ExportSelectionMode mode) {
    switch (mode) {
    case ExportSelectionMode::Statspack:
        return reportSelection(repository, false);
    case ExportSelectionMode::Awr:
        return reportSelection(repository, true);
    case ExportSelectionMode::Monitors:
        return monitorSelection(repository);
    }
    // Reached only for a value outside the enumeration, which yields an empty tree.
    return {};
}

}  // namespace orx::reports
