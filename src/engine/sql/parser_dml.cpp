/*
 * Reads INSERT, UPDATE and DELETE, each into its own statement struct. Every reader takes a target
 * name with an optional alias and ends with the shared RETURNING reader.
 */
#include "engine/sql/parser_impl.h"
#include "engine/values/ora_error.h"

namespace orx::engine::sql {

// When no RETURNING or RETURN follows, the Returning is empty. BULK COLLECT is optional and not
// recorded, and INTO targets are read as expressions.
Returning Parser::returning() {
    Returning r;
    if (!acceptWord("RETURNING") && !acceptWord("RETURN")) return r;
    do r.values.push_back(expression());
    while (acceptOp(","));
    acceptWord("BULK") && acceptWord("COLLECT");
    expectWord("INTO");
    do r.into.push_back(expression());
    while (acceptOp(","));
    return r;
}

std::unique_ptr<InsertStatement> Parser::insert() {
    expectWord("INSERT");
    expectWord("INTO");
    auto st = std::make_unique<InsertStatement>();
    st->table = dottedName();
    st->alias = optionalAlias(false);
    // A "(" that peekQueryStart reports as a query start is left for query() instead of being read
    // as a column list.
    if (peekOp("(") && !peekQueryStart()) {
        advance();
        do st->columns.push_back(identifier());
        while (acceptOp(","));
        expectOp(")");
    }
    if (acceptWord("VALUES")) {
        expectOp("(");
        do st->values.push_back(expression());
        while (acceptOp(","));
        expectOp(")");
    } else if (peekQueryStart()) {
        st->query = query();
    } else {
        throw OraError(926, "missing VALUES keyword");
    }
    st->returning = returning();
    return st;
}

std::unique_ptr<UpdateStatement> Parser::update() {
    expectWord("UPDATE");
    auto st = std::make_unique<UpdateStatement>();
    st->table = dottedName();
    st->alias = optionalAlias(false);
    expectWord("SET");
    do {
        Assignment a;
        if (acceptOp("(")) {
            // Only the last part of a qualified column is kept: "e.sal" is recorded as "sal".
            do a.columns.push_back(dottedName().back());
            while (acceptOp(","));
            expectOp(")");
        } else {
            a.columns.push_back(dottedName().back());
        }
        expectOp("=");
        a.value = expression();
        st->assignments.push_back(std::move(a));
    } while (acceptOp(","));
    if (acceptWord("WHERE")) {
        // WHERE CURRENT OF records the cursor name instead of a condition.
        if (peekWord("CURRENT") && peekWord("OF", 1)) {
            advance();
            advance();
            st->currentOf = true;
            st->cursorName = identifier();
        } else {
            st->where = expression();
        }
    }
    st->returning = returning();
    return st;
}

std::unique_ptr<DeleteStatement> Parser::remove() {
    expectWord("DELETE");
    // FROM is optional, as in Oracle's "DELETE t".
    acceptWord("FROM");
    auto st = std::make_unique<DeleteStatement>();
    st->table = dottedName();
    st->alias = optionalAlias(false);
    if (acceptWord("WHERE")) st->where = expression();
    st->returning = returning();
    return st;
}

}  // namespace orx::engine::sql
