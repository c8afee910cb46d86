#pragma once

#include <QString>

namespace orx {

// What "Create Repository Schema" puts into SQL\ORXUser.sql.
struct RepositoryOwnerValues {
    QString schemaName;
    QString password;
    QString confirmation;
    QString defaultTablespace;
    QString temporaryTablespace;
};

// The creation script with its markers "&orx_user", "&orx_pwd", "&orx_dflt_tbsp" and
// "&orx_temp_tbsp" replaced (without regard to case). The fields are checked in the window's order
// and the first missing or unsafe one throws UserError with its message. Names must be Oracle
// identifiers and the password may hold no double quote or control character: the script quotes
// the password, so no value can change what the script does. All markers are replaced in one pass,
// so a value that happens to contain a marker stays as it is.
QString buildOwnerScript(const QString& scriptText, const RepositoryOwnerValues& values);

// A plain Oracle identifier: a letter, then letters, digits, "_", "$" or "#", at most 30 in all.
bool isOracleIdentifier(const QString& name);

}  // namespace orx
