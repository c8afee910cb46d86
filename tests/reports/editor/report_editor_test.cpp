/*
 * Exercises ReportEditor over a repository holding the STATSPACK 10.2. prebuilt set. It covers
 * opening a report, editing fields and SQL, test gating, saving, reverting, creating and removing.
 * The fixture logs each listener call as the awr flag of the changed kind and stubs prompts
 * through prompts_ so texts can be compared and answers queued. It also writes rows behind the
 * editor's back with plain SQL. Failure paths use a second session of the user CLERK with limited
 * grants, so errors come from the database and the tests can check that the page and tables stay
 * unchanged.
 */
#include "reports/editor/report_editor.h"

#include "reports/catalogue/report_set_catalogue.h"
#include "reports/navigator/report_config_tree.h"
#include "reports/navigator/report_list.h"
#include "repository/db/db_error.h"

#include "../../support/report_repository_fixture.h"

#include <functional>

namespace orx::reports {
namespace {

const QString kSavedMessage = QStringLiteral("Report has been successfully saved to the repository.");
const QString kNotSavedYet = QStringLiteral("You do not save a new report to the repository yet.");
const QString kSaveBeforeTesting = QStringLiteral("You must save the report to the repository before testing report.");

class ReportEditorTest : public testing::ReportRepositoryFixture {
protected:
    // Only the STATSPACK 10.2. set is loaded here; AWR rows exist only where a test loads them.
    void SetUp() override {
        ReportRepositoryFixture::SetUp();
        load("10.2.", false);
        editor_ = std::make_unique<ReportEditor>(*repository_, prompts_);
        // Each listener call appends its awr flag, so tests see how often and for which kind the
        // editor announced a change.
        editor_->setListener({[this](bool awr) { changedKinds_.append(awr); }});
    }

    // count returns the single selected value, here the id. The predefined-save test treats 0 as
    // "no such row yet".
    qint64 reportId(const QString& title, bool awr = false) const {
        return count(*repository_,
                     QStringLiteral("select id from worx_reports where title = '%1' and version = '10.2.' and awr = '%2'")
                         .arg(title, awrFlag(awr)));
    }

    // A failed ASSERT here ends only this helper, so the calling test body goes on.
    void openPredefined(bool awr = false) {
        ASSERT_TRUE(editor_->open(reportId(QStringLiteral("Top Wait Events"), awr), QStringLiteral("10.2."), awr));
    }

    // A user's report of STATSPACK 10.2., written behind the editor's back.
    qint64 insertUserReport(const QString& category = QStringLiteral("Mine")) const {
        // The next id after the highest, so the row never clashes with loaded ids. It carries
        // src_id 0, rep_id 0 and seq 0, the same values a newly saved report gets.
        const qint64 id = count(*repository_, QStringLiteral("select max(id) + 1 from worx_reports"));
        execute(*repository_, QStringLiteral("insert into worx_reports (id, rep_id, src_id, category, version, title, "
                                             "query, seq, awr) values (%1, 0, 0, '%2', '10.2.', 'Sessions', "
                                             "'select count(*) from v$session', 0, 'N')")
                                  .arg(id)
                                  .arg(category));
        return id;
    }

    // Every row of a table as text, to see that nothing was written.
    QString tableText(const QString& table) const {
        // Rows are ordered by id, fields joined by | and rows by newlines, so any insert, delete
        // or changed value changes the text.
        db::DbQuery query(*repository_);
        query.setSql(QStringLiteral("select * from %1 order by id").arg(table));
        query.open();
        QStringList rows;
        for (; !query.eof(); query.next()) {
            QStringList values;
            for (int i = 0; i < query.fieldCount(); ++i) values.append(query.field(i).asText());
            rows.append(values.join(u'|'));
        }
        return rows.join(u'\n');
    }

    QString column(qint64 id, const QString& expression) const {
        db::DbQuery query(*repository_);
        // expression is pasted as SQL, so callers pass concatenations such as src_id||'/'||seq to
        // compare several columns in one string.
        query.setSql(QStringLiteral("select %1 from worx_reports where id = %2").arg(expression).arg(id));
        query.open();
        return query.field(0).asText();
    }

