/*
 * Holds the connect dialog's fields and links them to the saved ConnectionProfiles. open(),
 * openFromProfile() and loadProfile() fill the public fields. pressConnect() records a profile
 * only after the caller's attempt has succeeded, and removeProfile() deletes the entry matching
 * the current user name and server. selected_ is the index into profiles() of the shown entry, or
 * -1 after a removal.
 */
#include "viewer/models/connect_dialog_model.h"

#include "repository/db/db_session.h"

#include <QRegularExpression>

namespace orx {

ConnectDialogModel::ConnectDialogModel(ConnectionProfiles& profiles, PromptService& prompts)
    : profiles_(profiles), prompts_(prompts) {}

void ConnectDialogModel::open(const QString& pendingConnectString) {
    // Cleared on each opening, so a pending string from an earlier opening never triggers another
    // automatic connect.
    autoConnect_ = false;
    const int last = profiles_.lastUsed();
    // When lastUsed() is out of range, for example negative, no profile is loaded and the fields
    // keep their values.
    if (last >= 0 && last < profiles_.profiles().size()) loadProfile(last);
    if (!pendingConnectString.isEmpty()) {
        // Replaces user, password and server of the loaded profile, but keeps its direct and
        // savePassword flags.
        fillFromConnectString(pendingConnectString);
        autoConnect_ = true;
    }
}

void ConnectDialogModel::openFromProfile(const ConnectionProfile& profile) {
    autoConnect_ = false;
    selected_ = profiles_.indexOf(profile.userName, profile.server);
    fillFromConnectString(profile.userName + u'/' + profile.password + u'@' + profile.server);
    savePassword = !profile.password.isEmpty();
}

// Every "/" and "@" separates, wherever it stands: user, password, server.
void ConnectDialogModel::fillFromConnectString(const QString& text) {
    // "scott/tiger@orcl" gives SCOTT, tiger, ORCL. "scott@orcl" gives password "orcl" and an empty
    // server, and a password holding "@" is cut at that sign. Missing parts come back empty from
    // value().
    static const QRegularExpression separator(QStringLiteral("[/@]"));
    const QStringList parts = text.split(separator);
    userName = parts.value(0).toUpper();
    password = parts.value(1);
    server = parts.value(2).toUpper();
}

void ConnectDialogModel::loadProfile(int index) {
    if (index < 0 || index >= profiles_.profiles().size()) return;
    const ConnectionProfile& profile = profiles_.profiles()[index];
    selected_ = index;
    userName = profile.userName;
    password = profile.password;
    server = profile.server;
    direct = profile.direct;
    savePassword = !profile.password.isEmpty();
}

bool ConnectDialogModel::pressConnect(const std::function<bool()>& attempt) {
    // The viewer always connects through the client, whatever the profile asked for.
    db::DbSession::setConnectionType(db::ConnectionType::Client);
    // The field is forced off before the attempt, so the attempt and the recorded profile both see
    // a client connection.
    direct = false;
    if (!attempt()) return false;
    // Recorded with the fields as they stand after the attempt, including the password whether or
    // not savePassword is set; savePassword is passed along with it.
    profiles_.recordConnect(userName, password, server, savePassword);
    return true;
}

bool ConnectDialogModel::removeProfile() {
    if (!prompts_.confirm(QStringLiteral("Are you sure to remove the selected connection profile?"))) return false;
    // Matches by userName and server, not by selected_, so edited fields decide which profile
    // goes.
    if (!profiles_.remove(userName, server)) return false;
    userName.clear();
    password.clear();
    server.clear();
    savePassword = false;
    selected_ = -1;
    return true;
}

}  // namespace orx
