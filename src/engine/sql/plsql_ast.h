#pragma once

#include "engine/sql/ast.h"

namespace orx::engine::sql {

struct PlsqlBlock;
struct PlsqlStatement;
struct Subprogram;
using PlsqlBody = std::vector<std::unique_ptr<PlsqlStatement>>;

enum class ParamMode { In, Out, InOut };

struct Parameter {
    std::string name;
    ParamMode mode = ParamMode::In;
    DataType type;
    ExprPtr defaultValue;
};

struct RecordField {
    std::string name;
    DataType type;
    ExprPtr defaultValue;
};

struct Declaration {
    enum class Kind { Variable, Cursor, Exception, ExceptionInit, RecordType, TableType, RefCursorType, Subprogram };
    Kind kind = Kind::Variable;
    std::string name;
    DataType type;          // Variable; TableType: element type
    bool constant = false;
    bool notNull = false;
    ExprPtr initial;
    std::vector<Parameter> cursorParams;
    QueryPtr cursorQuery;
    std::string cursorText;  // the cursor's query text
    int errorCode = 0;       // ExceptionInit
    std::vector<RecordField> fields;  // RecordType
    std::shared_ptr<Subprogram> subprogram;
};

struct ExceptionHandler {
    std::vector<std::string> names;  // "OTHERS" for when others
    PlsqlBody body;
};

struct PlsqlStatement {
    enum class Kind {
        Null, Assign, If, Loop, While, ForRange, ForCursor, Exit, Continue, Return, Raise, Sql,
        ExecuteImmediate, Call, Open, OpenFor, Fetch, Close, Block, Case, Goto
    };
    Kind kind = Kind::Null;
    std::string label;       // <<label>> before the statement, or the loop/exit label
    ExprPtr target;          // Assign target
    ExprPtr expr;            // Assign value, Exit/Continue WHEN, Return value, While condition,
                             // ExecuteImmediate text, Call, ForRange low, Case operand
    ExprPtr upper;           // ForRange high
    bool reverse = false;
    std::vector<ExprPtr> conditions;  // If: condition per branch; Case: WHEN values/conditions
    std::vector<PlsqlBody> branches;  // If/Case: body per condition, plus else body when present
    bool hasElse = false;
    PlsqlBody body;          // loops
    std::string name;        // loop variable, cursor, exception, goto label
    std::vector<ExprPtr> args;  // cursor arguments
    QueryPtr query;          // ForCursor over an inline query, OpenFor
    std::string queryText;
    std::shared_ptr<Statement> sql;  // Sql: the SQL statement (INTO targets inside)
    std::vector<ExprPtr> into;       // Fetch / ExecuteImmediate INTO
    bool bulkCollect = false;
    std::vector<ExprPtr> usingArgs;  // ExecuteImmediate USING
    std::vector<ParamMode> usingModes;
    std::shared_ptr<PlsqlBlock> block;  // nested block
    std::size_t offset = 0;
    int line = 0;
};

struct PlsqlBlock {
    std::string label;
    std::vector<Declaration> declarations;
    PlsqlBody body;
    std::vector<ExceptionHandler> handlers;
};

struct Subprogram {
    std::string name;
    bool isFunction = false;
    std::vector<Parameter> params;
    DataType returnType;
    std::shared_ptr<PlsqlBlock> block;  // null for a declaration without body
};

// A package specification or body, a standalone procedure or function, as compiled from its source.
struct ProgramUnit {
    std::string unitType;  // PACKAGE, PACKAGE BODY, PROCEDURE, FUNCTION
    std::string owner, name;
    std::vector<Declaration> declarations;  // package: variables, cursors, types, subprograms
    std::shared_ptr<PlsqlBlock> initialisation;  // package body BEGIN section
    std::shared_ptr<Subprogram> subprogram;     // standalone unit
};

}  // namespace orx::engine::sql
