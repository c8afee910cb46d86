/*
 * Checks how prebuilt report sets are written into worx_reports. Some tests call loadReportSet
 * directly. Others go through ReportSetInstaller, which adds prompts, progress reporting, table
 * creation and a commit. Each test starts from the installed repository session that the fixture
 * opens in SetUp. The rows helper counts matching rows. The installer helper records every
 * operation the installer begins, so tests can check the order and size of the work.
 */
#include "reports/catalogue/report_set_catalogue.h"
#include "reports/catalogue/report_set_installer.h"
#include "reports/catalogue/report_set_loader.h"

#include "../../support/repository_fixture.h"

namespace orx::reports {
namespace {

class ReportSetLoaderTest : public testing::RepositoryFixture {
protected:
    void SetUp() override {
        RepositoryFixture::SetUp();
        repository_ = installedRepository();
    }

    qint64 rows(const QString& condition) const {
        // The condition is pasted after "where" as raw SQL, so callers write it in SQL, e.g.
        // rows("awr = 'Y'") counts the AWR rows.
        return count(*repository_, QStringLiteral("select count(*) from worx_reports where ") + condition);
    }

    // operations may be null, and then the progress callback does nothing. Otherwise each begun
    // operation is recorded as its name, a space and its step count, e.g. "Load Reports 33".
    ReportSetInstaller installer(std::vector<QString>* operations = nullptr) {
        ReportSetInstaller::Progress progress;
        progress.begin = [operations](const QString& operation, int steps) {
            if (operations) operations->push_back(operation + u' ' + QString::number(steps));
        };
        // Each call builds a new installer over the fixture's session and prompts_, so answers
        // queued on prompts_ before the call are the ones it meets.
        return ReportSetInstaller(*repository_, prompts_, tablesScript(), progress);
    }

