/*
 * Connects the command-line tool to the repository and to monitored databases. The constructor
 * resolves the logon and connects at once, so a RepositoryAccess always holds an open repository
 * session. Registrations are read fresh from the repository on each call, find searches them, and
 * open connects to one database with the package handler of its kind as the after-connect step.
 */
#include "repository_access.h"

#include "cli_error.h"
#include "repository/connection/connection_profiles.h"
#include "repository/credential_cipher.h"
#include "repository/packages/package_step.h"
#include "repository/profile_file.h"
#include "repository/program_folder.h"

namespace orx::orxcli {
namespace {

// The connect mode is chosen from the user name parsed out of the connect string. The optional
// step runs after the connection is made.
std::unique_ptr<db::DbSession> connectAs(const QString& logon, db::DbSession::AfterConnect step = {}) {
    auto session = std::make_unique<db::DbSession>();
    session->setConnectString(logon);
    session->setConnectMode(db::DbSession::connectModeForUser(session->userName()));
    session->setAfterConnect(std::move(step));
    session->connect();
    return session;
}

}  // namespace

// If no logon can be found, the constructor throws before any connection is attempted.
RepositoryAccess::RepositoryAccess(const std::optional<QString>& repositoryOption)
    : repository_(connectAs(repositoryLogon(repositoryOption))) {}

QString RepositoryAccess::repositoryLogon(const std::optional<QString>& repositoryOption) {
    // Order of precedence: the --repository option, then ORX_REPOSITORY, then the last used saved
    // profile.
    if (repositoryOption) return *repositoryOption;
    const QString fromEnvironment = qEnvironmentVariable("ORX_REPOSITORY");
    if (!fromEnvironment.isEmpty()) return fromEnvironment;
    ConnectionProfiles profiles(ProfileFile::defaultPath(), CredentialCipher::installation());
    profiles.load();
    const int last = profiles.lastUsed();
    // A negative index means no profile was last used; an index past the end of the list is
    // refused in the same way.
    if (last < 0 || last >= profiles.profiles().size())
        throw CliError(QStringLiteral("no repository: give --repository USER/PASSWORD@NAME or set ORX_REPOSITORY"));
    const ConnectionProfile& profile = profiles.profiles().at(last);
    // A profile that stores no password cannot log on without prompting, so the user must give the
    // logon explicitly.
    if (profile.password.isEmpty())
        throw CliError(QStringLiteral("the last used profile %1 keeps no password: give --repository or set ORX_REPOSITORY")
                           .arg(profile.caption()));
    // The logon is built in the same USER/PASSWORD@NAME form that --repository takes.
    return profile.userName + u'/' + profile.password + u'@' + profile.server;
}

std::vector<std::pair<RegisteredDatabase, bool>> RepositoryAccess::registrations() {
    // Stored credentials of both kinds are deciphered with the installation's cipher.
    const CredentialCipher cipher = CredentialCipher::installation();
    std::vector<std::pair<RegisteredDatabase, bool>> all;
    for (RegisteredDatabase& database : registeredStatspackDatabases(*repository_, cipher))
        all.emplace_back(std::move(database), false);
    for (RegisteredDatabase& database : registeredAwrConnections(*repository_, cipher))
        all.emplace_back(std::move(database), true);
    return all;
}

RegisteredDatabase RepositoryAccess::find(const QString& name, bool awr) {
    // Each call re-reads both lists, and the first registration of the requested kind that matches
    // is returned.
    for (auto& [database, isAwr] : registrations()) {
        if (isAwr != awr) continue;
        // A registration matches on either its display name or its connect string, ignoring case.
        if (database.displayName().compare(name, Qt::CaseInsensitive) == 0 ||
            database.connStr.compare(name, Qt::CaseInsensitive) == 0)
            return database;
    }
    throw CliError(QStringLiteral("no database %1 is registered for %2").arg(name, awr ? "AWR" : "STATSPACK"));
}

std::unique_ptr<db::DbSession> RepositoryAccess::open(const RegisteredDatabase& database, bool awr) {
    const QString folder = ProgramFolder::path();
    // The handler for the requested kind gets the program folder and these prompts, and runs once
    // the session has connected.
    return awr ? connectAs(database.awrConnectString(), PackageStep::awrHandler(folder, prompts_))
               : connectAs(database.statspackConnectString(), PackageStep::statspackHandler(folder, prompts_));
}

}  // namespace orx::orxcli
