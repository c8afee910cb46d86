/*
 * Reads expressions by recursive descent, one method per precedence level from loosest to
 * tightest: OR, AND, NOT, comparisons and predicates, + - ||, * /, unary sign and PRIOR, **, then
 * primary. Every node records the offset of its leftmost token. Left-associative levels collect
 * their operands through OperatorRun. expression and unary hold a nesting guard, and comparison
 * counts chained predicates, so deep or long input ends in sqlNestedTooDeeply rather than
 * unbounded recursion. nameOrCall and callArguments handle names, attributes, function calls and
 * their special argument forms, including OVER and WITHIN GROUP.
 */
#include "engine/sql/parser_impl.h"
#include "engine/values/ora_error.h"

namespace orx::engine::sql {
namespace {

ExprPtr make(ExprKind kind, std::size_t offset, std::string text = {}) {
    auto e = std::make_unique<Expr>(kind);
    e->offset = offset;
    e->text = std::move(text);
    return e;
}

ExprPtr binary(std::string op, ExprPtr left, ExprPtr right) {
    // The node's offset is its left operand's offset, so "a + b" points at a.
    auto e = make(ExprKind::Binary, left->offset, std::move(op));
    e->args.push_back(std::move(left));
    e->args.push_back(std::move(right));
    return e;
}

// The operands of a run of left-associative operators of one precedence level, gathered in a loop:
// two operands make a Binary, more make one flat Chain, so the tree stays shallow however long the
// run is ("1 + 1 + ... + 1").
class OperatorRun {
public:
    explicit OperatorRun(ExprPtr first) { operands_.push_back(std::move(first)); }
    void add(std::string op, ExprPtr operand) {
        operators_.push_back(std::move(op));
        operands_.push_back(std::move(operand));
    }
    // Example: "a + b - c" gives one Chain with args [a, b, c] and operators ["+", "-"]; "a + b"
    // gives a Binary.
    ExprPtr finish() {
        if (operands_.size() == 1) return std::move(operands_[0]);
        if (operands_.size() == 2) return binary(operators_[0], std::move(operands_[0]), std::move(operands_[1]));
        auto e = make(ExprKind::Chain, operands_[0]->offset);
        e->args = std::move(operands_);
        e->operators = std::move(operators_);
        return e;
    }

private:
    std::vector<ExprPtr> operands_;
    std::vector<std::string> operators_;
};

bool isComparison(const Token& t) {
    return t.kind == TokenKind::Operator &&
           (t.text == "=" || t.text == "!=" || t.text == "<>" || t.text == "<" || t.text == "<=" ||
            t.text == ">" || t.text == ">=");
}

}  // namespace

// Each chained predicate counts one link; reaching maxNesting raises sqlNestedTooDeeply.
void Parser::countLink(int& links) {
    if (++links >= maxNesting) throw OraError::sqlNestedTooDeeply();
}

ExprPtr Parser::expression() {
    // The guard lives for the whole parse of this expression, so each nested sub-expression counts
    // toward the nesting limit.
    const NestingGuard level = nestedSql();
    return orExpression();
}

ExprPtr Parser::orExpression() {
    OperatorRun run(andExpression());
    while (acceptWord("OR")) run.add("OR", andExpression());
    return run.finish();
}

ExprPtr Parser::andExpression() {
    OperatorRun run(notExpression());
    while (acceptWord("AND")) run.add("AND", notExpression());
    return run.finish();
}

// NOT NOT x is x, so a run of NOTs keeps only its parity: one NOT, or two when even, which still
// turns a plain value into a truth value as before.
ExprPtr Parser::notExpression() {
    std::vector<std::size_t> offsets;
    while (peekWord("NOT")) offsets.push_back(advance().offset);
    ExprPtr operand = comparison();
    // Example counts: one NOT keeps 1, two keep 2, three keep 1, four keep 2.
    const std::size_t kept = offsets.empty() ? 0 : 2 - offsets.size() % 2;
    // Wrapping runs from the last kept NOT back to the first, so the outermost node carries the
    // first NOT's offset.
    for (std::size_t i = kept; i > 0; --i) {
        auto e = make(ExprKind::Unary, offsets[i - 1], "NOT");
        e->args.push_back(std::move(operand));
        operand = std::move(e);
    }
    return operand;
}

ExprPtr Parser::comparison() {
    // EXISTS returns at once; nothing after its subquery is chained as a comparison.
    if (peekWord("EXISTS")) {
        auto e = make(ExprKind::Exists, advance().offset);
        expectOp("(");
        e->query = query();
        expectOp(")");
        return e;
    }
    ExprPtr left = additive();
    // Predicates chain left to right, e.g. "a = b IS NULL" is (a = b) IS NULL; countLink runs
    // after every pass through the loop.
    for (int links = 0;; countLink(links)) {
        if (isComparison(peek())) {
            std::string op = advance().text;
            if (op == "<>") op = "!=";
            // = ANY (...), > ALL (...): comparisons with a list or a subquery
            if (peekWord("ANY") || peekWord("SOME") || peekWord("ALL")) {
                // SOME is stored as ANY. The result is a Call whose path is {"$QUANTIFIED",
                // quantifier}, with the comparison operator in its text, the left operand as
                // args[0], and then either a subquery or the list items.
                const std::string quantifier = advance().text == "ALL" ? "ALL" : "ANY";
                auto e = make(ExprKind::Call, left->offset, op);
                e->path = {"$QUANTIFIED", quantifier};
                e->args.push_back(std::move(left));
                expectOp("(");
                if (peekQueryStart()) {
                    e->query = query();
                } else {
                    do e->args.push_back(expression());
                    while (acceptOp(","));
                }
                expectOp(")");
                left = std::move(e);
                continue;
            }
            left = binary(op, std::move(left), additive());
            continue;
        }
        // The position is saved so that a NOT which turns out not to precede IN, BETWEEN or LIKE
        // can be handed back.
        const std::size_t save = pos_;
        const bool negated = acceptWord("NOT");
        if (acceptWord("IN")) {
            expectOp("(");
            if (peekQueryStart()) {
                auto e = make(ExprKind::InQuery, left->offset);
                // For "(a, b) IN (SELECT ...)" the row's items become the node's args directly; an
                // IN list keeps a row as one argument.
                if (left->kind == ExprKind::Row) {
                    e->args = std::move(left->args);
                } else {
                    e->args.push_back(std::move(left));
                }
                e->query = query();
                e->negated = negated;
                expectOp(")");
                left = std::move(e);
            } else {
                auto e = make(ExprKind::InList, left->offset);
                e->args.push_back(std::move(left));
                do e->args.push_back(expression());
                while (acceptOp(","));
                expectOp(")");
                e->negated = negated;
                left = std::move(e);
            }
            continue;
        }
        if (acceptWord("BETWEEN")) {
            auto e = make(ExprKind::Between, left->offset);
            e->args.push_back(std::move(left));
            e->args.push_back(additive());
            expectWord("AND");
            e->args.push_back(additive());
            e->negated = negated;
            left = std::move(e);
            continue;
        }
        if (acceptWord("LIKE")) {
            auto e = make(ExprKind::Like, left->offset);
            e->args.push_back(std::move(left));
            e->args.push_back(additive());
            // The optional ESCAPE character becomes the third argument.
            if (acceptWord("ESCAPE")) e->args.push_back(additive());
            e->negated = negated;
            left = std::move(e);
            continue;
        }
        // The NOT is given back unconsumed, so the caller sees it as the next token.
        if (negated) {
            pos_ = save;
            return left;
        }
        if (peekWord("IS")) {
            advance();
            auto e = make(ExprKind::IsNull, left->offset);
            e->negated = acceptWord("NOT");
            expectWord("NULL");
            e->args.push_back(std::move(left));
            left = std::move(e);
            continue;
        }
        return left;
    }
}

ExprPtr Parser::additive() {
    OperatorRun run(multiplicative());
    // Concatenation shares the level of + and -, so "a || b + c" is read left to right as (a || b)
    // + c.
    while (peekOp("+") || peekOp("-") || peekOp("||")) {
        std::string op = advance().text;
        run.add(std::move(op), multiplicative());
    }
    return run.finish();
}

ExprPtr Parser::multiplicative() {
    OperatorRun run(unary());
    while (peekOp("*") || peekOp("/")) {
        std::string op = advance().text;
        run.add(std::move(op), unary());
    }
    return run.finish();
}

ExprPtr Parser::unary() {
    // Each sign or PRIOR recurses with its own guard, so "- - - x" counts three levels.
    const NestingGuard level = nestedSql();
    if (peekOp("-") || peekOp("+")) {
        const Token& t = advance();
        auto e = make(ExprKind::Unary, t.offset, t.text);
        e->args.push_back(unary());
        return e;
    }
    if (peekWord("PRIOR")) {
        auto e = make(ExprKind::Unary, advance().offset, "PRIOR");
        e->args.push_back(unary());
        return e;
    }
    return power();
}

ExprPtr Parser::power() {
    ExprPtr left = primary();
    // The right operand comes from unary, which makes ** right-associative: "2 ** 3 ** 2" is 2 **
    // (3 ** 2), and "-2 ** 2" is -(2 ** 2).
    if (acceptOp("**")) return binary("**", std::move(left), unary());
    return left;
}

ExprPtr Parser::primary() {
    const Token& t = peek();
    switch (t.kind) {
    case TokenKind::Number:
        advance();
        return make(ExprKind::Number, t.offset, t.text);
    case TokenKind::String:
        advance();
        // An empty string literal becomes a Null node, since Oracle treats '' as NULL.
        return t.text.empty() ? make(ExprKind::Null, t.offset) : make(ExprKind::String, t.offset, t.text);
    case TokenKind::Bind: {
        advance();
        auto e = make(ExprKind::Bind, t.offset, t.text);
        // :new.col in triggers, :b.field: keep the bind as the first element
        return e;
    }
    case TokenKind::Operator:
        // Inside "(" comes a subquery, a row of two or more items, or a plain grouping that
        // returns the inner expression unwrapped.
        if (t.text == "(") {
            advance();
            if (peekQueryStart()) {
                auto e = make(ExprKind::Subquery, t.offset);
                e->query = query();
                expectOp(")");
                return e;
            }
            ExprPtr first = expression();
            if (acceptOp(",")) {
                auto row = make(ExprKind::Row, t.offset);
                row->args.push_back(std::move(first));
                do row->args.push_back(expression());
                while (acceptOp(","));
                expectOp(")");
                return row;
            }
            expectOp(")");
            return first;
        }
        if (t.text == "*") {
            advance();
            return make(ExprKind::Star, t.offset);
        }
        // Any other operator in operand position raises missingExpression.
        throw OraError::missingExpression();
    case TokenKind::End:
        throw OraError::missingExpression();
    default:
        break;
    }
    if (t.kind == TokenKind::Identifier) {
        if (t.text == "NULL") {
            advance();
            return make(ExprKind::Null, t.offset);
        }
        if (t.text == "CASE") return caseExpression();
        // DATE and TIMESTAMP form literals only when a string follows; otherwise they fall through
        // to nameOrCall as names.
        if ((t.text == "DATE" || t.text == "TIMESTAMP") && peek(1).kind == TokenKind::String) {
            advance();
            auto e = make(ExprKind::DateLiteral, t.offset, advance().text);
            e->typeName = t.text;
            return e;
        }
        if (t.text == "INTERVAL" && peek(1).kind == TokenKind::String) {
            advance();
            auto e = make(ExprKind::Interval, t.offset, advance().text);
            // Only the leading unit is kept as typeName; a precision and a "TO unit" are consumed
            // and dropped. Example: INTERVAL '1 2' DAY TO HOUR keeps DAY.
            e->typeName = identifier();
            if (peekOp("(")) skipBalanced();  // precision, rarely given
            if (acceptWord("TO")) identifier();
            return e;
        }
        if (t.text == "CURSOR" && peekOp("(", 1)) {
            advance();
            advance();
            auto e = make(ExprKind::Cursor, t.offset);
            e->query = query();
            expectOp(")");
            return e;
        }
        // Reserved words other than LEVEL cannot begin an operand.
        if (isReserved(t.text) && t.text != "LEVEL") throw OraError::missingExpression();
    }
    return nameOrCall();
}

ExprPtr Parser::caseExpression() {
    auto e = make(ExprKind::Case, advance().offset);
    // An operand is read only when WHEN does not follow CASE directly, which separates simple CASE
    // from searched CASE.
    if (!peekWord("WHEN")) e->operand = expression();
    while (acceptWord("WHEN")) {
        // args hold WHEN/THEN pairs in order: args[2k] is the condition and args[2k+1] its result.
        e->args.push_back(expression());
        expectWord("THEN");
        e->args.push_back(expression());
    }
    if (acceptWord("ELSE")) e->elseExpr = expression();
    expectWord("END");
    return e;
}

ExprPtr Parser::nameOrCall() {
    const std::size_t at = peek().offset;
    std::vector<std::string> path{identifier()};
    for (;;) {
        // "t.*" becomes a Star whose path is the qualifier.
        if (peekOp(".") && peekOp("*", 1)) {
            advance();
            advance();
            auto star = make(ExprKind::Star, at);
            star->path = std::move(path);
            return star;
        }
        if (peekOp(".") && (peek(1).kind == TokenKind::Identifier || peek(1).kind == TokenKind::QuotedIdentifier)) {
            advance();
            path.push_back(advance().text);
            continue;
        }
        break;
    }
    // cursor and type attributes: SQL%ROWCOUNT, c%NOTFOUND, t.col%TYPE
    if (peekOp("%") && peek(1).kind == TokenKind::Identifier) {
        advance();
        path.push_back("%" + advance().text);
    }
    if (peekOp("(")) {
        auto call = make(ExprKind::Call, at);
        call->path = std::move(path);
        callArguments(*call);
        if (peekWord("OVER")) overClause(*call);
        // KEEP (DENSE_RANK FIRST ORDER BY ...) is not supported by the storage engine
        return call;
    }
    auto name = make(ExprKind::Name, at);
    name->path = std::move(path);
    // The Oracle outer-join marker arrives as the single operator token "(+)".
    if (acceptOp("(+)")) name->outerJoin = true;
    return name;
}

void Parser::callArguments(Expr& call) {
    expectOp("(");
    // Special argument forms apply only to unqualified names, so a call such as pkg.TRIM(...) is
    // read as an ordinary call.
    const std::string fn = call.path.size() == 1 ? call.path[0] : std::string();
    if (acceptOp(")")) return;
    // COUNT(*) sets star and adds no argument.
    if (fn == "COUNT" && peekOp("*") && peekOp(")", 1)) {
        advance();
        advance();
        call.star = true;
        return;
    }
    if (acceptWord("DISTINCT") || acceptWord("UNIQUE")) call.distinct = true;
    else acceptWord("ALL");
    // Example: "EXTRACT(YEAR FROM d)" gives args [String "YEAR", d], with two empty argNames.
    if (fn == "EXTRACT") {
        auto part = make(ExprKind::String, peek().offset, identifier());
        expectWord("FROM");
        call.args.push_back(std::move(part));
        call.args.push_back(expression());
        call.argNames.resize(2);
        expectOp(")");
        return;
    }
    // CAST becomes a Cast node holding only the type name; precision and scale from dataType are
    // dropped and path is cleared.
    if (fn == "CAST") {
        call.kind = ExprKind::Cast;
        call.args.push_back(expression());
        expectWord("AS");
        const DataType type = dataType();
        call.typeName = type.name;
        call.path.clear();
        expectOp(")");
        return;
    }
    // TRIM keeps the side in text, the source first and the optional trim set second. Examples:
    // "TRIM(x)" gives [x]; "TRIM(LEADING '0' FROM x)" gives [x, '0'] with text LEADING;
    // "TRIM(LEADING FROM x)" gives [x].
    if (fn == "TRIM" && (peekWord("LEADING") || peekWord("TRAILING") || peekWord("BOTH") ||
                         (!peekOp(")") && !peekOp(",")))) {
        std::string side = "BOTH";
        if (peekWord("LEADING") || peekWord("TRAILING") || peekWord("BOTH")) side = advance().text;
        ExprPtr set;
        ExprPtr source;
        if (!peekWord("FROM")) set = expression();
        if (acceptWord("FROM")) {
            source = expression();
        } else {
            source = std::move(set);
        }
        call.text = side;
        call.args.push_back(std::move(source));
        if (set) call.args.push_back(std::move(set));
        call.argNames.resize(call.args.size());
        expectOp(")");
        return;
    }
    do {
        std::string argName;
        // "name => value" records the name; positional arguments get an empty name, so argNames
        // stays parallel to args.
        if ((peek().kind == TokenKind::Identifier || peek().kind == TokenKind::QuotedIdentifier) && peekOp("=>", 1)) {
            argName = advance().text;
            advance();
        }
        call.args.push_back(expression());
        call.argNames.push_back(argName);
    } while (acceptOp(","));
    // LISTAGG(x, ',') WITHIN GROUP (ORDER BY ...) and aggregates with IGNORE NULLS
    acceptWord("IGNORE") && acceptWord("NULLS");
    expectOp(")");
    if (peekWord("WITHIN")) {
        advance();
        expectWord("GROUP");
        expectOp("(");
        expectWord("ORDER");
        expectWord("BY");
        // WITHIN GROUP is stored as a WindowSpec with its ORDER BY and frame "WITHIN GROUP".
        call.over = std::make_unique<WindowSpec>();
        call.over->orderBy = orderItems();
        call.over->frame = "WITHIN GROUP";
        expectOp(")");
    }
}

void Parser::overClause(Expr& call) {
    expectWord("OVER");
    expectOp("(");
    call.over = std::make_unique<WindowSpec>();
    if (acceptWord("PARTITION")) {
        expectWord("BY");
        do call.over->partitionBy.push_back(expression());
        while (acceptOp(","));
    }
    if (acceptWord("ORDER")) {
        expectWord("BY");
        call.over->orderBy = orderItems();
    }
    if (peekWord("ROWS") || peekWord("RANGE")) {
        // The frame is copied as source text up to the next ")", e.g. "ROWS BETWEEN UNBOUNDED
        // PRECEDING AND CURRENT ROW".
        const std::size_t from = position();
        while (!atEnd() && !peekOp(")")) advance();
        call.over->frame = sourceText(from, previousEnd());
    }
    expectOp(")");
}

std::vector<OrderItem> Parser::orderItems() {
    std::vector<OrderItem> items;
    do {
        OrderItem item;
        item.expr = expression();
        if (acceptWord("DESC")) item.descending = true;
        else acceptWord("ASC");
        if (acceptWord("NULLS")) {
            // NULLS FIRST gives First; any other word after NULLS gives Last.
            item.nulls = advance().text == "FIRST" ? OrderItem::Nulls::First : OrderItem::Nulls::Last;
        }
        items.push_back(std::move(item));
    } while (acceptOp(","));
    return items;
}

// A length, precision or scale, within the range Oracle's sizes have.
int Parser::datatypeSize() {
    const auto value = acceptInteger();
    // Example bounds: -84 is the smallest accepted value (a negative NUMBER scale); anything
    // outside the range, or not an integer, raises invalidDatatype.
    if (!value || *value < -84 || *value > 2147483647) throw OraError::invalidDatatype();
    return static_cast<int>(*value);
}

DataType Parser::dataType() {
    DataType type;
    std::vector<std::string> name = dottedName();
    // "%TYPE" and "%ROWTYPE" anchor the type to the named object; no name or size is filled in.
    if (peekOp("%") && (peekWord("TYPE", 1) || peekWord("ROWTYPE", 1))) {
        advance();
        type.rowType = advance().text == "ROWTYPE";
        type.anchor = std::move(name);
        return type;
    }
    if (name.size() > 1) {
        type.anchor = name;  // a package type: pkg.t_rec
        type.name = name.back();
        return type;
    }
    type.name = name[0];
    if (type.name == "LONG" && acceptWord("RAW")) type.name = "LONG RAW";
    if (type.name == "DOUBLE" && acceptWord("PRECISION")) type.name = "FLOAT";
    if (acceptOp("(")) {
        // "(*)" means the full precision of 38, e.g. NUMBER(*,2) gives precision 38 and scale 2.
        if (acceptOp("*")) {
            type.precision = 38;
        } else {
            const int first = datatypeSize();
            // For numeric types the first number is precision; for all others it is length.
            // Example: VARCHAR2(20 CHAR) gives length 20; NUMBER(10,2) gives precision 10 and
            // scale 2.
            if (type.name == "NUMBER" || type.name == "NUMERIC" || type.name == "DECIMAL" || type.name == "FLOAT")
                type.precision = first;
            else
                type.length = first;
        }
        // CHAR or BYTE length semantics are accepted and not recorded.
        acceptWord("CHAR") || acceptWord("BYTE");
        if (acceptOp(",")) {
            type.scale = datatypeSize();
        }
        expectOp(")");
    }
    // WITH [LOCAL] TIME ZONE is consumed without changing the type name.
    if (type.name == "TIMESTAMP" && acceptWord("WITH")) {
        acceptWord("LOCAL");
        expectWord("TIME");
        expectWord("ZONE");
    }
    // The interval's leading unit, the TO unit and any precisions are consumed and not recorded.
    if (type.name == "INTERVAL") {
        identifier();
        if (peekOp("(")) skipBalanced();
        expectWord("TO");
        identifier();
        if (peekOp("(")) skipBalanced();
    }
    return type;
}

}  // namespace orx::engine::sql
