#pragma once

#include "prompt/prompt_service.h"
#include "repository/db/db_session.h"

#include <QStringList>

#include <functional>
#include <memory>

namespace orx {

// Connecting to a repository after the connect dialog closed with "Connect": the checks before
// and after logging on, the offer to install a missing repository and the upgrade of an older
// one. The caller builds the repository node from the session it gets back.
class RepositoryConnector {
public:
    // Opens the installation window in its load mode on the new session and returns when it closes.
    using Installer = std::function<void(db::DbSession& session)>;

    struct Request {
        QString user;
        QString password;
        QString server;
        // Set by repository creation: install without asking.
        bool pending = false;
    };

    RepositoryConnector(std::shared_ptr<const db::Driver> driver, PromptService& prompts, Installer installer);

    // The connected repository session, or nullptr after a refusal the user has been shown.
    // Failures meant for the error handler throw UserError or DbError; no session survives them.
    // `openConnectStrings` are those of the repository sessions already open.
    std::unique_ptr<db::DbSession> connect(const Request& request, const QStringList& openConnectStrings);

private:
    void ensureInstalled(db::DbSession& session, const Request& request);

    std::shared_ptr<const db::Driver> driver_;
    PromptService& prompts_;
    Installer installer_;
};

}  // namespace orx
