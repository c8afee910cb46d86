#pragma once

#include "command_line_prompts.h"
#include "repository/db/db_session.h"
#include "repository/registry/registered_database.h"

#include <QString>

#include <memory>
#include <optional>

namespace orx::orxcli {

// The repository a command works with and the monitored databases registered in it. The logon
// comes from --repository, else $ORX_REPOSITORY, else the viewer's last used saved profile;
// monitored databases are opened with their registered, deciphered credentials.
class RepositoryAccess {
public:
    explicit RepositoryAccess(const std::optional<QString>& repositoryOption);

    db::DbSession& repository() { return *repository_; }
    CommandLinePrompts& prompts() { return prompts_; }

    // Both kinds of registrations, STATSPACK ones first.
    std::vector<std::pair<RegisteredDatabase, bool>> registrations();
    // The registration of `name` (its key "DBNAME:INSTANCE_NUMBER" or its connection's name) for
    // one kind; CliError when there is none.
    RegisteredDatabase find(const QString& name, bool awr);
    // A session on the registered database with the report package of its release installed.
    std::unique_ptr<db::DbSession> open(const RegisteredDatabase& database, bool awr);

private:
    static QString repositoryLogon(const std::optional<QString>& repositoryOption);

    CommandLinePrompts prompts_;
    std::unique_ptr<db::DbSession> repository_;
};

}  // namespace orx::orxcli
