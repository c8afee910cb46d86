#pragma once

#include "repository/db/db_error.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace orx::db {

class DbSession;

// Runs an SQL*Plus style script (see splitScript for how it is cut into statements) on a session,
// one statement after the other. SQL*Plus command lines are skipped.
class ScriptRunner {
public:
    enum class ErrorAction { Continue, Abort };
    using StatementNotice = std::function<void(const QString& statement)>;
    using ErrorHandler = std::function<ErrorAction(const DbError& error, const QString& statement)>;

    // The programs' rule: errors of statements that drop a table or a user are expected (the
    // object may not be there yet) and the script goes on; any other error stops it.
    static ErrorAction continueAfterDropErrors(const DbError& error, const QString& statement);
    // For removing objects, where every error is expected.
    static ErrorAction alwaysContinue(const DbError& error, const QString& statement);

    explicit ScriptRunner(DbSession& session) : session_(session) {}

    void setText(const QString& script) { script_ = script; }
    void setLines(const QStringList& lines) { script_ = lines.join(QLatin1Char('\n')); }
    // Reads a UTF-8 file; DbError when it cannot be read.
    void loadFile(const QString& path);

    // Called with each statement's text before it runs.
    void setStatementNotice(StatementNotice notice) { notice_ = std::move(notice); }
    // Asked after each failed statement; without a handler the first error aborts.
    void setErrorHandler(ErrorHandler handler) { errorHandler_ = std::move(handler); }

    // Runs the whole script. When the handler answers Abort, the error is thrown again.
    void run();
    // Statements sent to the server in the last run, and how many of them failed.
    int statementsRun() const { return run_; }
    int statementsFailed() const { return failed_; }

private:
    void runStatement(const QString& statement);

    DbSession& session_;
    QString script_;
    StatementNotice notice_;
    ErrorHandler errorHandler_;
    int run_ = 0;
    int failed_ = 0;
};

}  // namespace orx::db
