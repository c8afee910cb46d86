#pragma once

#include "repository/credential_cipher.h"

#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace orx::db {
class DbSession;
}

namespace orx::service {

// One ORX_SERVICES row; id -1 until it is first saved.
struct ServiceRow {
    qint64 id = -1;
    QString name;
    QString comments;
};

// A monitored database as ORX_SERVICE_PARAMS names it, with the name ORX_DB_LIST gives it.
struct ServiceDatabase {
    qint64 dbid = 0;
    int instNum = 0;
    QString dbName;
    // "db_name:inst_num", the editor's name for the database.
    QString displayText() const;
    bool sameKey(const ServiceDatabase& other) const { return dbid == other.dbid && instNum == other.instNum; }
};

// One task of a database as the tree lists it: its type, and for Run Procedure and Inkwell tasks
// the procedure or report configuration file and the task_id that tells them apart.
struct TaskListing {
    int taskType = 0;
    QString detail;
    qint64 taskId = -1;
};

// Which rows make one task; taskId only counts for the types that allow several tasks.
struct TaskKey {
    qint64 serviceId = -1;
    qint64 dbid = 0;
    int instNum = 0;
    int taskType = 0;
    qint64 taskId = -1;
};

// Parameter captions and their values in editor order, as the editor shows them: passwords in
// the clear, dates as service date text.
using ParameterValues = std::vector<std::pair<QString, QString>>;

// The repository rows of the background service's configuration, shared by the viewer's page,
// orxcli and the service itself. Every change is one committed transaction, so a failure leaves
// the rows as they were. Passwords (the task-7 "Password" and the service-wide "User Password")
// are stored enciphered; a stored value that does not decipher is an older plain-text row and is
// read as it is.
class ServiceStore {
public:
    explicit ServiceStore(db::DbSession& repository, CredentialCipher cipher = CredentialCipher::installation());

    std::vector<ServiceRow> services() const;
    std::optional<ServiceRow> service(qint64 id) const;
    // The service the program of that name runs, compared without regard to case.
    std::optional<ServiceRow> serviceNamed(const QString& name) const;
    // Inserts (taking the next id) or updates the row and rewrites every service-wide setting.
    void saveService(ServiceRow& service, const ParameterValues& settings);
    // The service's row and all its parameter rows, so a later service taking the same id starts
    // with none of them.
    void removeService(qint64 id);
    // A service-wide setting by caption, compared without regard to case; nothing without a row.
    std::optional<QString> setting(qint64 serviceId, const QString& name) const;

    std::vector<ServiceDatabase> databasesOf(qint64 serviceId) const;
    std::vector<TaskListing> tasksOf(qint64 serviceId, const ServiceDatabase& database) const;
    // The stored parameter rows of a task in stored order; empty when there are none.
    ParameterValues readTask(const TaskKey& key) const;
    // Whether a task of key's type is already stored for the service and database.
    bool taskExists(const TaskKey& key) const;
    // Replaces the task's rows. A new Run Procedure or Inkwell task takes the next task_id (written
    // into `key`); a saved one keeps its own.
    void saveTask(TaskKey& key, const ParameterValues& values);
    void removeTask(const TaskKey& key);

    // The "Database/Instance" and "Target Database" pick list: every registered database.
    std::vector<ServiceDatabase> registeredDatabases() const;
    // Whether `expression` is one Oracle expression the repository evaluates; anything more than
    // one expression is refused without being sent.
    bool isValidExpression(const QString& expression) const;

private:
    void insertParameter(const TaskKey& key, const QString& name, const QString& value, bool withDatabase);
    QString storedValue(int taskType, const QString& name, const QString& value) const;
    QString shownValue(int taskType, const QString& name, const QString& value) const;

    db::DbSession& repository_;
    CredentialCipher cipher_;
};

}  // namespace orx::service
