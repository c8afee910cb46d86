/*
 * Drives ServicesModel the way the configuration screen would (new service, set values, save,
 * select, revert, remove) and checks two things after each step: the prompt text left in prompts_
 * and the rows written to orx_services and orx_service_params. The fixture registers two databases
 * and builds a model with a fixed clock. Its helpers chain in order. saveService leaves the saved
 * service current, and saveTask then adds a task under whichever service is current. That is why
 * tests call selectService between tasks. ServiceStore is also used directly, for setting lookup,
 * expression checks and reading a task's values.
 */
#include "service/config/service_date_text.h"
#include "service/config/service_store.h"
#include "service/config/services_model.h"

#include "../support/repository_fixture.h"

#include <QTemporaryDir>

namespace orx::service {
namespace {

using Kind = ServicesModel::NodeKind;

// A repository with two registered databases, PROD:1 and TEST:2, and a model on it.
class ServiceConfigTest : public orx::testing::RepositoryFixture {
protected:
    // Runs the base fixture's SetUp first so that the repository and prompts_ exist before the
    // databases are registered and the model is built.
    void SetUp() override {
        RepositoryFixture::SetUp();
        repository_ = installedRepository();
        registerDatabases(*repository_, {{4242, 1, "PROD"}, {5151, 2, "TEST"}});
        // The last argument is the model's clock, fixed at 2026-03-01 12:00, so any value the
        // model derives from the current time is identical on every run. The folder "/opt/orx"
        // reappears in the Inkwell task caption checked below.
        model_ = std::make_unique<ServicesModel>(*repository_, prompts_, QStringLiteral("/opt/orx"),
                                                 [] { return QDateTime(QDate(2026, 3, 1), QTime(12, 0)); });
        // Loads without a service id, so the tree starts from whatever the repository already
        // holds, which is nothing in a fresh fixture.
        model_->load();
    }

    // Builds a store that shares the fixture's repository and cipher_. The password test builds a
    // second store without a cipher to read rows written as plain text.
    ServiceStore store() const { return ServiceStore(*repository_, cipher_); }

    // A saved service named `name` through the model; its id.
    qint64 saveService(const QString& name) {
        // Sets Log File because save refuses a service without one, as the ordered checks test
        // shows. The prompt text is streamed into the expectation so that a failed save reports
        // its reason.
        model_->newService();
        model_->setServiceName(name);
        model_->setValue(QStringLiteral("Log File"), QStringLiteral("/var/log/orx.log"));
        EXPECT_TRUE(model_->save()) << prompts_.lastText().toStdString();
        // After a successful save the current node is the saved service, so its index in
        // services() yields the repository id (1 for the first service).
        return model_->services().at(model_->current().service).row.id;
    }

    // A new task of `type` on PROD:1 for the current service, with `values` over the defaults.
    bool saveTask(int type, const std::vector<std::pair<QString, QString>>& values = {},
                  const QString& database = QStringLiteral("PROD:1")) {
        // Values are applied after setTaskType, which fills in the defaults for the type, so that
        // `values` replace those defaults. Each setValue must return true, so every name must
        // belong to the chosen type.
        model_->newTask();
        model_->setDatabase(database);
        model_->setTaskType(type);
        for (const auto& [name, value] : values) EXPECT_TRUE(model_->setValue(name, value)) << name.toStdString();
        // Returns the save result instead of asserting it, so that tests which expect a refusal
        // can go on to read prompts_.
        return model_->save();
    }

    // Linear search by repository id. It returns false when no service has that id, and otherwise
    // returns whatever select returns for that service's node.
    bool selectService(qint64 id) {
        for (int s = 0; s < static_cast<int>(model_->services().size()); ++s)
            if (model_->services()[s].row.id == id) return model_->select({Kind::Service, s});
        return false;
    }

