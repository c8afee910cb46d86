/*
 * Manages the ORX_DB_LIST table of monitored databases through the repository session. show()
 * fills entries_ and hides the form. select(), newDatabase() and revert() fill the public form.
 * testConnection() and apply() log on to the monitored database through a temporary session built
 * from form.connStr. apply() either rewrites the credentials of the selected_ entry or inserts a
 * new row whose identity is read from the server itself. remove() deletes the database's
 * dependents and its row together. Passwords go to the table through cipher_. The listener_
 * callbacks and formFilled_ are told of changes, and alerts_ is recounted after each one.
 */
#include "viewer/models/db_registry_model.h"

#include "repository/db/db_query.h"
#include "repository/db/db_statement.h"
#include "repository/db/db_transaction.h"
#include "repository/dependents/dependent_rows.h"
#include "repository/registry/statspack_check.h"
#include "repository/registry/version_key.h"

namespace orx {

namespace {

// Added after a "\r" line break to the STATSPACK refusals below.
const QString kStatspackHelp =
    QStringLiteral("See Oracle Documentation for details on how to install STATSPACK utility.");

struct ServerIdentity {
    qint64 dbid = 0;
    QString name;
    int instNum = 0;
    QString hostName;
    QString version;
};

// Takes the first row of each view: dbid and name from v$database; instance number, host and
// version from v$instance. The logon used needs access to both views.
ServerIdentity readServerIdentity(db::DbSession& session) {
    ServerIdentity identity;
    db::DbQuery database(session);
    database.setSql(QStringLiteral("select * from v$database"));
    database.open();
    identity.dbid = database.field(QStringLiteral("dbid")).asInteger();
    identity.name = database.field(QStringLiteral("name")).asText();
    db::DbQuery instance(session);
    instance.setSql(QStringLiteral("select * from v$instance"));
    instance.open();
    // asInteger() yields a 64-bit value; the instance number is narrowed to int.
    identity.instNum = static_cast<int>(instance.field(QStringLiteral("instance_number")).asInteger());
    identity.hostName = instance.field(QStringLiteral("host_name")).asText();
    identity.version = instance.field(QStringLiteral("version")).asText();
    return identity;
}

}  // namespace

DbRegistryModel::DbRegistryModel(db::DbSession& repository, std::shared_ptr<const db::Driver> driver,
                                 CredentialCipher cipher, PromptService& prompts)
    : repository_(repository), driver_(std::move(driver)), cipher_(std::move(cipher)), prompts_(prompts) {}

bool DbRegistryModel::refuse(const QString& text) {
    prompts_.message(text, PromptKind::Warning);
    return false;
}

void DbRegistryModel::show() {
    fillList();
    // The list is refreshed while the selection and the form are cleared, so nothing stays
    // selected after show().
    selected_.reset();
    registrationVisible_ = false;
    refreshAlerts();
}

void DbRegistryModel::fillList() {
    entries_.clear();
    db::DbQuery query(repository_);
    query.setSql(QStringLiteral("select * from ORX_DB_LIST order by db_name asc"));
    query.open();
    for (; !query.eof(); query.next()) {
        // Display text is name, version and host: "PROD", "10.2.0" and "srv1" give "PROD - 10.2.0
        // ,srv1".
        entries_.push_back({query.field(QStringLiteral("dbid")).asInteger(),
                            static_cast<int>(query.field(QStringLiteral("inst_num")).asInteger()),
                            query.field(QStringLiteral("db_name")).asText() + QStringLiteral(" - ") +
                                query.field(QStringLiteral("version")).asText() + QStringLiteral(" ,") +
                                query.field(QStringLiteral("host_name")).asText()});
    }
}

void DbRegistryModel::newDatabase() {
    selected_.reset();
    const QString unknown = QStringLiteral("Unknown");
    // Identity fields read "Unknown" until testConnection() fills them from the server; the
    // default users are perfstat and sys.
    form = RegistrationForm{.dbid = unknown,
                            .dbName = unknown,
                            .instNum = unknown,
                            .hostName = unknown,
                            .kind = DatabaseKind::Statspack,
                            .version = {},
                            .statspackUser = QStringLiteral("perfstat"),
                            .statspackPassword = {},
                            .awrUser = QStringLiteral("sys"),
                            .awrPassword = {},
                            .connStr = {},
                            .identityFixed = false};
    registrationVisible_ = true;
}

bool DbRegistryModel::select(qint64 dbid) {
    db::DbQuery query(repository_);
    query.setSql(QStringLiteral("select * from ORX_DB_LIST where dbid = :pdbid"));
    query.setInteger(QStringLiteral("pdbid"), dbid);
    query.open();
    // No row for this dbid: warn and fall back to an empty new-database form.
    if (query.recordCount() == 0) {
        refuse(QStringLiteral("Cannot find information for the specified database in the repository."));
        newDatabase();
        return false;
    }
    const RegisteredDatabase database = registeredDatabaseFromRow(query, cipher_);
    // Reset first, so the credentials of a kind this database does not use keep their defaults
    // instead of the previous entry's values.
    form = RegistrationForm{};
    form.dbid = QString::number(database.dbid);
    form.instNum = QString::number(database.instNum);
    form.dbName = database.dbName;
    form.version = database.version;
    form.hostName = database.hostName;
    form.connStr = database.connStr;
    form.kind = database.kind;
    form.identityFixed = true;
    // An AWR-only database has no STATSPACK credentials, and a STATSPACK-only one has no AWR
    // credentials; any other kind fills both pairs.
    if (database.kind != DatabaseKind::Awr) {
        form.statspackUser = database.userName;
        form.statspackPassword = database.password;
    }
    if (database.kind != DatabaseKind::Statspack) {
        form.awrUser = database.awrUser;
        form.awrPassword = database.awrPassword;
    }
    selected_ = dbid;
    registrationVisible_ = true;
    return true;
}

// Discards edits by reloading the selected row from the repository, or by starting a fresh form
// when none is selected.
void DbRegistryModel::revert() {
    if (selected_)
        select(*selected_);
    else
        newDatabase();
}

std::unique_ptr<db::DbSession> DbRegistryModel::openTemporarySession(const QString& user,
                                                                     const QString& password) const {
    auto session = std::make_unique<db::DbSession>(driver_);
    session->setUserName(user);
    session->setPassword(password);
    session->setServer(form.connStr);
    // The connect mode comes from the user name through connectModeForUser().
    session->setConnectMode(db::DbSession::connectModeForUser(user));
    session->connect();
    return session;
}

// Always tests the STATSPACK user, whatever form.kind is. A schema without STATSPACK throws
// UserError to the caller; on success the identity fields are overwritten with the server's
// values.
bool DbRegistryModel::testConnection() {
    if (form.statspackUser.isEmpty()) return refuse(QStringLiteral("User name is not specified."));
    if (form.statspackPassword.isEmpty()) return refuse(QStringLiteral("User password is not specified."));
    if (form.connStr.isEmpty()) return refuse(QStringLiteral("Connect string is not specified."));
    const auto session = openTemporarySession(form.statspackUser, form.statspackPassword);
    if (!hasStatspack(*session))
        throw UserError(QStringLiteral("STATSPACK utility is not installed in this schema.\r") + kStatspackHelp);
    const ServerIdentity identity = readServerIdentity(*session);
    form.dbid = QString::number(identity.dbid);
    form.dbName = identity.name;
    form.instNum = QString::number(identity.instNum);
    form.hostName = identity.hostName;
    form.version = identity.version;
    if (formFilled_) formFilled_();
    QString found = QStringLiteral("Connection test is successful. STATSPACK utility found.");
    // For a release whose version key allows AWR, the message also suggests registering it as
    // "STATSPACK and AWR".
    if (isAwrVersionKey(versionKey(identity.version)))
        found += QStringLiteral("\rRelease ") + identity.version +
                 QStringLiteral(" also keeps an Automatic Workload Repository (AWR): register the database as "
                                "\"STATSPACK and AWR\" to read its AWR reports too.");
    prompts_.message(found);
    return true;
}

// The required pairs follow the kind: Statspack needs the STATSPACK pair, Awr the AWR pair, and
// any other kind both. The connect string is always required.
bool DbRegistryModel::checkApplyFields() {
    if (form.kind != DatabaseKind::Awr) {
        if (form.statspackUser.isEmpty()) return refuse(QStringLiteral("STATSPACK user name is not specified."));
        if (form.statspackPassword.isEmpty())
            return refuse(QStringLiteral("STATSPACK user password is not specified."));
    }
    if (form.kind != DatabaseKind::Statspack) {
        if (form.awrUser.isEmpty()) return refuse(QStringLiteral("AWR user name is not specified."));
        if (form.awrPassword.isEmpty()) return refuse(QStringLiteral("AWR user password is not specified."));
    }
    if (form.connStr.isEmpty()) return refuse(QStringLiteral("Connect string is not specified."));
    return true;
}

bool DbRegistryModel::apply() {
    if (!checkApplyFields()) return false;
    const bool awrOnly = form.kind == DatabaseKind::Awr;
    // An AWR-only entry logs on as the AWR user; every other kind logs on as the STATSPACK user,
    // whose schema must then hold STATSPACK.
    auto session = awrOnly ? openTemporarySession(form.awrUser, form.awrPassword)
                           : openTemporarySession(form.statspackUser, form.statspackPassword);
    if (!awrOnly && !hasStatspack(*session)) {
        // The temporary logon is closed before the warning is shown.
        session.reset();
        return refuse(QStringLiteral("STATSPACK utility is not installed in the schema ") + form.statspackUser + u'\r' +
                      kStatspackHelp);
    }
    // An existing entry gets only its credentials and kind rewritten; insertNew() is reached only
    // for an unselected form.
    if (selected_) {
        updateSelected();
    } else if (!insertNew(*session)) {
        return false;
    }
    // Closes the monitored-database logon before the listeners and the message run.
    session.reset();
    refreshAlerts();
    if (formFilled_) formFilled_();
    prompts_.message(QStringLiteral("All changes saved to the repository."));
    return true;
}

QString DbRegistryModel::enciphered(const QString& password) const { return cipher_.encipher(password); }

// All four credential columns are first bound to NULL, so the pair the kind does not use is stored
// empty. Passwords are stored only as returned by enciphered(); user names are stored as typed.
void DbRegistryModel::bindCredentials(db::DbStatement& statement) const {
    for (const char* name : {"user_name", "password", "awr_user", "awr_pwd"})
        statement.setNull(QString::fromLatin1(name));
    statement.setText(QStringLiteral("awr"), kindFlag(form.kind));
    if (form.kind != DatabaseKind::Awr) {
        statement.setText(QStringLiteral("user_name"), form.statspackUser);
        statement.setText(QStringLiteral("password"), enciphered(form.statspackPassword));
    }
    if (form.kind != DatabaseKind::Statspack) {
        statement.setText(QStringLiteral("awr_user"), form.awrUser);
        statement.setText(QStringLiteral("awr_pwd"), enciphered(form.awrPassword));
    }
}

bool DbRegistryModel::insertNew(db::DbSession& target) {
    const ServerIdentity identity = readServerIdentity(target);
    // A version typed in the form wins over the server's, and either is cut to five characters:
    // "10.2.0.4.0" is stored as "10.2.".
    const QString version = (form.version.isEmpty() ? identity.version : form.version).left(5);
    db::DbQuery registered(repository_);
    registered.setSql(QStringLiteral("select count(1) from ORX_DB_LIST where dbid = :dbid"));
    registered.setInteger(QStringLiteral("dbid"), identity.dbid);
    registered.open();
    // The duplicate check uses the dbid read from the server, not the form's, so a database is
    // refused even when the form still shows "Unknown".
    if (registered.field(0).asInteger() != 0) {
        return refuse(
            QStringLiteral("This database is already registered in the repository.\rIf you want to change its "
                           "type, please, remove the corresponding database first and then create new one with "
                           "the required type."));
    }
    db::DbStatement insert(repository_);
    // Values are bound in table column order, since the insert names no columns.
    insert.setSql(QStringList{
        QStringLiteral("Begin Insert into ORX_DB_LIST values (:dbid, :inst_num, :db_name, :version,"),
        QStringLiteral(" :host_name, :user_name, :password, :conn_str , :awr, :awr_user, :awr_pwd ); end;")});
    insert.setInteger(QStringLiteral("dbid"), identity.dbid);
    insert.setInteger(QStringLiteral("inst_num"), identity.instNum);
    insert.setText(QStringLiteral("db_name"), identity.name);
    insert.setText(QStringLiteral("version"), version);
    insert.setText(QStringLiteral("host_name"), identity.hostName);
    insert.setText(QStringLiteral("conn_str"), form.connStr);
    bindCredentials(insert);
    insert.execute();
    repository_.commit();

    // The form takes the server's identity and the stored version, so recordFromForm() below
    // describes the row just inserted.
    form.dbid = QString::number(identity.dbid);
    form.dbName = identity.name;
    form.instNum = QString::number(identity.instNum);
    form.hostName = identity.hostName;
    form.version = version;
    form.identityFixed = true;
    // Reloaded before the selection is set, so the new entry is in entries_ when the listener
    // runs.
    fillList();
    selected_ = identity.dbid;
    // The listener record carries the plain passwords from the form, not the enciphered ones.
    if (listener_.added) listener_.added(recordFromForm());
    return true;
}

void DbRegistryModel::updateSelected() {
    db::DbStatement update(repository_);
    update.setSql(QStringList{
        QStringLiteral("Begin Update ORX_DB_LIST set "),
        QStringLiteral(
            " user_name = :user_name, password = :password, awr = :awr, awr_user = :awr_user, awr_pwd = :awr_pwd "),
        QStringLiteral("  where dbid = :dbid; end;")});
    // Called only from apply() when selected_ holds a value.
    update.setInteger(QStringLiteral("dbid"), *selected_);
    bindCredentials(update);
    update.execute();
    repository_.commit();
    if (listener_.changed) listener_.changed(recordFromForm());
}

RegisteredDatabase DbRegistryModel::recordFromForm() const {
    RegisteredDatabase database;
    // Text fields are parsed back; a non-numeric value such as "Unknown" would give 0.
    database.dbid = form.dbid.toLongLong();
    database.instNum = form.instNum.toInt();
    database.dbName = form.dbName;
    database.version = form.version;
    database.hostName = form.hostName;
    database.connStr = form.connStr;
    database.kind = form.kind;
    if (form.kind != DatabaseKind::Awr) {
        database.userName = form.statspackUser;
        database.password = form.statspackPassword;
    }
    if (form.kind != DatabaseKind::Statspack) {
        database.awrUser = form.awrUser;
        database.awrPassword = form.awrPassword;
    }
    return database;
}

bool DbRegistryModel::remove() {
    if (!selected_) return false;
    if (!prompts_.confirm(QStringLiteral("Are you sure?"))) return false;
    const qint64 dbid = *selected_;
    // Read before the form changes, for the removed() callback.
    const int instNum = form.instNum.toInt();
    // The database's statistic properties go with it: the service would otherwise go on
    // evaluating them against a database it can no longer log on to.
    db::inTransaction(repository_, [&] {
        repository::removeDatabaseDependents(repository_, dbid);
        db::DbStatement statement(repository_);
        statement.setSql(QStringLiteral("Begin Delete from ORX_DB_LIST where dbid = :dbid; end;"));
        statement.setInteger(QStringLiteral("dbid"), dbid);
        statement.execute();
    });
    if (listener_.removed) listener_.removed(dbid, instNum);
    fillList();
    selected_.reset();
    registrationVisible_ = false;
    // The first remaining entry is shown after a removal; with none left the form stays hidden.
    if (!entries_.empty()) select(entries_.front().dbid);
    refreshAlerts();
    prompts_.message(QStringLiteral("Database has been successfully removed from the repository."));
    return true;
}

// Recounted from the repository after each show, apply and remove.
void DbRegistryModel::refreshAlerts() { alerts_ = alerting::AlertHistory(repository_).newAlertCounts(); }

}  // namespace orx
