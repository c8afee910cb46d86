#pragma once

#include <QDateTime>
#include <QString>

#include <vector>

namespace orx::db {
class DbSession;
class DbQuery;
}  // namespace orx::db

namespace orx {

class CredentialCipher;

// How a database is registered: its reports read STATSPACK tables, AWR views, or both.
enum class DatabaseKind { Statspack, Awr, Both };

QString kindFlag(DatabaseKind kind);             // "N", "Y", "B"
DatabaseKind kindFromFlag(const QString& flag);  // null or unknown reads as STATSPACK

// One registered database instance, as a navigation node holds it.
struct RegisteredDatabase {
    qint64 dbid = 0;
    int instNum = 0;
    QString dbName;
    QString version;  // the version key
    QString hostName;
    QString userName;
    QString password;  // deciphered
    QString connStr;
    DatabaseKind kind = DatabaseKind::Statspack;
    QString awrUser;
    QString awrPassword;  // deciphered
    // AWR connections only, read when the session opens.
    QString instanceName;
    QDateTime startupTime;

    // Database name, ":" and instance number.
    QString displayName() const;
    // The session's logon for STATSPACK and for AWR reading.
    QString statspackConnectString() const;
    QString awrConnectString() const;
};

// The registered databases listed under a repository node: STATSPACK ones (awr <> 'Y') or AWR
// connections (awr <> 'N'), ordered by name. Passwords are deciphered.
std::vector<RegisteredDatabase> registeredStatspackDatabases(db::DbSession& repository,
                                                             const CredentialCipher& cipher);
std::vector<RegisteredDatabase> registeredAwrConnections(db::DbSession& repository, const CredentialCipher& cipher);
// The current row of an ORX_DB_LIST query.
RegisteredDatabase registeredDatabaseFromRow(const db::DbQuery& row, const CredentialCipher& cipher);

// Node captions. `afterApply` gives the caption of a node added by "Apply", which the viewer has
// always written with ",Version:" and no blank. A STATSPACK database of a release that also keeps
// AWR says so with " (AWR)" at the end.
QString statspackNodeCaption(const RegisteredDatabase& database, bool afterApply = false);
QString awrNodeCaption(const RegisteredDatabase& database);

}  // namespace orx
