#pragma once

#include "prompt/prompt_service.h"
#include "repository/db/db_session.h"
#include "repository/db/script_runner.h"

#include <QString>

namespace orx {

// Installs the report packages a monitored database's session needs, from the scripts in the
// SQL folder of the program folder, right after the session connects. A package that exists is left as it is;
// only the monitor package ORXMON is recompiled on every connect. A missing script throws
// db::DbError ("File \"...\" not found"); a failing statement stops its script after an error
// message, and the connect goes on.
class PackageStep {
public:
    PackageStep(QString programFolder, PromptService& prompts);

    // STATSPACK owner's session: the report package of the schema's release and the monitor
    // table and package.
    void installStatspack(db::DbSession& session) const;
    // AWR user's session: the report package of the server's release, when the user can read
    // the AWR views at all.
    void installAwr(db::DbSession& session) const;

    // The two steps as after-connect handlers; `prompts` must outlive them.
    static db::DbSession::AfterConnect statspackHandler(QString programFolder, PromptService& prompts);
    static db::DbSession::AfterConnect awrHandler(QString programFolder, PromptService& prompts);

private:
    void run(db::ScriptRunner& runner) const;
    void runFile(db::DbSession& session, const QString& script) const;
    void runText(db::DbSession& session, const QString& text) const;
    void reportError(const db::DbError& error, const QString& statement) const;

    QString programFolder_;
    PromptService& prompts_;
};

// The message for a statement of a package script that failed.
QString packageErrorMessage(const QString& oracleMessage, const QString& statement, const QString& programFolder);

}  // namespace orx
