/*
 * Implements the sql command: it parses the logon, opens a session on the instances folder, runs
 * the script read from standard input through the SQL shell and commits on the way out. The status
 * is 1 when connecting or the final commit fails, else the shell's own.
 */
#include "command_arguments.h"
#include "commands.h"
#include "connect_argument.h"
#include "sql_shell.h"

#include "repository/db/db_session.h"
#include "repository/db/engine_driver.h"

#include <iostream>
#include <iterator>

namespace orx::orxdb {

int sqlCommand(const QStringList& words) {
    const Arguments arguments(words, {"--root"}, {"--csv", "--continue"});
    if (arguments.positional().isEmpty()) throw UsageError("sql needs user/password@NAME");
    // Positional words are joined with single blanks, so "scott/tiger@DB as sysdba" given as three
    // words parses as one logon.
    const db::LoginRequest login = parseConnectArgument(arguments.positional().join(QLatin1Char(' ')));

    db::DbSession session(std::make_shared<const db::EngineDriver>(instancesRoot(arguments)));
    session.setUserName(login.user);
    session.setPassword(login.password);
    session.setServer(login.server);
    session.setConnectMode(login.mode);
    try {
        session.connect();
    } catch (const db::DbError& error) {
        std::cerr << error.what() << std::endl;
        return 1;
    }

    // The whole of standard input is read before any statement runs.
    const std::string script{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
    SqlShell shell(session, {arguments.flag("--csv"), arguments.flag("--continue")}, std::cout, std::cerr);
    const int status = shell.run(QString::fromUtf8(script));
    // Leaving commits, as leaving SQL*Plus does.
    try {
        // The commit also runs after the shell stopped on an error, so the statements that
        // succeeded are kept.
        session.commit();
    } catch (const db::DbError& error) {
        std::cerr << error.what() << std::endl;
        return 1;
    }
    return status;
}

}  // namespace orx::orxdb