    // newReport must succeed first. fields then takes category, name and description in that
    // order.
    void fillNewReport(const QString& category, const QString& name, const QString& sql) {
        ASSERT_TRUE(editor_->newReport());
        editor_->fields = {category, name, QStringLiteral("written by a test")};
        editor_->setSqlText(sql);
    }

    // A session of the user CLERK, who reaches ORX's repository tables through private synonyms
    // with only the given grants.
    std::unique_ptr<db::DbSession> clerk(const QStringList& grants) const {
        // sys creates CLERK with connect, resource and synonym rights. The owner then grants
        // exactly the listed privileges and commits. CLERK's private synonyms let the editor use
        // unqualified table names in that session.
        runAs(QStringLiteral("sys/syspw@REPO"),
              {"create user clerk identified by clerkpw", "grant connect, resource to clerk", "grant create synonym to clerk"});
        const auto owner = connect(QStringLiteral("orx/orxpw@REPO"));
        for (const QString& grant : grants) execute(*owner, grant + QStringLiteral(" to clerk"));
        owner->commit();
        auto session = connect(QStringLiteral("clerk/clerkpw@REPO"));
        for (const char* table : {"worx_reports", "orx_alert_def", "orx_baselines", "orx_sched", "orx_fv_stat",
                                  "orx_alert_history"})
            execute(*session, QStringLiteral("create synonym %1 for orx.%1").arg(QLatin1String(table)));
        return session;
    }

    // The Oracle error code an action fails with; 0 when it does not fail.
    static int failureCode(const std::function<void()>& action) {
        // Only DbError is caught; any other exception still fails the test.
        try {
            action();
        } catch (const db::DbError& error) {
            return error.code();
        }
        return 0;
    }

    static QString awrFlag(bool awr) { return awr ? QStringLiteral("Y") : QStringLiteral("N"); }

