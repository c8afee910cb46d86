/*
 * Checks the "Create Repository Schema" inputs and substitutes them into the owner creation
 * script. buildOwnerScript checks the fields in the window's order, and each check throws
 * UserError at its first failure. Only after all checks pass does it scan the script once for
 * markers, copying the text between matches unchanged.
 */
#include "repository/creation/owner_script.h"

#include "prompt/prompt_service.h"

#include <QRegularExpression>

namespace orx {

namespace {

// An empty value gets its own `missing` message; any other invalid value gets a message naming
// `what` and quoting the value.
void requireIdentifier(const QString& value, const QString& missing, const QString& what) {
    if (value.isEmpty()) throw UserError(missing);
    if (!isOracleIdentifier(value))
        throw UserError(what + QStringLiteral(" \"") + value +
                        QStringLiteral("\" is not a valid Oracle name: use a letter followed by letters, digits, "
                                       "\"_\", \"$\" or \"#\", at most 30 characters."));
}

void requirePassword(const RepositoryOwnerValues& values) {
    if (values.password.isEmpty()) throw UserError(QStringLiteral("Password is not specified."));
    // The confirmation is compared before the characters are checked, so a mismatch is reported
    // first.
    if (values.password != values.confirmation) throw UserError(QStringLiteral("Passwords entered do not match."));
    for (const QChar c : values.password) {
        if (c == u'"') throw UserError(QStringLiteral("The password cannot contain a double quote (\")."));
        // Other_Control is Unicode's Cc category, which includes line feeds, carriage returns and
        // tabs.
        if (c.category() == QChar::Other_Control)
            throw UserError(QStringLiteral("The password cannot contain line breaks or other control characters."));
    }
}

}  // namespace

bool isOracleIdentifier(const QString& name) {
    // The anchors make the whole name match; one letter plus {0,29} allows at most 30 characters.
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z][A-Za-z0-9_$#]{0,29}$"));
    return pattern.match(name).hasMatch();
}

QString buildOwnerScript(const QString& scriptText, const RepositoryOwnerValues& values) {
    requireIdentifier(values.schemaName, QStringLiteral("Schema name is not specified."),
                      QStringLiteral("Schema name"));
    requirePassword(values);
    requireIdentifier(values.defaultTablespace, QStringLiteral("Default tablespace is not specified."),
                      QStringLiteral("Default tablespace"));
    requireIdentifier(values.temporaryTablespace, QStringLiteral("Temporary tablespace is not specified."),
                      QStringLiteral("Temporary tablespace"));

    static const QRegularExpression marker(QStringLiteral("&orx_(user|pwd|dflt_tbsp|temp_tbsp)"),
                                           QRegularExpression::CaseInsensitiveOption);
    QString result;
    qsizetype copied = 0;
    for (auto it = marker.globalMatch(scriptText); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        // `copied` is where the previous match ended. For "a &orx_user b", this appends "a ", then
        // the schema name, sets copied to 11, and leaves " b" for the tail.
        result += scriptText.mid(copied, match.capturedStart() - copied);
        // The captured name is lower-cased, so "&ORX_Pwd" picks the same branch as "&orx_pwd".
        const QString which = match.captured(1).toLower();
        if (which == QLatin1String("user"))
            result += values.schemaName;
        else if (which == QLatin1String("pwd"))
            result += values.password;
        else if (which == QLatin1String("dflt_tbsp"))
            result += values.defaultTablespace;
        else
            result += values.temporaryTablespace;
        copied = match.capturedEnd();
    }
    return result + scriptText.mid(copied);
}

}  // namespace orx
