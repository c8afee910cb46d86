/*
 * Gives a running task what it needs from the repository and from mail: its stored parameters,
 * credentials and a connected session for its monitored database, and mail sending with logging.
 * Every repository read goes through setup_.repository.use, which hands the lambda a session and
 * returns the lambda's result. Parameter reads filter by service, task type, dbid and instance,
 * and by task_id only for types that allow several tasks. connectStringOf uses an AWR task's
 * credentials whenever that database has an AWR task.
 */
#include "service/host/service_context.h"

#include "repository/db/db_error.h"
#include "repository/db/db_query.h"
#include "repository/db/db_session.h"
#include "service/host/service_log.h"
#include "service/mail/service_mails.h"

namespace orx::service {
namespace {

QString upperName(const QString& name) { return name.toUpper(); }

}  // namespace

// smtp_ is built from the smtp settings of the setup_ member, not from the moved-from parameter.
ServiceContext::ServiceContext(Setup setup)
    : setup_(std::move(setup)), smtp_(setup_.smtp), cipher_(CredentialCipher::installation()) {}

void ServiceContext::log(const QString& line) const { setup_.log.write(line); }

std::unique_ptr<db::DbSession> ServiceContext::newSession() const {
    return std::make_unique<db::DbSession>(setup_.driver);
}

// Exceptions from connectStringOf, such as the DbError for an unregistered database, and from
// connect pass to the caller. The connect mode is derived from the logon user.
std::unique_ptr<db::DbSession> ServiceContext::connectedSession(const TaskKey& key) const {
    auto session = newSession();
    const db::ConnectString logon = connectStringOf(key.dbid, key.instanceNumber);
    session->setConnectString(logon.toText());
    session->setConnectMode(db::DbSession::connectModeForUser(logon.user));
    session->connect();
    return session;
}

QString ServiceContext::deciphered(const QString& stored) const {
    // Passwords saved before they were enciphered are still read as they stand.
    try {
        return cipher_.decipher(stored);
    } catch (const CipherError&) {
        return stored;
    }
}

// Any task_type 7 row for this service, database and instance counts, whichever parameter it
// holds.
bool ServiceContext::hasAwrTask(qint64 dbid, int instanceNumber) const {
    return setup_.repository.use([&](db::DbSession& repository) {
        db::DbQuery query(repository);
        query.setSql(QStringList{QStringLiteral("select * from orx_service_params where service_id = :service_id "),
                                 QStringLiteral(" and task_type = 7 and dbid = :dbid and inst_num = :inst_num ")});
        query.setInteger(QStringLiteral("service_id"), setup_.serviceId);
        query.setInteger(QStringLiteral("dbid"), dbid);
        query.setInteger(QStringLiteral("inst_num"), instanceNumber);
        query.open();
        return query.recordCount() > 0;
    });
}

db::ConnectString ServiceContext::connectStringOf(qint64 dbid, int instanceNumber) const {
    if (hasAwrTask(dbid, instanceNumber)) {
        // taskId is left unset, and taskParameter ignores it for Awr. Only the password goes
        // through deciphered.
        const TaskKey awr{TaskType::Awr, dbid, instanceNumber};
        return {taskText(awr, parameter::kAwrUsername), deciphered(taskText(awr, parameter::kAwrPassword)),
                taskText(awr, parameter::kAwrConnectString)};
    }
    return setup_.repository.use([&](db::DbSession& repository) {
        db::DbQuery query(repository);
        query.setSql(QStringList{QStringLiteral("select user_name,password,conn_str from orx_db_list"),
                                 QStringLiteral(" where dbid = :dbid and inst_num = :inst_num ")});
        query.setInteger(QStringLiteral("dbid"), dbid);
        query.setInteger(QStringLiteral("inst_num"), instanceNumber);
        query.open();
        // A database with no orx_db_list row becomes a DbError with code 0, for example "The
        // database 1234:1 is not registered in the repository."
        if (query.recordCount() == 0)
            throw db::DbError(0, QStringLiteral("The database %1:%2 is not registered in the repository.")
                                     .arg(dbid)
                                     .arg(instanceNumber));
        const db::FieldValue& password = query.field(QStringLiteral("password"));
        // A NULL password column gives an empty password without being deciphered.
        return db::ConnectString{query.field(QStringLiteral("user_name")).asText(),
                                 password.isNull() ? QString() : deciphered(password.asText()),
                                 query.field(QStringLiteral("conn_str")).asText()};
    });
}

std::optional<ServiceContext::Parameter> ServiceContext::taskParameter(const TaskKey& key, const QString& name) const {
    return setup_.repository.use([&](db::DbSession& repository) -> std::optional<Parameter> {
        db::DbQuery query(repository);
        // param_name is upper-cased on both sides, so "timeout" finds a row saved as "Timeout".
        query.setSql(QStringList{
            QStringLiteral("select val,id from orx_service_params"),
            QStringLiteral(" where service_id = :service_id and task_type = :task_type and dbid = :dbid and "),
            QStringLiteral(" inst_num = :inst_num and Upper(param_name) = :pname ")});
        if (allowsSeveralTasks(key.type)) {
            query.addCondition(QStringLiteral("task_id = :task_id"));
            query.setInteger(QStringLiteral("task_id"), key.taskId);
        }
        query.setInteger(QStringLiteral("service_id"), setup_.serviceId);
        query.setInteger(QStringLiteral("task_type"), static_cast<int>(key.type));
        query.setInteger(QStringLiteral("dbid"), key.dbid);
        query.setInteger(QStringLiteral("inst_num"), key.instanceNumber);
        query.setText(QStringLiteral("pname"), upperName(name));
        query.open();
        if (query.recordCount() == 0) return std::nullopt;
        return Parameter{query.field(0).asText(), query.field(1).asInteger()};
    });
}

// fallback is used only when no row exists; a stored empty value comes back empty.
QString ServiceContext::taskText(const TaskKey& key, const QString& name, const QString& fallback) const {
    const auto found = taskParameter(key, name);
    return found ? found->value : fallback;
}

int ServiceContext::taskInteger(const TaskKey& key, const QString& name, int fallback) const {
    bool ok = false;
    // The text is trimmed, so " 15 " gives 15, while "15m", an empty value or a missing row gives
    // fallback.
    const int value = taskText(key, name).trimmed().toInt(&ok);
    return ok ? value : fallback;
}

bool ServiceContext::taskFlag(const TaskKey& key, const QString& name, bool fallback) const {
    const QString value = taskText(key, name).trimmed().toUpper();
    // Case is ignored, so "y" is true, and "YES" or "N" is false.
    if (value.isEmpty()) return fallback;
    return value == QStringLiteral("Y");
}

QStringList ServiceContext::recipients(const QString& list, const TaskKey& key) const {
    const QStringList addresses = splitRecipients(list);
    // Logs one line for each address before returning the list.
    for (const QString& address : addresses)
        log(QStringLiteral("Sending alert for database \"%1\" to e-mail \"%2\"").arg(key.databaseText(), address));
    return addresses;
}

std::vector<SendResult> ServiceContext::sendMail(const std::vector<MailMessage>& messages) const {
    std::vector<SendResult> results = smtp_.send(messages);
    // Each failed result is logged with the SMTP host, recipient and error, and every result is
    // still returned.
    for (const SendResult& result : results)
        if (!result.ok())
            log(QStringLiteral("Error connecting to SMTP server \"%1\" %2: %3")
                    .arg(smtp_.settings().host(), result.recipient, result.error));
    return results;
}

}  // namespace orx::service
