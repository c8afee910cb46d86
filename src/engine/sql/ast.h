#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orx::engine::sql {

struct Expr;
struct Query;
using ExprPtr = std::unique_ptr<Expr>;
using QueryPtr = std::unique_ptr<Query>;

enum class ExprKind {
    Number,      // text: the literal as written
    String,      // text: the value ('' never reaches here: it parses as Null)
    Null,
    Bind,        // text: bind name as written
    Name,        // path: A / T.A / S.T.A / PKG.VAR; outerJoin for "(+)"
    Star,        // path: qualifier ("T" for T.*), empty for *
    Unary,       // text: "-", "+", "NOT", "PRIOR"; args[0]
    Binary,      // text: "+", "-", "*", "/", "||", "=", "!=", "<", "<=", ">", ">=", "AND", "OR", "**"
    Chain,       // a run of three or more operands of one precedence level (+ - ||, * /, AND, OR),
                 // left-associative: args[0] operators[0] args[1] operators[1] args[2] ...
    Call,        // path: function name (maybe qualified); args; argNames for "=>"; distinct; star (count(*))
    Case,        // operand (simple case) or null; args: when, then, when, then, ...; elseExpr
    Subquery,    // query (scalar subquery)
    Exists,      // query; negated
    InList,      // args[0] IN (args[1..]); negated
    InQuery,     // args[0..n-1] IN (query); several args for a row value (a, b) in (select ...)
    Between,     // args[0] BETWEEN args[1] AND args[2]; negated
    Like,        // args[0] LIKE args[1] [ESCAPE args[2]]; negated
    IsNull,      // args[0]; negated for IS NOT NULL
    Row,         // (a, b) row value in a comparison; args
    Cast,        // args[0] AS typeName
    DateLiteral, // DATE '...' / TIMESTAMP '...'; text: the literal, typeName "DATE"/"TIMESTAMP"
    Interval,    // INTERVAL '1' DAY etc.; text: literal, typeName unit
    Cursor,      // CURSOR(subquery) argument; query
};

struct WindowSpec {
    std::vector<ExprPtr> partitionBy;
    std::vector<struct OrderItem> orderBy;
    std::string frame;  // window frame clause as SQLite text-compatible words, empty when none
};

struct Expr {
    ExprKind kind;
    std::string text;
    std::vector<std::string> path;
    std::vector<ExprPtr> args;
    std::vector<std::string> argNames;  // per arg: "" or the name given with "=>"
    std::vector<std::string> operators; // Chain: the operator between args[i] and args[i + 1]
    QueryPtr query;
    ExprPtr operand;   // simple CASE operand
    ExprPtr elseExpr;  // CASE ... ELSE
    std::string typeName;
    bool negated = false;
    bool outerJoin = false;
    bool distinct = false;
    bool star = false;
    std::unique_ptr<WindowSpec> over;
    std::size_t offset = 0;  // position in the source text, for messages

    explicit Expr(ExprKind k) : kind(k) {}
};

struct OrderItem {
    ExprPtr expr;
    bool descending = false;
    enum class Nulls { Default, First, Last } nulls = Nulls::Default;
};

struct SelectItem {
    ExprPtr expr;
    std::string alias;       // as written (upper-cased unless quoted); empty when none
    std::string sourceText;  // the item's text, for Oracle's derived column name
};

enum class JoinType { Inner, Left, Right, Full, Cross };

struct TableRef {
    enum class Kind { Table, Subquery, Join, TableFunction } kind = Kind::Table;
    std::vector<std::string> name;  // [schema,] name
    QueryPtr query;                 // Subquery
    ExprPtr function;               // TableFunction: TABLE(expr)
    std::string alias;
    JoinType joinType = JoinType::Inner;
    std::unique_ptr<TableRef> left, right;
    ExprPtr on;
    std::vector<std::string> usingColumns;
};

struct QueryBlock {
    bool distinct = false;
    std::vector<SelectItem> items;
    std::vector<ExprPtr> into;  // PL/SQL SELECT ... INTO targets
    bool bulkCollect = false;
    std::vector<TableRef> from;
    ExprPtr where;
    ExprPtr startWith;
    ExprPtr connectBy;
    bool noCycle = false;
    std::vector<ExprPtr> groupBy;
    ExprPtr having;
};

struct CommonTable {
    std::string name;
    std::vector<std::string> columns;
    QueryPtr query;
};

