#pragma once

#include "prompt/prompt_service.h"
#include "repository/creation/owner_script.h"
#include "repository/db/db_session.h"

#include <QStringList>

#include <memory>
#include <optional>

namespace orx {

// The window "Create Repository Schema": a DBA logs on, and the new repository owner is created
// by SQL\ORXUser.sql with the values entered. The window owns its one session.
class CreateSchemaModel {
public:
    CreateSchemaModel(std::shared_ptr<const db::Driver> driver, PromptService& prompts, QString scriptPath);

    // "Mode": "Normal" or empty is normal, "SysOper" SYSOPER, anything else SYSDBA.
    static db::ConnectMode connectModeFromText(const QString& mode);

    // "Connect"; the tablespaces offered for the new schema are filled on success.
    bool connect(const QString& dbaUser, const QString& dbaPassword, const QString& database, const QString& mode);
    bool isConnected() const { return session_->isConnected(); }
    const QStringList& tablespaces() const { return tablespaces_; }

    // "Submit": the pending connect string "schema/password@database" when the user chose to install
    // the repository now; nothing after a refusal, a failed script or "No".
    std::optional<QString> submit(const RepositoryOwnerValues& values);
    // Whether the last "Submit" created the schema.
    bool created() const { return created_; }

private:
    bool schemaExists(const QString& name);

    std::unique_ptr<db::DbSession> session_;
    PromptService& prompts_;
    QString scriptPath_;
    QString database_;
    QStringList tablespaces_;
    bool created_ = false;
};

}  // namespace orx