    std::unique_ptr<ReportEditor> editor_;
    QList<bool> changedKinds_;
};

// An AWR row of 10.2. and a STATSPACK row of 9.2.0 are added with their own categories. Neither
// may appear, so categories() must equal the sorted distinct categories of the STATSPACK 10.2.
// set.
TEST_F(ReportEditorTest, OpeningShowsTheRowAndTheCategoriesOfItsVersionAndKindOnly) {
    execute(*repository_, QStringLiteral("insert into worx_reports (id, category, version, title, awr) values "
                                         "(9001, 'AWR only', '10.2.', 'a', 'Y')"));
    execute(*repository_, QStringLiteral("insert into worx_reports (id, category, version, title, awr) values "
                                         "(9002, 'Older only', '9.2.0', 'b', 'N')"));
    openPredefined();

    const ReportSet& set = *prebuiltReportSet(QStringLiteral("10.2."), false);
    QStringList expectedCategories;
    for (const PrebuiltReport& report : set.reports)
        if (!expectedCategories.contains(report.category)) expectedCategories.append(report.category);
    expectedCategories.sort();
    EXPECT_EQ(editor_->categories(), expectedCategories);

    const auto prebuilt = std::find_if(set.reports.begin(), set.reports.end(),
                                       [](const PrebuiltReport& r) { return r.title == "Top Wait Events"; });
    ASSERT_NE(prebuilt, set.reports.end());
    EXPECT_EQ(editor_->fields.category, prebuilt->category);
    EXPECT_EQ(editor_->fields.name, prebuilt->title);
    EXPECT_EQ(editor_->fields.description, prebuilt->description);
    EXPECT_EQ(editor_->sqlText(), prebuilt->query);
    EXPECT_EQ(editor_->versionKey(), QStringLiteral("10.2."));
    EXPECT_TRUE(editor_->isPredefined());
    EXPECT_FALSE(editor_->isModified());
    EXPECT_TRUE(prompts_.entries().isEmpty());

    // An unknown id fails open with this message. A row deleted after opening makes revert fail
    // the same way, so revert reads the row again from the repository.
    const QString gone = QStringLiteral("Cannot find information for the specified report.");
    EXPECT_FALSE(editor_->open(424242, QStringLiteral("10.2."), false));
    EXPECT_EQ(prompts_.texts(), QStringList({gone}));

    const qint64 user = insertUserReport();
    ASSERT_TRUE(editor_->open(user, QStringLiteral("10.2."), false));
    execute(*repository_, QStringLiteral("delete from worx_reports where id = %1").arg(user));
    EXPECT_FALSE(editor_->revert());
    EXPECT_EQ(prompts_.texts(), QStringList({gone, gone}));
}

// The test gate passes only while the shown SQL equals the stored SQL. Setting identical text is
// not a change, but one added newline is, and revert or a save makes the two equal again. The
// closing prompt list gives the order: refusal, predefined-save question, saved message, refusal
// for the new report.
TEST_F(ReportEditorTest, TestReportRefusesWhileTheShownTextIsNotTheStoredOne) {
    openPredefined();
    const QString stored = editor_->sqlText();
    EXPECT_TRUE(editor_->testGate());
    editor_->setSqlText(stored);
    EXPECT_FALSE(editor_->isModified()) << "the same text is no change";
    EXPECT_TRUE(editor_->testGate());

    editor_->setSqlText(stored + QStringLiteral("\n"));
    EXPECT_FALSE(editor_->testGate());
    EXPECT_TRUE(editor_->revert());
    EXPECT_EQ(editor_->sqlText(), stored);
    EXPECT_TRUE(editor_->testGate());

    editor_->setSqlText(stored + QStringLiteral("\n"));
    // Yes to the question a predefined report asks before it is saved.
    prompts_.answer(true);
    ASSERT_TRUE(editor_->save());
    EXPECT_TRUE(editor_->testGate());

    ASSERT_TRUE(editor_->newReport());
    EXPECT_FALSE(editor_->testGate()) << "a new report has nothing stored to test";
    EXPECT_EQ(prompts_.texts(), QStringList({kSaveBeforeTesting, "Are you sure to modify standard STATSPACK report?",
                                             kSavedMessage, kSaveBeforeTesting}));
}

// Each case opens the predefined report, renames it and changes its SQL. Yes writes only title and
// query, leaving src_id, seq, version, awr and rep_id as they were, and the report stays
// predefined and cannot be removed. No writes nothing, keeps the page modified and shows only the
// question.
TEST_F(ReportEditorTest, SavingAPredefinedReportAsksFirstAndKeepsItPredefined) {
    struct Case {
        bool awr;
        bool yes;
        const char* question;
    };
    for (const Case& c : {Case{false, true, "Are you sure to modify standard STATSPACK report?"},
                          Case{false, false, "Are you sure to modify standard STATSPACK report?"},
                          Case{true, true, "Are you sure to modify standard AWR report?"},
                          Case{true, false, "Are you sure to modify standard AWR report?"}}) {
        SCOPED_TRACE(c.question + QString(c.yes ? " Yes" : " No").toStdString());
        // AWR 10.2. is loaded at the first AWR case only; later cases find its row already there.
        if (c.awr && reportId(QStringLiteral("Top Wait Events"), true) == 0) load("10.2.", true);
        openPredefined(c.awr);
        const qint64 id = editor_->id();
        const QString before = tableText(QStringLiteral("worx_reports"));
        const QString kept = column(id, QStringLiteral("src_id||'/'||seq||'/'||version||'/'||awr||'/'||rep_id"));
        editor_->fields.name = QStringLiteral("Top Wait Events (mine)");
        editor_->setSqlText(QStringLiteral("select %1 from dual").arg(c.yes ? 1 : 0));
        prompts_.clear();
        prompts_.answer(c.yes);

        EXPECT_EQ(editor_->save(), c.yes);
        EXPECT_EQ(prompts_.entries().first().text, c.question);
        if (c.yes) {
            EXPECT_EQ(column(id, QStringLiteral("title||'/'||query")), QStringLiteral("Top Wait Events (mine)/select 1 from dual"));
            EXPECT_EQ(column(id, QStringLiteral("src_id||'/'||seq||'/'||version||'/'||awr||'/'||rep_id")), kept);
            EXPECT_TRUE(editor_->isPredefined());
            EXPECT_FALSE(editor_->isModified());
            EXPECT_EQ(changedKinds_.takeLast(), c.awr);
            EXPECT_FALSE(editor_->remove());
            EXPECT_EQ(prompts_.lastText(), QStringLiteral("You cannot remove pre-defined report from the repository."));
            EXPECT_EQ(column(id, QStringLiteral("count(*)")), QStringLiteral("1"));
            // The title is put back so the next case's openPredefined still finds Top Wait Events.
            execute(*repository_, QStringLiteral("update worx_reports set title = 'Top Wait Events' where id = %1").arg(id));
        } else {
            EXPECT_EQ(tableText(QStringLiteral("worx_reports")), before);
            EXPECT_TRUE(editor_->isModified());
            EXPECT_EQ(prompts_.entries().size(), 1);
        }
    }
}

// The listener rebuilds a report list and a config tree, so the new category must reach both
// through the change notice alone. The saved row gets the next id, rep_id, src_id and seq 0,
// version 10.2., awr N and the description field.
TEST_F(ReportEditorTest, ANewReportInANewCategoryShowsInTheListsAfterSaving) {
    ReportList list(*repository_, {QStringLiteral("10.2."), false, 4242, 1});
    ReportConfigTree tree(false);
    editor_->setListener({[&](bool awr) {
        EXPECT_FALSE(awr);
        list.rebuild({});
        tree.rebuild(*repository_);
    }});
    const qint64 highest = count(*repository_, QStringLiteral("select max(id) from worx_reports"));
    openPredefined();
    fillNewReport(QStringLiteral("99. My Reports"), QStringLiteral("Sessions"), QStringLiteral("select count(*) from v$session"));

    ASSERT_TRUE(editor_->save());
    // Only the saved message appears: a report that is not predefined is saved without a question.
    EXPECT_EQ(prompts_.texts(), QStringList({kSavedMessage}));
    EXPECT_EQ(editor_->id(), highest + 1);
    EXPECT_FALSE(editor_->isPredefined());
    EXPECT_FALSE(editor_->isModified());
    EXPECT_TRUE(editor_->categories().contains(QStringLiteral("99. My Reports")));
    EXPECT_EQ(column(editor_->id(), QStringLiteral("rep_id||'/'||src_id||'/'||seq||'/'||version||'/'||awr||'/'||descr")),
              QStringLiteral("0/0/0/10.2./N/written by a test"));

    const auto category = std::find_if(list.categories().begin(), list.categories().end(),
                                       [](const ReportList::Category& c) { return c.caption == "99. My Reports"; });
    ASSERT_NE(category, list.categories().end());
    ASSERT_EQ(category->reports.size(), 1u);
    EXPECT_EQ(category->reports.front().id, editor_->id());
    EXPECT_EQ(tree.versions().front().categories.back().caption, QStringLiteral("99. My Reports"));

    EXPECT_TRUE(editor_->newReport()) << "the saved report is no longer new";
}

// SQL is cut at character 4000. 4500 gives 4000 and 500; exactly 4000 leaves query1 null, read as
// 0 through nvl; 4001 puts one character in query1; 8000 fills both. A second editor opening the
// row must rejoin the text unchanged.
TEST_F(ReportEditorTest, LongTextsAreSplitAtTheQueryColumnAndReadBackWhole) {
    struct Case {
        int length;
        int query;
        int query1;
    };
    for (const Case& c : {Case{4500, 4000, 500}, Case{4000, 4000, 0}, Case{4001, 4000, 1}, Case{8000, 4000, 4000}}) {
        SCOPED_TRACE(c.length);
        openPredefined();
        const QString head = QStringLiteral("select 1 from dual -- ");
        QString sql = head + QString(c.length - head.size(), u'x');
        sql[3999] = u'A';  // the characters on both sides of the cut are told apart
        if (c.length > 4000) sql[4000] = u'B';
        fillNewReport(QStringLiteral("Long"), QStringLiteral("Long %1").arg(c.length), sql);
        ASSERT_TRUE(editor_->save());
        EXPECT_EQ(column(editor_->id(), QStringLiteral("length(query)||'/'||nvl(length(query1),0)")),
                  QStringLiteral("%1/%2").arg(c.query).arg(c.query1));

        ReportEditor reader(*repository_, prompts_);
        ASSERT_TRUE(reader.open(editor_->id(), QStringLiteral("10.2."), false));
        EXPECT_EQ(reader.sqlText(), sql);
    }
}

// Each case starts from the predefined report and clears prompts after prepare, so only prompts
// from the act count. The act must show exactly one message, leave no queued answer unused, leave
// the table unchanged and call no listener. A blank category or blank SQL counts as missing.
// Reverting an unsaved new report shows the message yet returns true; every other refusal returns
// false.
TEST_F(ReportEditorTest, RefusalsShowTheirMessageAndWriteNothing) {
    struct Case {
        const char* name;
        std::function<void()> prepare;
        std::function<bool()> act;
        QString message;
        bool result = false;  // what the refused action returns
    };
    const std::vector<Case> cases{
        {"no category", [&] { editor_->fields.category = QStringLiteral("  "); }, [&] { return editor_->save(); },
         QStringLiteral("The report's category is not specified.")},
        {"no name", [&] { editor_->fields.name.clear(); }, [&] { return editor_->save(); },
         QStringLiteral("The report's name is not specified.")},
        {"no SQL", [&] { editor_->setSqlText(QStringLiteral("\n ")); }, [&] { return editor_->save(); },
         QStringLiteral("The report's SQL query is not specified.")},
        {"a second new report", [&] { editor_->newReport(); }, [&] { return editor_->newReport(); }, kNotSavedYet},
        {"reverting a new report", [&] { editor_->newReport(); }, [&] { return editor_->revert(); }, kNotSavedYet,
         true},
        {"removing a pre-defined report", [] {}, [&] { return editor_->remove(); },
         QStringLiteral("You cannot remove pre-defined report from the repository.")},
        {"removal answered No",
         [&] {
             ASSERT_TRUE(editor_->open(insertUserReport(), QStringLiteral("10.2."), false));
             prompts_.answer(false);
         },
         [&] { return editor_->remove(); }, QStringLiteral("Are you sure?")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openPredefined();
        c.prepare();
        prompts_.clear();
        const QString before = tableText(QStringLiteral("worx_reports"));

        EXPECT_EQ(c.act(), c.result);
        EXPECT_EQ(prompts_.texts(), QStringList({c.message}));
        EXPECT_TRUE(prompts_.allAnswersUsed());
        EXPECT_EQ(tableText(QStringLiteral("worx_reports")), before);
        EXPECT_TRUE(changedKinds_.isEmpty());
    }
}

// The removed report owns alert definition 1 and the kept one owns 2, and each child table has
// rows with stat_id 1 and 2. Removal must delete definition 1 and every child row with stat_id 1,
// and nothing of 2. It calls the listener once with false and leaves an empty new page of the same
// version, which then leaves without a question.
TEST_F(ReportEditorTest, RemovingAReportDeletesItsStatisticPropertiesAndWhatHangsOffThem) {
    const qint64 removed = insertUserReport();
    const qint64 kept = reportId(QStringLiteral("Top Wait Events"));
    execute(*repository_, QStringLiteral("insert into orx_alert_def (id, rep_id, dbid, inst_num, stat_name, active) "
                                         "values (1, %1, 4242, 1, 'doomed', 'Y')").arg(removed));
    execute(*repository_, QStringLiteral("insert into orx_alert_def (id, rep_id, dbid, inst_num, stat_name, active) "
                                         "values (2, %1, 4242, 1, 'kept', 'Y')").arg(kept));
    const QStringList children{QStringLiteral("orx_baselines"), QStringLiteral("orx_sched"),
                               QStringLiteral("orx_fv_stat"), QStringLiteral("orx_alert_history")};
    for (const QString& table : children)
        for (const int property : {1, 2})
            execute(*repository_, QStringLiteral("insert into %1 (id, stat_id) values (%2, %2)").arg(table).arg(property));
    ASSERT_TRUE(editor_->open(removed, QStringLiteral("10.2."), false));
    prompts_.answer(true);

    EXPECT_TRUE(editor_->remove());
    EXPECT_EQ(prompts_.texts(),
              QStringList({"Are you sure?", "Report has been successfully removed from the repository."}));
    EXPECT_EQ(count(*repository_, QStringLiteral("select count(*) from worx_reports where id = %1").arg(removed)), 0);
    EXPECT_EQ(tableText(QStringLiteral("orx_alert_def")).section(u'|', 0, 0), QStringLiteral("2"));
    for (const QString& table : children) {
        SCOPED_TRACE(table.toStdString());
        EXPECT_EQ(count(*repository_, QStringLiteral("select count(*) from %1 where stat_id = 1").arg(table)), 0);
        EXPECT_EQ(count(*repository_, QStringLiteral("select count(*) from %1 where stat_id = 2").arg(table)), 1);
    }
    EXPECT_EQ(count(*repository_, QStringLiteral("select count(*) from orx_alert_def")), 1);
    EXPECT_EQ(changedKinds_, QList<bool>({false}));
    EXPECT_TRUE(editor_->isNew());
    EXPECT_EQ(editor_->versionKey(), QStringLiteral("10.2."));
    EXPECT_TRUE(editor_->fields.name.isEmpty());
    EXPECT_TRUE(editor_->remove()) << "a new report leaves the page without a question";
}

TEST_F(ReportEditorTest, AFailingSaveLeavesTheRowAndThePageAsTheyWere) {
    const qint64 id = insertUserReport();
    // Committed so CLERK's separate session can read the row.
    repository_->commit();
    // CLERK may only select, so the update of an opened report and the insert of a new one both
    // fail with error code 1031. The error reaches the caller, the edited fields and modified flag
    // stay, the new page stays new, and no prompt is shown.
    const auto session = clerk({QStringLiteral("grant select on worx_reports")});
    ReportEditor editor(*session, prompts_);
    ASSERT_TRUE(editor.open(id, QStringLiteral("10.2."), false));
    const QString before = tableText(QStringLiteral("worx_reports"));
    editor.fields.name = QStringLiteral("Renamed");
    editor.setSqlText(QStringLiteral("select 2 from dual"));

    EXPECT_EQ(failureCode([&] { editor.save(); }), 1031);
    EXPECT_EQ(editor.fields.name, QStringLiteral("Renamed"));
    EXPECT_TRUE(editor.isModified());

    ASSERT_TRUE(editor.newReport());
    editor.fields = {QStringLiteral("Mine"), QStringLiteral("Another"), {}};
    editor.setSqlText(QStringLiteral("select 3 from dual"));
    EXPECT_EQ(failureCode([&] { editor.save(); }), 1031);
    EXPECT_TRUE(editor.isNew());
    EXPECT_EQ(tableText(QStringLiteral("worx_reports")), before);
    EXPECT_TRUE(prompts_.entries().isEmpty());
}

TEST_F(ReportEditorTest, AFailingRemovalPutsTheDeletedPropertiesBack) {
    const qint64 id = insertUserReport();
    execute(*repository_, QStringLiteral("insert into orx_alert_def (id, rep_id, stat_name) values (1, %1, 'p')").arg(id));
    execute(*repository_, QStringLiteral("insert into orx_sched (id, stat_id) values (1, 1)"));
    // Committed so CLERK's session sees the report, its alert definition and its schedule row.
    repository_->commit();
    // CLERK may delete the properties but not the report row, so removal fails partway with error
    // code 1031. Afterwards CLERK's own session still counts both property rows and the page still
    // holds the report, so the property deletes were undone along with the failed one.
    QStringList grants{QStringLiteral("grant select on worx_reports")};
    for (const char* table : {"orx_alert_def", "orx_baselines", "orx_sched", "orx_fv_stat", "orx_alert_history"})
        grants.append(QStringLiteral("grant select, delete on %1").arg(QLatin1String(table)));
    const auto session = clerk(grants);
    ReportEditor editor(*session, prompts_);
    ASSERT_TRUE(editor.open(id, QStringLiteral("10.2."), false));
    prompts_.answer(true);

    EXPECT_EQ(failureCode([&] { editor.remove(); }), 1031);
    EXPECT_FALSE(editor.isNew());
    EXPECT_EQ(count(*session, QStringLiteral("select count(*) from orx_alert_def")), 1);
    EXPECT_EQ(count(*session, QStringLiteral("select count(*) from orx_sched")), 1);
    EXPECT_EQ(count(*repository_, QStringLiteral("select count(*) from worx_reports where id = %1").arg(id)), 1);
}

}  // namespace
}  // namespace orx::reports
