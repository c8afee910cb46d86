/*
 * Feeds the items of splitScript to the session one at a time and skips the command items. It
 * counts the statements sent and the ones that failed. On a failure, the installed error handler
 * decides whether the run goes on or the DbError leaves run.
 */
#include "repository/db/script_runner.h"

#include "repository/db/db_session.h"
#include "repository/db/script_splitter.h"

#include <QFile>

namespace orx::db {

ScriptRunner::ErrorAction ScriptRunner::continueAfterDropErrors(const DbError&, const QString& statement) {
    const QString upper = statement.toUpper();
    // Matches anywhere in the upper-cased text, so "drop table" inside a comment or literal of the
    // statement also lets the script go on.
    const bool dropping = upper.contains(QLatin1String("DROP TABLE")) || upper.contains(QLatin1String("DROP USER"));
    return dropping ? ErrorAction::Continue : ErrorAction::Abort;
}

ScriptRunner::ErrorAction ScriptRunner::alwaysContinue(const DbError&, const QString&) {
    return ErrorAction::Continue;
}

void ScriptRunner::loadFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw DbError(0, QStringLiteral("Cannot read %1: %2").arg(path, file.errorString()));
    script_ = QString::fromUtf8(file.readAll());
}

void ScriptRunner::run() {
    // The counters are reset on each run, so they describe only the last one.
    run_ = 0;
    failed_ = 0;
    for (const ScriptItem& item : splitScript(script_)) {
        if (item.kind == ScriptItem::Kind::Command) continue;
        if (notice_) notice_(item.text);
        runStatement(item.text);
    }
}

void ScriptRunner::runStatement(const QString& statement) {
    // Counted before executing, so a failed statement counts in both run_ and failed_.
    ++run_;
    try {
        session_.connection().prepare(statement)->execute();
    } catch (const DbError& error) {
        ++failed_;
        const ErrorAction action = errorHandler_ ? errorHandler_(error, statement) : ErrorAction::Abort;
        // A bare throw rethrows the caught DbError itself, and run_ and failed_ keep their values
        // at that point.
        if (action == ErrorAction::Abort) throw;
    }
}

}  // namespace orx::db
