/*
 * Sets up an installed repository plus a fixed report, database entry and three-row result table
 * for the alerting tests. Helpers turn picked grid cells into a CellSelection, insert saved
 * properties through PropertyStore, and run counting queries. Every member is filled only by
 * SetUp, so the helpers work only from a test body or from a derived SetUp that first calls this
 * one.
 */
#pragma once

#include "alerting/property_store.h"
#include "charts/building/chart_book.h"

#include "../support/repository_fixture.h"

namespace orx::testing {

// An installed repository and a small report result of database 4242:1 to pick cells from: the
// first column names the row, "Waits" and "Time (s)" are numeric, "Class" is text.
class AlertingFixture : public RepositoryFixture {
protected:
    void SetUp() override {
        RepositoryFixture::SetUp();
        // repository_ owns the session that the helpers, and the stores built on it in the tests,
        // all share.
        repository_ = installedRepository();
        report_.id = 7;
        report_.title = QStringLiteral("Top Wait Events");
        report_.sql = QStringLiteral("select event, waits, time, class from events");
        database_.dbid = 4242;
        database_.instanceNumber = 1;
        database_.key = QStringLiteral("PROD:1");
        table_.columns = {{QStringLiteral("Event"), true},
                          {QStringLiteral("Waits"), false},
                          {QStringLiteral("Time (s)"), false},
                          {QStringLiteral("Class"), true}};
        table_.rows = {{QStringLiteral("db file sequential read"), QStringLiteral("10.00"), QStringLiteral("1.50"),
                        QStringLiteral("User I/O")},
                       {QStringLiteral("log file sync"), QStringLiteral("20.00"), QStringLiteral("2.50"),
                        QStringLiteral("Commit")},
                       {QStringLiteral("latch free"), QStringLiteral("30.00"), QStringLiteral("3.50"),
                        QStringLiteral("Other")}};
    }

    // Pairs the fixture's report, database and table with the given cells; `awr` stays false,
    // which is STATSPACK, unless asked.
    charts::CellSelection cells(std::vector<charts::GridCell> picked, bool awr = false) const {
        return {report_, database_, awr, table_, std::move(picked)};
    }

    // A saved property named `name` of 4242:1 (or of `dbid`:`instanceNumber`), of STATSPACK unless `awr`.
    alerting::StatisticProperty saved(const QString& name, bool awr = false, qint64 dbid = 4242,
                                      int instanceNumber = 1) {
        alerting::StatisticProperty property;
        property.reportId = report_.id;
        property.dbid = dbid;
        property.instanceNumber = instanceNumber;
        // Field 1 is the "Waits" column (Event is 0), matching the " - Waits" suffix given to
        // statName.
        property.fieldNumber = 1;
        property.referenceField = QStringLiteral("Event");
        property.referenceValue = name;
        property.statName = name + QStringLiteral(" - Waits");
        property.query = report_.sql;
        property.message = QStringLiteral("own message of ") + name;
        property.color = QStringLiteral("$000000FF");
        property.awr = awr;
        // The insert writes the assigned id back into `property`, so the returned copy carries the
        // repository id the tests compare against.
        alerting::PropertyStore(*repository_).insert(property);
        return property;
    }

    // Runs a query that yields one number, such as a count(*), on the fixture's repository.
    qint64 number(const QString& sql) const { return count(*repository_, sql); }

    std::unique_ptr<db::DbSession> repository_;
    reports::ReportNode report_;
    reports::DatabaseEntry database_;
    reports::ReportTable table_;
};

}  // namespace orx::testing
