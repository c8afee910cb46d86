#pragma once

#include "engine/values/value.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orx::engine {

enum class SessionMode { Normal, SysDba, SysOper };
enum class BindDirection { In, Out, InOut };

struct ConnectRequest {
    std::filesystem::path root;  // instances root; empty: $ORX_INSTANCES or the default
    std::string connectId;       // instance name; unknown -> ORA-12154
    std::string user;
    std::string password;
    SessionMode mode = SessionMode::Normal;
    // How long a change waits for another session's write transaction before ORA-00054; unset, the
    // engine's default.
    std::optional<std::chrono::milliseconds> busyTimeout{};
};

struct ColumnDescription {
    std::string name;        // Oracle's column name (alias, column, or derived from the expression)
    ValueType type = ValueType::Null;  // Null when the engine cannot tell (a bare NULL)
    int displayWidth = 0;    // characters a grid needs for the column's values
};

struct ProcedureParameter {
    std::string name;
    ValueType type = ValueType::Number;  // Number or Text (dates and others as Text)
    BindDirection direction = BindDirection::In;
    bool hasDefault = false;
};

class Session;

// One statement of a session: SQL text with :name binds (matched without regard to case, one
// parameter however often the name occurs). Queries, DML, DDL, anonymous PL/SQL blocks and CALL.
class Cursor {
public:
    virtual ~Cursor() = default;

    // Sets a bind. `type` decides how Oracle's type-dependent built-ins treat it (Null: from the
    // value). An output bind of BLOB/CLOB type carries the content the caller wants stored: a
    // RETURNING ... INTO that bind writes the content into the returned row's column, which is how
    // Oracle's LOB locator protocol ends for the caller.
    virtual void setBind(const std::string& name, const Value& value, ValueType type = ValueType::Null,
                         BindDirection direction = BindDirection::In) = 0;
    // The bind names the text uses, upper-cased, in order of first appearance.
    virtual std::vector<std::string> bindNames() const = 0;
    // Translates the statement (with the binds set so far) and returns the result columns without
    // running it; empty for statements that are no query.
    virtual const std::vector<ColumnDescription>& describe() = 0;
    // Runs the statement; a query is positioned before its first row.
    virtual void execute() = 0;
    virtual bool isQuery() const = 0;
    virtual const std::vector<ColumnDescription>& columns() const = 0;
    // Next row of a query; false at the end.
    virtual bool next() = 0;
    virtual Value value(int column) const = 0;
    virtual std::int64_t rowsAffected() const = 0;
    // The value of an output bind after execute.
    virtual Value bindValue(const std::string& name) const = 0;
    virtual void close() = 0;
};

// A logged-on session to an instance of the embedded engine. All errors are OraError.
class Session {
public:
    virtual ~Session() = default;
    static std::unique_ptr<Session> connect(const ConnectRequest& request);

    virtual std::unique_ptr<Cursor> prepare(const std::string& sql) = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;
    virtual std::string serverVersion() const = 0;  // v$instance.version, e.g. "10.2.0.4.0"
    virtual std::string user() const = 0;           // the user the session acts as (SYS for SYSDBA)
    virtual std::string connectId() const = 0;

    // dbms_output: enabled by dbms_output.enable or here; lines written by put_line since the last take.
    virtual void enableOutput(bool on) = 0;
    virtual std::vector<std::string> takeOutput() = 0;

    // Parameters of a stored procedure or function ([schema.][package.]name), overloads numbered
    // from 1 in declaration order; ORA-04043 when there is none.
    virtual std::vector<ProcedureParameter> describeProcedure(const std::string& name, int overload = 1) = 0;
};

}  // namespace orx::engine
