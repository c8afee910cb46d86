#pragma once

#include "reports/catalogue/report_set_catalogue.h"
#include "reports/catalogue/report_set_loader.h"
#include "repository/creation/repository_objects.h"
#include "repository/db/db_statement.h"
#include "workload_instance.h"

#include <QDir>

namespace orx::testing {

// REPO in `root`, a repository owned by ORX (password "orx") holding the 10.2 STATSPACK and AWR
// report sets, as the report page and orxcli read their reports.
inline void createReportRepository(const std::filesystem::path& root) {
    engine::InstanceOptions options;
    options.sysPassword = "sys";
    engine::InstanceStore(root).create("REPO", options);
    const auto sys = openSession(root, QStringLiteral("sys/sys@REPO"));
    for (const char* sql : {"create user orx identified by orx", "grant connect, resource to orx"}) {
        db::DbStatement statement(*sys);
        statement.setSql(QString::fromLatin1(sql));
        statement.execute();
    }
    const auto orx = openSession(root, QStringLiteral("orx/orx@REPO"));
    const QString tables = QDir(qEnvironmentVariable("ORX_SHARE")).filePath(QStringLiteral("SQL/ORXTabs.sql"));
    createRepositoryTablesIfMissing(*orx, tables, {});
    for (const bool awr : {false, true})
        reports::loadReportSet(*orx, *reports::prebuiltReportSet(QStringLiteral("10.2."), awr));
    orx->commit();
}

}  // namespace orx::testing
