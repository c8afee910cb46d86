/*
 * Turns a connect request into a logged-on repository session. It rejects an empty user name and
 * an account that is already open, logs on, makes sure the repository tables exist by asking,
 * installing or refusing, and upgrades an older repository. Refusals before logon show a warning
 * and return nullptr. A refusal after logon disconnects the session and throws UserError.
 */
#include "repository/connection/repository_connector.h"

#include "repository/connection/repository_schema_checks.h"
#include "repository/connection/software_version.h"

namespace orx {

namespace {

const QString kNotInstalled = QStringLiteral("Orrery repository is not installed.");

}  // namespace

RepositoryConnector::RepositoryConnector(std::shared_ptr<const db::Driver> driver, PromptService& prompts,
                                         Installer installer)
    : driver_(std::move(driver)), prompts_(prompts), installer_(std::move(installer)) {}

std::unique_ptr<db::DbSession> RepositoryConnector::connect(const Request& request,
                                                            const QStringList& openConnectStrings) {
    // The session is filled in before the checks because the duplicate check needs its connect
    // string; on an early return the unique_ptr destroys the unconnected session.
    auto session = std::make_unique<db::DbSession>(driver_);
    session->setUserName(request.user);
    session->setPassword(request.password);
    session->setServer(request.server);
    if (request.user.isEmpty()) {
        prompts_.message(QStringLiteral("Please, specify user name."), PromptKind::Warning);
        return nullptr;
    }
    for (const QString& open : openConnectStrings) {
        // The connect string is built from the fields set just above, and it is compared without
        // regard to case with each open one.
        if (open.compare(session->connectString(), Qt::CaseInsensitive) == 0) {
            prompts_.message(QStringLiteral("You are already connected to this database account."),
                             PromptKind::Warning);
            return nullptr;
        }
    }
    // The connection type is set through the class rather than this session, and each connect sets
    // it back to Client before logging on.
    db::DbSession::setConnectionType(db::ConnectionType::Client);
    session->setConnectMode(db::DbSession::connectModeForUser(request.user));
    session->connect();
    // Installation must come before the upgrade check, because that check reads WORX_REPORTS.
    ensureInstalled(*session, request);
    if (upgradeRepositoryIfNeeded(*session))
        prompts_.message(QStringLiteral("Orrery repository has been upgraded to version ") + kSoftwareVersion);
    return session;
}

void RepositoryConnector::ensureInstalled(db::DbSession& session, const Request& request) {
    if (isRepositoryInstalled(session)) return;
    // A pending request, made during repository creation, skips the question and goes straight to
    // the installer.
    if (!request.pending) {
        const QString question = QStringLiteral("Orrery repository is not installed in schema \"") + request.user +
                                 QStringLiteral("\". Install Orrery repository now?");
        if (!prompts_.confirm(question)) {
            session.disconnect();
            throw UserError(kNotInstalled);
        }
    }
    if (installer_) installer_(session);
    // WORX_REPORTS is checked again after the installer returns, so an installation that did not
    // create it ends in the same refusal. With no installer set, only this check runs.
    if (!userTableExists(session, QStringLiteral("WORX_REPORTS"))) {
        session.disconnect();
        throw UserError(kNotInstalled);
    }
}

}  // namespace orx
