/*
 * Handles ADDM tasks of a monitored database through dbms_advisor and the dba_advisor_tasks view.
 * The free functions send the bare create, report and delete statements. AddmTasks adds the page's
 * checks, confirmations and messages, and keeps the last search result in tasks_. Creating and
 * removing run inside db::inTransaction, and ownership is judged by comparing a task's owner with
 * the upper-cased session user.
 */
#include "transfer/awr/addm_tasks.h"

#include "prompt/prompt_service.h"
#include "repository/db/db_query.h"
#include "repository/db/db_session.h"
#include "repository/db/db_statement.h"
#include "repository/db/db_transaction.h"

namespace orx::transfer {
namespace {

// Reads the columns by name, so it relies on the "select *" of search returning dba_advisor_tasks'
// own column names. The braced list follows AddmTask's field order.
AddmTask taskOf(const db::DbQuery& query) {
    const auto text = [&](const char* column) { return query.field(QString::fromLatin1(column)).asText(); };
    const auto time = [&](const char* column) { return query.field(QString::fromLatin1(column)).asDateTime(); };
    return {text("owner"),           text("task_name"),      text("description"), time("created"),
            time("execution_start"), time("execution_end"),  text("status"),      text("status_message"),
            text("how_created"),     text("read_only"),      query.field(QStringLiteral("task_id")).asInteger()};
}

}  // namespace

QString createAddmTask(db::DbSession& session, qint64 beginSnap, qint64 endSnap) {
    db::DbStatement block(session);
    // tname starts empty so that CREATE_TASK picks the name itself. For snapshots 10 and 12 the
    // description becomes "run_addm( 10, 12 )".
    block.setSql(QStringList{
        QStringLiteral("DECLARE"), QStringLiteral("  tid NUMBER;"), QStringLiteral("  tname VARCHAR2(30);"),
        QStringLiteral("  tdesc VARCHAR2(256);"), QStringLiteral("BEGIN"), QStringLiteral("  tname := ''; "),
        QStringLiteral("  tdesc := 'run_addm( ' || to_char(:begin_snap) || ', ' || to_char(:end_snap) || ' )'; "),
        QStringLiteral("  DBMS_ADVISOR.CREATE_TASK( 'ADDM', tid, tname, tdesc ); "),
        QStringLiteral("  DBMS_ADVISOR.SET_TASK_PARAMETER( tname, 'START_SNAPSHOT', :begin_snap );"),
        QStringLiteral("  DBMS_ADVISOR.SET_TASK_PARAMETER( tname, 'END_SNAPSHOT' , :end_snap );"),
        QStringLiteral("  DBMS_ADVISOR.EXECUTE_TASK( tname ); "), QStringLiteral("  :task_name := tname;  "),
        QStringLiteral("END;")});
    block.setInteger(QStringLiteral("begin_snap"), beginSnap);
    block.setInteger(QStringLiteral("end_snap"), endSnap);
    // An in/out bind preset to "Unknown". The block overwrites it with the chosen name before END.
    block.setInOut(QStringLiteral("task_name"), db::FieldValue::text(QStringLiteral("Unknown")), db::FieldType::Text);
    block.execute();
    return block.outputValue(QStringLiteral("task_name")).asText();
}

QString addmTaskReport(db::DbSession& session, const QString& taskName, const QString& level, const QString& owner) {
    db::DbQuery query(session);
    // The report type is bound as TEXT, and 'ALL' fixes the section argument. Only the level and
    // the owner vary.
    query.setSql(QStringLiteral("select dbms_advisor.get_task_report ( :task_name, :pType, :pLevel, 'ALL', :owner_name ) from dual "));
    query.setText(QStringLiteral("task_name"), taskName);
    query.setText(QStringLiteral("pType"), QStringLiteral("TEXT"));
    query.setText(QStringLiteral("pLevel"), level);
    query.setText(QStringLiteral("owner_name"), owner);
    query.open();
    // Gives empty text when the query returns no row.
    return query.eof() ? QString() : query.field(0).asText();
}

void deleteAddmTask(db::DbSession& session, const QString& taskName) {
    db::DbStatement drop(session);
    drop.setSql(QStringList{QStringLiteral("begin"), QStringLiteral("  dbms_advisor.delete_task(:task_name);"),
                            QStringLiteral("end;")});
    drop.setText(QStringLiteral("task_name"), taskName);
    drop.execute();
}

AddmTasks::AddmTasks(db::DbSession& session, PromptService& prompts) : session_(session), prompts_(prompts) {}

// Upper-cased so that it matches dba_advisor_tasks.owner both in isOwn and in the owner bind of
// search.
QString AddmTasks::sessionUser() const { return session_.userName().toUpper(); }

bool AddmTasks::isOwn(const AddmTask& task) const { return task.owner == sessionUser(); }

bool AddmTasks::search(const std::optional<QDate>& created, bool showAll) {
    // An empty optional and an invalid date are refused alike, before any query runs.
    if (!created || !created->isValid()) {
        prompts_.message(QStringLiteral("Created date is not selected. Unable to search ADDM tasks."), PromptKind::Warning);
        return false;
    }
    db::DbQuery query(session_);
    // Without showAll the owner condition is left out. The owner bind below must follow the same
    // choice, or a placeholder would be left unbound or have no match.
    query.setSql(QStringLiteral("select * from dba_advisor_tasks where ") + (showAll ? QString() : QStringLiteral("owner = :owner and ")) +
                 QStringLiteral(" advisor_name = 'ADDM' and Trunc(created) = Trunc(:created) order by task_id desc "));
    if (!showAll) query.setText(QStringLiteral("owner"), sessionUser());
    query.setDate(QStringLiteral("created"), *created);
    query.open();
    // Cleared only after open succeeds, so a failed search keeps the previous list.
    tasks_.clear();
    for (; !query.eof(); query.next()) tasks_.push_back(taskOf(query));
    return true;
}

QString AddmTasks::report(const AddmTask& task, const QString& level) {
    return addmTaskReport(session_, task.name, level, task.owner);
}

std::optional<QString> AddmTasks::create(const std::optional<reports::DatabaseEntry>& database,
                                         const std::optional<reports::Snapshot>& start,
                                         const std::optional<reports::Snapshot>& finish) {
    const auto refuse = [this](const char* text) {
        prompts_.message(QString::fromLatin1(text), PromptKind::Warning);
        // Returning nullopt from the lambda lets each check below both warn and leave create in
        // one statement.
        return std::nullopt;
    };
    if (!database) return refuse("Database is not selected.");
    if (!start) return refuse("Start snapshot is not selected.");
    if (!finish) return refuse("Finish snapshot is not selected.");
    // The finish snapshot must be strictly later: equal ids are refused too.
    if (finish->snapId <= start->snapId) return refuse("Invalid snapshot interval is selected.");
    if (!prompts_.confirm(QStringLiteral("Are you sure to create a new ADDM task?"))) return std::nullopt;
    QString name;
    // The name is assigned inside the transaction, so the success message is reached only when the
    // block returned.
    db::inTransaction(session_, [&] { name = createAddmTask(session_, start->snapId, finish->snapId); });
    prompts_.message(QStringLiteral("ADDM task \"") + name + QStringLiteral("\" has been successfully created."));
    return name;
}

bool AddmTasks::remove(const std::vector<AddmTask>& chosen) {
    if (!prompts_.confirm(QStringLiteral("Are you sure?"))) return false;
    db::inTransaction(session_, [&] {
        for (const AddmTask& task : chosen) {
            // Tasks owned by others are skipped without a message. All the deletes share a single
            // transaction.
            if (isOwn(task)) deleteAddmTask(session_, task.name);
        }
    });
    return true;
}

}  // namespace orx::transfer
