#pragma once

#include "prompt/prompt_service.h"
#include "repository/connection/connection_profiles.h"

#include <QString>

#include <functional>

namespace orx {

// The state of the connect dialog "Connect To Orrery Repository": its fields, the profile chosen
// and what "Connect" and "Remove" do to the saved profiles. The dialog window only mirrors it.
class ConnectDialogModel {
public:
    ConnectDialogModel(ConnectionProfiles& profiles, PromptService& prompts);

    QString userName;
    QString password;
    QString server;
    bool savePassword = false;
    bool direct = false;

    // Opening: the last used profile is loaded; a pending connect string from repository creation
    // fills the fields instead and asks for an automatic "Connect".
    void open(const QString& pendingConnectString = {});
    // Opening from a profile entry of the connection menu.
    void openFromProfile(const ConnectionProfile& profile);
    bool connectsAutomatically() const { return autoConnect_; }
    // Fills user name, password and server from "user/password@server", every "/" and "@"
    // separating; user name and server are upper-cased.
    void fillFromConnectString(const QString& text);

    const QList<ConnectionProfile>& profiles() const { return profiles_.profiles(); }
    void loadProfile(int index);
    int selectedProfile() const { return selected_; }

    // "Connect": `attempt` connects with the fields, shows any failure and tells whether it
    // succeeded. Only then is the profile, with its password, saved: a mistyped password or
    // server must not replace the entry that works.
    bool pressConnect(const std::function<bool()>& attempt);
    // "Remove", after confirmation: false when the user said No or no profile matched.
    bool removeProfile();

private:
    ConnectionProfiles& profiles_;
    PromptService& prompts_;
    int selected_ = -1;
    bool autoConnect_ = false;
};

}  // namespace orx