    std::unique_ptr<db::DbSession> repository_;
};

// Loads STATSPACK 11.1., then AWR 11.1., then STATSPACK 11.1. again. The reload must replace the
// 77 STATSPACK rows with 77 new ones numbered after the highest AWR id, not reuse ids 2 to 78.
TEST_F(ReportSetLoaderTest, LoadingASetTwiceReplacesItsRowsWithNewIdentifiers) {
    const ReportSet& statspack111 = *prebuiltReportSet(QStringLiteral("11.1."), false);
    loadReportSet(*repository_, statspack111);
    // The first load numbers its 77 rows 2 through 78.
    EXPECT_EQ(count(*repository_, "select min(id) from worx_reports"), 2);
    EXPECT_EQ(count(*repository_, "select max(id) from worx_reports"), 78);
    loadReportSet(*repository_, *prebuiltReportSet(QStringLiteral("11.1."), true));
    const qint64 awrMax = count(*repository_, "select max(id) from worx_reports");

    int progressed = 0;
    // The callback's loaded count after the last call is the number of rows written for the set,
    // 77 here.
    loadReportSet(*repository_, statspack111, [&](const ReportSet&, int loaded) { progressed = loaded; });
    EXPECT_EQ(progressed, 77);
    EXPECT_EQ(rows("version = '11.1.' and awr = 'N'"), 77);
    EXPECT_EQ(count(*repository_, "select min(id) from worx_reports where awr = 'N'"), awrMax + 1);
    // Every loaded row of either kind gets src_id 1, rep_id 0 and non-null descr and query: 77
    // STATSPACK plus 72 AWR rows.
    EXPECT_EQ(rows("src_id = 1 and rep_id = 0 and descr is not null and query is not null"), 77 + 72);
}

// In id order the rows follow the set's reports list, and query || query1 rejoins the SQL even
// where it was split.
TEST_F(ReportSetLoaderTest, RowsKeepTheListsCategoryTitleSeqAndText) {
    const ReportSet& statspack920 = *prebuiltReportSet(QStringLiteral("9.2.0"), false);
    loadReportSet(*repository_, statspack920);
    db::DbQuery query(*repository_);
    query.setSql(QStringLiteral("select category, title, seq, query || query1, descr, version from worx_reports order by id"));
    query.open();
    for (const PrebuiltReport& report : statspack920.reports) {
        ASSERT_FALSE(query.eof());
        EXPECT_EQ(query.field(0).asText(), report.category);
        EXPECT_EQ(query.field(1).asText(), report.title);
        EXPECT_EQ(query.field(2).asInteger(), report.seq);
        EXPECT_EQ(query.field(3).asText(), report.query);
        EXPECT_EQ(query.field(4).asText(), report.description);
        EXPECT_EQ(query.field(5).asText(), QStringLiteral("9.2.0"));
        query.next();
    }
}

// Loading AWR 10.2. twice replaces only its own rows: 62 AWR rows remain and the 74 STATSPACK rows
// of the same version are untouched.
TEST_F(ReportSetLoaderTest, AnAwrSetLeavesTheStatspackRowsOfItsVersionAlone) {
    loadReportSet(*repository_, *prebuiltReportSet(QStringLiteral("10.2."), false));
    loadReportSet(*repository_, *prebuiltReportSet(QStringLiteral("10.2."), true));
    loadReportSet(*repository_, *prebuiltReportSet(QStringLiteral("10.2."), true));
    EXPECT_EQ(rows("version = '10.2.' and awr = 'N'"), 74);
    EXPECT_EQ(rows("version = '10.2.' and awr = 'Y'"), 62);
}

// A set built by hand, with one 4001-character SQL and one short one, shows the loader needs no
// catalogue entry.
TEST_F(ReportSetLoaderTest, SqlBeyondFourThousandCharactersGoesOnInQuery1) {
    ReportSet custom;
    custom.versionKey = QStringLiteral("10.2.");
    custom.package = QStringLiteral("sp102");
    // 21 characters of select text plus 3979 x characters make 4000, so the trailing y is
    // character 4001, the one that must spill into query1.
    const QString longSql = QStringLiteral("select 1 from dual --") + QString(3979, u'x') + u'y';
    ASSERT_EQ(longSql.size(), 4001);
    custom.reports = {{QStringLiteral("1. General"), 1, QStringLiteral("Long"), longSql, QStringLiteral("d")},
                      {QStringLiteral("1. General"), 2, QStringLiteral("Short"), QStringLiteral("select 2 from dual"), {}}};
    loadReportSet(*repository_, custom);
    db::DbQuery query(*repository_);
    // Ordered by seq, the long report (seq 1) comes first.
    query.setSql(QStringLiteral("select length(query), query1 from worx_reports order by seq"));
    query.open();
    EXPECT_EQ(query.field(0).asInteger(), 4000);
    EXPECT_EQ(query.field(1).asText(), QStringLiteral("y"));
    query.next();
    // SQL that fits in 4000 characters leaves query1 null, not an empty string.
    EXPECT_TRUE(query.field(1).isNull());
}

// Both load and remove refuse an empty choice with a prompt and return false. Then, with AWR 11.1.
// committed, answering No to the overwrite note must leave all 72 of its rows.
TEST_F(ReportSetLoaderTest, InstallerRefusesAnEmptyChoiceAndKeepsRowsWhenTheUserSaysNo) {
    EXPECT_FALSE(installer().load({}));
    EXPECT_EQ(prompts_.lastText(),
              "Please select Oracle STATSPACK or AWR versions you want to load pre-built reports for.");
    EXPECT_FALSE(installer().remove({}));
    EXPECT_TRUE(prompts_.lastText().startsWith("Please select Oracle STATSPACK or AWR versions you want to remove"));

    const ReportSet* awr111 = prebuiltReportSet(QStringLiteral("11.1."), true);
    loadReportSet(*repository_, *awr111);
    repository_->commit();
    prompts_.answer(false);
    EXPECT_FALSE(installer().load({awr111}));
    EXPECT_TRUE(prompts_.lastText().startsWith("Note that all existing reports for the selected STATSPACK or AWR"));
    EXPECT_EQ(rows("awr = 'Y'"), 72);
}

// AWR 10.1. is passed before STATSPACK 8.1.7, yet the 33-step load runs first. The first 10.1. id
// is 35, so 8.1.7 took ids 2 to 34 (33 rows) and the 58 AWR rows followed, 91 in all.
TEST_F(ReportSetLoaderTest, InstallerLoadsChosenSetsInCatalogueOrderAndCommits) {
    std::vector<QString> operations;
    const ReportSet* awr101 = prebuiltReportSet(QStringLiteral("10.1."), true);
    const ReportSet* sp817 = prebuiltReportSet(QStringLiteral("8.1.7"), false);
    prompts_.answer(true);
    EXPECT_TRUE(installer(&operations).load({awr101, sp817}));
    EXPECT_EQ(operations, (std::vector<QString>{"Load Reports 33", "Load Reports 58"}));
    EXPECT_EQ(prompts_.lastText(), "Reports have been successfully loaded.");
    // Committed: another session of the owner sees the rows.
    EXPECT_EQ(count(*connect(QStringLiteral("orx/orxpw@REPO")), "select count(*) from worx_reports"), 91);
    EXPECT_EQ(count(*repository_, "select min(id) from worx_reports where version = '10.1.'"), 35);
}

// With the repository tables dropped, load first reports the table-creation operation and only
// then writes the 40 rows of STATSPACK 9.0.1.
TEST_F(ReportSetLoaderTest, InstallerCreatesTheTablesFirstWhenTheyAreMissing) {
    removeRepositoryTables(*repository_, {});
    std::vector<QString> operations;
    EXPECT_TRUE(installer(&operations).load({prebuiltReportSet(QStringLiteral("9.0.1"), false)}));
    EXPECT_EQ(operations.front(), QStringLiteral("Create Repository Tables 55"));
    EXPECT_EQ(rows("version = '9.0.1'"), 40);
}

// Removing STATSPACK 10.2. deletes every awr = 'N' row of that version, the hand-written row with
// id 1000 included, and keeps the 62 AWR rows.
TEST_F(ReportSetLoaderTest, RemovingASetDeletesUserReportsOfItsVersionAndKindToo) {
    const ReportSet* sp102 = prebuiltReportSet(QStringLiteral("10.2."), false);
    loadReportSet(*repository_, *sp102);
    loadReportSet(*repository_, *prebuiltReportSet(QStringLiteral("10.2."), true));
    execute(*repository_, QStringLiteral("insert into worx_reports (id, rep_id, src_id, category, version, title, awr) "
                                         "values (1000, 0, 0, 'Mine', '10.2.', 'My report', 'N')"));
    EXPECT_TRUE(installer().remove({sp102}));
    EXPECT_EQ(prompts_.lastText(), "Reports have been successfully removed.");
    EXPECT_EQ(rows("awr = 'N'"), 0);
    EXPECT_EQ(rows("awr = 'Y'"), 62);
}

}  // namespace
}  // namespace orx::reports
