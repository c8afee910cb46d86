/*
 * Creates and removes the repository tables through ScriptRunner, and names the modes of the
 * installation window. Both script runs report each statement through runWithProgress and commit
 * when the run returns. They differ in error policy: creation stops where continueAfterDropErrors
 * answers Abort, while removal goes on after every error.
 */
#include "repository/creation/repository_objects.h"

#include "prompt/prompt_service.h"
#include "repository/connection/repository_schema_checks.h"
#include "repository/db/db_error.h"
#include "repository/db/db_session.h"
#include "repository/db/script_runner.h"

#include <QFile>

namespace orx {

namespace {

void runWithProgress(db::ScriptRunner& runner, const ScriptProgress& progress) {
    int step = 0;
    // The step counter is captured by reference and pre-incremented, so the first statement is
    // reported as step 1; an empty progress function is skipped on each call.
    runner.setStatementNotice([&](const QString& statement) {
        if (progress) progress(statement, ++step);
    });
    runner.run();
}

}  // namespace

QString installModeCaption(InstallMode mode) {
    switch (mode) {
        case InstallMode::Remove:
            return QStringLiteral("Remove Orrery Reports");
        case InstallMode::Export:
            return QStringLiteral("Export Reports/Statistic Properties");
        case InstallMode::RemoveRepository:
            return QStringLiteral("Deinstalling Orrery Repository");
        case InstallMode::Load:
            // Load breaks out of the switch to the caption after it, which is also returned for
            // any value outside the enumeration.
            break;
    }
    return QStringLiteral("Install Orrery Reports");
}

bool createRepositoryTablesIfMissing(db::DbSession& session, const QString& scriptPath,
                                     const ScriptProgress& progress) {
    // If WORX_REPORTS exists, nothing runs and the script file is not even looked for.
    if (userTableExists(session, QStringLiteral("WORX_REPORTS"))) return false;
    if (!QFile::exists(scriptPath))
        throw UserError(QStringLiteral("File \"") + scriptPath + QStringLiteral("\" not found"));
    db::ScriptRunner runner(session);
    runner.loadFile(scriptPath);
    QString failure;
    // The handler wraps the standard policy only to record the message and statement of the error
    // that aborts the run, because the DbError caught below is rethrown as a UserError carrying
    // that text.
    runner.setErrorHandler([&](const db::DbError& error, const QString& statement) {
        const auto action = db::ScriptRunner::continueAfterDropErrors(error, statement);
        if (action == db::ScriptRunner::ErrorAction::Abort)
            failure = error.message() + QStringLiteral(" for SQL:") + statement;
        return action;
    });
    try {
        runWithProgress(runner, progress);
    } catch (const db::DbError&) {
        throw UserError(failure);
    }
    session.commit();
    return true;
}

QStringList repositoryDropStatements() {
    QStringList statements;
    // "cascade constraints" drops a table together with the foreign keys that refer to it, so the
    // order of the list does not block any drop.
    for (const char* table : {"ORX_DB_LIST", "WORX_REPORTS", "ORX_ALERT_DEF", "ORX_BASELINES", "ORX_MONITOR",
                              "ORX_SCHED", "ORX_STORED_SNAP_RANGES", "ORX_SAVED_CHARTS", "ORX_ALERT_HISTORY",
                              "ORX_SAVED_REPS", "ORX_SERVICES", "ORX_SERVICE_PARAMS", "ORX_FV_STAT"})
        statements.append(QStringLiteral("drop table %1 cascade constraints;").arg(QLatin1String(table)));
    return statements;
}

void removeRepositoryTables(db::DbSession& session, const ScriptProgress& progress) {
    db::ScriptRunner runner(session);
    runner.setLines(repositoryDropStatements());
    runner.setErrorHandler(db::ScriptRunner::alwaysContinue);
    runWithProgress(runner, progress);
    session.commit();
}

}  // namespace orx
