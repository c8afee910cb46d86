/*
 * Reads and writes the service configuration kept in the repository tables orx_services and
 * orx_service_params. A service's own settings are parameter rows with task_type 0 and no
 * database. Task parameters are rows keyed by database, instance, service and task type, plus a
 * task_id for types that allow several tasks. Every write runs in db::inTransaction, deleting the
 * old parameter rows before inserting new ones through insertParameter and storedValue. Reads pass
 * values back through shownValue, so passwords are stored enciphered and date parameters come back
 * with "." as separator.
 */
#include "service/config/service_store.h"

#include "repository/db/date_expression.h"
#include "repository/db/db_error.h"
#include "repository/db/db_query.h"
#include "repository/db/db_session.h"
#include "repository/db/db_statement.h"
#include "repository/db/db_transaction.h"
#include "service/config/service_date_text.h"
#include "service/config/task_parameters.h"

namespace orx::service {
namespace {

// The databases of an open query holding dbid, inst_num and db_name.
std::vector<ServiceDatabase> databasesIn(db::DbQuery& query) {
    std::vector<ServiceDatabase> databases;
    // Columns are taken by name, so the distinct join of databasesOf and the select * of
    // registeredDatabases both fit.
    for (; !query.eof(); query.next())
        databases.push_back({query.field(QStringLiteral("DBID")).asInteger(),
                             static_cast<int>(query.field(QStringLiteral("INST_NUM")).asInteger()),
                             query.field(QStringLiteral("DB_NAME")).asText()});
    return databases;
}

// A PL/SQL opening shared by the inserts. The next id is one above the table's largest, or 1 when
// it is empty, e.g. largest 41 gives 42, returned in out_param. Each insert closes the block
// itself.
const QString kNextId = QStringLiteral("Begin select nvl(max(id+1),1) into :out_param from orx_service_params;");

bool isSeveralKind(int taskType) { return allowsSeveralTasks(static_cast<TaskType>(taskType)); }

bool isPassword(int taskType, const QString& name) {
    // Only two names are passwords: the AWR password of AWR tasks and the user password of General
    // settings. Names match ignoring case.
    return (taskType == static_cast<int>(TaskType::Awr) && name.compare(parameter::kAwrPassword, Qt::CaseInsensitive) == 0) ||
           (taskType == static_cast<int>(TaskType::General) &&
            name.compare(parameter::kUserPassword, Qt::CaseInsensitive) == 0);
}

bool isDate(int taskType, const QString& name) {
    // A name is a date when the task type's parameter definitions list it with kind Date, compared
    // ignoring case.
    for (const ParameterDefinition& definition : parametersOf(static_cast<TaskType>(taskType)))
        if (definition.kind == ParameterKind::Date && definition.name.compare(name, Qt::CaseInsensitive) == 0) return true;
    return false;
}

// Dates as the writer put them, with either separator, rewritten with "."; text that is no day
// number stays as it is so that the editor reports it instead of losing it.
QString normalisedDate(const QString& value) {
    // E.g. "45000,5" parses as noon of day 45000 and is rewritten as "45000.5000000000".
    const auto when = parseServiceDate(value);
    return when ? serviceDateText(*when) : value;
}

ServiceRow serviceOf(const db::DbQuery& query) {
    return {query.field(QStringLiteral("ID")).asInteger(), query.field(QStringLiteral("NAME")).asText(),
            query.field(QStringLiteral("DESCR")).asText()};
}

// Binds only dbid and inst_num. Each caller binds the other key members its SQL needs.
void bindDatabase(db::DbCommand& command, const TaskKey& key) {
    command.setInteger(QStringLiteral("dbid"), key.dbid);
    command.setInteger(QStringLiteral("inst_num"), key.instNum);
}

}  // namespace

QString ServiceDatabase::displayText() const { return dbName + QLatin1Char(':') + QString::number(instNum); }

ServiceStore::ServiceStore(db::DbSession& repository, CredentialCipher cipher)
    : repository_(repository), cipher_(std::move(cipher)) {}

std::vector<ServiceRow> ServiceStore::services() const {
    db::DbQuery query(repository_);
    query.setSql(QStringLiteral("select * from orx_services order by id asc"));
    query.open();
    std::vector<ServiceRow> rows;
    for (; !query.eof(); query.next()) rows.push_back(serviceOf(query));
    return rows;
}

std::optional<ServiceRow> ServiceStore::service(qint64 id) const {
    db::DbQuery query(repository_);
    query.setSql(QStringLiteral("select * from orx_services where id = :id"));
    query.setInteger(QStringLiteral("id"), id);
    query.open();
    if (query.eof()) return std::nullopt;
    return serviceOf(query);
}

std::optional<ServiceRow> ServiceStore::serviceNamed(const QString& name) const {
    db::DbQuery query(repository_);
    query.setSql(QStringLiteral("select * from orx_services where Upper(name) = :name order by id asc"));
    query.setText(QStringLiteral("name"), name.toUpper());
    query.open();
    if (query.eof()) return std::nullopt;
    return serviceOf(query);
}

// The service row and its settings are replaced in one transaction. A negative id means a new
// service.
void ServiceStore::saveService(ServiceRow& service, const ParameterValues& settings) {
    qint64 id = service.id;
    db::inTransaction(repository_, [&] {
        db::DbStatement row(repository_);
        // For a new row, one PL/SQL block computes the id as max(id)+1, or 1, inserts with it, and
        // returns it in out_param.
        if (id < 0) {
            row.setSql(QStringList{
                QStringLiteral("Begin"), QStringLiteral(" select nvl(max(id+1),1) into :out_param from orx_services;"),
                QStringLiteral(" Insert Into orx_services (id,  name,  descr) Values ( :out_param, :name, :descr); end;")});
            row.setOutput(QStringLiteral("out_param"));
        } else {
            row.setSql(QStringList{QStringLiteral("Begin"),
                                   QStringLiteral(" Update orx_services Set name = :name, descr = :descr Where id = :id; end;")});
            row.setInteger(QStringLiteral("id"), id);
        }
        row.setText(QStringLiteral("name"), service.name);
        row.setText(QStringLiteral("descr"), service.comments);
        row.execute();
        if (id < 0) id = static_cast<qint64>(row.outputNumber(QStringLiteral("out_param")));

        // All task_type 0 rows of the service are deleted before the settings are inserted again,
        // so a setting missing from settings is removed.
        db::DbStatement clear(repository_);
        clear.setSql(QStringLiteral("Begin Delete From orx_service_params Where Service_id = :id and task_type = 0; end;"));
        clear.setInteger(QStringLiteral("id"), id);
        clear.execute();
        // The settings insert writes task_type 0 and no database columns, so only the service id
        // of this key reaches the row.
        const TaskKey general{id, 0, 0, static_cast<int>(TaskType::General), -1};
        for (const auto& [name, value] : settings) insertParameter(general, name, value, false);
    });
    // The new id reaches the caller's row only after inTransaction returns.
    service.id = id;
}

// Deletes the service row and every parameter row of the service, settings and tasks alike, in one
// transaction.
void ServiceStore::removeService(qint64 id) {
    db::inTransaction(repository_, [&] {
        db::DbStatement row(repository_);
        row.setSql(QStringLiteral("Begin Delete From orx_services Where Id = :Id; End;"));
        row.setInteger(QStringLiteral("Id"), id);
        row.execute();
        db::DbStatement parameters(repository_);
        parameters.setSql(QStringLiteral("Begin Delete From orx_service_params Where Service_id = :id; End;"));
        parameters.setInteger(QStringLiteral("id"), id);
        parameters.execute();
    });
}

// Both sides are upper-cased, so the name matches ignoring case. If several rows match, the first
// the query returns is used.
std::optional<QString> ServiceStore::setting(qint64 serviceId, const QString& name) const {
    db::DbQuery query(repository_);
    query.setSql(QStringLiteral(
        "select * from orx_service_params where service_id = :id and task_type = 0 and Upper(param_name) = :pname"));
    query.setInteger(QStringLiteral("id"), serviceId);
    query.setText(QStringLiteral("pname"), name.toUpper());
    query.open();
    if (query.eof()) return std::nullopt;
    return shownValue(0, name, query.field(QStringLiteral("VAL")).asText());
}

std::vector<ServiceDatabase> ServiceStore::databasesOf(qint64 serviceId) const {
    db::DbQuery query(repository_);
    // Only task rows are joined with orx_db_list, so each database appears once however many tasks
    // it has, and a dbid missing from orx_db_list is left out.
    query.setSql(QStringLiteral("select distinct p.dbid, p.inst_num, l.db_name from orx_service_params p, orx_db_list l "
                                "where p.dbid = l.dbid and p.service_id = :id and p.task_type <> 0"));
    query.setInteger(QStringLiteral("id"), serviceId);
    query.open();
    return databasesIn(query);
}

std::vector<TaskListing> ServiceStore::tasksOf(qint64 serviceId, const ServiceDatabase& database) const {
    db::DbQuery query(repository_);
    // Task types other than 5 and 8 are listed once each with empty text and task id 0. Types 5
    // and 8 are listed per task, with the value of their named parameter and their task_id. union
    // also drops duplicate rows.
    query.setSql(QStringList{
        QStringLiteral("select distinct task_type,'',0 from orx_service_params where service_id = :id and dbid = :dbid "
                       "and inst_num = :inst_num and task_type not in (0,5,8)"),
        QStringLiteral("union"),
        QStringLiteral("select 5, val, task_id from orx_service_params where service_id = :id and dbid = :dbid and "
                       "inst_num = :inst_num and task_type = 5 and param_name = 'Procedure Name' "),
        QStringLiteral("union"),
        QStringLiteral("select 8, val, task_id from orx_service_params where service_id = :id and dbid = :dbid and "
                       "inst_num = :inst_num and task_type = 8 and param_name = 'Report Configuration XML File' ")});
    query.setInteger(QStringLiteral("id"), serviceId);
    // The key built here fills only serviceId, dbid and instNum, and bindDatabase reads just the
    // last two.
    bindDatabase(query, {serviceId, database.dbid, database.instNum});
    query.open();
    std::vector<TaskListing> tasks;
    for (; !query.eof(); query.next())
        tasks.push_back({static_cast<int>(query.field(0).asInteger()), query.field(1).asText(), query.field(2).asInteger()});
    return tasks;
}

ParameterValues ServiceStore::readTask(const TaskKey& key) const {
    db::DbQuery query(repository_);
    query.setSql(QStringLiteral("select * from orx_service_params where dbid = :dbid and inst_num = :inst_num and "
                                "service_id = :service_id and task_type = :task_type"));
    bindDatabase(query, key);
    query.setInteger(QStringLiteral("service_id"), key.serviceId);
    query.setInteger(QStringLiteral("task_type"), key.taskType);
    // For types that allow several tasks, one task's rows are picked by task_id. For the others,
    // all rows of the type for that database and service form the task.
    if (isSeveralKind(key.taskType)) {
        query.addCondition(QStringLiteral("task_id = :task_id"));
        query.setInteger(QStringLiteral("task_id"), key.taskId);
    }
    query.open();
    ParameterValues values;
    for (; !query.eof(); query.next()) {
        const QString name = query.field(QStringLiteral("PARAM_NAME")).asText();
        // Values keep the query's row order, each passed through shownValue.
        values.emplace_back(name, shownValue(key.taskType, name, query.field(QStringLiteral("VAL")).asText()));
    }
    return values;
}

// Counts rows of the type without regard to task_id, so for types that allow several tasks it
// tells whether any task of that type exists.
bool ServiceStore::taskExists(const TaskKey& key) const {
    db::DbQuery query(repository_);
    query.setSql(QStringList{QStringLiteral("select count(1) from orx_service_params where dbid = :dbid and inst_num = :inst_num "),
                             QStringLiteral(" and service_id = :service_id and task_type = :task_type ")});
    bindDatabase(query, key);
    query.setInteger(QStringLiteral("service_id"), key.serviceId);
    query.setInteger(QStringLiteral("task_type"), key.taskType);
    query.open();
    return query.field(0).asInteger() > 0;
}

// Works on a copy of the key and writes it back only after the transaction returns, so a new
// task_id reaches the caller only once the rows are written.
void ServiceStore::saveTask(TaskKey& key, const ParameterValues& values) {
    TaskKey saved = key;
    const bool several = isSeveralKind(key.taskType);
    db::inTransaction(repository_, [&] {
        // A new task takes one more than the largest task_id in the whole table, or 1 when empty,
        // e.g. ids up to 7 give 8.
        if (several && saved.taskId < 0) {
            db::DbQuery next(repository_);
            next.setSql(QStringLiteral("Select nvl(max(task_id+1),1) from orx_service_params"));
            next.open();
            saved.taskId = next.field(0).asInteger();
        }
        // The task's old rows are deleted before the new ones are inserted, so a parameter left
        // out of values disappears. A task of a single-task type is replaced as a whole by its
        // type.
        db::DbStatement clear(repository_);
        clear.setSql(QStringLiteral("Begin Delete From orx_service_params Where dbid = :dbid and inst_num = :inst_num and "
                                    "Service_id = :Service_id and task_type = :task_type") +
                     (several ? QStringLiteral(" and task_id = :task_id; end;") : QStringLiteral("; end;")));
        bindDatabase(clear, saved);
        clear.setInteger(QStringLiteral("Service_id"), saved.serviceId);
        clear.setInteger(QStringLiteral("task_type"), saved.taskType);
        if (several) clear.setInteger(QStringLiteral("task_id"), saved.taskId);
        clear.execute();
        for (const auto& [name, value] : values) insertParameter(saved, name, value, true);
    });
    key = saved;
}

void ServiceStore::removeTask(const TaskKey& key) {
    db::inTransaction(repository_, [&] {
        db::DbStatement remove(repository_);
        // Tasks of types that allow several are removed by type, database and task_id; the others
        // by service, database and type.
        if (isSeveralKind(key.taskType)) {
            remove.setSql(QStringLiteral("Begin Delete From orx_service_params Where task_type = :task_type and dbid = :dbid "
                                         "and inst_num = :inst_num and task_id = :task_id; End;"));
            remove.setInteger(QStringLiteral("task_id"), key.taskId);
        } else {
            remove.setSql(QStringLiteral("Begin Delete From orx_service_params Where dbid = :dbid and inst_num = :inst_num "
                                         "and Service_id = :Service_id and task_type = :task_type; End;"));
            remove.setInteger(QStringLiteral("Service_id"), key.serviceId);
        }
        bindDatabase(remove, key);
        remove.setInteger(QStringLiteral("task_type"), key.taskType);
        remove.execute();
    });
}

std::vector<ServiceDatabase> ServiceStore::registeredDatabases() const {
    db::DbQuery query(repository_);
    query.setSql(QStringLiteral("select * from orx_db_list"));
    query.open();
    return databasesIn(query);
}

// A local check that the text is a single expression comes first. The server then parses it as a
// select from dual, and any DbError means invalid.
bool ServiceStore::isValidExpression(const QString& expression) const {
    if (!db::isSingleExpression(expression)) return false;
    db::DbQuery query(repository_);
    query.setSql(QStringLiteral("select ") + expression + QStringLiteral(" from dual"));
    try {
        query.open();
    } catch (const db::DbError&) {
        return false;
    }
    return true;
}

void ServiceStore::insertParameter(const TaskKey& key, const QString& name, const QString& value, bool withDatabase) {
    // Three insert shapes: settings without database columns, task rows with them, and rows of
    // types that allow several tasks, which also write task_id.
    const bool several = withDatabase && isSeveralKind(key.taskType);
    db::DbStatement insert(repository_);
    if (!withDatabase)
        insert.setSql(QStringList{kNextId,
                                  QStringLiteral("Insert Into orx_service_params(id,task_type,service_id,param_name,val,descr) "),
                                  QStringLiteral("Values (:out_param,0,:service_id,:param_name,:val,:descr); end;")});
    else if (!several)
        insert.setSql(QStringList{
            kNextId,
            QStringLiteral("Insert Into orx_service_params(id,dbid, inst_num, task_type,service_id,param_name,val,descr) "),
            QStringLiteral("Values (:out_param,:dbid,:inst_num,:task_type,:service_id,:param_name,:val,:descr); end;")});
    else
        insert.setSql(QStringList{
            kNextId,
            QStringLiteral(
                "Insert Into orx_service_params(id,dbid, inst_num, task_type,service_id,param_name,task_id,val,descr) "),
            QStringLiteral(
                "Values (:out_param,:dbid,:inst_num,:task_type,:service_id,:param_name,:task_id,:val,:descr); end;")});
    // out_param receives the id computed by kNextId, and the value is not read back.
    insert.setOutput(QStringLiteral("out_param"));
    bindDatabase(insert, key);
    insert.setInteger(QStringLiteral("task_type"), key.taskType);
    insert.setInteger(QStringLiteral("service_id"), key.serviceId);
    insert.setInteger(QStringLiteral("task_id"), key.taskId);
    insert.setText(QStringLiteral("param_name"), name);
    insert.setText(QStringLiteral("val"), storedValue(key.taskType, name, value));
    // descr holds the caption of the task type, not anything the caller passes.
    insert.setText(QStringLiteral("descr"), taskTypeCaption(key.taskType));
    insert.execute();
}

QString ServiceStore::storedValue(int taskType, const QString& name, const QString& value) const {
    // An empty password is stored empty rather than enciphered, so a blank field stays blank.
    if (isPassword(taskType, name) && !value.isEmpty()) return cipher_.encipher(value);
    if (isDate(taskType, name)) return normalisedDate(value);
    return value;
}

QString ServiceStore::shownValue(int taskType, const QString& name, const QString& value) const {
    if (isPassword(taskType, name) && !value.isEmpty()) {
        try {
            // A value that fails to decipher is shown as stored instead of failing the read.
            return cipher_.decipher(value);
        } catch (const CipherError&) {
            return value;
        }
    }
    // Dates are shown normalised to "." as well, so the editor sees the same text whichever
    // separator the row was written with.
    if (isDate(taskType, name)) return normalisedDate(value);
    return value;
}

}  // namespace orx::service
