/*
 * Provides the after-connect steps that put a monitored schema's report packages in place. They
 * check the data dictionary for what already exists, then run the matching scripts from the
 * program's SQL folder through ScriptRunner. Each script runs under a handler that shows one error
 * prompt for the first failing statement and stops that script. That DbError is swallowed, so the
 * connect continues. A missing or unreadable script file throws out of the step.
 */
#include "repository/packages/package_step.h"

#include "repository/db/db_query.h"
#include "repository/db/script_runner.h"
#include "repository/packages/package_map.h"
#include "repository/registry/database_opener.h"
#include "repository/registry/version_key.h"

#include <QDir>
#include <QFileInfo>

namespace orx {
namespace {

// Expects one row whose first field is a count; the bind value is passed as text.
int count(db::DbSession& session, const QString& sql, const QString& bind, const QString& value) {
    db::DbQuery query(session);
    query.setSql(sql);
    query.setText(bind, value);
    query.open();
    return static_cast<int>(query.field(0).asInteger());
}

bool hasSource(db::DbSession& session, const QString& name) {
    return count(session, QStringLiteral("select count(1) from user_source where name = :nm "), QStringLiteral("nm"), name) > 0;
}

QString grantsMessage(const QString& programFolder) {
    // '\r' separates the lines of the prompt text.
    QString text = QStringLiteral(
        "An error is encountered when creating ORXMON package for real time monitors. \r"
        "The error while compiling ORXMON package is usually caused by missing PERFSTAT user privileges. "
        "You need to grant the following privileges\r"
        "to the STATSPACK owner PERFSTAT in order real time reports work properly:\r");
    for (const char* object : {"v_$filestat", "v_$statname", "v_$sesstat", "v_$datafile", "dba_free_space", "dba_data_files",
                               "dba_tablespaces"})
        text += QStringLiteral("grant select on %1 to perfstat;\r").arg(QLatin1String(object));
    return text + QStringLiteral("See the script \"") + QDir::toNativeSeparators(programFolder + QStringLiteral("/SQL/ORXGrant.sql")) +
           QStringLiteral("\" for details.");
}

}  // namespace

QString packageErrorMessage(const QString& oracleMessage, const QString& statement, const QString& programFolder) {
    // Any statement that mentions ORXMON, in any letter case, gets the privileges message instead
    // of the server's text, including the recompile "ALTER PACKAGE orxmon COMPILE BODY".
    if (statement.toUpper().contains(QLatin1String("ORXMON"))) return grantsMessage(programFolder);
    return QStringLiteral("The following error is encountered \"") + oracleMessage +
           QStringLiteral("\" when creating ORX or AWR package: ") + statement;
}

PackageStep::PackageStep(QString programFolder, PromptService& prompts)
    : programFolder_(std::move(programFolder)), prompts_(prompts) {}

void PackageStep::reportError(const db::DbError& error, const QString& statement) const {
    prompts_.message(packageErrorMessage(error.message(), statement, programFolder_), PromptKind::Error);
}

void PackageStep::run(db::ScriptRunner& runner) const {
    // The handler captures this; the runner is local to runText or runFile, so it never outlives
    // the step.
    runner.setErrorHandler([this](const db::DbError& error, const QString& statement) {
        reportError(error, statement);
        return db::ScriptRunner::ErrorAction::Abort;
    });
    try {
        // Only a DbError from a statement reaches the catch, and the handler has already shown it.
        runner.run();
    } catch (const db::DbError&) {
        // Already reported; the connect itself succeeds and the validity check refuses the database.
    }
}

void PackageStep::runText(db::DbSession& session, const QString& text) const {
    db::ScriptRunner runner(session);
    runner.setText(text);
    run(runner);
}

void PackageStep::runFile(db::DbSession& session, const QString& script) const {
    const QString path = QDir::toNativeSeparators(QFileInfo(programFolder_ + QStringLiteral("/SQL/") + script).absoluteFilePath());
    // Checked before ScriptRunner::loadFile so a missing file gets its own message. Both errors
    // are thrown before run, so they pass its catch and leave the step.
    if (!QFileInfo::exists(path)) throw db::DbError(0, QStringLiteral("File \"") + path + QStringLiteral("\" not found"));
    db::ScriptRunner runner(session);
    runner.loadFile(path);
    run(runner);
}

void PackageStep::installStatspack(db::DbSession& session) const {
    const QString serverVersion = session.serverVersion();
    const std::optional<PackageScript> package = statspackPackage(statspackVersionKey(session), serverVersion);
    // A package whose source already exists in user_source is left as it is. When the key has no
    // package, only the monitor steps run.
    if (package && !hasSource(session, package->package)) runFile(session, package->script);
    if (count(session, QStringLiteral("select count(1) from user_tables where table_name = :tname"), QStringLiteral("tname"),
              QStringLiteral("ORX_PREV_VAL")) == 0)
        runFile(session, QStringLiteral("orxMonTabs.sql"));
    if (count(session, QStringLiteral("select count(1) from user_source where name = :pckName"), QStringLiteral("pckName"),
              QStringLiteral("ORXMON")) != 0)
        runText(session, QStringLiteral("ALTER PACKAGE orxmon COMPILE BODY;\n/"));
    else
        runFile(session, QStringLiteral("orxMon.sql"));
}

void PackageStep::installAwr(db::DbSession& session) const {
    const QString key = versionKey(session.serverVersion());
    try {
        db::DbQuery instances(session);
        // Probe: if this AWR view cannot be read, the step ends before any package is looked for.
        instances.setSql(QStringLiteral("select * from dba_hist_database_instance order by startup_time desc"));
        instances.open();
    } catch (const db::DbError&) {
        return;  // opening the node reports the missing privileges
    }
    const std::optional<PackageScript> package = awrPackage(key);
    if (package && !hasSource(session, package->package)) runFile(session, package->script);
}

db::DbSession::AfterConnect PackageStep::statspackHandler(QString programFolder, PromptService& prompts) {
    // The step is built once and moved into the callback, which owns programFolder and only refers
    // to prompts.
    return [step = PackageStep(std::move(programFolder), prompts)](db::DbSession& session) { step.installStatspack(session); };
}

db::DbSession::AfterConnect PackageStep::awrHandler(QString programFolder, PromptService& prompts) {
    return [step = PackageStep(std::move(programFolder), prompts)](db::DbSession& session) { step.installAwr(session); };
}

}  // namespace orx
