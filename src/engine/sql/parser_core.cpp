/*
 * Drives a recursive-descent parser over a token vector built once by tokenize: peek looks ahead
 * without moving, advance consumes, and the accept/expect pairs either consume a matching word or
 * operator or raise an Oracle error at the current token. statement picks a reader from the
 * leading keyword (query, DML, DDL, PL/SQL block, transaction control) and then requires that only
 * an optional ";" remains. pos_ is the only state that changes; acceptInteger and the NOT
 * lookahead in comparison reset it to backtrack. previousEnd, together with position, turns token
 * positions into byte offsets so callers can copy exact slices of the source. Each of the three
 * free functions at the end builds a fresh Parser.
 */
#include "engine/sql/parser.h"
#include "engine/sql/parser_impl.h"
#include "engine/values/ora_error.h"

#include <set>

#include <charconv>

namespace orx::engine::sql {

// The whole text is tokenized up front, so lexer errors such as ORA-01756 are raised before any
// parsing starts.
Parser::Parser(std::string_view text) : text_(text), tokens_(tokenize(text)) {}

// A lookahead past the vector yields the last token rather than failing, so peek(1) or peek(2)
// near the end is always a valid reference.
const Token& Parser::peek(std::size_t ahead) const {
    const std::size_t i = pos_ + ahead;
    return i < tokens_.size() ? tokens_[i] : tokens_.back();
}

// The last token is never stepped past: once it is reached, further calls return it again without
// moving pos_.
const Token& Parser::advance() {
    const Token& t = peek();
    if (pos_ + 1 < tokens_.size()) ++pos_;
    return t;
}

bool Parser::atEnd() const { return peek().kind == TokenKind::End; }

bool Parser::peekWord(const char* word, std::size_t ahead) const { return peek(ahead).isWord(word); }
bool Parser::peekOp(const char* op, std::size_t ahead) const { return peek(ahead).isOp(op); }

bool Parser::acceptWord(const char* word) {
    if (!peekWord(word)) return false;
    advance();
    return true;
}

bool Parser::acceptOp(const char* op) {
    if (!peekOp(op)) return false;
    advance();
    return true;
}

// The expected word goes into fail's message, so a missing THEN reads "expected THEN keyword".
void Parser::expectWord(const char* word) {
    if (!acceptWord(word)) fail(std::string(word) + " keyword");
}

// The four common punctuation marks get their own Oracle errors (missing right/left parenthesis,
// comma, equal sign); any other operator falls back to the generic "not properly ended" message.
void Parser::expectOp(const char* op) {
    if (acceptOp(op)) return;
    if (std::string(op) == ")") throw OraError::missingRightParenthesis();
    if (std::string(op) == "(") throw OraError::missingLeftParenthesis();
    if (std::string(op) == ",") throw OraError::missingComma();
    if (std::string(op) == "=") throw OraError::missingEqualSign();
    fail(std::string("\"") + op + "\"");
}

// Only the lookahead test rejects reserved words; identifier() below accepts any Identifier token,
// reserved or not.
bool Parser::peekIdentifier(std::size_t ahead) const {
    const Token& t = peek(ahead);
    return t.kind == TokenKind::QuotedIdentifier || (t.kind == TokenKind::Identifier && !isReserved(t.text));
}

std::string Parser::identifier() {
    const Token& t = peek();
    if (t.kind != TokenKind::Identifier && t.kind != TokenKind::QuotedIdentifier)
        throw OraError::invalidIdentifier(t.text);
    return advance().text;
}

// A "." is consumed only when a name follows it, so in "t.*" the ".*" is left for the caller.
// Example: "hr.emp" gives {"hr", "emp"}, kept as the tokens spell them.
std::vector<std::string> Parser::dottedName() {
    std::vector<std::string> path{identifier()};
    while (peekOp(".") && (peek(1).kind == TokenKind::Identifier || peek(1).kind == TokenKind::QuotedIdentifier)) {
        advance();
        path.push_back(identifier());
    }
    // database links name a remote database; there is none to reach, so they are refused.
    if (peekOp("@") && peek(1).kind == TokenKind::Identifier)
        throw OraError(2019, "connection description for remote database not found");
    return path;
}

// At End the error is "unexpected end"; otherwise the message gives the line, column and text of
// the offending token.
void Parser::fail(const std::string& expected) const {
    const Token& t = peek();
    if (t.kind == TokenKind::End) throw OraError::unexpectedEnd(expected);
    throw OraError::notProperlyEnded("expected " + expected + " at line " + std::to_string(t.line) + ", column " +
                                     std::to_string(t.column) + ", near \"" + t.text + "\"");
}

// Offsets index the original text_, so the slice keeps the user's spacing and case; a reversed
// range gives an empty string.
std::string Parser::sourceText(std::size_t from, std::size_t to) const {
    if (to < from) return {};
    return std::string(text_.substr(from, to - from));
}

// This is the byte just after the last consumed token. Paired with position() taken before a
// sub-parse, it spans exactly the text that sub-parse read, trailing whitespace excluded.
std::size_t Parser::previousEnd() const {
    if (pos_ == 0) return 0;
    const Token& t = tokens_[pos_ - 1];
    return t.offset + t.length;
}

// Words are compared exactly as stored in the set, in upper case. Membership stops a word from
// counting as an identifier in peekIdentifier and from starting an expression in primary.
bool Parser::isReserved(const std::string& word) {
    static const std::set<std::string> reserved = {
        "ALL", "ALTER", "AND", "ANY", "AS", "ASC", "BETWEEN", "BY", "CASE", "CHECK", "CONNECT",
        "CREATE", "CROSS", "DEFAULT", "DELETE", "DESC", "DISTINCT", "DROP", "ELSE", "END", "EXCEPT",
        "EXISTS", "FOR", "FROM", "FULL", "GRANT", "GROUP", "HAVING", "IN", "INNER", "INSERT",
        "INTERSECT", "INTO", "IS", "JOIN", "LEFT", "LIKE", "MINUS", "NATURAL", "NOT", "NULL", "ON",
        "OR", "ORDER", "OUTER", "PRIOR", "RETURNING", "RETURN", "RIGHT", "SELECT", "SET", "START",
        "THEN", "UNION", "UNIQUE", "UPDATE", "USING", "VALUES", "WHEN", "WHERE", "WITH", "BULK",
        "LOOP", "BEGIN", "EXCEPTION", "DECLARE", "LIMIT", "NOCYCLE", "FETCH", "OFFSET", "MODEL",
        "PIVOT", "UNPIVOT", "PARTITION", "LOG", "ERRORS"};
    return reserved.count(word) > 0;
}

// Consumes one token, or, when that token is "(", everything up to and including its matching ")".
// Example: on "STORAGE (INITIAL 1)" a first call takes only STORAGE and a second takes "(INITIAL
// 1)". A ")" at depth 0 is consumed on its own, so callers that stop at ")" test for it first.
void Parser::skipBalanced() {
    int depth = 0;
    do {
        if (atEnd()) return;
        if (peekOp("(")) ++depth;
        if (peekOp(")")) --depth;
        advance();
    } while (depth > 0);
}

// Because skipBalanced jumps whole parenthesized groups, a ";" inside parentheses does not end the
// skip.
void Parser::skipToStatementEnd() {
    while (!atEnd() && !peekOp(";")) skipBalanced();
}

// The number must be a Number token whose text converts completely to int64. "1.5" fails because
// conversion stops at the dot, and a value beyond int64 fails on range. On any failure pos_
// returns to start, which also gives back a consumed "-".
std::optional<std::int64_t> Parser::acceptInteger() {
    const std::size_t start = pos_;
    const bool negative = acceptOp("-");
    const std::string& digits = peek().text;
    std::int64_t value = 0;
    const auto [end, failure] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (peek().kind != TokenKind::Number || failure != std::errc() || end != digits.data() + digits.size()) {
        pos_ = start;
        return std::nullopt;
    }
    advance();
    return negative ? -value : value;
}

// A trailing ";" is tolerated, but any other token left over is an error, so "1 2" is rejected.
ExprPtr Parser::expressionOnly() {
    ExprPtr e = expression();
    acceptOp(";");
    if (!atEnd()) fail("end of expression");
    return e;
}

// st.text always holds the full input. The readers that build their own Statement overwrite st, so
// the text is assigned again after each of them.
Statement Parser::statement() {
    Statement st;
    st.text = std::string(text_);
    const Token& first = peek();
    if (first.kind == TokenKind::End) throw OraError::invalidSqlStatement();
    if (peekQueryStart()) {
        st.kind = StatementKind::Select;
        st.query = query();
    } else if (peekWord("INSERT")) {
        st.kind = StatementKind::Insert;
        st.insert = insert();
    } else if (peekWord("UPDATE")) {
        st.kind = StatementKind::Update;
        st.update = update();
    } else if (peekWord("DELETE")) {
        st.kind = StatementKind::Delete;
        st.remove = remove();
    } else if (peekWord("DECLARE") || peekWord("BEGIN") || peekOp("<<")) {
        st.kind = StatementKind::Block;
        st.block = block();
        acceptOp("/");
        if (!atEnd()) fail("end of block");
        return st;
    } else if (peekWord("CALL") || peekWord("EXEC") || peekWord("EXECUTE")) {
        // CALL, EXEC and EXECUTE become a one-statement PL/SQL block whose single Call statement
        // holds the parsed expression.
        advance();
        st.kind = StatementKind::Call;
        auto blk = std::make_shared<PlsqlBlock>();
        auto call = std::make_unique<PlsqlStatement>();
        call->kind = PlsqlStatement::Kind::Call;
        call->expr = expression();
        blk->body.push_back(std::move(call));
        st.block = std::move(blk);
    } else if (peekWord("CREATE")) {
        st = create();
        st.text = std::string(text_);
        // A stored unit keeps everything after its name as source text and stops consuming there,
        // so the end-of-statement check must be skipped.
        if (st.kind == StatementKind::CreateUnit) return st;
    } else if (peekWord("DROP")) {
        st = drop();
        st.text = std::string(text_);
    } else if (peekWord("ALTER")) {
        st = alter();
        st.text = std::string(text_);
    } else if (peekWord("TRUNCATE")) {
        advance();
        expectWord("TABLE");
        st.kind = StatementKind::Truncate;
        st.truncate = std::make_unique<TruncateStatement>();
        st.truncate->table = dottedName();
        skipToStatementEnd();
    } else if (peekWord("GRANT") || peekWord("REVOKE")) {
        const bool grant = advance().text == "GRANT";
        st = grantOrRevoke(grant);
        st.text = std::string(text_);
    } else if (peekWord("COMMENT")) {
        advance();
        expectWord("ON");
        st.kind = StatementKind::Comment;
        st.comment = std::make_unique<CommentStatement>();
        // The word after ON is consumed without checking it; only COLUMN sets onColumn, and
        // anything else is read as a table comment.
        st.comment->onColumn = advance().text == "COLUMN";
        st.comment->target = dottedName();
        expectWord("IS");
        if (peek().kind != TokenKind::String) fail("string");
        st.comment->text = advance().text;
    } else if (peekWord("COMMIT") || peekWord("ROLLBACK") || peekWord("SAVEPOINT") ||
               (peekWord("SET") && peekWord("TRANSACTION", 1))) {
        st.kind = StatementKind::Transaction;
        st.transaction = std::make_unique<TransactionStatement>();
        const std::string word = advance().text;
        using K = TransactionStatement::Kind;
        if (word == "COMMIT") {
            st.transaction->kind = K::Commit;
            acceptWord("WORK");
        } else if (word == "SAVEPOINT") {
            st.transaction->kind = K::Savepoint;
            st.transaction->savepoint = identifier();
        } else if (word == "SET") {
            st.transaction->kind = K::SetTransaction;
            skipToStatementEnd();
        } else {
            st.transaction->kind = K::Rollback;
            acceptWord("WORK");
            if (acceptWord("TO")) {
                acceptWord("SAVEPOINT");
                st.transaction->kind = K::RollbackToSavepoint;
                st.transaction->savepoint = identifier();
            }
        }
    } else if (peekWord("EXPLAIN")) {
        st.kind = StatementKind::Explain;
        st.explain = explainPlan();
        return st;
    } else if (peekWord("LOCK")) {
        st.kind = StatementKind::Other;  // LOCK TABLE: a writer already holds the instance lock
        skipToStatementEnd();
    } else {
        // Any other leading word raises ORA-00900.
        throw OraError::invalidSqlStatement();
    }
    // Every branch that reaches here allows one trailing ";" and nothing after it.
    acceptOp(";");
    if (!atEnd()) fail("end of statement");
    return st;
}

// STATEMENT_ID accepts a string or NULL; INTO names the plan table. The rest of the text after FOR
// is then handed to parseStatement.
std::unique_ptr<ExplainStatement> Parser::explainPlan() {
    expectWord("EXPLAIN");
    expectWord("PLAN");
    auto explain = std::make_unique<ExplainStatement>();
    if (acceptWord("SET")) {
        expectWord("STATEMENT_ID");
        expectOp("=");
        if (peek().kind == TokenKind::String) explain->statementId = advance().text;
        else if (!acceptWord("NULL")) fail("string");
    }
    if (acceptWord("INTO")) explain->into = dottedName();
    expectWord("FOR");
    // The explained statement is parsed as a statement of its own, so its text is its own too.
    auto target = std::make_shared<const Statement>(parseStatement(text_.substr(position())));
    using K = StatementKind;
    // Only queries and INSERT/UPDATE/DELETE can be explained; any other target raises ORA-00900.
    if (target->kind != K::Select && target->kind != K::Insert && target->kind != K::Update && target->kind != K::Delete)
        throw OraError::invalidSqlStatement();
    explain->target = std::move(target);
    while (!atEnd()) advance();
    return explain;
}

Statement parseStatement(std::string_view text) { return Parser(text).statement(); }

ExprPtr parseExpression(std::string_view text) { return Parser(text).expressionOnly(); }

ProgramUnit parseProgramUnit(std::string_view source) { return Parser(source).programUnit(); }

}  // namespace orx::engine::sql
