/*
 * Connects the session of a registered database and decides whether its node may be shown.
 * openStatspack connects with the stored logon and checks the stored version key. On a database
 * error it disconnects and asks for a new logon through askLogon, taking the key from the schema
 * instead. It then checks the report package and reports whether the user can read STATSPACK.
 * openAwr connects, copies identity fields from v$database and v$instance into the registered
 * database, and probes the AWR history view. Each refusal is announced through the prompt service
 * before Refused is returned.
 */
#include "repository/registry/database_opener.h"

#include "repository/db/db_error.h"
#include "repository/db/db_query.h"
#include "repository/registry/statspack_check.h"
#include "repository/registry/version_key.h"

namespace orx {

namespace {

// The connect mode is chosen from the user name before every connect, so a logon changed in the
// dialog gets the mode of its own user.
void connectAs(db::DbSession& session) {
    session.setConnectMode(db::DbSession::connectModeForUser(session.userName()));
    session.connect();
}

}  // namespace

QString statspackVersionKey(db::DbSession& session) {
    db::DbQuery query(session);
    query.setSql(QStringLiteral("select version from stats$database_instance order by startup_time desc"));
    query.open();
    // Rows come newest first, so the version of the latest startup wins, e.g. "10.2.0.4.0" gives
    // "10.2.". With no rows the server's version is used.
    return versionKey(query.recordCount() > 0 ? query.field(0).asText() : session.serverVersion());
}

bool isReportPackageValid(db::DbSession& session, const QString& key) {
    db::DbQuery query(session);
    // Only rows marked INVALID are counted, so a package name that has no row in user_objects also
    // yields true.
    query.setSql(QStringLiteral("select * from user_objects where object_name = :name and status = 'INVALID' "));
    query.setText(QStringLiteral("name"), statspackPackageName(key));
    query.open();
    return query.recordCount() == 0;
}

DatabaseOpener::DatabaseOpener(PromptService& prompts, AskLogon askLogon)
    : prompts_(prompts), askLogon_(std::move(askLogon)) {}

// Returns false with no message for a supported key. Otherwise it warns with the prefix and the
// key, e.g. "The version of STATSPACK 9.0.0 is not supported...", and returns true.
bool DatabaseOpener::refuseUnsupported(const QString& prefix, const QString& key) {
    if (isSupportedVersionKey(key)) return false;
    prompts_.message(
        prefix + key + QStringLiteral(" is not supported. Please, remove this database from Orrery repository."),
        PromptKind::Warning);
    return true;
}

std::optional<QString> DatabaseOpener::reconnectWithDialog(db::DbSession& session) {
    // With no askLogon callback the reconnect counts as cancelled. A DbError from the new connect
    // or the version query is not caught here or in openStatspack's handler.
    const std::optional<QString> logon = askLogon_ ? askLogon_(session.connectString()) : std::nullopt;
    if (!logon) return std::nullopt;
    session.setConnectString(*logon);
    connectAs(session);
    return statspackVersionKey(session);
}

DatabaseOpener::Result DatabaseOpener::openStatspack(const RegisteredDatabase& database, db::DbSession& session) {
    // An open session is neither checked nor reconnected; only the STATSPACK access is asked
    // again.
    if (session.isConnected()) return {Outcome::AlreadyOpen, hasStatspack(session)};
    QString key = database.version;
    try {
        connectAs(session);
        // On this path the key is the one stored at registration, not the server's, so a row with
        // an unsupported version is refused even when the logon works.
        if (refuseUnsupported(QStringLiteral("The version of Oracle database "), key)) return {};
    } catch (const db::DbError&) {
        // A failed package step leaves the session connected; it is treated like a failed logon.
        session.disconnect();
        const std::optional<QString> serverKey = reconnectWithDialog(session);
        if (!serverKey) return {Outcome::Cancelled, false};
        key = *serverKey;
        // After a successful dialog logon the key comes from the schema's own rows, so the message
        // names STATSPACK rather than the database.
        if (refuseUnsupported(QStringLiteral("The version of STATSPACK "), key)) return {};
    }
    // Reached from both paths with whichever key was used, which picks the package name to look
    // for.
    if (!isReportPackageValid(session, key)) {
        prompts_.message(
            QStringLiteral("There is invalid Orrery package. Please, make sure that all the Orrery packages "
                           "are valid. You could contact technical support for additional help."),
            PromptKind::Warning);
        return {};
    }
    return {Outcome::Opened, hasStatspack(session)};
}

DatabaseOpener::Outcome DatabaseOpener::openAwr(RegisteredDatabase& database, db::DbSession& session) {
    if (session.isConnected()) return Outcome::AlreadyOpen;
    try {
        connectAs(session);
    } catch (const db::DbError& error) {
        // Disconnecting before refusing means that opening the node again goes through a fresh
        // connect instead of returning AlreadyOpen.
        session.disconnect();
        prompts_.message(
            QStringLiteral("Unable to connect to AWR repository. An error is encountered - ") + error.message(),
            PromptKind::Error);
        return Outcome::Refused;
    }
    // This query runs outside any try, so a DbError here reaches the caller with the session still
    // connected.
    db::DbQuery identity(session);
    identity.setSql(QStringLiteral("select db.*, i.* from v$database db, v$instance i"));
    identity.open();
    database.dbid = identity.field(QStringLiteral("dbid")).asInteger();
    database.instNum = static_cast<int>(identity.field(QStringLiteral("instance_number")).asInteger());
    database.dbName = identity.field(QStringLiteral("name")).asText();
    database.instanceName = identity.field(QStringLiteral("instance_name")).asText();
    // The stored version is replaced by the server's key, e.g. "11.1.0.6.0" gives "11.1.".
    database.version = versionKey(identity.field(QStringLiteral("version")).asText());
    database.hostName = identity.field(QStringLiteral("host_name")).asText();
    database.startupTime = identity.field(QStringLiteral("startup_time")).asDateTime();
    // The history query only probes access, and no row is read. If it fails, the session is
    // disconnected so that a later open starts with a new connect.
    try {
        db::DbQuery history(session);
        history.setSql(QStringLiteral("select * from dba_hist_database_instance order by startup_time desc"));
        history.open();
    } catch (const db::DbError& error) {
        session.disconnect();
        prompts_.message(
            QStringLiteral("Unable to access Automatic Workload Repository. Please, verify that user ") +
                session.userName().toUpper() +
                QStringLiteral(" has necessary privileges to work with AWR.\rAn error is encountered: \"") +
                error.message() +
                QStringLiteral("\"\rPlease, ensure that you are using Oracle10g client software to access "
                               "your AWR database."),
            PromptKind::Error);
        return Outcome::Refused;
    }
    return Outcome::Opened;
}

}  // namespace orx
