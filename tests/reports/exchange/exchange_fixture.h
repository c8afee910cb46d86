/*
 * Test fixture for exporting report sets to XML exchange files and importing them into a second,
 * initially empty repository. SetUp creates the orx2 account and its tables, so target_ holds
 * nothing until a test loads into it, while repository_ holds whatever the test loads there. The
 * helpers load prebuilt sets, export one version with ReportExchangeWriter, read and write raw
 * file bytes, look up report ids, and count rows in the four tables an import fills. seedProperty
 * commits a property together with one baseline and one schedule keyed off its id, so imports and
 * their rollbacks treat them as committed data.
 */
#pragma once

#include "alerting/property_store.h"
#include "reports/exchange/report_exchange_reader.h"
#include "reports/exchange/report_exchange_writer.h"

#include "../../support/report_repository_fixture.h"

#include <QFile>

namespace orx::testing {

// A repository with report sets to export from (repository_) and a second, empty one in another
// instance (target_) to import into; files go to the fixture's temporary folder.
class ExchangeFixture : public ReportRepositoryFixture {
protected:
    void SetUp() override {
        ReportRepositoryFixture::SetUp();
        // The account has to be created as sys before the connect below can log in as orx2.
        runAs("sys/syspw@PROD", {"create user orx2 identified by orxpw", "grant connect, resource to orx2"});
        target_ = connect(QStringLiteral("orx2/orxpw@PROD"));
        createRepositoryTablesIfMissing(*target_, tablesScript(), {});
    }

    // Loads a pre-built set and commits it, so that a failed import's rollback keeps it.
    static void loadInto(db::DbSession& session, const char* key, bool awr = false) {
        // The key is read as Latin-1, and the returned set is dereferenced with no null check, so
        // it must name a set that prebuiltReportSet knows.
        reports::loadReportSet(session, *reports::prebuiltReportSet(QString::fromLatin1(key), awr));
        session.commit();
    }
    void load(const char* key, bool awr) { loadInto(*repository_, key, awr); }

    // Every file a test writes or reads is placed in the fixture's temporary folder dir_, so tests
    // never share files.
    QString path(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }

    static QByteArray contentOf(const QString& file) {
        QFile in(file);
        // A missing or unreadable file gives an empty byte array instead of an error, so any
        // comparison against it simply fails.
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }
    static void writeFile(const QString& file, const QByteArray& content) {
        QFile out(file);
        // A fatal assertion in a helper returns only from the helper, so the calling test keeps
        // running after a failed open.
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(content);
    }

    void exportVersion(db::DbSession& from, const QString& file, const char* key, bool awr, bool properties) {
        // Exports exactly one (version, awr) pair; with properties false the file has no STATPROP
        // sections, and the writer reports its outcome through prompts_.
        reports::ReportExchangeWriter(from, prompts_).exportVersions(file, {{QString::fromLatin1(key), awr}}, properties);
    }

    static qint64 reportId(db::DbSession& session, const char* key, const char* title, bool awr = false) {
        db::DbQuery query(session);
        query.setSql(QStringLiteral("select id from worx_reports where version = :ver and title = :title and awr = :awr"));
        query.setText(QStringLiteral("ver"), QString::fromLatin1(key));
        query.setText(QStringLiteral("title"), QString::fromLatin1(title));
        // The awr column holds 'Y' or 'N', not a boolean.
        query.setText(QStringLiteral("awr"), awr ? QStringLiteral("Y") : QStringLiteral("N"));
        query.open();
        // Returns -1 when no report matches, and seedProperty would then attach its rows to that
        // id.
        return query.eof() ? -1 : query.field(0).asInteger();
    }

    // The row counts of the four tables a file fills.
    static std::vector<qint64> tableCounts(db::DbSession& session) {
        std::vector<qint64> counts;
        // The order of the counts is reports, properties, baselines, schedules, and every expected
        // vector in the tests follows it.
        for (const char* table : {"worx_reports", "orx_alert_def", "orx_baselines", "orx_sched"})
            counts.push_back(count(session, QStringLiteral("select count(*) from ") + QString::fromLatin1(table)));
        return counts;
    }

    // A property on `reportIdValue` with one baseline and one schedule, stored like the pages do.
    qint64 seedProperty(qint64 reportIdValue, const QString& message) {
        alerting::StatisticProperty property;
        property.reportId = reportIdValue;
        property.dbid = 4242;
        property.instanceNumber = 1;
        property.fieldNumber = 2;
        property.referenceField = QStringLiteral("Event");
        property.referenceValue = QStringLiteral("db file sequential read");
        property.statName = QStringLiteral("db file sequential read - Waits");
        property.threshold = 12.25;
        property.operation = QStringLiteral(">=");
        property.active = true;
        property.query = QStringLiteral("select event, waits\r\nfrom t");
        property.message = message;
        property.color = QStringLiteral("$00FF8000");
        property.seriesKind = alerting::SeriesKind::Bar;
        property.snapId = 77;
        // The baseline and schedule rows below are built from property.id as it stands after this
        // insert. For example, id 3 gives baseline and schedule rows with id 30 that point back to
        // 3.
        alerting::PropertyStore(*repository_).insert(property);
        execute(*repository_, QStringLiteral("insert into orx_baselines values (%1, %2, 'Monday peak', 10, 20, "
                                             "'busy & slow', 'N')")
                                  .arg(property.id * 10)
                                  .arg(property.id));
        execute(*repository_,
                QStringLiteral("insert into orx_sched values (%1, %2, to_date('2026-03-01 06:30:15', "
                               "'yyyy-mm-dd hh24:mi:ss'), '1/24', 'Y', 2, 'YNYNYNN', to_date('2026-03-01 08:00:00', "
                               "'yyyy-mm-dd hh24:mi:ss'), to_date('2026-03-01 18:00:00', 'yyyy-mm-dd hh24:mi:ss'), "
                               "1, 0, 3, 'Office Printer', 'N', '/tmp/out.html', 'Y', 'N')")
                    .arg(property.id * 10)
                    .arg(property.id));
        // One commit covers the property, its baseline and its schedule together.
        repository_->commit();
        return property.id;
    }

    std::unique_ptr<db::DbSession> target_;
};

}  // namespace orx::testing
