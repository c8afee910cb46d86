/*
 * Turns rows of the ORX_DB_LIST repository table into RegisteredDatabase values, deciphering the
 * two password columns with the given cipher. It also builds logon strings and navigation captions
 * from those values. readList runs a query and maps each row through registeredDatabaseFromRow.
 * kindFlag and kindFromFlag translate between the awr column's letters and DatabaseKind, and the
 * two list functions filter on that column.
 */
#include "repository/registry/registered_database.h"

#include "repository/credential_cipher.h"
#include "repository/db/db_query.h"
#include "repository/registry/version_key.h"

namespace orx {

namespace {

QString decipheredOrEmpty(const db::FieldValue& value, const CredentialCipher& cipher) {
    // A NULL column gives an empty password without calling the cipher. A CipherError from
    // decipher is not caught here, so it ends the whole list read.
    return value.isNull() ? QString() : cipher.decipher(value.asText());
}

std::vector<RegisteredDatabase> readList(db::DbSession& repository, const QString& sql,
                                         const CredentialCipher& cipher) {
    db::DbQuery query(repository);
    query.setSql(sql);
    query.open();
    std::vector<RegisteredDatabase> result;
    // Rows are taken from the first until eof, so an empty table gives an empty vector.
    for (; !query.eof(); query.next()) result.push_back(registeredDatabaseFromRow(query, cipher));
    return result;
}

}  // namespace

QString kindFlag(DatabaseKind kind) {
    switch (kind) {
        case DatabaseKind::Awr:
            return QStringLiteral("Y");
        case DatabaseKind::Both:
            return QStringLiteral("B");
        case DatabaseKind::Statspack:
            // Statspack leaves the switch and gets "N", as does any value outside the three
            // enumerators.
            break;
    }
    return QStringLiteral("N");
}

DatabaseKind kindFromFlag(const QString& flag) {
    if (flag == QLatin1String("Y")) return DatabaseKind::Awr;
    if (flag == QLatin1String("B")) return DatabaseKind::Both;
    // Any other text, including the empty text of a NULL column, reads as Statspack, so
    // kindFromFlag(kindFlag(k)) gives k back for each kind.
    return DatabaseKind::Statspack;
}

// E.g. db_name "PROD" and instance 2 give "PROD:2".
QString RegisteredDatabase::displayName() const { return dbName + u':' + QString::number(instNum); }

// E.g. "u/p@srv". An empty password still leaves the "/" in place.
QString RegisteredDatabase::statspackConnectString() const { return userName + u'/' + password + u'@' + connStr; }

QString RegisteredDatabase::awrConnectString() const { return awrUser + u'/' + awrPassword + u'@' + connStr; }

RegisteredDatabase registeredDatabaseFromRow(const db::DbQuery& row, const CredentialCipher& cipher) {
    RegisteredDatabase database;
    // Columns are read by name, so their order in the table does not matter.
    database.dbid = row.field(QStringLiteral("dbid")).asInteger();
    database.instNum = static_cast<int>(row.field(QStringLiteral("inst_num")).asInteger());
    database.dbName = row.field(QStringLiteral("db_name")).asText();
    database.version = row.field(QStringLiteral("version")).asText();
    database.hostName = row.field(QStringLiteral("host_name")).asText();
    database.userName = row.field(QStringLiteral("user_name")).asText();
    database.password = decipheredOrEmpty(row.field(QStringLiteral("password")), cipher);
    database.connStr = row.field(QStringLiteral("conn_str")).asText();
    database.kind = kindFromFlag(row.field(QStringLiteral("awr")).asText());
    database.awrUser = row.field(QStringLiteral("awr_user")).asText();
    database.awrPassword = decipheredOrEmpty(row.field(QStringLiteral("awr_pwd")), cipher);
    return database;
}

std::vector<RegisteredDatabase> registeredStatspackDatabases(db::DbSession& repository,
                                                             const CredentialCipher& cipher) {
    // "B" rows pass both filters, so a database registered for both kinds appears in this list and
    // in the AWR one.
    return readList(repository, QStringLiteral("select * from ORX_DB_LIST where awr <> 'Y' order by db_name asc"),
                    cipher);
}

std::vector<RegisteredDatabase> registeredAwrConnections(db::DbSession& repository, const CredentialCipher& cipher) {
    return readList(repository, QStringLiteral("select * from ORX_DB_LIST where awr <> 'N' order by db_name asc"),
                    cipher);
}

QString statspackNodeCaption(const RegisteredDatabase& database, bool afterApply) {
    // The suffix uses the key of the version, e.g. "10.2.0.4.0" gives "10.2." and adds " (AWR)",
    // while "9.2.0" adds nothing.
    return database.displayName() + (afterApply ? QStringLiteral(",Version:") : QStringLiteral(", Version:")) +
           database.version + QStringLiteral(",Host:") + database.hostName +
           QStringLiteral(" - STATSPACK Repository DB.") +
           (isAwrVersionKey(versionKey(database.version)) ? QStringLiteral(" (AWR)") : QString());
}

QString awrNodeCaption(const RegisteredDatabase& database) {
    // E.g. version "10.2.", user "scott" and connect string "orcl" give: AWR (10.2.) as
    // "scott@orcl".
    return QStringLiteral("AWR (") + database.version + QStringLiteral(") as \"") + database.awrUser + u'@' +
           database.connStr + u'"';
}

}  // namespace orx
