/*
 * Parses PL/SQL source into the block, declaration, statement and program-unit trees that the SQL
 * parser's sibling files share. programUnit is the entry for stored units and reaches subprogram,
 * declarations and blockBody; block and plsqlStatement recurse through statements, which reads
 * plsqlStatement until one of its terminator words is next. Each statement ends by consuming its
 * own ";", except a nested block, whose blockBody already took it. Embedded SQL and cursor queries
 * keep both a parsed tree and their source text, so later stages have both.
 */
#include "engine/sql/parser_impl.h"
#include "engine/values/ora_error.h"

namespace orx::engine::sql {
namespace {

using Kind = PlsqlStatement::Kind;

// Stamps the new statement with the offset and line of the token it starts at, which
// plsqlStatement takes after any labels.
std::unique_ptr<PlsqlStatement> makeStatement(Kind kind, const Token& at) {
    auto s = std::make_unique<PlsqlStatement>();
    s->kind = kind;
    s->offset = at.offset;
    s->line = at.line;
    return s;
}

// SET and MERGE need a second word here, so a bare SET or MERGE that is not SET TRANSACTION or
// MERGE INTO falls through to the assignment-or-call branch of plsqlStatement.
bool startsSql(const Parser& p) {
    return p.peekWord("SELECT") || p.peekWord("WITH") || p.peekWord("INSERT") || p.peekWord("UPDATE") ||
           p.peekWord("DELETE") || p.peekWord("COMMIT") || p.peekWord("ROLLBACK") || p.peekWord("SAVEPOINT") ||
           p.peekWord("LOCK") || (p.peekWord("SET") && p.peekWord("TRANSACTION", 1)) ||
           (p.peekWord("MERGE") && p.peekWord("INTO", 1));
}

}  // namespace

void Parser::endOfStatement() {
    if (!acceptOp(";")) fail("\";\"");
}

// The guard lasts for the whole call, so each nested block adds one level toward maxNesting and
// raises programTooLarge past it.
std::shared_ptr<PlsqlBlock> Parser::block() {
    const NestingGuard level = nestedPlsql();
    auto blk = std::make_shared<PlsqlBlock>();
    if (acceptOp("<<")) {
        blk->label = identifier();
        expectOp(">>");
    }
    if (acceptWord("DECLARE")) declarations(blk->declarations, false);
    blockBody(*blk);
    return blk;
}

// Stops before BEGIN or END without consuming it, so callers decide what follows: blockBody, or
// END for a package with no initialisation section.
void Parser::declarations(std::vector<Declaration>& out, bool inPackageSpec) {
    while (!atEnd() && !peekWord("BEGIN") && !peekWord("END")) {
        if (acceptWord("PRAGMA")) {
            const std::string pragma = identifier();
            if (pragma == "EXCEPTION_INIT") {
                Declaration d;
                d.kind = Declaration::Kind::ExceptionInit;
                expectOp("(");
                d.name = identifier();
                expectOp(",");
                const auto code = acceptInteger();
                // The code must be an integer literal from -1000000 to 0; for example -20001 is
                // kept, while 5 or a missing literal throws.
                if (!code || *code < -1000000 || *code > 0) throw OraError::illegalErrorNumberForPragma();
                d.errorCode = static_cast<int>(*code);
                expectOp(")");
                out.push_back(std::move(d));
            } else if (peekOp("(")) {
                skipBalanced();  // RESTRICT_REFERENCES (...)
            }
            endOfStatement();
            continue;
        }
        out.push_back(declaration(inPackageSpec));
    }
}

// Tries the leading word in turn: PROCEDURE/FUNCTION, CURSOR, TYPE, SUBTYPE, and otherwise a name
// followed by EXCEPTION or by a variable type.
Declaration Parser::declaration(bool inPackageSpec) {
    Declaration d;
    if (peekWord("PROCEDURE") || peekWord("FUNCTION")) {
        d.kind = Declaration::Kind::Subprogram;
        d.subprogram = subprogram(inPackageSpec);
        d.name = d.subprogram->name;
        return d;
    }
    if (acceptWord("CURSOR")) {
        d.kind = Declaration::Kind::Cursor;
        d.name = identifier();
        if (peekOp("(")) d.cursorParams = parameters();
        // A cursor's RETURN type is parsed only to move past it and is not stored.
        if (acceptWord("RETURN")) dataType();
        if (acceptWord("IS")) {
            const std::size_t from = position();
            d.cursorQuery = query();
            // The cursor's query source runs from the first token after IS to the end of the last
            // token the query consumed.
            d.cursorText = sourceText(from, previousEnd());
        }
        endOfStatement();
        return d;
    }
    if (acceptWord("TYPE")) {
        d.name = identifier();
        expectWord("IS");
        if (acceptWord("RECORD")) {
            d.kind = Declaration::Kind::RecordType;
            expectOp("(");
            do {
                RecordField f;
                f.name = identifier();
                f.type = dataType();
                // NOT NULL on a record field is checked for syntax but not recorded.
                if (acceptWord("NOT")) expectWord("NULL");
                if (acceptOp(":=") || acceptWord("DEFAULT")) f.defaultValue = expression();
                d.fields.push_back(std::move(f));
            } while (acceptOp(","));
            expectOp(")");
        } else if (acceptWord("REF")) {
            expectWord("CURSOR");
            d.kind = Declaration::Kind::RefCursorType;
            if (acceptWord("RETURN")) dataType();
        } else {
            d.kind = Declaration::Kind::TableType;
            // The comma expression makes VARYING demand ARRAY while the condition stays true; for
            // either spelling skipBalanced passes over the size in parentheses.
            if (acceptWord("VARRAY") || (acceptWord("VARYING") && (expectWord("ARRAY"), true))) {
                skipBalanced();
            } else {
                expectWord("TABLE");
            }
            expectWord("OF");
            d.type = dataType();
            if (acceptWord("NOT")) expectWord("NULL");
            // An INDEX BY key type is parsed and dropped; only the element type after OF is kept.
            if (acceptWord("INDEX")) {
                expectWord("BY");
                dataType();
            }
        }
        endOfStatement();
        return d;
    }
    if (acceptWord("SUBTYPE")) {
        d.kind = Declaration::Kind::Variable;  // a subtype names its base type; nothing to store
        while (!atEnd() && !peekOp(";")) advance();
        endOfStatement();
        d.name = "";
        return d;
    }
    d.name = identifier();
    if (acceptWord("EXCEPTION")) {
        d.kind = Declaration::Kind::Exception;
        endOfStatement();
        return d;
    }
    d.kind = Declaration::Kind::Variable;
    d.constant = acceptWord("CONSTANT");
    d.type = dataType();
    if (acceptWord("NOT")) {
        expectWord("NULL");
        d.notNull = true;
    }
    if (acceptOp(":=") || acceptWord("DEFAULT")) d.initial = expression();
    endOfStatement();
    return d;
}

// Statements run until EXCEPTION or END. Each handler then runs until the next WHEN or the closing
// END.
void Parser::blockBody(PlsqlBlock& blk) {
    expectWord("BEGIN");
    blk.body = statements({"EXCEPTION", "END"});
    if (acceptWord("EXCEPTION")) {
        while (acceptWord("WHEN")) {
            ExceptionHandler handler;
            do {
                std::string full;
                // Joins the dotted parts back into one name, so WHEN app.bad_input THEN records
                // "app.bad_input".
                for (const auto& part : dottedName()) full += (full.empty() ? "" : ".") + part;
                handler.names.push_back(full);
            } while (acceptWord("OR"));
            expectWord("THEN");
            handler.body = statements({"WHEN", "END"});
            blk.handlers.push_back(std::move(handler));
        }
    }
    expectWord("END");
    // An optional name after END is consumed without being matched against any label or unit name.
    if (peekIdentifier()) advance();  // END name
    endOfStatement();
}

std::vector<Parameter> Parser::parameters() {
    std::vector<Parameter> params;
    // With no "(" the list is empty, so a parameterless subprogram or cursor yields no parameters.
    if (!acceptOp("(")) return params;
    do {
        Parameter p;
        p.name = identifier();
        if (acceptWord("IN")) {
            // IN OUT gives InOut, IN alone gives In, and OUT alone gives Out; with no mode word,
            // p.mode is left as Parameter defines it.
            p.mode = acceptWord("OUT") ? ParamMode::InOut : ParamMode::In;
        } else if (acceptWord("OUT")) {
            p.mode = ParamMode::Out;
        }
        acceptWord("NOCOPY");
        p.type = dataType();
        if (acceptOp(":=") || acceptWord("DEFAULT")) p.defaultValue = expression();
        params.push_back(std::move(p));
    } while (acceptOp(","));
    expectOp(")");
    return params;
}

std::shared_ptr<Subprogram> Parser::subprogram(bool inPackageSpec) {
    auto sp = std::make_shared<Subprogram>();
    // Reads the PROCEDURE or FUNCTION keyword itself, which is why programUnit rewinds before
    // calling here.
    sp->isFunction = advance().text == "FUNCTION";
    // Only the last part of a dotted name is kept, so scott.pay becomes pay.
    sp->name = dottedName().back();
    sp->params = parameters();
    if (sp->isFunction) {
        expectWord("RETURN");
        sp->returnType = dataType();
    }
    // These clause words are accepted in any order and any number and are not recorded.
    while (acceptWord("DETERMINISTIC") || acceptWord("PIPELINED") || acceptWord("PARALLEL_ENABLE") ||
           acceptWord("RESULT_CACHE")) {
    }
    // AUTHID drops the single token after it.
    if (acceptWord("AUTHID")) advance();
    // A package spec entry, or a forward declaration ended by ";", has no body and leaves
    // sp->block null.
    if (inPackageSpec || peekOp(";")) {
        endOfStatement();
        return sp;
    }
    if (!acceptWord("IS")) expectWord("AS");
    // A body given by LANGUAGE or EXTERNAL is skipped to its ";" and also leaves sp->block null.
    if (acceptWord("LANGUAGE") || acceptWord("EXTERNAL")) {
        skipToStatementEnd();
        endOfStatement();
        return sp;
    }
    sp->block = std::make_shared<PlsqlBlock>();
    // A subprogram's declarations follow IS/AS directly, without a DECLARE keyword, before BEGIN.
    declarations(sp->block->declarations, false);
    blockBody(*sp->block);
    return sp;
}

// The terminator word is only peeked at, never consumed; the caller then matches it. Reaching the
// end of the text first throws an end-of-file error.
PlsqlBody Parser::statements(std::initializer_list<const char*> terminators) {
    PlsqlBody body;
    for (;;) {
        if (atEnd()) throw OraError::encountered("end-of-file");
        bool done = false;
        for (const char* t : terminators) done = done || peekWord(t);
        if (done) return body;
        body.push_back(plsqlStatement());
    }
}

std::unique_ptr<PlsqlStatement> Parser::plsqlStatement() {
    const NestingGuard level = nestedPlsql();
    std::string label;
    // Several labels may stack, and only the last one is kept.
    while (acceptOp("<<")) {
        label = identifier();
        expectOp(">>");
    }
    const Token& at = peek();
    std::unique_ptr<PlsqlStatement> s;
    if (peekWord("DECLARE") || peekWord("BEGIN")) {
        s = makeStatement(Kind::Block, at);
        s->block = block();
        s->label = label;
        // Returns before endOfStatement because blockBody has already consumed the block's ";".
        return s;
    }
    if (acceptWord("NULL")) {
        s = makeStatement(Kind::Null, at);
    } else if (acceptWord("IF")) {
        s = makeStatement(Kind::If, at);
        s->conditions.push_back(expression());
        expectWord("THEN");
        // branches lines up with conditions by index. When hasElse is set, the final branch is the
        // ELSE one and has no condition.
        s->branches.push_back(statements({"ELSIF", "ELSE", "END"}));
        for (;;) {
            if (acceptWord("ELSIF")) {
                s->conditions.push_back(expression());
                expectWord("THEN");
                s->branches.push_back(statements({"ELSIF", "ELSE", "END"}));
            } else if (acceptWord("ELSE")) {
                s->hasElse = true;
                s->branches.push_back(statements({"END"}));
            } else {
                break;
            }
        }
        expectWord("END");
        expectWord("IF");
    } else if (acceptWord("CASE")) {
        s = makeStatement(Kind::Case, at);
        // A simple CASE has a selector in expr. A searched CASE goes straight to WHEN and leaves
        // expr empty.
        if (!peekWord("WHEN")) s->expr = expression();
        while (acceptWord("WHEN")) {
            s->conditions.push_back(expression());
            expectWord("THEN");
            s->branches.push_back(statements({"WHEN", "ELSE", "END"}));
        }
        if (acceptWord("ELSE")) {
            s->hasElse = true;
            s->branches.push_back(statements({"END"}));
        }
        expectWord("END");
        expectWord("CASE");
    } else if (peekWord("LOOP") || peekWord("WHILE") || peekWord("FOR")) {
        if (acceptWord("WHILE")) {
            s = makeStatement(Kind::While, at);
            s->expr = expression();
        } else if (acceptWord("FOR")) {
            s = makeStatement(Kind::ForRange, at);
            s->name = identifier();
            expectWord("IN");
            s->reverse = acceptWord("REVERSE");
            // A parenthesised query makes a cursor FOR loop; the "(" is consumed here and the
            // matching ")" after the query.
            if (peekOp("(") && peekQueryStart()) {
                s->kind = Kind::ForCursor;
                advance();
                const std::size_t from = position();
                s->query = query();
                s->queryText = sourceText(from, previousEnd());
                expectOp(")");
            } else {
                // Bounds are parsed at the additive level, so FOR i IN 1..n+1 gives expr = 1 and
                // upper = n+1.
                ExprPtr low = additive();
                if (acceptOp("..")) {
                    s->expr = std::move(low);
                    s->upper = additive();
                } else {
                    // FOR r IN cursor_name[(args)]
                    s->kind = Kind::ForCursor;
                    // Without "..", the parsed expression, such as c or c(5), is the cursor being
                    // looped over.
                    s->target = std::move(low);
                }
            }
        } else {
            s = makeStatement(Kind::Loop, at);
        }
        expectWord("LOOP");
        s->body = statements({"END"});
        expectWord("END");
        expectWord("LOOP");
        // Only an identifier token is taken as the label after END LOOP; it is not checked against
        // the loop's label.
        if (peek().kind == TokenKind::Identifier || peek().kind == TokenKind::QuotedIdentifier) advance();  // END LOOP label
        s->label = label;
    } else if (peekWord("EXIT") || peekWord("CONTINUE")) {
        s = makeStatement(advance().text == "EXIT" ? Kind::Exit : Kind::Continue, at);
        // WHEN is excluded so that EXIT WHEN done does not read WHEN as a loop label.
        if ((peek().kind == TokenKind::Identifier || peek().kind == TokenKind::QuotedIdentifier) && !peekWord("WHEN"))
            s->name = identifier();
        if (acceptWord("WHEN")) s->expr = expression();
    } else if (acceptWord("RETURN")) {
        s = makeStatement(Kind::Return, at);
        if (!peekOp(";")) s->expr = expression();
    } else if (acceptWord("RAISE")) {
        s = makeStatement(Kind::Raise, at);
        if (!peekOp(";")) {
            std::string full;
            for (const auto& part : dottedName()) full += (full.empty() ? "" : ".") + part;
            s->name = full;
        }
    } else if (acceptWord("GOTO")) {
        s = makeStatement(Kind::Goto, at);
        s->name = identifier();
    } else if (peekWord("EXECUTE") && peekWord("IMMEDIATE", 1)) {
        advance();
        advance();
        s = makeStatement(Kind::ExecuteImmediate, at);
        s->expr = expression();
        // INTO, USING and BULK COLLECT may come in any order and may repeat; the loop ends at the
        // first other token.
        for (;;) {
            if (acceptWord("BULK")) {
                expectWord("COLLECT");
                s->bulkCollect = true;
            }
            if (acceptWord("INTO")) {
                do s->into.push_back(expression());
                while (acceptOp(","));
            } else if (acceptWord("USING")) {
                do {
                    ParamMode mode = ParamMode::In;
                    if (acceptWord("IN")) mode = acceptWord("OUT") ? ParamMode::InOut : ParamMode::In;
                    else if (acceptWord("OUT")) mode = ParamMode::Out;
                    // usingModes and usingArgs are filled in step, so the mode for argument i is
                    // at index i.
                    s->usingModes.push_back(mode);
                    s->usingArgs.push_back(expression());
                } while (acceptOp(","));
            } else {
                break;
            }
        }
    } else if (acceptWord("OPEN")) {
        s = makeStatement(Kind::Open, at);
        s->name = identifier();
        if (peekOp("(")) {
            advance();
            do s->args.push_back(expression());
            while (acceptOp(","));
            expectOp(")");
        }
        if (acceptWord("FOR")) {
            s->kind = Kind::OpenFor;
            // OPEN c FOR a query keeps its tree and text. Any other expression is a dynamic query
            // whose USING arguments are stored without modes.
            if (peekQueryStart()) {
                const std::size_t from = position();
                s->query = query();
                s->queryText = sourceText(from, previousEnd());
            } else {
                s->expr = expression();
                if (acceptWord("USING")) {
                    do s->usingArgs.push_back(expression());
                    while (acceptOp(","));
                }
            }
        }
    } else if (acceptWord("FETCH")) {
        s = makeStatement(Kind::Fetch, at);
        s->name = identifier();
        if (acceptWord("BULK")) {
            expectWord("COLLECT");
            s->bulkCollect = true;
        }
        expectWord("INTO");
        do s->into.push_back(expression());
        while (acceptOp(","));
        // LIMIT is stored in expr, since FETCH has no other use for it.
        if (acceptWord("LIMIT")) s->expr = expression();
    } else if (acceptWord("CLOSE")) {
        s = makeStatement(Kind::Close, at);
        s->name = identifier();
    } else if (startsSql(*this)) {
        s = makeStatement(Kind::Sql, at);
        const std::size_t from = position();
        int depth = 0;
        // Tracks parenthesis depth so only a ";" at depth 0 ends the statement. In SELECT a INTO v
        // FROM t WHERE b IN (1, 2); the depth goes 1, then 0, and the scan stops at the final ";".
        while (!atEnd() && !(depth == 0 && peekOp(";"))) {
            if (peekOp("(")) ++depth;
            if (peekOp(")")) --depth;
            advance();
        }
        const std::string text = sourceText(from, previousEnd());
        // The collected text, without its ";", is parsed again by a fresh Parser, whose nesting
        // depth starts at zero.
        s->sql = std::make_shared<Statement>(Parser(text).statement());
    } else {
        const std::size_t from = position();
        ExprPtr target = expression();
        if (acceptOp(":=")) {
            s = makeStatement(Kind::Assign, at);
            s->target = std::move(target);
            s->expr = expression();
        } else {
            // Anything that is neither assigned nor a name or call is rejected, with the text
            // consumed so far shown in the error.
            if (target->kind != ExprKind::Name && target->kind != ExprKind::Call)
                throw OraError::encountered(sourceText(from, previousEnd()));
            s = makeStatement(Kind::Call, at);
            s->expr = std::move(target);
        }
    }
    // Loop statements have already stored the label; this copies it onto every other kind.
    if (s->label.empty()) s->label = label;
    endOfStatement();
    return s;
}

ProgramUnit Parser::programUnit() {
    ProgramUnit unit;
    // The first token names the unit kind, and PACKAGE followed by BODY becomes "PACKAGE BODY".
    unit.unitType = advance().text;
    if (unit.unitType == "PACKAGE" && acceptWord("BODY")) unit.unitType = "PACKAGE BODY";
    if (unit.unitType == "PROCEDURE" || unit.unitType == "FUNCTION") {
        // Rewinds to the first token so subprogram can read the PROCEDURE or FUNCTION keyword
        // again itself.
        pos_ = 0;
        unit.subprogram = subprogram(false);
        unit.name = unit.subprogram->name;
        // An optional "/" after the unit is consumed.
        acceptOp("/");
        return unit;
    }
    if (unit.unitType != "PACKAGE" && unit.unitType != "PACKAGE BODY")
        throw OraError::plsql("PLS-00103: " + unit.unitType + " units are not supported");
    std::vector<std::string> name = dottedName();
    // A two-part name such as app.util sets owner to app and name to util.
    if (name.size() > 1) unit.owner = name[0];
    unit.name = name.back();
    if (acceptWord("AUTHID")) advance();
    if (!acceptWord("IS")) expectWord("AS");
    // A spec is parsed with inPackageSpec true, so its subprograms are read as headings without
    // bodies.
    declarations(unit.declarations, unit.unitType == "PACKAGE");
    if (peekWord("BEGIN")) {
        unit.initialisation = std::make_shared<PlsqlBlock>();
        blockBody(*unit.initialisation);
    } else {
        expectWord("END");
        if (peekIdentifier()) advance();
        endOfStatement();
    }
    acceptOp("/");
    return unit;
}

}  // namespace orx::engine::sql
