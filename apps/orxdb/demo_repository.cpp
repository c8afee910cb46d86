/*
 * Builds the demo repository end to end. It drops and recreates the repository instance, creates
 * the owner from the shipped owner script as SYS, connects as that owner to run the table script,
 * registers the monitored instances, loads the prebuilt report sets and commits. The
 * installation's credential cipher enciphers the stored passwords and the saved profile. Order
 * matters: the owner must exist before its connection, the tables before the inserts.
 */
#include "demo_repository.h"

#include "engine/catalog/instance_store.h"
#include "reports/catalogue/report_set_catalogue.h"
#include "reports/catalogue/report_set_loader.h"
#include "repository/creation/owner_script.h"
#include "repository/credential_cipher.h"
#include "repository/db/db_session.h"
#include "repository/db/db_statement.h"
#include "repository/db/engine_driver.h"
#include "repository/db/script_runner.h"
#include "repository/profile_file.h"

#include <QDir>
#include <QFile>

namespace orx::demo {
namespace {

// Each session gets its own engine driver over the same instances root; the caller owns the
// returned session, which is connected unless connect() threw.
std::unique_ptr<db::DbSession> connect(const std::filesystem::path& root, const QString& connectString, db::ConnectMode mode) {
    auto session = std::make_unique<db::DbSession>(std::make_shared<db::EngineDriver>(root));
    session->setConnectString(connectString);
    session->setConnectMode(mode);
    session->connect();
    return session;
}

QString scriptText(const QString& programFolder, const QString& name) {
    // Scripts come from the SQL subfolder of the program folder and are decoded as UTF-8; an
    // unopenable file is a runtime error naming its path.
    QFile file(QDir(programFolder).filePath(QStringLiteral("SQL/") + name));
    if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error(("Unable to find script " + file.fileName()).toStdString());
    return QString::fromUtf8(file.readAll());
}

void createOwner(const DemoRepositoryOptions& options) {
    auto sys = connect(options.instancesRoot, QStringLiteral("sys/sys@") + kRepositoryInstance, db::ConnectMode::SysDba);
    const QString owner = QString::fromLatin1(kRepositoryOwner);
    const QString password = QString::fromLatin1(kRepositoryPassword);
    const RepositoryOwnerValues values{owner, password, password, QStringLiteral("USERS"), QStringLiteral("TEMP")};
    db::ScriptRunner runner(*sys);
    runner.setText(buildOwnerScript(scriptText(options.programFolder, QStringLiteral("ORXUser.sql")), values));
    // This handler lets DROP statements fail without stopping the script, as a freshly created
    // instance has none of the objects they drop.
    runner.setErrorHandler(&db::ScriptRunner::continueAfterDropErrors);
    runner.run();
    // Committed here because the owner connects next in a separate session.
    sys->commit();
}

QString versionKey(const std::string& version) { return QString::fromStdString(version).left(5); }

void registerDatabase(db::DbSession& repository, const engine::InstanceIdentity& identity, const QString& connectId,
                      const CredentialCipher& cipher) {
    const bool withAwr = identity.version.rfind("10.", 0) == 0 || identity.version.rfind("11.", 0) == 0;
    db::DbStatement insert(repository);
    // The insert names no columns, so the eleven binds must follow the column order that the table
    // script gives ORX_DB_LIST.
    insert.setSql(QStringLiteral("Begin Insert into ORX_DB_LIST values (:dbid, :inst_num, :db_name, :version,"
                                 " :host_name, :user_name, :password, :conn_str , :awr, :awr_user, :awr_pwd ); end;"));
    // The dbid is bound as a double, which holds it exactly up to 2^53.
    insert.setNumber(QStringLiteral("dbid"), static_cast<double>(identity.dbid));
    insert.setNumber(QStringLiteral("inst_num"), identity.instanceNumber);
    insert.setText(QStringLiteral("db_name"), QString::fromStdString(identity.dbName));
    insert.setText(QStringLiteral("version"), versionKey(identity.version));
    insert.setText(QStringLiteral("host_name"), QString::fromStdString(identity.hostName));
    insert.setText(QStringLiteral("user_name"), QStringLiteral("PERFSTAT"));
    // Passwords are stored enciphered; perfstat is the PERFSTAT password of every demo database.
    insert.setText(QStringLiteral("password"), cipher.encipher(QStringLiteral("perfstat")));
    insert.setText(QStringLiteral("conn_str"), connectId);
    // B for STATSPACK and AWR, N for STATSPACK only; the AWR user and password are bound only with
    // B and are NULL otherwise.
    insert.setText(QStringLiteral("awr"), withAwr ? QStringLiteral("B") : QStringLiteral("N"));
    if (withAwr) {
        insert.setText(QStringLiteral("awr_user"), QStringLiteral("SYS"));
        insert.setText(QStringLiteral("awr_pwd"), cipher.encipher(QStringLiteral("sys")));
    } else {
        insert.setNull(QStringLiteral("awr_user"));
        insert.setNull(QStringLiteral("awr_pwd"));
    }
    insert.execute();
}

void saveProfile(const QString& path, const CredentialCipher& cipher) {
    QList<ConnectionProfile> profiles = ProfileFile::load(path, cipher).profiles;
    const QString user = QString::fromLatin1(kRepositoryOwner).toUpper();
    const QString server = QString::fromLatin1(kRepositoryInstance);
    // An existing profile for the same account is kept as it is, so running the demo again adds no
    // duplicate and does not replace its stored password.
    for (const ConnectionProfile& p : profiles)
        if (p.sameAccount(user, server)) return;
    profiles.append(ConnectionProfile{user, QString::fromLatin1(kRepositoryPassword), server, false});
    ProfileFile::save(path, profiles, cipher);
}

}  // namespace

void buildDemoRepository(const DemoRepositoryOptions& options) {
    engine::InstanceStore store(options.instancesRoot);
    // An earlier repository is dropped first, so each run starts from an empty instance.
    if (store.exists(kRepositoryInstance)) store.drop(kRepositoryInstance);
    engine::InstanceOptions instance;
    instance.sysPassword = "sys";
    instance.version = "10.2.0.4.0";
    store.create(kRepositoryInstance, instance);
    createOwner(options);

    // The owner's session in normal mode, e.g. "orx/orx@ORXREPO".
    auto repository = connect(options.instancesRoot,
                              QStringLiteral("%1/%2@%3").arg(QString::fromLatin1(kRepositoryOwner), QString::fromLatin1(kRepositoryPassword),
                                                             QString::fromLatin1(kRepositoryInstance)),
                              db::ConnectMode::Normal);
    db::ScriptRunner tables(*repository);
    tables.setText(scriptText(options.programFolder, QStringLiteral("ORXTabs.sql")));
    tables.setErrorHandler(&db::ScriptRunner::continueAfterDropErrors);
    tables.run();

    const CredentialCipher cipher = CredentialCipher::installation();
    // Each name must already be an instance in the store; the name also serves as the connect
    // string registered for it.
    for (const QString& name : options.monitoredInstances)
        registerDatabase(*repository, store.identity(name.toStdString()), name, cipher);
    for (const reports::ReportSet& set : reports::prebuiltReportSets()) reports::loadReportSet(*repository, set);
    // One commit covers registrations and report sets, and the profile is written only after it,
    // so a failed build leaves no new profile behind.
    repository->commit();
    saveProfile(options.profilePath, cipher);
}

}  // namespace orx::demo
