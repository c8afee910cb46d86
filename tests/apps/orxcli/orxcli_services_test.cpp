/*
 * Runs the orxcli tool as a separate process against a fixture-installed repository, then reads
 * the repository tables directly to check what each command stored. SetUp installs the repository
 * and registers the PROD and TEST databases. The orxcli helper runs every command with the same
 * repository login, and value() reads a stored parameter back. The steps inside each test depend
 * on their order: a service must be saved before tasks can be added to it, and the listing and
 * removal steps rely on the tasks created before them.
 */
#include "../../support/repository_fixture.h"
#include "orxcli_process.h"

#include "service/config/service_date_text.h"


namespace orx {
namespace {

using Outcome = testing::OrxcliOutcome;

// orxcli configuring services in a repository with PROD:1 and TEST:2 registered.
class OrxcliServicesTest : public orx::testing::RepositoryFixture {
protected:
    void SetUp() override {
        RepositoryFixture::SetUp();
        repository_ = installedRepository();
        registerDatabases(*repository_, {{4242, 1, "PROD"}, {5151, 2, "TEST"}});
    }

    Outcome orxcli(const QStringList& arguments) const {
        return testing::runOrxcli(root(), arguments, QStringLiteral("orx/orxpw@REPO"));
    }

    QString value(const QString& where) const {
        db::DbQuery query(*repository_);
        query.setSql(QStringLiteral("select val from orx_service_params where ") + where);
        query.open();
        return query.eof() ? QStringLiteral("<none>") : query.field(0).asText();
    }

