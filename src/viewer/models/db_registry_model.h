#pragma once

#include "alerting/alert_history.h"
#include "prompt/prompt_service.h"
#include "repository/credential_cipher.h"
#include "repository/db/db_session.h"
#include "repository/db/db_statement.h"
#include "repository/registry/registered_database.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace orx {

// The fields of "Register Databases in Orrery Enterprise Repository".
struct RegistrationForm {
    QString dbid;
    QString dbName;
    QString instNum;
    QString hostName;
    DatabaseKind kind = DatabaseKind::Statspack;
    QString version;
    QString statspackUser;
    QString statspackPassword;
    QString awrUser;
    QString awrPassword;
    QString connStr;
    // A registered database keeps its version, connect string and type.
    bool identityFixed = false;
};

struct RegistryListEntry {
    qint64 dbid = 0;
    int instNum = 0;
    QString text;  // name " - " version " ," host
};

using alerting::DatabaseAlertCount;

// The page "Configure Databases in the Repository": the registered databases of one repository,
// registering, testing, changing and removing them, and their counts of new alerts. Refusals are
// message boxes and write nothing; a failing statement throws DbError for the error handler.
class DbRegistryModel {
public:
    // What the navigation tree hears about the databases that "Apply" and "Remove" change.
    struct Listener {
        std::function<void(const RegisteredDatabase&)> added;
        std::function<void(const RegisteredDatabase&)> changed;
        std::function<void(qint64 dbid, int instNum)> removed;
    };

    DbRegistryModel(db::DbSession& repository, std::shared_ptr<const db::Driver> driver, CredentialCipher cipher,
                    PromptService& prompts);
    void setListener(Listener listener) { listener_ = std::move(listener); }
    // Called when a command has filled fields of the form and before it shows its outcome, so
    // that the page already shows what the message speaks of.
    void setFormFilled(std::function<void()> formFilled) { formFilled_ = std::move(formFilled); }

    // Showing the page: the list filled, nothing selected, the registration group hidden.
    void show();
    const std::vector<RegistryListEntry>& entries() const { return entries_; }
    std::optional<qint64> selectedDbid() const { return selected_; }
    bool registrationVisible() const { return registrationVisible_; }
    // "Test Connection/Check STATSPACK" is hidden for AWR.
    bool testVisible() const { return form.kind != DatabaseKind::Awr; }

    RegistrationForm form;

    void newDatabase();
    // Selecting a list entry; false when the row has gone (the form returns to "New").
    bool select(qint64 dbid);
    void revert();
    // Each returns whether it succeeded; refusals have been shown.
    bool testConnection();
    bool apply();
    bool remove();

    void refreshAlerts();
    const std::vector<DatabaseAlertCount>& alerts() const { return alerts_; }

private:
    void fillList();
    bool checkApplyFields();
    std::unique_ptr<db::DbSession> openTemporarySession(const QString& user, const QString& password) const;
    RegisteredDatabase recordFromForm() const;
    bool insertNew(db::DbSession& target);
    void updateSelected();
    void bindCredentials(db::DbStatement& statement) const;
    QString enciphered(const QString& password) const;
    bool refuse(const QString& text);  // shows the refusal; false

    db::DbSession& repository_;
    std::shared_ptr<const db::Driver> driver_;
    CredentialCipher cipher_;
    PromptService& prompts_;
    Listener listener_;
    std::function<void()> formFilled_;
    std::vector<RegistryListEntry> entries_;
    std::vector<DatabaseAlertCount> alerts_;
    std::optional<qint64> selected_;
    bool registrationVisible_ = false;
};

}  // namespace orx