enum class SetOp { None, Union, UnionAll, Intersect, Minus };

// A query expression: one block, or two queries joined by a set operator; ORDER BY applies to the
// whole. WITH belongs to the outermost query of a statement or subquery.
struct Query {
    std::vector<CommonTable> with;
    std::unique_ptr<QueryBlock> block;
    SetOp op = SetOp::None;
    QueryPtr left, right;
    std::vector<OrderItem> orderBy;
    bool forUpdate = false;
};

// ---- statements ----

struct DataType {
    std::string name;  // NUMBER, VARCHAR2, DATE, TIMESTAMP, CLOB, BLOB, CHAR, INTEGER, FLOAT, RAW, LONG, ...
    int length = -1;   // VARCHAR2(30), CHAR(1), RAW(16)
    int precision = -1;
    int scale = -1;
    // PL/SQL only: T%TYPE / T%ROWTYPE / a named record or table type
    std::vector<std::string> anchor;
    bool rowType = false;
};

struct Returning {
    std::vector<ExprPtr> values;
    std::vector<ExprPtr> into;  // binds or PL/SQL variables
};

struct InsertStatement {
    std::vector<std::string> table;
    std::string alias;
    std::vector<std::string> columns;  // empty: the table's column order
    std::vector<ExprPtr> values;       // VALUES (...)
    QueryPtr query;                    // INSERT ... SELECT
    Returning returning;
};

struct Assignment {
    std::vector<std::string> columns;  // one, or several for (a, b) = (subquery)
    ExprPtr value;
};

struct UpdateStatement {
    std::vector<std::string> table;
    std::string alias;
    std::vector<Assignment> assignments;
    ExprPtr where;
    Returning returning;
    bool currentOf = false;
    std::string cursorName;
};

struct DeleteStatement {
    std::vector<std::string> table;
    std::string alias;
    ExprPtr where;
    Returning returning;
};

struct ColumnDefinition {
    std::string name;
    DataType type;
    std::string defaultText;  // the DEFAULT expression as Oracle text
    ExprPtr defaultExpr;
    bool notNull = false;
    bool primaryKey = false;
    bool unique = false;
    std::vector<std::string> references;  // REFERENCES [schema.]table
    std::vector<std::string> referencesColumns;
    bool onDeleteCascade = false;
    ExprPtr check;
};

struct TableConstraint {
    enum class Kind { PrimaryKey, Unique, ForeignKey, Check } kind;
    std::string name;
    std::vector<std::string> columns;
    std::vector<std::string> references;
    std::vector<std::string> referencesColumns;
    bool onDeleteCascade = false;
    ExprPtr check;
};

struct CreateTableStatement {
    std::vector<std::string> table;
    std::vector<ColumnDefinition> columns;
    std::vector<TableConstraint> constraints;
    QueryPtr asQuery;  // CREATE TABLE ... AS SELECT
    bool globalTemporary = false;
    bool preserveRows = false;
    std::string tablespace;
};

struct CreateIndexStatement {
    std::vector<std::string> index;
    std::vector<std::string> table;
    std::vector<std::string> columns;  // column names (expressions are kept as their text)
    bool unique = false;
};

struct CreateViewStatement {
    std::vector<std::string> view;
    std::vector<std::string> columns;
    QueryPtr query;
    std::string queryText;
    bool orReplace = false;
    bool force = false;
};

struct CreateSequenceStatement {
    std::vector<std::string> sequence;
    std::optional<long long> startWith, incrementBy, minValue, maxValue;
    bool cycle = false;
};

struct CreateSynonymStatement {
    std::vector<std::string> synonym;
    std::vector<std::string> target;
    bool isPublic = false;
    bool orReplace = false;
};

struct UserStatement {  // CREATE USER / ALTER USER
    bool create = true;
    std::string user;
    std::optional<std::string> password;
    std::string defaultTablespace, temporaryTablespace;
    std::optional<bool> lock;  // ACCOUNT LOCK / UNLOCK
};

struct DropStatement {
    std::string objectType;  // TABLE, VIEW, INDEX, SEQUENCE, SYNONYM, PUBLIC SYNONYM, USER, PACKAGE, PACKAGE BODY, PROCEDURE, FUNCTION, DIRECTORY, TRIGGER, TYPE, ROLE
    std::vector<std::string> name;
    bool cascade = false;  // CASCADE / CASCADE CONSTRAINTS
};

