/*
 * Runs the alert log task for one database. prepare connects and reads the task parameters. begin
 * installs the ORX$alert objects from a script and points the package at the configured log file.
 * Each runCycle asks the package to refresh, reads the collected lines from orx$alert_log, mails
 * them and deletes them. Rows are deleted only when at least one recipient accepted the mail, when
 * there are no recipients, or when nothing non-blank was collected; otherwise they are mailed
 * again with the next cycle's lines. All database work uses the one session opened in prepare.
 */
#include "service/workers/alert_log_worker.h"

#include "repository/db/db_error.h"
#include "repository/db/db_query.h"
#include "repository/db/db_session.h"
#include "repository/db/db_statement.h"
#include "repository/db/script_runner.h"
#include "repository/program_folder.h"
#include "service/host/service_context.h"
#include "service/host/service_log.h"
#include "service/mail/service_mails.h"

#include <QDateTime>

namespace orx::service {
namespace {

const QString kPrefix = QStringLiteral("Alert Log thread: ");

}  // namespace

AlertLogWorker::AlertLogWorker(ServiceContext& context, TaskKey key) : ServiceWorker(context, key) {}

// Stops and joins the thread while this object's members, database_ among them, still exist.
AlertLogWorker::~AlertLogWorker() {
    requestStop();
    join();
}

// For example, "/u01/diag/alert_orcl.log" gives "/u01/diag/" and "alert_orcl.log". With no
// separator, cut is -1, which gives an empty folder and the whole path as the file name.
std::pair<QString, QString> AlertLogWorker::splitLogPath(const QString& path) {
    qsizetype cut = path.lastIndexOf(QLatin1Char('/'));
    if (cut < 0) cut = path.lastIndexOf(QLatin1Char('\\'));
    return {path.left(cut + 1), path.mid(cut + 1)};
}

// A connection failure returns false before any parameter is read. Any monitor type other than
// kMonitorAllMessages, after trimming, means ORA- lines only.
bool AlertLogWorker::prepare() {
    try {
        database_ = context().connectedSession(key());
        context().log(kPrefix + QStringLiteral("Successfully connected to database \"%1\" as %2@%3")
                                    .arg(key().databaseText(), database_->userName(), database_->server()));
    } catch (const db::DbError& error) {
        context().log(kPrefix + QStringLiteral("Error connecting to database id %1 : %2").arg(key().dbid).arg(error.message()));
        return false;
    }
    refreshMinutes_ = context().taskInteger(key(), parameter::kRefreshInterval, 10);
    oraErrorsOnly_ = context().taskText(key(), parameter::kMonitorType, kMonitorOraErrors).trimmed() != kMonitorAllMessages;
    logFile_ = context().taskText(key(), parameter::kAlertLogFile).trimmed();
    recipients_ = context().recipients(context().taskText(key(), parameter::kEmailList), key());
    context().log(QStringLiteral("Loaded Alert Log thread for database: \"%1\"").arg(key().databaseText()));
    return true;
}

QString AlertLogWorker::server() const { return database_->server(); }

std::chrono::milliseconds AlertLogWorker::interval() const { return minutesOf(context(), refreshMinutes_); }

QString AlertLogWorker::failureLine(const QString& error) const {
    return QStringLiteral("Database: %1 Alert Log thread: The following exception encountered - %2").arg(server(), error);
}

// Wraps the call in an anonymous PL/SQL block and reads the OutLine out-bind as a number. pi_dir
// and pi_file are bound only when a file name is given.
double AlertLogWorker::callPackage(const QString& call, const QString& folder, const QString& file) {
    db::DbStatement statement(*database_);
    statement.setSql(QStringList{QStringLiteral("Begin"), call, QStringLiteral("end;")});
    statement.setOutput(QStringLiteral("OutLine"));
    if (!file.isEmpty()) {
        statement.setText(QStringLiteral("pi_dir"), folder);
        statement.setText(QStringLiteral("pi_file"), file);
    }
    statement.execute();
    return statement.outputNumber(QStringLiteral("OutLine"));
}

bool AlertLogWorker::begin() {
    context().log(QStringLiteral("Alert Log thread started for database \"%1\"").arg(key().databaseText()));
    db::ScriptRunner script(*database_);
    script.loadFile(ProgramFolder::filePath(QStringLiteral("SQL/ORXAlertLog.sql")));
    // Script errors are ignored so that a rerun over objects that already exist still completes.
    script.setErrorHandler(db::ScriptRunner::alwaysContinue);
    script.run();
    const auto [folder, file] = splitLogPath(logFile_);
    // Only a return of exactly 1 counts as success; any other value ends the worker with the
    // privilege hint below.
    if (callPackage(QStringLiteral("  :OutLine := ORX$alert.init(:pi_dir,:pi_file);"), folder, file) == 1) return true;
    context().log(QStringLiteral("Database: %1 Alert Log thread: Failed to load alert log file. Check that PERFSTAT user "
                                 "has CREATE ANY DIRECTORY privilege.")
                      .arg(server()));
    return false;
}

void AlertLogWorker::runCycle() {
    // The refresh result is not checked; the table is read whatever it returned.
    callPackage(QStringLiteral("  :OutLine := ORX$alert.refresh_alert;"));
    qint64 lastLine = 0;
    const QStringList lines = newLines(lastLine);
    // Lines that are all blank count as nothing to send, yet their rows are still deleted.
    const bool nothingToSend = lines.join(QString()).trimmed().isEmpty();
    // lastLine stays 0 when the table has no rows, so nothing is deleted then.
    if (lastLine > 0 && (nothingToSend || mailed(lines))) forget(lastLine);
    context().log(QStringLiteral("Alert Log thread refreshed for database \"%1\" at %2")
                      .arg(key().databaseText(), serviceTimeText(QDateTime::currentDateTime())));
}

QStringList AlertLogWorker::newLines(qint64& lastLine) const {
    db::DbQuery query(*database_);
    query.setSql(QStringLiteral("select line, text from orx$alert_log order by line"));
    query.open();
    QStringList lines;
    for (; !query.eof(); query.next()) {
        // Rows come in line order, so lastLine ends at the highest line read, including rows the
        // ORA- filter left out; forget removes those too.
        lastLine = query.field(0).asInteger();
        QString text = query.field(1).asText();
        while (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r'))) text.chop(1);
        if (!oraErrorsOnly_ || text.contains(QStringLiteral("ORA-"))) lines.append(text);
    }
    return lines;
}

bool AlertLogWorker::mailed(const QStringList& lines) const {
    const MailMessage mail = alertLogMail(server().toUpper(), lines);
    // An empty recipient list counts as delivered, so lines do not pile up. sendMail still
    // receives an empty vector then.
    bool anyAccepted = recipients_.isEmpty();
    for (const SendResult& result : context().sendMail(addressedTo(mail, recipients_))) anyAccepted |= result.ok();
    return anyAccepted;
}

// Deletes every row up to lastLine, so rows added after newLines read the table survive for the
// next cycle.
void AlertLogWorker::forget(qint64 lastLine) {
    db::DbStatement remove(*database_);
    remove.setSql(QStringLiteral("delete from orx$alert_log where line <= :last_line"));
    remove.setInteger(QStringLiteral("last_line"), lastLine);
    remove.execute();
    database_->commit();
}

void AlertLogWorker::end() {
    context().log(QStringLiteral("Alert Log thread stopped for database \"%1\"").arg(key().databaseText()));
    database_->disconnect();
    context().log(QStringLiteral("Alert Log thread disconnected from database \"%1\"").arg(key().databaseText()));
}

}  // namespace orx::service
