/*
 * Owns one DbSession for a DBA logon that creates a repository owner schema. connect() logs on
 * with the chosen mode and lists the tablespaces. submit() checks the session, the script file and
 * that the schema name is free, builds the script from the file and the entered values, runs it
 * and commits. It can return a connect string for installing the repository at once. created_
 * records whether the last submit reached the commit.
 */
#include "viewer/models/create_schema_model.h"

#include "repository/db/db_error.h"
#include "repository/db/db_query.h"
#include "repository/db/script_runner.h"

#include <QFile>

namespace orx {

CreateSchemaModel::CreateSchemaModel(std::shared_ptr<const db::Driver> driver, PromptService& prompts,
                                     QString scriptPath)
    : session_(std::make_unique<db::DbSession>(std::move(driver))),
      prompts_(prompts),
      scriptPath_(std::move(scriptPath)) {}

db::ConnectMode CreateSchemaModel::connectModeFromText(const QString& mode) {
    // The match is exact and case-sensitive: "sysoper" in lower case falls through to SysDba.
    if (mode.isEmpty() || mode == QLatin1String("Normal")) return db::ConnectMode::Normal;
    if (mode == QLatin1String("SysOper")) return db::ConnectMode::SysOper;
    return db::ConnectMode::SysDba;
}

bool CreateSchemaModel::connect(const QString& dbaUser, const QString& dbaPassword, const QString& database,
                                const QString& mode) {
    if (dbaUser.isEmpty()) {
        prompts_.message(QStringLiteral("DBA user name is not specified."), PromptKind::Warning);
        return false;
    }
    // Any earlier logon ends before the new credentials are set.
    session_->disconnect();
    session_->setUserName(dbaUser);
    session_->setPassword(dbaPassword);
    session_->setServer(database);
    session_->setConnectMode(connectModeFromText(mode));
    // The tablespace list and the success message below follow only when connect() and the query
    // return normally.
    session_->connect();
    // Kept for the connect string that submit() builds.
    database_ = database;
    tablespaces_.clear();
    db::DbQuery query(*session_);
    query.setSql(QStringLiteral("select tablespace_name from dba_tablespaces order by tablespace_name asc"));
    query.open();
    for (; !query.eof(); query.next()) tablespaces_.append(query.field(0).asText());
    prompts_.message(QStringLiteral("Successfully connected to the target database ") + database);
    return true;
}

bool CreateSchemaModel::schemaExists(const QString& name) {
    db::DbQuery query(*session_);
    query.setSql(QStringLiteral("select count(*) from all_users where username = :pUsr"));
    // Upper-cased because Oracle stores unquoted user names in upper case, so "orx" finds ORX.
    query.setText(QStringLiteral("pUsr"), name.toUpper());
    query.open();
    return query.field(0).asInteger() >= 1;
}

std::optional<QString> CreateSchemaModel::submit(const RepositoryOwnerValues& values) {
    // Cleared first, so every early return leaves created() false.
    created_ = false;
    if (!session_->isConnected()) return std::nullopt;
    if (!QFile::exists(scriptPath_)) {
        prompts_.message(QStringLiteral("Unable to find script ") + scriptPath_, PromptKind::Error);
        return std::nullopt;
    }
    if (schemaExists(values.schemaName)) {
        prompts_.message(
            QStringLiteral("Database schema with the name ") + values.schemaName.toUpper() +
                QStringLiteral(" already exists. Please, specify a new schema name for the Orrery repository."),
            PromptKind::Error);
        return std::nullopt;
    }
    QFile file(scriptPath_);
    // The existence check passed above; a file that still cannot be opened throws UserError to the
    // caller instead of prompting.
    if (!file.open(QIODevice::ReadOnly)) throw UserError(QStringLiteral("Unable to find script ") + scriptPath_);
    QString script;
    try {
        // A refusal from buildOwnerScript() about the entered values becomes a warning, and
        // nothing runs.
        script = buildOwnerScript(QString::fromUtf8(file.readAll()), values);
    } catch (const UserError& refusal) {
        prompts_.message(refusal.text(), PromptKind::Warning);
        return std::nullopt;
    }
    db::ScriptRunner runner(*session_);
    runner.setText(script);
    // Errors from DROP statements do not stop the script, while other database errors reach the
    // catch below.
    runner.setErrorHandler(db::ScriptRunner::continueAfterDropErrors);
    try {
        runner.run();
    } catch (const db::DbError& error) {
        prompts_.message(error.message(), PromptKind::Error);
        return std::nullopt;
    }
    // Committed only after the whole script has run without an uncaught error.
    session_->commit();
    created_ = true;
    const bool installNow = prompts_.confirm(QStringLiteral("Schema \"") + values.schemaName +
                                             QStringLiteral("\" has been successfully created.\rWould you like to "
                                                            "install Orrery repository now?"));
    if (!installNow) return std::nullopt;
    // The schema name is kept as typed: schema "orx", password "pw" and database "ORCL" give
    // "orx/pw@ORCL", which ConnectDialogModel::fillFromConnectString later upper-cases to user
    // ORX.
    return values.schemaName + u'/' + values.password + u'@' + database_;
}

}  // namespace orx
