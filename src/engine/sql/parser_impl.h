#pragma once

#include "engine/sql/ast.h"
#include "engine/sql/lexer.h"
#include "engine/sql/plsql_ast.h"
#include "engine/values/nesting_guard.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace orx::engine::sql {

// The recursive-descent parser shared by SQL and PL/SQL. Its parts live in parser_*.cpp by job.
class Parser {
public:
    explicit Parser(std::string_view text);

    Statement statement();
    ExprPtr expressionOnly();
    ProgramUnit programUnit();

    // token stream
    const Token& peek(std::size_t ahead = 0) const;
    const Token& advance();
    bool atEnd() const;
    bool acceptWord(const char* word);
    bool acceptOp(const char* op);
    void expectWord(const char* word);
    void expectOp(const char* op);
    bool peekWord(const char* word, std::size_t ahead = 0) const;
    bool peekOp(const char* op, std::size_t ahead = 0) const;
    std::string identifier();                // any identifier, quoted or not
    std::vector<std::string> dottedName();   // a.b.c
    // An optionally signed integer literal, taken from the text; none when there is none.
    std::optional<std::int64_t> acceptInteger();
    // ORA-00921 at the end of the text, else ORA-00933, naming what was expected and where.
    [[noreturn]] void fail(const std::string& expected) const;
    std::string sourceText(std::size_t from, std::size_t to) const;
    std::size_t position() const { return peek().offset; }
    std::size_t previousEnd() const;
    static bool isReserved(const std::string& word);
    bool peekIdentifier(std::size_t ahead = 0) const;

    // expressions (parser_expr.cpp)
    ExprPtr expression();
    ExprPtr orExpression();
    ExprPtr andExpression();
    ExprPtr notExpression();
    ExprPtr comparison();
    ExprPtr additive();
    ExprPtr multiplicative();
    ExprPtr unary();
    ExprPtr power();
    ExprPtr primary();
    ExprPtr nameOrCall();
    ExprPtr caseExpression();
    void callArguments(Expr& call);
    void overClause(Expr& call);
    std::vector<OrderItem> orderItems();
    DataType dataType();
    int datatypeSize();

    // queries (parser_query.cpp)
    QueryPtr query();
    QueryPtr queryTerm();
    std::unique_ptr<QueryBlock> queryBlock();
    bool peekQueryStart() const;
    std::vector<TableRef> fromList();
    TableRef tableReference();
    TableRef tablePrimary();
    std::string optionalAlias(bool allowAs);

    // statements (parser_dml.cpp, parser_ddl.cpp)
    std::unique_ptr<InsertStatement> insert();
    std::unique_ptr<UpdateStatement> update();
    std::unique_ptr<DeleteStatement> remove();
    Returning returning();
    std::unique_ptr<ExplainStatement> explainPlan();
    Statement create();
    Statement drop();
    Statement alter();
    Statement grantOrRevoke(bool grant);
    std::unique_ptr<CreateTableStatement> createTable(bool globalTemporary);
    ColumnDefinition columnDefinition();
    std::vector<ColumnDefinition> columnDefinitions();
    bool tableConstraint(std::vector<TableConstraint>& out);
    std::string password();
    void userOptions(UserStatement& user);
    void skipBalanced();
    void skipToStatementEnd();

    // PL/SQL (parser_plsql.cpp)
    std::shared_ptr<PlsqlBlock> block();
    void blockBody(PlsqlBlock& blk);  // BEGIN ... [EXCEPTION ...] END [name];
    void declarations(std::vector<Declaration>& out, bool inPackageSpec);
    Declaration declaration(bool inPackageSpec);
    std::shared_ptr<Subprogram> subprogram(bool inPackageSpec);
    std::vector<Parameter> parameters();
    PlsqlBody statements(std::initializer_list<const char*> terminators);
    std::unique_ptr<PlsqlStatement> plsqlStatement();
    void endOfStatement();

    // Nesting bounds (NestingGuard): a level is an expression, query, join or PL/SQL statement
    // inside another; a link is one more step of a run the tree grows deeper with (set operators,
    // joins, comparisons).
    static constexpr int maxNesting = 255;
    [[nodiscard]] NestingGuard nestedSql() { return {depth_, maxNesting, OraError::sqlNestedTooDeeply}; }
    [[nodiscard]] NestingGuard nestedPlsql() { return {depth_, maxNesting, OraError::programTooLarge}; }
    static void countLink(int& links);

private:
    int depth_ = 0;
    std::string_view text_;
    std::vector<Token> tokens_;
    std::size_t pos_ = 0;
};

}  // namespace orx::engine::sql
