#pragma once

#include "repository/credential_cipher.h"
#include "viewer/models/db_registry_model.h"

namespace orx::testing {

// Registers PROD (PERFSTAT/perfpw for STATSPACK, SYS/syspw for AWR) through the registry page's
// logic, as a user would; false when "Apply" refused.
inline bool registerProdDatabase(db::DbSession& repository, std::shared_ptr<const db::Driver> driver,
                                 PromptService& prompts) {
    DbRegistryModel registry(repository, std::move(driver), CredentialCipher::installation(), prompts);
    registry.newDatabase();
    registry.form.kind = DatabaseKind::Both;
    registry.form.statspackPassword = QStringLiteral("perfpw");
    registry.form.awrPassword = QStringLiteral("syspw");
    registry.form.connStr = QStringLiteral("PROD");
    return registry.apply();
}

}  // namespace orx::testing