struct TruncateStatement {
    std::vector<std::string> table;
};

struct AlterTableStatement {
    std::vector<std::string> table;
    enum class Action { AddColumns, ModifyColumns, DropColumns, AddConstraint, DropConstraint, Rename } action;
    std::vector<ColumnDefinition> columns;
    std::vector<std::string> names;  // dropped columns, constraint name, new name
    std::vector<TableConstraint> constraints;
};

struct GrantStatement {
    bool grant = true;                 // false: REVOKE
    std::vector<std::string> privileges;  // system privileges, roles, or object privileges
    std::vector<std::string> object;   // empty for system privileges and roles
    std::vector<std::string> grantees;
    bool withOption = false;           // WITH ADMIN / GRANT OPTION
};

struct CommentStatement {
    bool onColumn = false;
    std::vector<std::string> target;  // table, or table.column
    std::string text;
};

struct DirectoryStatement {
    std::string name;
    std::string path;
    bool orReplace = false;
};

struct AlterSystemStatement {  // ALTER SYSTEM / ALTER SESSION SET name = value
    bool session = false;
    std::string parameter;
    ExprPtr value;
    std::string rawValue;
};

struct RoleStatement {
    std::string role;
};

// CREATE [OR REPLACE] PACKAGE/PACKAGE BODY/PROCEDURE/FUNCTION: kept as source text; the PL/SQL
// compiler parses the text when the unit is compiled.
struct CreateUnitStatement {
    std::string unitType;  // PACKAGE, PACKAGE BODY, PROCEDURE, FUNCTION, TRIGGER, TYPE
    std::vector<std::string> name;
    std::string source;    // from the unit type keyword to the end, as Oracle keeps it in user_source
    bool orReplace = false;
};

struct AlterCompileStatement {
    std::string unitType;  // PACKAGE, PROCEDURE, FUNCTION, VIEW, ...
    std::vector<std::string> name;
    bool body = false;
};

struct TransactionStatement {
    enum class Kind { Commit, Rollback, Savepoint, RollbackToSavepoint, SetTransaction } kind;
    std::string savepoint;
};

struct PlsqlBlock;  // defined in plsql_ast.h
struct Statement;

// EXPLAIN PLAN [SET STATEMENT_ID = 'id'] [INTO [schema.]table] FOR statement
struct ExplainStatement {
    std::optional<std::string> statementId;
    std::vector<std::string> into;  // empty: PLAN_TABLE
    std::shared_ptr<const Statement> target;  // a query, INSERT, UPDATE or DELETE
};

enum class StatementKind {
    Select, Insert, Update, Delete, CreateTable, CreateIndex, CreateView, CreateSequence,
    CreateSynonym, User, Drop, Truncate, AlterTable, Grant, Comment, Directory, AlterSystem,
    CreateRole, CreateUnit, AlterCompile, Transaction, Block, Call, Explain, Other
};

struct Statement {
    StatementKind kind = StatementKind::Other;
    std::string text;  // the statement's source text
    QueryPtr query;
    std::unique_ptr<InsertStatement> insert;
    std::unique_ptr<UpdateStatement> update;
    std::unique_ptr<DeleteStatement> remove;
    std::unique_ptr<CreateTableStatement> createTable;
    std::unique_ptr<CreateIndexStatement> createIndex;
    std::unique_ptr<CreateViewStatement> createView;
    std::unique_ptr<CreateSequenceStatement> createSequence;
    std::unique_ptr<CreateSynonymStatement> createSynonym;
    std::unique_ptr<UserStatement> user;
    std::unique_ptr<DropStatement> drop;
    std::unique_ptr<TruncateStatement> truncate;
    std::unique_ptr<AlterTableStatement> alterTable;
    std::unique_ptr<GrantStatement> grant;
    std::unique_ptr<CommentStatement> comment;
    std::unique_ptr<DirectoryStatement> directory;
    std::unique_ptr<AlterSystemStatement> alterSystem;
    std::unique_ptr<RoleStatement> role;
    std::unique_ptr<CreateUnitStatement> createUnit;
    std::unique_ptr<AlterCompileStatement> alterCompile;
    std::unique_ptr<TransactionStatement> transaction;
    std::unique_ptr<ExplainStatement> explain;
    std::shared_ptr<PlsqlBlock> block;  // anonymous block, or CALL as a one-call block
};

}  // namespace orx::engine::sql
