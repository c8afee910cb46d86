/*
 * Starts and stops the service program: start reads the ini file, opens one repository session,
 * checks that the schema holds ORX_SERVICES, finds the configuration's id, opens the service log,
 * reads and tests the mail settings, then builds the SharedRepository and ServiceContext that
 * workers are given and starts the workers type by type. Each failing step returns through fail,
 * which writes the reason to svserr.log, closes both logs and disconnects the repository.
 * isRunning is true only once context_ exists, so stop after a failed start does nothing. stop
 * ends the workers before the context, shared session and repository they refer to are destroyed.
 */
#include "service/host/service_host.h"

#include "repository/credential_cipher.h"
#include "repository/db/db_error.h"
#include "repository/db/db_query.h"
#include "repository/db/db_session.h"
#include "repository/db/engine_driver.h"
#include "repository/program_folder.h"
#include "service/host/service_context.h"
#include "service/host/service_ini.h"
#include "service/host/service_worker.h"
#include "service/host/shared_repository.h"
#include "service/host/task_key.h"

#include <QDateTime>

namespace orx::service {
namespace {

const QString kBanner = QString(50, QLatin1Char('#'));

// The time in the start and stop lines, in the machine's short date format.
QString now() { return serviceTimeText(QDateTime::currentDateTime()); }

// The repository logon as the error log names it: user name, "@", server.
QString logonText(const db::DbSession& session) {
    return QStringLiteral("%1@%2").arg(session.userName(), session.server());
}

// The order in which task types start; type 7 only holds credentials.
constexpr int kWorkerTaskTypes[] = {1, 2, 3, 4, 5, 6, 8};

}  // namespace

ServiceHost::ServiceHost(Options options) : options_(std::move(options)) {
    // The same driver later reaches the context, so worker sessions use it too.
    if (!options_.driver) options_.driver = std::make_shared<const db::EngineDriver>();
}

// Joins the workers before the members they refer to are destroyed; does nothing when the host
// never started.
ServiceHost::~ServiceHost() { stop(); }

QString ServiceHost::errorLogPath() { return ProgramFolder::userFilePath(QStringLiteral("svserr.log")); }

// An empty reason adds no line, for callers that wrote their errors already. Always false, so each
// step can end with `return fail(...)`.
bool ServiceHost::fail(const QString& reason) {
    if (!reason.isEmpty()) errors_.write(reason);
    errors_.close();
    log_.close();
    if (repository_) repository_->disconnect();
    return false;
}

void ServiceHost::logBoth(const QString& line) {
    errors_.write(line);
    log_.write(line);
}

bool ServiceHost::start() {
    // A second start on a running host changes nothing.
    if (isRunning()) return true;
    // Truncated on each start, so svserr.log holds only the latest start's problems.
    errors_.open(errorLogPath(), ServiceLog::Mode::Truncate);
    const ServiceIniLookup ini = readServiceIni(options_.iniPath);
    if (!ini.ok()) {
        errors_.write(ini.errors);
        // The ini errors are written above, so fail gets no reason of its own.
        return fail({});
    }
    // Both steps call fail themselves on failure.
    if (!connectRepository(ini.ini) || !findConfiguration(ini.ini.name)) return false;
    // The log's path is a setting of the configuration, so the log can only be opened once the
    // repository and the service id are known; it is appended to across runs.
    if (const QString error = log_.open(serviceSetting(parameter::kLogFile), ServiceLog::Mode::Append); !error.isEmpty())
        return fail(QStringLiteral("Cannot write log file: ") + error);
    log_.write({kBanner, QStringLiteral("############# Service Initialization #############"), kBanner,
                QStringLiteral("Loading SMTP Server settings...")});
    const SmtpSettings mail = readMailSettings();
    // A failed test does not stop the start.
    testMailServer(mail);
    // Holds repository_ by reference, so repository_ must outlive it; stop resets this first.
    shared_ = std::make_unique<SharedRepository>(*repository_);
    // Built before any worker, because the worker factory receives it.
    context_ = std::make_unique<ServiceContext>(
        ServiceContext::Setup{log_, *shared_, options_.driver, serviceId_, mail, options_.minute, options_.once});
    log_.write(QStringLiteral("####### Service \"%1\" successfully started at %2 #######").arg(ini.ini.name, now()));
    startWorkers();
    return true;
}

bool ServiceHost::connectRepository(const ServiceIni& ini) {
    repository_ = std::make_unique<db::DbSession>(options_.driver);
    repository_->setConnectString(ini.repository);
    // The connect mode follows from the logon's user name.
    repository_->setConnectMode(db::DbSession::connectModeForUser(repository_->userName()));
    try {
        repository_->connect();
        db::DbQuery tables(*repository_);
        // A zero count means the logged-on schema owns no ORX_SERVICES table, so it is not a
        // repository.
        tables.setSql(QStringLiteral("select count(1) from user_tables where table_name = 'ORX_SERVICES' "));
        tables.open();
        if (tables.field(0).asInteger() == 0)
            return fail(QStringLiteral("There is no valid Orrery Enterprise repository under schema \"%1\"")
                            .arg(logonText(*repository_)));
    } catch (const db::DbError& error) {
        // A failed logon or query becomes the reason; fail then disconnects.
        return fail(QStringLiteral("Cannot connect to the repository: ") + error.message());
    }
    // Only svserr.log gets this line: the service log is not open yet.
    errors_.write(QStringLiteral("####### Connected to Orrery Enterprise repository as \"%1\"").arg(logonText(*repository_)));
    return true;
}

bool ServiceHost::findConfiguration(const QString& name) {
    db::DbQuery query(*repository_);
    // Case is ignored by upper-casing both sides; with several matches, the row the query returns
    // first gives the id.
    query.setSql(QStringLiteral("select id from orx_services where Upper(name) = :name "));
    query.setText(QStringLiteral("name"), name.toUpper());
    query.open();
    if (query.recordCount() == 0)
        return fail(QStringLiteral("There is no configured services with the name \"%1\" in the repository.").arg(name));
    serviceId_ = query.field(0).asInteger();
    return true;
}

// Task type 0 holds the service-wide settings. A missing row gives an empty string, so callers
// treat empty as unset.
QString ServiceHost::serviceSetting(const QString& name) const {
    db::DbQuery query(*repository_);
    query.setSql(QStringList{QStringLiteral("select val from orx_service_params"),
                             QStringLiteral(" where service_id = :service_id and task_type = :task_type "),
                             QStringLiteral(" and Upper(param_name) = :pname ")});
    query.setInteger(QStringLiteral("service_id"), serviceId_);
    query.setInteger(QStringLiteral("task_type"), 0);
    query.setText(QStringLiteral("pname"), name.toUpper());
    query.open();
    return query.recordCount() == 0 ? QString() : query.field(0).asText();
}

SmtpSettings ServiceHost::readMailSettings() {
    SmtpSettings mail;
    mail.server = serviceSetting(parameter::kSmtpServer).trimmed();
    log_.write(QStringLiteral("SMTP Server - \"%1\"").arg(mail.server));
    mail.userName = serviceSetting(parameter::kUserName);
    log_.write(QStringLiteral("User Name - ") + mail.userName);
    const QString password = serviceSetting(parameter::kUserPassword);
    try {
        // Passwords are kept enciphered; an empty one stays empty, and one that does not decipher
        // is taken as written.
        mail.password = password.isEmpty() ? QString() : CredentialCipher::installation().decipher(password);
    } catch (const CipherError&) {
        mail.password = password;  // saved before passwords were enciphered
    }
    bool ok = false;
    // A non-number, zero or negative value gives 10 seconds: "abc" gives 10, " 30 " gives 30.
    const int timeout = serviceSetting(parameter::kTimeout).trimmed().toInt(&ok);
    mail.timeoutSeconds = ok && timeout > 0 ? timeout : 10;
    log_.write(QStringLiteral("SMTP Timeout - %1 seconds").arg(mail.timeoutSeconds));
    mail.senderAddress = serviceSetting(parameter::kUserEmailAddress);
    log_.write(QStringLiteral("User E-Mail Address - ") + mail.senderAddress);
    mail.senderName = serviceSetting(parameter::kEmailFromName);
    log_.write(QStringLiteral("E-Mail From Name - ") + mail.senderName);
    // TLS is required only for "Y" in any case and with blanks around it; anything else, empty
    // included, is false.
    mail.requireTls = serviceSetting(parameter::kRequireTls).trimmed().toUpper() == QStringLiteral("Y");
    return mail;
}

void ServiceHost::testMailServer(const SmtpSettings& settings) {
    const QString host = settings.host();
    const QString error = SmtpClient(settings).testConnection();
    if (error.isEmpty()) {
        log_.write(QStringLiteral("Successfully connected to SMTP server \"%1\"").arg(host));
        return;
    }
    // Mail is still tried for every alert: a server that was down at start may be back by then.
    logBoth(QStringLiteral("Error connecting to SMTP server \"%1\": %2.").arg(host, error));
    logBoth(QStringLiteral("Error connecting to SMTP server \"%1\". Sending e-mail alerts will be tried again for "
                           "each alert...")
                .arg(host));
}

std::vector<TaskKey> ServiceHost::configuredTasks(int taskType) const {
    // For types that allow several tasks per database, task_id is part of the key; otherwise each
    // dbid and instance makes one key and taskId stays -1.
    const bool several = allowsSeveralTasks(static_cast<TaskType>(taskType));
    db::DbQuery query(*repository_);
    query.setSql(QStringList{several ? QStringLiteral("select distinct dbid,inst_num,task_id from orx_service_params")
                                     : QStringLiteral("select distinct dbid,inst_num from orx_service_params"),
                             QStringLiteral(" where service_id = :service_id and task_type = %1 ").arg(taskType)});
    query.setInteger(QStringLiteral("service_id"), serviceId_);
    query.open();
    std::vector<TaskKey> tasks;
    for (; !query.eof(); query.next())
        tasks.push_back({static_cast<TaskType>(taskType), query.field(0).asInteger(),
                         static_cast<int>(query.field(1).asInteger()), several ? query.field(2).asInteger() : -1});
    return tasks;
}

void ServiceHost::startWorkers() {
    // All workers of one type are prepared before any of them starts, and the next type only after
    // that.
    for (const int taskType : kWorkerTaskTypes) {
        std::vector<ServiceWorker*> started;
        for (const TaskKey& key : configuredTasks(taskType)) {
            // Without a factory, or when it returns none, the task is logged and skipped.
            std::unique_ptr<ServiceWorker> worker = options_.makeWorker ? options_.makeWorker(*context_, key) : nullptr;
            if (!worker) {
                log_.write(QStringLiteral("%1 for database \"%2\" is configured, but this service does not run "
                                          "tasks of this type yet.")
                               .arg(taskTypeCaption(taskType), key.databaseText()));
                continue;
            }
            // A worker whose prepare fails is destroyed at the end of this pass and never started.
            if (!worker->prepare()) continue;
            started.push_back(worker.get());
            workers_.push_back(std::move(worker));
        }
        // Threads of this type start only after every prepare of the type has run on the host's
        // thread.
        for (ServiceWorker* worker : started) worker->start();
    }
}

void ServiceHost::waitForWorkers() {
    // With once, each worker ends after one cycle; otherwise a worker ends only when begin fails
    // or a stop is requested.
    for (const auto& worker : workers_) worker->join();
}

void ServiceHost::stop() {
    if (!isRunning()) return;
    // Every stop is requested before any join, so the workers wind down together instead of one
    // after another.
    for (const auto& worker : workers_) worker->requestStop();
    // Each worker ends its current step and its cycle's bookkeeping before the session it
    // shares closes.
    for (const auto& worker : workers_) worker->join();
    // Destroyed in this order because each object refers to the next: workers to the context, the
    // context to the shared session, that to the repository session.
    workers_.clear();
    context_.reset();
    shared_.reset();
    repository_->disconnect();
    repository_.reset();
    log_.write({QStringLiteral("Repository connection disconnected."),
                QStringLiteral("####### Service successfully stopped at %1 #######").arg(now())});
    // The logs close last so the stop lines above are still written.
    log_.close();
    errors_.close();
}

}  // namespace orx::service