    // `where` is appended verbatim after "where", so callers pass a complete SQL condition.
    qint64 rows(const QString& where) const {
        return count(*repository_, QStringLiteral("select count(*) from orx_service_params where ") + where);
    }

    std::unique_ptr<db::DbSession> repository_;
    std::unique_ptr<ServicesModel> model_;
};

// The first saved service gets id 1. General settings are stored as task_type 0 with null dbid and
// task_id, one row per parameter of TaskType::General.
TEST_F(ServiceConfigTest, ServiceAndItsSettingsAreSavedAndShownAgain) {
    const qint64 id = saveService(QStringLiteral("Night Watch"));
    EXPECT_EQ(prompts_.lastText(), QStringLiteral("The service has been successfully saved to the repository."));
    EXPECT_EQ(id, 1);
    EXPECT_EQ(rows(QStringLiteral("service_id = 1 and task_type = 0 and dbid is null and task_id is null")),
              static_cast<qint64>(parametersOf(TaskType::General).size()));

    // The lower-case name "timeout" still sets the value that is later read back as "Timeout", so
    // names given to setValue match regardless of case.
    model_->setValue(QStringLiteral("timeout"), QStringLiteral("25"));
    model_->setComments(QStringLiteral("main"));
    ASSERT_TRUE(model_->save());
    // Saving a second time must leave exactly one row per general parameter, because existing rows
    // are replaced rather than added.
    EXPECT_EQ(rows(QStringLiteral("task_type = 0")), static_cast<qint64>(parametersOf(TaskType::General).size()))
        << "settings are rewritten, not added";

    // A second model on the same repository with an empty folder. load(id) makes that service
    // current, so caption and editor() describe it.
    ServicesModel reopened(*repository_, prompts_, QString());
    reopened.load(id);
    EXPECT_EQ(reopened.caption(reopened.current()), QStringLiteral("Night Watch"));
    EXPECT_EQ(reopened.editor().comments, QStringLiteral("main"));
    EXPECT_EQ(valueOf(reopened.editor().rows, QStringLiteral("Timeout")), QStringLiteral("25"));
    // The SMTP Server default was never edited, yet it reads back, so defaults are written along
    // with edited values.
    EXPECT_EQ(valueOf(reopened.editor().rows, QStringLiteral("SMTP Server")), QStringLiteral("127.0.0.1"));
    // The store finds "Log File" under the upper-case name "LOG FILE".
    EXPECT_EQ(store().setting(id, QStringLiteral("LOG FILE")), QStringLiteral("/var/log/orx.log"));
}

// Each save fails with the first unmet check, in this order: no new service, blank name, missing
// log file, bad timeout. A whitespace-only name counts as blank.
TEST_F(ServiceConfigTest, ServiceChecksComeInOrder) {
    model_->load();
    ASSERT_FALSE(model_->save());
    EXPECT_EQ(prompts_.lastText(), QStringLiteral("Click New link before saving service properties."));
    model_->newService();
    EXPECT_EQ(model_->editor().serviceName, QStringLiteral("New Service"));
    model_->setServiceName(QStringLiteral("  "));
    ASSERT_FALSE(model_->save());
    EXPECT_EQ(prompts_.lastText(), QStringLiteral("Service name is not specified."));
    model_->setServiceName(QStringLiteral("S"));
    ASSERT_FALSE(model_->save());
    EXPECT_EQ(prompts_.lastText(), QStringLiteral("Log file is not specified."));
    model_->setValue(QStringLiteral("Log File"), QStringLiteral("/tmp/s.log"));
    model_->setValue(QStringLiteral("Timeout"), QStringLiteral("0"));
    ASSERT_FALSE(model_->save());
    EXPECT_EQ(prompts_.lastText(), QStringLiteral("Timeout is not valid."));
    // None of the refused saves wrote a service row.
    EXPECT_EQ(count(*repository_, QStringLiteral("select count(*) from orx_services")), 0);
}

// The tree is service, then database, then task. A database appears once it has a task.
TEST_F(ServiceConfigTest, TreeShowsServicesDatabasesAndTaskCaptions) {
    const qint64 id = saveService(QStringLiteral("Alpha"));
    ASSERT_TRUE(saveTask(1));
    EXPECT_EQ(prompts_.lastText(), QStringLiteral("Parameters have been successfully saved to the repository."));
    EXPECT_EQ(model_->current().kind, Kind::Task);
    // A Statistic Alert Task (type 1) has a plain caption. The Run Procedure and Inkwell captions
    // add the procedure name and the report path, the latter built from the model's "/opt/orx"
    // folder.
    EXPECT_EQ(model_->caption(model_->current()), QStringLiteral("Statistic Alert Task"));
    // After a task is saved the current node is that task, so the service is selected again before
    // the next newTask.
    selectService(id);
    ASSERT_TRUE(saveTask(5, {{QStringLiteral("Procedure Name"), QStringLiteral("perfstat.statspack.snap")}}));
    selectService(id);
    ASSERT_TRUE(saveTask(8, {}, QStringLiteral("TEST:2")));

    const auto& service = model_->services().at(0);
    ASSERT_EQ(service.databases.size(), 2u);
    QStringList captions;
    for (const auto& database : service.databases) {
        captions << database.database.displayText();
        for (const auto& task : database.tasks) captions << task.caption;
    }
    // The captions are sorted so the comparison does not depend on the order in which databases
    // and tasks are listed.
    captions.sort();
    EXPECT_EQ(captions, (QStringList{"Inkwell Task:/opt/orx/report.xml", "PROD:1", "Run Procedure Task:perfstat.statspack.snap",
                                     "Statistic Alert Task", "TEST:2"}));
    // Type 9 is outside the known task types and falls back to "Unknown Task".
    EXPECT_EQ(ServicesModel::taskCaption({9, {}, 0}), QStringLiteral("Unknown Task"));
}

// A service may have only one Statistic Alert task per database. A second service may still watch
// the same database.
TEST_F(ServiceConfigTest, OneTaskOfATypePerDatabaseInAService) {
    const qint64 first = saveService(QStringLiteral("First"));
    ASSERT_TRUE(saveTask(1));
    selectService(first);
    ASSERT_FALSE(saveTask(1));
    EXPECT_EQ(prompts_.lastText(), QStringLiteral("A task of this type is already configured for the selected database. "
                                                  "You can configure only one task of this type for every database."));
    // revert drops the refused new task so that the next saveService starts from a clean editor.
    model_->revert();
    saveService(QStringLiteral("Second"));
    ASSERT_TRUE(saveTask(1)) << "another service may watch the same database";
    // Each type 1 task writes 4 parameter rows, so two tasks give 8.
    EXPECT_EQ(rows(QStringLiteral("task_type = 1")), 8);

    // Removing the second's task leaves the first's in place.
    ASSERT_EQ(model_->current().kind, Kind::Task);
    // The canned answer confirms the removal prompt that remove() raises. The removal test shows
    // that answering false leaves everything in place.
    prompts_.answer(true);
    ASSERT_TRUE(model_->remove());
    EXPECT_EQ(prompts_.lastText(), QStringLiteral("The task has been successfully removed from the repository."));
    EXPECT_EQ(rows(QStringLiteral("task_type = 1 and service_id = ") + QString::number(first)), 4);
    EXPECT_EQ(rows(QStringLiteral("task_type = 1")), 4);
    EXPECT_TRUE(model_->services().back().databases.empty()) << "a database left without tasks goes from the tree";
}

// Unlike type 1, several Run Procedure tasks (type 5) may sit on one database, each under its own
// task id.
TEST_F(ServiceConfigTest, RunProcedureTasksKeepTheirOwnTaskIds) {
    const qint64 id = saveService(QStringLiteral("Jobs"));
    ASSERT_TRUE(saveTask(5, {{QStringLiteral("Procedure Name"), QStringLiteral("p_one")}}));
    // The task index comes from current(), and the path runs through service 0 and database 0
    // because this is the only service and database so far.
    const qint64 one = model_->services()[0].databases[0].tasks.at(model_->current().task).listing.taskId;
    selectService(id);
    ASSERT_TRUE(saveTask(5, {{QStringLiteral("Procedure Name"), QStringLiteral("p_two")}}));
    const ServicesModel::NodeRef twoNode = model_->current();
    const qint64 two = model_->services()[0].databases[0].tasks.at(twoNode.task).listing.taskId;
    EXPECT_NE(one, two);

    // Selecting the second task and saving it updates that task in place. It stays at 3 rows under
    // its own id, the first task keeps its value, and the type 5 total stays at 2 × 3 = 6.
    ASSERT_TRUE(model_->select(twoNode));
    model_->setValue(QStringLiteral("Procedure Name"), QStringLiteral("p_two_b"));
    ASSERT_TRUE(model_->save());
    EXPECT_EQ(model_->caption(model_->current()), QStringLiteral("Run Procedure Task:p_two_b"));
    EXPECT_EQ(rows(QStringLiteral("task_id = ") + QString::number(two)), 3) << "saved again under its own task_id";
    EXPECT_EQ(rows(QStringLiteral("task_id = ") + QString::number(one) + QStringLiteral(" and val = 'p_one'")), 1);
    EXPECT_EQ(rows(QStringLiteral("task_type = 5")), 6);
}

// Two services each with a type 2 task. Only the rows of the removed service disappear.
TEST_F(ServiceConfigTest, RemovingAServiceRemovesItsRows) {
    const qint64 gone = saveService(QStringLiteral("Gone"));
    ASSERT_TRUE(saveTask(2, {{QStringLiteral("Chart Picture Destination Folder"), QStringLiteral("/tmp")}}));
    const qint64 kept = saveService(QStringLiteral("Kept"));
    ASSERT_TRUE(saveTask(2, {{QStringLiteral("Chart Picture Destination Folder"), QStringLiteral("/tmp")}}));
    selectService(gone);
    // Declining the confirmation makes remove() return false and keeps the service.
    prompts_.answer(false);
    EXPECT_FALSE(model_->remove());
    prompts_.answer(true);
    ASSERT_TRUE(model_->remove());
    EXPECT_EQ(prompts_.lastText(), QStringLiteral("The service has been successfully removed from the repository."));
    EXPECT_EQ(rows(QStringLiteral("service_id = ") + QString::number(gone)), 0);
    EXPECT_GT(rows(QStringLiteral("service_id = ") + QString::number(kept)), 0);
    ASSERT_EQ(model_->services().size(), 1u);
    EXPECT_EQ(model_->services()[0].row.name, QStringLiteral("Kept"));
}

// A task cannot be added to a service that has not been saved. While such a service is being
// edited the tree is disabled, and revert discards it completely.
TEST_F(ServiceConfigTest, NewTaskNeedsASavedServiceAndRevertDropsIt) {
    model_->newService();
    model_->newTask();
    EXPECT_EQ(prompts_.lastText(),
              QStringLiteral("Service configuration is not saved to the repository. Unable to add a new task."));
    EXPECT_FALSE(model_->treeEnabled());
    model_->revert();
    EXPECT_TRUE(model_->services().empty());

    saveService(QStringLiteral("S"));
    model_->newTask();
    EXPECT_EQ(model_->current().kind, Kind::NewTask);
    EXPECT_EQ(model_->caption(model_->current()), QStringLiteral("New Task"));
    // A pending new task blocks selection of any other node until it is saved or reverted.
    EXPECT_FALSE(model_->select({Kind::Top})) << "the tree waits for the new task";
    // Choosing type 3 fills its defaults into the editor rows, for example Monitor Type "ORA
    // Errors" and a 10-minute refresh interval.
    model_->setTaskType(3);
    EXPECT_EQ(valueOf(model_->editor().rows, QStringLiteral("Monitor Type")), QStringLiteral("ORA Errors"));
    EXPECT_EQ(valueOf(model_->editor().rows, QStringLiteral("Refresh Interval (minutes)")), QStringLiteral("10"));
    // Reverting a pending task clears hasNewTask and returns the selection to its service.
    model_->revert();
    EXPECT_FALSE(model_->services()[0].hasNewTask);
    EXPECT_EQ(model_->current().kind, Kind::Service);
}

// The model keeps node references. When the rows behind a reference are deleted, selecting it
// fails with a task-specific or a general message rather than showing stale data.
TEST_F(ServiceConfigTest, MissingRowsAreReported) {
    const qint64 id = saveService(QStringLiteral("S"));
    ASSERT_TRUE(saveTask(1));
    const ServicesModel::NodeRef task = model_->current();
    execute(*repository_, QStringLiteral("delete from orx_service_params where task_type = 1"));
    selectService(id);
    EXPECT_FALSE(model_->select(task));
    EXPECT_EQ(prompts_.lastText(), QStringLiteral("Unable to find task information."));
    execute(*repository_, QStringLiteral("delete from orx_services"));
    EXPECT_FALSE(model_->select({Kind::Service, 0}));
    EXPECT_EQ(prompts_.lastText(), QStringLiteral("Unable to find information."));
}

// One refused task save: task type, values over the defaults, the exact expected message, and the
// database text, which defaults to PROD:1.
struct TaskCase {
    int type;
    std::vector<std::pair<QString, QString>> values;
    QString message;
    QString database = QStringLiteral("PROD:1");
};

// Each case must fail with its own message. revert runs after every case so the next one starts
// from the saved service. The last checks prove that no task rows were written and that
// orx_services still holds its single row, so expressions carrying extra SQL were never executed.
TEST_F(ServiceConfigTest, TaskChecksGiveTheirMessages) {
    const QString run = QStringLiteral("Run Interval Expression (like SYSDATE+1 )");
    const std::vector<TaskCase> cases{
        {1, {}, QStringLiteral("Database is not selected."), QString()},
        {1, {}, QStringLiteral("Database is not selected."), QStringLiteral("NOPE:1")},
        {0, {}, QStringLiteral("Task type is not selected.")},
        {1, {{QStringLiteral("Refresh Interval (minutes)"), QString()}}, QStringLiteral("Refresh interval is not specified.")},
        {1, {{QStringLiteral("E-Mail Address List (separate e-mails with ; )"), QStringLiteral(" ; ")}},
         QStringLiteral("E-mail list should contain at least single e-mail address.")},
        {2, {}, QStringLiteral("Chart Picture Destination Folder is not specified.")},
        {3, {}, QStringLiteral("Alert Log File is not specified.")},
        {4, {{QStringLiteral("Next Copy Date"), QStringLiteral("soon")}}, QStringLiteral("Next Copy Date is not specified.")},
        {4, {{QStringLiteral("Copy Interval Expression (Like SYSDATE+1 )"), QStringLiteral("SYSDATE+")}},
         QStringLiteral("Copy Interval Expression is not valid.")},
        {4, {}, QStringLiteral("Target Database is not specified.")},
        {4, {{QStringLiteral("Target Database"), QStringLiteral("PROD:1")}},
         QStringLiteral("Target and Source Database must be different.")},
        {4, {{QStringLiteral("Target Database"), QStringLiteral("TEST:2")}, {QStringLiteral("Save Copy Log File?"), QStringLiteral("Y")}},
         QStringLiteral("Copy Log File is not specified.")},
        {5, {{run, QString()}}, QStringLiteral("Run Interval Expression is not specified.")},
        {5, {}, QStringLiteral("Procedure Name is not specified.")},
        {5, {{QStringLiteral("Procedure Name"), QStringLiteral("p")}, {run, QStringLiteral("sysdate from dual; drop table orx_services")}},
         QStringLiteral("Run Interval Expression is not valid.")},
        {6, {{QStringLiteral("Remove STATSPACK Data Older Than Expression"), QStringLiteral("no_such_function(1)")}},
         QStringLiteral("Remove STATSPACK Data Older Than Expression is not valid.")},
        {7, {}, QStringLiteral("User Name is not specified.")},
        {7, {{QStringLiteral("Username"), QStringLiteral("u")}}, QStringLiteral("Password is not specified.")},
        {8, {{run, QStringLiteral("SYSDATE + (select 1 from dual)")}}, QStringLiteral("Inkwell Run Interval Expression is not valid.")},
        {8, {{QStringLiteral("Output Report Full File Name (HTML or MHT)"), QString()}},
         QStringLiteral("Output HTML report file name is not specified.")},
        {8, {{QStringLiteral("Chart Theme"), QStringLiteral("Neon")}}, QStringLiteral("Chart Theme is not valid.")},
    };
    // Every case needs a saved, current service. Without one, newTask is refused with a different
    // message.
    saveService(QStringLiteral("S"));
    for (const TaskCase& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        EXPECT_FALSE(saveTask(c.type, c.values, c.database));
        EXPECT_EQ(prompts_.lastText(), c.message);
        model_->revert();
    }
    EXPECT_EQ(rows(QStringLiteral("task_type <> 0")), 0);
    EXPECT_EQ(count(*repository_, QStringLiteral("select count(*) from orx_services")), 1) << "nothing injected ran";
}

// An expression passes only when it evaluates as a single complete expression. Trailing
// statements, a dangling operator and empty text all fail.
TEST_F(ServiceConfigTest, ExpressionsAreEvaluatedOnlyWhenTheyAreOne) {
    const ServiceStore s = store();
    EXPECT_TRUE(s.isValidExpression(QStringLiteral("SYSDATE+1")));
    EXPECT_TRUE(s.isValidExpression(QStringLiteral("TRUNC(SYSDATE) + 1/24")));
    EXPECT_FALSE(s.isValidExpression(QStringLiteral("sysdate from dual; drop table orx_services --")));
    EXPECT_FALSE(s.isValidExpression(QStringLiteral("SYSDATE +")));
    EXPECT_FALSE(s.isValidExpression(QString()));
}

// Passwords, both the type 7 task password and the general "User Password", are stored enciphered
// with the installation cipher while the editor shows the plain text. A store built without a
// cipher returns rows written as plain text unchanged.
TEST_F(ServiceConfigTest, PasswordsAreStoredEncipheredAndOlderPlainRowsStillRead) {
    const qint64 id = saveService(QStringLiteral("S"));
    ASSERT_TRUE(saveTask(7, {{QStringLiteral("Username"), QStringLiteral("system")},
                             {QStringLiteral("Password"), QStringLiteral("manager")},
                             {QStringLiteral("Database Connect String"), QStringLiteral("PROD")}}));
    // Reads the val column of the first row matching `where`, which lets the test see the stored
    // text directly.
    const auto storedPassword = [&](const QString& where) {
        db::DbQuery query(*repository_);
        query.setSql(QStringLiteral("select val from orx_service_params where ") + where);
        query.open();
        return query.field(0).asText();
    };
    const QString awr = storedPassword(QStringLiteral("task_type = 7 and param_name = 'Password'"));
    EXPECT_NE(awr, QStringLiteral("manager"));
    EXPECT_EQ(CredentialCipher::installation().decipher(awr), QStringLiteral("manager"));
    EXPECT_EQ(valueOf(model_->editor().rows, QStringLiteral("Password")), QStringLiteral("manager"));

    selectService(id);
    model_->setValue(QStringLiteral("User Password"), QStringLiteral("smtp-secret"));
    ASSERT_TRUE(model_->save());
    const QString smtp = storedPassword(QStringLiteral("task_type = 0 and param_name = 'User Password'"));
    EXPECT_EQ(CredentialCipher::installation().decipher(smtp), QStringLiteral("smtp-secret"));

    execute(*repository_, QStringLiteral("update orx_service_params set val = 'plain pw' where param_name = 'User Password'"));
    execute(*repository_, QStringLiteral("update orx_service_params set val = 'tiger' where param_name = 'Password'"));
    // This store has no cipher, and after the updates above both password rows hold plain text.
    const ServiceStore older(*repository_);
    EXPECT_EQ(older.setting(id, QStringLiteral("User Password")), QStringLiteral("plain pw"));
    // The key uses the service id and the PROD registration values from SetUp, together with task
    // type 7.
    const ParameterValues task = older.readTask({id, 4242, 1, 7, -1});
    EXPECT_NE(std::find(task.begin(), task.end(), std::pair(QStringLiteral("Password"), QStringLiteral("tiger"))),
              task.end());
}

// Dates are stored with '.' even when the user typed ',' in its place. When read back, ',' is also
// accepted as the separator.
TEST_F(ServiceConfigTest, DatesAreWrittenWithAPointAndReadWithEitherSeparator) {
    const qint64 id = saveService(QStringLiteral("S"));
    const QDateTime when(QDate(2026, 4, 2), QTime(6, 0));
    ASSERT_TRUE(saveTask(6, {{QStringLiteral("Next Execution Date"), serviceDateText(when).replace('.', ',')}}));
    db::DbQuery query(*repository_);
    query.setSql(QStringLiteral("select val from orx_service_params where param_name = 'Next Execution Date'"));
    query.open();
    EXPECT_EQ(query.field(0).asText(), serviceDateText(when));

    // Takes the part of the midnight date text before the '.' and appends ",5". That reads back as
    // half a day later: 2026-04-02 00:00 plus 0.5 gives 12:00.
    const QString noon = serviceDateText(QDateTime(when.date(), QTime(0, 0))).section(QLatin1Char('.'), 0, 0) + ",5";
    execute(*repository_, QStringLiteral("update orx_service_params set val = '%1' where param_name = 'Next Execution Date'").arg(noon));
    const ParameterValues task = store().readTask({id, 4242, 1, 6, -1});
    const auto date = std::find_if(task.begin(), task.end(), [](const auto& row) { return row.first == "Next Execution Date"; });
    ASSERT_NE(date, task.end());
    EXPECT_EQ(parseServiceDate(date->second), QDateTime(QDate(2026, 4, 2), QTime(12, 0)));
}

// Parameter names rewritten in lower case in the repository are still found, both by the model
// when it opens the task and by the store's setting lookup.
TEST_F(ServiceConfigTest, LowerCaseParameterNamesAreFound) {
    const qint64 id = saveService(QStringLiteral("S"));
    ASSERT_TRUE(saveTask(1, {{QStringLiteral("Refresh Interval (minutes)"), QStringLiteral("15")}}));
    // The update is committed before the second model reads the rows.
    execute(*repository_, QStringLiteral("update orx_service_params set param_name = lower(param_name) where task_type <> 7"));
    repository_->commit();

    ServicesModel reopened(*repository_, prompts_, QString());
    reopened.load(id);
    // The node is the first task of the first database of the first service, the only one saved
    // here.
    ASSERT_TRUE(reopened.select({Kind::Task, 0, 0, 0}));
    EXPECT_EQ(valueOf(reopened.editor().rows, QStringLiteral("Refresh Interval (minutes)")), QStringLiteral("15"));
    EXPECT_EQ(store().setting(id, QStringLiteral("Log File")), QStringLiteral("/var/log/orx.log"));
}

}  // namespace
}  // namespace orx::service