    std::unique_ptr<db::DbSession> repository_;
};

TEST_F(OrxcliServicesTest, ConfiguresListsAndRemovesServices) {
    // The first save prints the new service id, 1. "timeout" is stored under 'Timeout', so --set
    // names are matched without regard to case. Parameters not given, such as E-Mail From Name,
    // still receive a value.
    Outcome saved = orxcli({"service", "save", "NightWatch", "--log-file", "/tmp/nw.log", "--comment", "main", "--set",
                            "SMTP Server=mail.local", "--set", "timeout=30"});
    ASSERT_EQ(saved.status, 0) << saved.err.toStdString();
    EXPECT_EQ(saved.out.trimmed(), QStringLiteral("1"));
    EXPECT_EQ(value("param_name = 'SMTP Server'"), QStringLiteral("mail.local"));
    EXPECT_EQ(value("param_name = 'Timeout'"), QStringLiteral("30"));
    EXPECT_EQ(value("param_name = 'E-Mail From Name'"), QStringLiteral("Orrery Enterprise Service"));

    // Saving again under a lowercase name updates service 1. Timeout keeps its earlier 30, so a
    // save changes only the options it is given.
    saved = orxcli({"service", "save", "nightwatch", "--log-file", "/tmp/nw2.log"});
    ASSERT_EQ(saved.status, 0) << saved.err.toStdString();
    EXPECT_EQ(saved.out.trimmed(), QStringLiteral("1")) << "the same service, found without regard to case";
    EXPECT_EQ(value("param_name = 'Timeout'"), QStringLiteral("30"));
    EXPECT_EQ(value("param_name = 'Log File'"), QStringLiteral("/tmp/nw2.log"));

    const Outcome alert = orxcli({"service", "task", "nightwatch", "--db", "prod:1", "--type", "1", "--set",
                                  "Refresh Interval (minutes)=5"});
    ASSERT_EQ(alert.status, 0) << alert.err.toStdString();
    // Repeating the same database and task type overwrites the value (5 becomes 7) instead of
    // adding a second task; the database name is also accepted in lowercase.
    const Outcome again = orxcli({"service", "task", "nightwatch", "--db", "PROD:1", "--type", "1", "--set",
                                  "Refresh Interval (minutes)=7"});
    ASSERT_EQ(again.status, 0) << again.err.toStdString();
    EXPECT_EQ(value("task_type = 1 and param_name = 'Refresh Interval (minutes)'"), QStringLiteral("7"));

    // For a new task, orxcli prints the task id; it is kept for the edit and the listing below.
    // The date is stored as text and parsed back with parseServiceDate for comparison.
    const Outcome procedure = orxcli({"service", "task", "nightwatch", "--db", "PROD:1", "--type", "5", "--set",
                                      "Procedure Name=perfstat.statspack.snap", "--set", "Next Execution Date=2026-05-01 06:30"});
    ASSERT_EQ(procedure.status, 0) << procedure.err.toStdString();
    const QString taskId = procedure.out.trimmed();
    EXPECT_EQ(service::parseServiceDate(value("param_name = 'Next Execution Date'")),
              QDateTime(QDate(2026, 5, 1), QTime(6, 30)));
    // Passing --task-id edits that task in place, and the same id is printed again.
    const Outcome edited = orxcli({"service", "task", "nightwatch", "--db", "PROD:1", "--type", "5", "--task-id", taskId,
                                   "--set", "Procedure Name=p2"});
    ASSERT_EQ(edited.status, 0) << edited.err.toStdString();
    EXPECT_EQ(edited.out.trimmed(), taskId);

    const Outcome list = orxcli({"services"});
    ASSERT_EQ(list.status, 0) << list.err.toStdString();
    // The listing indents the database under the service and its tasks under the database. The
    // type 5 task shows its procedure name and task id, while the type 1 task shows only its type
    // name.
    EXPECT_EQ(list.out, QStringLiteral("NightWatch (id 1)\n  PROD:1\n    Statistic Alert Task\n"
                                       "    Run Procedure Task:p2 (task_id %1)\n").arg(taskId));

    // Removal matches the name without regard to case and deletes every parameter row, after which
    // the listing prints nothing.
    const Outcome removed = orxcli({"service", "remove", "NIGHTWATCH"});
    ASSERT_EQ(removed.status, 0) << removed.err.toStdString();
    EXPECT_EQ(count(*repository_, QStringLiteral("select count(*) from orx_service_params")), 0);
    EXPECT_EQ(orxcli({"services"}).out, QString());
}

// The cases share one repository and run in order. The first two fail because S does not exist
// yet, and the third creates S so that later cases reach task validation. Refused input exits with
// 2 and a missing service or task with 1.
TEST_F(OrxcliServicesTest, RefusalsExitWithTheReason) {
    struct Case {
        QStringList arguments;
        int status;
        QString error;
    };
    const std::vector<Case> cases{
        {{"service", "save", "S", "--log-file", ""}, 2, "Log file is not specified."},
        {{"service", "task", "S", "--db", "PROD:1", "--type", "1"}, 1, "orxcli: no service \"S\""},
        {{"service", "save", "S", "--log-file", "/tmp/s.log"}, 0, ""},
        {{"service", "task", "S", "--db", "NONE:1", "--type", "1"}, 2, "Database is not selected."},
        {{"service", "task", "S", "--db", "PROD:1", "--type", "9"}, 2, "Task type is not selected."},
        {{"service", "task", "S", "--db", "PROD:1", "--type", "4", "--set", "Target Database=PROD:1"}, 2,
         "Target and Source Database must be different."},
        {{"service", "task", "S", "--db", "PROD:1", "--type", "6", "--set",
          "Run Interval Expression (like SYSDATE+1 )=sysdate from dual; drop table orx_services"},
         2, "Run Interval Expression is not valid."},
        {{"service", "task", "S", "--db", "PROD:1", "--type", "7", "--set", "Username=u"}, 2, "Password is not specified."},
        {{"service", "task", "S", "--db", "PROD:1", "--type", "5", "--task-id", "77"}, 1,
         "orxcli: no task 77 of type 5 for PROD:1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const Outcome outcome = orxcli(c.arguments);
        EXPECT_EQ(outcome.status, c.status);
        EXPECT_EQ(outcome.err.trimmed(), c.error);
    }
    // Only the prefix is compared, since the message may continue after the parameter name.
    const Outcome unknown = orxcli({"service", "save", "S", "--log-file", "/l", "--set", "No Such=1"});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_TRUE(unknown.err.startsWith(QStringLiteral("orxcli: no parameter \"No Such\""))) << unknown.err.toStdString();
    // No task parameters (task_type not 0) were stored by any refused case, and orx_services still
    // holds only the service saved by the third case.
    EXPECT_EQ(count(*repository_, QStringLiteral("select count(*) from orx_service_params where task_type <> 0")), 0);
    EXPECT_EQ(count(*repository_, QStringLiteral("select count(*) from orx_services")), 1);
}

}  // namespace
}  // namespace orx
