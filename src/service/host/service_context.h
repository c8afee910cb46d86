#pragma once

#include "repository/credential_cipher.h"
#include "repository/db/connect_string.h"
#include "repository/db/driver.h"
#include "service/host/shared_repository.h"
#include "service/host/task_key.h"
#include "service/mail/smtp_client.h"

#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>
#include <optional>

namespace orx::db {
class DbSession;
}

namespace orx::service {

class ServiceLog;

// What the host hands every worker: the service log, the shared repository session, the mail
// client and the configuration lookups. Safe to use from any worker's thread.
class ServiceContext {
public:
    struct Setup {
        ServiceLog& log;
        SharedRepository& repository;
        std::shared_ptr<const db::Driver> driver;
        qint64 serviceId = 0;
        SmtpSettings smtp;
        // How long a configured minute lasts; tests shorten it.
        std::chrono::milliseconds minute{60000};
        bool once = false;
    };

    explicit ServiceContext(Setup setup);

    void log(const QString& line) const;
    SharedRepository& repository() const { return setup_.repository; }
    const SmtpClient& smtp() const { return smtp_; }
    qint64 serviceId() const { return setup_.serviceId; }
    std::chrono::milliseconds minute() const { return setup_.minute; }
    // Every worker does exactly one cycle and ends.
    bool once() const { return setup_.once; }

    // A session (not yet connected) on the driver the service uses for monitored databases.
    std::unique_ptr<db::DbSession> newSession() const;
    // A session to the task's database, logged on as connectStringOf says (SYSDBA for SYS).
    // Throws DbError when the logon fails.
    std::unique_ptr<db::DbSession> connectedSession(const TaskKey& key) const;

    // How the service logs on to a database: the "AWR Task" credentials when the configuration has
    // one for it, else the registry's. Throws DbError when the database is not registered.
    db::ConnectString connectStringOf(qint64 dbid, int instanceNumber) const;
    bool hasAwrTask(qint64 dbid, int instanceNumber) const;

    // A task parameter, looked up by its name without regard to case, with the row's id for
    // writing a date back; nothing when the row is missing.
    struct Parameter {
        QString value;
        qint64 id = 0;
    };
    std::optional<Parameter> taskParameter(const TaskKey& key, const QString& name) const;
    QString taskText(const TaskKey& key, const QString& name, const QString& fallback = {}) const;
    int taskInteger(const TaskKey& key, const QString& name, int fallback) const;
    bool taskFlag(const TaskKey& key, const QString& name, bool fallback) const;

    // The addresses of an e-mail list, each logged as the worker is about to send to it.
    QStringList recipients(const QString& list, const TaskKey& key) const;

    // Sends each message on its own; every failure is logged with the server's name and the
    // remaining recipients are still tried. The results in order.
    std::vector<SendResult> sendMail(const std::vector<MailMessage>& messages) const;

private:
    QString deciphered(const QString& stored) const;

    Setup setup_;
    SmtpClient smtp_;
    CredentialCipher cipher_;
};

}  // namespace orx::service
