#pragma once

#include "prompt/prompt_service.h"
#include "repository/db/db_session.h"
#include "repository/registry/registered_database.h"

#include <functional>
#include <optional>

namespace orx {

// Opening the session of a registered database when its navigation node is opened, with the
// checks and messages that may refuse it. The session keeps whatever after-connect handler its
// node gave it (the report package step).
class DatabaseOpener {
public:
    enum class Outcome {
        AlreadyOpen,  // the session was open: show the node's page
        Opened,       // opened now: build the node's children
        Refused,      // a message has said why
        Cancelled,    // the user cancelled the connect dialog
    };
    struct Result {
        Outcome outcome = Outcome::Refused;
        bool hasStatspack = false;  // the report page node belongs under the database
    };

    // The connect dialog filled from a connect string; the corrected "user/password@server", or
    // nothing on "Cancel".
    using AskLogon = std::function<std::optional<QString>(const QString& connectString)>;

    DatabaseOpener(PromptService& prompts, AskLogon askLogon);

    Result openStatspack(const RegisteredDatabase& database, db::DbSession& session);
    // Fills the instance name, startup time and identity of `database` from the server.
    Outcome openAwr(RegisteredDatabase& database, db::DbSession& session);

private:
    std::optional<QString> reconnectWithDialog(db::DbSession& session);
    bool refuseUnsupported(const QString& prefix, const QString& key);

    PromptService& prompts_;
    AskLogon askLogon_;
};

// The version key of a STATSPACK schema: from its newest stats$database_instance row, else from
// the server.
QString statspackVersionKey(db::DbSession& session);
// The report package of `key` is compiled and valid in the session's schema.
bool isReportPackageValid(db::DbSession& session, const QString& key);

}  // namespace orx
