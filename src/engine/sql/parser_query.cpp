/*
 * Parses SQL queries by recursive descent into Query, QueryBlock and TableRef trees, reading
 * tokens from the parser's shared position so that each method must be called where its clause
 * begins. query reads an optional WITH list, then a chain of set operators over query terms, then
 * ORDER BY and FOR UPDATE. queryTerm either recurses through parentheses or reads one SELECT
 * through queryBlock. queryBlock reaches the FROM clause through fromList, tableReference and
 * tablePrimary. query and tableReference hold a NestingGuard from nestedSql while they run, and
 * each loop over set operators or joins steps through countLink.
 */
#include "engine/sql/parser_impl.h"
#include "engine/values/ora_error.h"

namespace orx::engine::sql {

// Only looks ahead, consuming nothing; for "((select" it skips i = 2 parentheses and checks token
// 2. tablePrimary relies on it to tell a parenthesised subquery from a parenthesised join.
bool Parser::peekQueryStart() const {
    if (peekWord("SELECT") || peekWord("WITH")) return true;
    // "((select ...) union ...)" nests queries in parentheses
    std::size_t i = 0;
    while (peekOp("(", i)) ++i;
    return i > 0 && (peekWord("SELECT", i) || peekWord("WITH", i));
}

QueryPtr Parser::query() {
    // The guard lives until query returns, so nested WITH bodies, parenthesised terms and
    // subqueries each add a level.
    const NestingGuard level = nestedSql();
    std::vector<CommonTable> with;
    if (acceptWord("WITH")) {
        do {
            CommonTable cte;
            cte.name = identifier();
            // An optional column list renames the CTE's columns: "t (a, b) AS (...)".
            if (acceptOp("(")) {
                do cte.columns.push_back(identifier());
                while (acceptOp(","));
                expectOp(")");
            }
            expectWord("AS");
            expectOp("(");
            // The body goes through query itself, so a CTE may carry its own WITH, set operators
            // and ORDER BY.
            cte.query = query();
            expectOp(")");
            with.push_back(std::move(cte));
        } while (acceptOp(","));
    }
    // Set operators all share one level and group to the left: "a UNION b MINUS c" becomes ((a
    // UNION b) MINUS c).
    QueryPtr left = queryTerm();
    for (int links = 0;; countLink(links)) {
        SetOp op = SetOp::None;
        // ALL must come straight after UNION; a plain UNION is the duplicate-removing form.
        if (acceptWord("UNION")) op = acceptWord("ALL") ? SetOp::UnionAll : SetOp::Union;
        else if (acceptWord("MINUS") || acceptWord("EXCEPT")) op = SetOp::Minus;
        else if (acceptWord("INTERSECT")) op = SetOp::Intersect;
        if (op == SetOp::None) break;
        auto combined = std::make_unique<Query>();
        combined->op = op;
        combined->left = std::move(left);
        combined->right = queryTerm();
        left = std::move(combined);
    }
    // ORDER BY follows the whole set-operator chain, so it attaches to the outermost Query;
    // SIBLINGS is accepted and not recorded.
    if (acceptWord("ORDER")) {
        acceptWord("SIBLINGS");
        expectWord("BY");
        // The wrapper is SELECT * FROM (inner), so the inner ORDER BY stays with the derived table
        // and the new one goes on the outer query.
        if (!left->orderBy.empty()) {
            // "(select ... order by a) order by b": the inner query becomes a derived table
            auto outer = std::make_unique<Query>();
            outer->block = std::make_unique<QueryBlock>();
            SelectItem all;
            all.expr = std::make_unique<Expr>(ExprKind::Star);
            all.sourceText = "*";
            outer->block->items.push_back(std::move(all));
            TableRef derived;
            derived.kind = TableRef::Kind::Subquery;
            derived.query = std::move(left);
            outer->block->from.push_back(std::move(derived));
            left = std::move(outer);
        }
        left->orderBy = orderItems();
    }
    // Only the forUpdate flag is kept; the OF column list, NOWAIT, WAIT and SKIP LOCKED are read
    // and thrown away.
    if (acceptWord("FOR")) {
        expectWord("UPDATE");
        left->forUpdate = true;
        if (acceptWord("OF")) {
            do dottedName();
            while (acceptOp(","));
        }
        // After WAIT, one more token, the wait time, is skipped without checking its kind.
        if (!acceptWord("NOWAIT") && acceptWord("WAIT")) advance();
        acceptWord("SKIP") && acceptWord("LOCKED");
    }
    // WITH is attached last so that it lands on the outermost Query, even when ORDER BY wrapped
    // the result.
    left->with = std::move(with);
    return left;
}

QueryPtr Parser::queryTerm() {
    // A parenthesised term is a full query, so "(select ... union select ...)" can appear as one
    // operand.
    if (acceptOp("(")) {
        QueryPtr inner = query();
        expectOp(")");
        return inner;
    }
    auto q = std::make_unique<Query>();
    q->block = queryBlock();
    return q;
}

std::unique_ptr<QueryBlock> Parser::queryBlock() {
    expectWord("SELECT");
    auto block = std::make_unique<QueryBlock>();
    // DISTINCT and UNIQUE both set distinct; ALL is the default and is only consumed.
    if (acceptWord("DISTINCT") || acceptWord("UNIQUE")) block->distinct = true;
    else acceptWord("ALL");
    do {
        SelectItem item;
        // The item's text is kept as written, from its first token to the end of its last token.
        const std::size_t from = position();
        item.expr = expression();
        item.sourceText = sourceText(from, previousEnd());
        // Select items accept an alias either with or without AS.
        item.alias = optionalAlias(true);
        block->items.push_back(std::move(item));
    } while (acceptOp(","));
    // BULK COLLECT is only valid in front of INTO, which lists the targets as expressions.
    if (acceptWord("BULK")) {
        expectWord("COLLECT");
        block->bulkCollect = true;
    }
    if (acceptWord("INTO")) {
        do block->into.push_back(expression());
        while (acceptOp(","));
    }
    // A SELECT without FROM is rejected with ORA-00923.
    if (!acceptWord("FROM")) throw OraError(923, "FROM keyword not found where expected");
    block->from = fromList();
    if (acceptWord("WHERE")) block->where = expression();
    // Two passes let START WITH and CONNECT BY appear in either order. With CONNECT BY first, pass
    // one takes CONNECT BY and pass two takes START WITH. A clause given twice overwrites the
    // earlier one.
    for (int i = 0; i < 2; ++i) {
        // Both words are checked before anything is consumed, so a lone START or CONNECT ends the
        // block instead.
        if (peekWord("START") && peekWord("WITH", 1)) {
            advance();
            advance();
            block->startWith = expression();
        }
        if (peekWord("CONNECT") && peekWord("BY", 1)) {
            advance();
            advance();
            block->noCycle = acceptWord("NOCYCLE");
            block->connectBy = expression();
        }
    }
    if (acceptWord("GROUP")) {
        expectWord("BY");
        do block->groupBy.push_back(expression());
        while (acceptOp(","));
    }
    if (acceptWord("HAVING")) block->having = expression();
    return block;
}

// Returns an empty string when no alias follows. An unquoted identifier counts as an alias only
// when it is not reserved, so in "FROM t WHERE" the word WHERE is not taken. allowAs is false for
// table aliases.
std::string Parser::optionalAlias(bool allowAs) {
    if (allowAs && acceptWord("AS")) return identifier();
    if (peek().kind == TokenKind::QuotedIdentifier) return advance().text;
    if (peek().kind == TokenKind::Identifier && !isReserved(peek().text)) return advance().text;
    return {};
}

// Comma-separated references, each of which may be a join chain.
std::vector<TableRef> Parser::fromList() {
    std::vector<TableRef> refs;
    do refs.push_back(tableReference());
    while (acceptOp(","));
    return refs;
}

// Joins group to the left: "a JOIN b ON x JOIN c ON y" nests a and b inside the left side of the
// join with c.
TableRef Parser::tableReference() {
    const NestingGuard level = nestedSql();
    TableRef left = tablePrimary();
    for (int links = 0;; countLink(links)) {
        JoinType type = JoinType::Inner;
        // NATURAL is read first so that "NATURAL LEFT JOIN" parses; it is rejected only once JOIN
        // is seen.
        bool natural = acceptWord("NATURAL");
        if (acceptWord("CROSS")) {
            type = JoinType::Cross;
        } else if (acceptWord("LEFT")) {
            acceptWord("OUTER");
            type = JoinType::Left;
        } else if (acceptWord("RIGHT")) {
            acceptWord("OUTER");
            type = JoinType::Right;
        } else if (acceptWord("FULL")) {
            acceptWord("OUTER");
            type = JoinType::Full;
        } else {
            acceptWord("INNER");
        }
        // With no JOIN, the reference ends. A consumed NATURAL, CROSS, LEFT, RIGHT or FULL must be
        // followed by JOIN, otherwise fail reports JOIN as expected.
        if (!acceptWord("JOIN")) {
            if (natural || type != JoinType::Inner) fail("JOIN");
            return left;
        }
        if (natural) throw OraError::notProperlyEnded("NATURAL JOIN is not supported");
        TableRef join;
        join.kind = TableRef::Kind::Join;
        join.joinType = type;
        join.left = std::make_unique<TableRef>(std::move(left));
        join.right = std::make_unique<TableRef>(tablePrimary());
        // CROSS JOIN takes no condition; every other join needs ON or USING (column list).
        if (type != JoinType::Cross) {
            if (acceptWord("ON")) {
                join.on = expression();
            } else {
                expectWord("USING");
                expectOp("(");
                do join.usingColumns.push_back(identifier());
                while (acceptOp(","));
                expectOp(")");
            }
        }
        left = std::move(join);
    }
}

TableRef Parser::tablePrimary() {
    TableRef ref;
    // "(" may open either a subquery or a parenthesised join; peekQueryStart tells the two apart.
    if (peekOp("(")) {
        if (peekQueryStart()) {
            advance();
            ref.kind = TableRef::Kind::Subquery;
            ref.query = query();
            expectOp(")");
        } else {
            advance();
            // A parenthesised join returns at once, without reading an alias.
            ref = tableReference();
            expectOp(")");
            return ref;
        }
    } else if (peekWord("TABLE") && peekOp("(", 1)) {
        advance();
        advance();
        ref.kind = TableRef::Kind::TableFunction;
        ref.function = expression();
        expectOp(")");
    } else if (peekWord("LATERAL")) {
        throw OraError::notProperlyEnded("LATERAL is not supported");
    } else {
        // A name must start with an identifier; anything else raises the invalid table name error.
        if (!peekIdentifier()) throw OraError::invalidTableName();
        ref.name = dottedName();
    }
    // Subqueries, table functions and named tables can take an alias, but never with AS.
    ref.alias = optionalAlias(false);
    return ref;
}

}  // namespace orx::engine::sql
