#pragma once

#include "shell_variables.h"

#include "repository/db/db_error.h"
#include "repository/db/script_splitter.h"

#include <QString>

#include <optional>
#include <ostream>

namespace orx::db {
class DbSession;
class DriverCursor;
}  // namespace orx::db

namespace orx::orxdb {

struct ShellOptions {
    bool csv = false;              // query results and PRINT as CSV, nothing else on the output
    bool continueOnError = false;  // report an error and go on instead of stopping
};

// The SQL*Plus-like shell over one session: runs a script's statements with the declared
// variables as binds and handles VARIABLE, EXEC, PRINT, SET SERVEROUTPUT, PROMPT and EXIT.
class SqlShell {
public:
    SqlShell(db::DbSession& session, ShellOptions options, std::ostream& out, std::ostream& err);

    // The exit status: 0, 1 after an error (unless errors are continued past), or EXIT's value.
    int run(const QString& script);

private:
    // The status EXIT asked for, if the item was EXIT.
    std::optional<int> runItem(const db::ScriptItem& item);
    std::optional<int> runCommand(const QString& line);
    void runStatement(const QString& text, bool isPlSql);
    void bindVariables(db::DriverCursor& cursor, bool isPlSql) const;
    void readBackVariables(const db::DriverCursor& cursor);
    void printRows(db::DriverCursor& cursor);
    void printVariables(const QStringList& names);
    void printServerOutput();
    void printLine(const QString& text);
    void printFeedback(const QString& text);

    db::DbSession& session_;
    ShellOptions options_;
    std::ostream& out_;
    std::ostream& err_;
    ShellVariables variables_;
    bool serverOutput_ = false;
};

}  // namespace orx::orxdb
