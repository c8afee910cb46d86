/*
 * Turns the logon text of the sql command into a login request. A regular expression splits off an
 * optional trailing connect mode, the rest is parsed as a connect string, and a missing user or
 * server is reported as a usage error.
 */
#include "connect_argument.h"

#include "command_arguments.h"

#include "repository/db/connect_string.h"

#include <QRegularExpression>

namespace orx::orxdb {

db::LoginRequest parseConnectArgument(const QString& text) {
    // The first group is greedy but must end on a non-blank, so in "scott/tiger@DB  as sysdba" it
    // captures "scott/tiger@DB" without the blanks before "as".
    static const QRegularExpression withMode(QStringLiteral(R"(^(.*\S)\s+as\s+(sysdba|sysoper)\s*$)"),
                                             QRegularExpression::CaseInsensitiveOption);
    QString logon = text.trimmed();
    db::ConnectMode mode = db::ConnectMode::Normal;
    if (const auto match = withMode.match(logon); match.hasMatch()) {
        logon = match.captured(1);
        // The pattern admits only the two modes, so anything that is not sysdba here is sysoper.
        mode = match.captured(2).compare(QLatin1String("sysdba"), Qt::CaseInsensitive) == 0 ? db::ConnectMode::SysDba
                                                                                             : db::ConnectMode::SysOper;
    }
    const db::ConnectString parts = db::ConnectString::parse(logon);
    // Only user and server are required; an empty password passes through to the request.
    if (parts.user.isEmpty() || parts.server.isEmpty()) throw UsageError("expected user/password@NAME");
    return {parts.user, parts.password, parts.server, mode};
}

}  // namespace orx::orxdb
