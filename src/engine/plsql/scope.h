#pragma once

#include "engine/sql/plsql_ast.h"
#include "engine/values/value.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace orx::engine::plsql {

// A record: %ROWTYPE variables, declared record types and the rows of cursor FOR loops.
struct Record {
    std::vector<std::string> names;
    std::vector<ValueType> types;
    std::vector<Value> values;

    int indexOf(const std::string& name) const;
};

struct Variable {
    ValueType type = ValueType::Null;  // Null: BOOLEAN and other kinds kept as they come
    int maxLength = -1;                // VARCHAR2(n), CHAR(n)
    bool constant = false;
    bool notNull = false;
    bool boolean = false;
    Value value;
    std::shared_ptr<Record> record;    // record variables
};

// An explicit cursor's declaration and its rows while open. Rows are read at OPEN, which gives the
// read consistency Oracle promises a cursor even when the loop body changes the table.
struct CursorState {
    const sql::Declaration* declaration = nullptr;
    bool open = false;
    std::vector<std::string> columns;
    std::vector<ValueType> types;
    std::vector<std::vector<Value>> rows;
    std::size_t position = 0;
    std::int64_t rowCount = 0;
    std::optional<bool> found;
};

// The names one block declares.
struct Scope {
    std::string label;
    std::map<std::string, Variable> variables;
    std::map<std::string, CursorState> cursors;
    std::map<std::string, std::string> exceptions;  // name -> identity ("USER:<name>#<n>" or "ORA:<code>")
    std::map<std::string, const sql::Declaration*> types;
    std::multimap<std::string, std::shared_ptr<sql::Subprogram>> subprograms;
    Scope* parent = nullptr;
};

// Attributes of the last SQL statement run by the block (SQL%ROWCOUNT, SQL%FOUND, ...).
struct ImplicitCursor {
    std::int64_t rowCount = 0;
    std::optional<bool> found;
};

}  // namespace orx::engine::plsql
