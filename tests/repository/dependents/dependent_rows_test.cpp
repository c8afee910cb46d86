/*
 * Checks the repository functions that delete alert properties, together with their child rows
 * and, for a report set, the reports. Each case runs on the rows that SetUp committed. It compares
 * the ids left in orx_alert_def, worx_reports and every child table, then rolls back so that the
 * next case starts from the same rows. ids() reads one column, sorted and joined by commas, so
 * "1,3,4" lists the survivors.
 */
#include "repository/dependents/dependent_rows.h"

#include "../../support/repository_fixture.h"

#include <functional>

namespace orx::testing {
namespace {

// Each of these tables holds one row per property, keyed by stat_id. Every case expects the same
// survivors here as in orx_alert_def.
const QStringList kChildTables{QStringLiteral("orx_baselines"), QStringLiteral("orx_sched"),
                               QStringLiteral("orx_fv_stat"), QStringLiteral("orx_alert_history")};

// Two reports (10.2 STATSPACK id 1, 11.1 AWR id 2) and four properties: 1 and 2 of report 1 on
// database 4242, 3 of report 2 on 4242, 4 of report 1 on database 7777; each property has one
// row in every child table, with the child's id equal to its property's.
class DependentRowsTest : public RepositoryFixture {
protected:
    void SetUp() override {
        RepositoryFixture::SetUp();
        repository_ = installedRepository();
        execute(*repository_, QStringLiteral("insert into worx_reports (id, title, version, awr) "
                                             "values (1, 'Waits', '10.2.', 'N')"));
        execute(*repository_, QStringLiteral("insert into worx_reports (id, title, version, awr) "
                                             "values (2, 'Load', '11.1.', 'Y')"));
        // Each tuple is (property id, report id, database id), and the instance number is always
        // 1.
        const std::tuple<int, int, int> properties[] = {{1, 1, 4242}, {2, 1, 4242}, {3, 2, 4242}, {4, 1, 7777}};
        for (const auto& [id, report, dbid] : properties) {
            execute(*repository_, QStringLiteral("insert into orx_alert_def (id, rep_id, dbid, inst_num) "
                                                 "values (%1, %2, %3, 1)")
                                      .arg(id)
                                      .arg(report)
                                      .arg(dbid));
            for (const QString& table : kChildTables)
                execute(*repository_,
                        QStringLiteral("insert into %1 (id, stat_id) values (%2, %2)").arg(table).arg(id));
        }
        // Committed so that each case's rollback returns to these rows and not to empty tables.
        repository_->commit();
    }

    QString ids(const QString& table, const QString& column) const {
        db::DbQuery query(*repository_);
        // order by 1 sorts on the selected column, so the joined string does not depend on row
        // order.
        query.setSql(QStringLiteral("select %1 from %2 order by 1").arg(column, table));
        query.open();
        QStringList values;
        for (; !query.eof(); query.next()) values.append(query.field(0).asText());
        return values.join(u',');
    }

    std::unique_ptr<db::DbSession> repository_;
};

TEST_F(DependentRowsTest, EachRemovalTakesExactlyItsPropertiesAndTheirChildren) {
    struct Case {
        const char* what;
        std::function<void(db::DbSession&)> remove;
        const char* propertiesLeft;
        const char* reportsLeft;
    };
    // removeProperty(2) leaves 1,3,4. Removing report 1's dependents takes properties 1, 2 and 4
    // but keeps the report. The '10.2.' set with false also removes report 1, while the same set
    // with true removes nothing. Database 4242 takes properties 1 to 3 and keeps 4 on 7777.
    const Case cases[] = {
        {"one property", [](db::DbSession& s) { repository::removeProperty(s, 2); }, "1,3,4", "1,2"},
        {"a report's properties", [](db::DbSession& s) { repository::removeReportDependents(s, 1); }, "3", "1,2"},
        {"a report set", [](db::DbSession& s) { repository::removeReportSet(s, QStringLiteral("10.2."), false); },
         "3", "2"},
        {"the other kind's set", [](db::DbSession& s) { repository::removeReportSet(s, QStringLiteral("10.2."), true); },
         "1,2,3,4", "1,2"},
        {"a database", [](db::DbSession& s) { repository::removeDatabaseDependents(s, 4242); }, "4", "1,2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.remove(*repository_);
        EXPECT_EQ(ids(QStringLiteral("orx_alert_def"), QStringLiteral("id")), QString::fromLatin1(c.propertiesLeft));
        EXPECT_EQ(ids(QStringLiteral("worx_reports"), QStringLiteral("id")), QString::fromLatin1(c.reportsLeft));
        // Every child table must lose exactly the rows of the removed properties.
        for (const QString& table : kChildTables)
            EXPECT_EQ(ids(table, QStringLiteral("stat_id")), QString::fromLatin1(c.propertiesLeft)) << table.toStdString();
        // The rollback only undoes the case because the removal functions do not commit, as the
        // next test checks.
        repository_->rollback();
    }
}

TEST_F(DependentRowsTest, NothingIsCommittedByTheRemovalItself) {
    // After the rollback every property and history row is back, so committing is left to the
    // caller.
    repository::removeDatabaseDependents(*repository_, 4242);
    repository_->rollback();
    EXPECT_EQ(ids(QStringLiteral("orx_alert_def"), QStringLiteral("id")), QStringLiteral("1,2,3,4"));
    EXPECT_EQ(ids(QStringLiteral("orx_alert_history"), QStringLiteral("stat_id")), QStringLiteral("1,2,3,4"));
}

}  // namespace
}  // namespace orx::testing
