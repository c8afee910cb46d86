/*
 * Reads DDL statements: CREATE in its forms, DROP, ALTER, GRANT and REVOKE. Each reader fills one
 * statement struct with the clauses it records and passes over storage and other physical options
 * with skipBalanced or skipToStatementEnd. Stored PL/SQL units are not parsed here; create keeps
 * their source text for later compilation. columnDefinition and tableConstraint serve both CREATE
 * TABLE and ALTER TABLE, and userOptions serves both CREATE USER and ALTER USER.
 */
#include "engine/sql/parser_impl.h"
#include "engine/values/ora_error.h"

#include <cctype>

namespace orx::engine::sql {
namespace {

// Words are joined with single spaces, e.g. {"PACKAGE", "BODY"} gives "PACKAGE BODY".
std::string join(const std::vector<std::string>& words) {
    std::string out;
    for (const auto& w : words) out += (out.empty() ? "" : " ") + w;
    return out;
}

}  // namespace

Statement Parser::create() {
    expectWord("CREATE");
    Statement st;
    // OR must be followed by REPLACE or expectWord fails; the comma expression makes the flag true
    // once REPLACE is consumed.
    const bool orReplace = acceptWord("OR") && (expectWord("REPLACE"), true);
    // Editioning is recognised and discarded.
    acceptWord("EDITIONABLE") || acceptWord("NONEDITIONABLE");
    const bool isPublic = acceptWord("PUBLIC");
    // FORCE gives true, NO FORCE is consumed and gives false, and NO without FORCE fails.
    const bool force = acceptWord("FORCE") || (acceptWord("NO") && (expectWord("FORCE"), false));
    // Stored units keep their text from the unit-type word to the end of the input. Example:
    // "CREATE OR REPLACE PACKAGE p IS ... END;\n/\n" keeps "PACKAGE p IS ... END;".
    if (peekWord("PACKAGE") || peekWord("PROCEDURE") || peekWord("FUNCTION") || peekWord("TRIGGER") ||
        peekWord("TYPE")) {
        st.kind = StatementKind::CreateUnit;
        st.createUnit = std::make_unique<CreateUnitStatement>();
        auto& unit = *st.createUnit;
        unit.orReplace = orReplace;
        // Taken before the unit-type word is consumed, so the saved source begins with PACKAGE,
        // FUNCTION and so on.
        const std::size_t sourceStart = position();
        unit.unitType = advance().text;
        if (unit.unitType == "PACKAGE" && acceptWord("BODY")) unit.unitType = "PACKAGE BODY";
        if (unit.unitType == "TYPE" && acceptWord("BODY")) unit.unitType = "TYPE BODY";
        unit.name = dottedName();
        std::string_view source = text_.substr(sourceStart);
        // a script's closing "/" line is not part of the unit
        while (!source.empty() && (source.back() == '/' || std::isspace(static_cast<unsigned char>(source.back()))))
            source.remove_suffix(1);
        unit.source = std::string(source);
        return st;
    }
    if (acceptWord("GLOBAL")) {
        expectWord("TEMPORARY");
        expectWord("TABLE");
        st.kind = StatementKind::CreateTable;
        st.createTable = createTable(true);
        return st;
    }
    if (acceptWord("TABLE")) {
        st.kind = StatementKind::CreateTable;
        st.createTable = createTable(false);
        return st;
    }
    // BITMAP is accepted and dropped, so a bitmap index is recorded like a plain one.
    if (peekWord("UNIQUE") || peekWord("BITMAP") || peekWord("INDEX")) {
        st.kind = StatementKind::CreateIndex;
        st.createIndex = std::make_unique<CreateIndexStatement>();
        st.createIndex->unique = acceptWord("UNIQUE");
        acceptWord("BITMAP");
        expectWord("INDEX");
        st.createIndex->index = dottedName();
        expectWord("ON");
        st.createIndex->table = dottedName();
        expectOp("(");
        do {
            const std::size_t from = position();
            expression();
            acceptWord("ASC") || acceptWord("DESC");
            // Each key is stored as its source text including ASC/DESC. Example: "(UPPER(name)
            // DESC, id)" gives "UPPER(name) DESC" and "id".
            st.createIndex->columns.push_back(sourceText(from, previousEnd()));
        } while (acceptOp(","));
        expectOp(")");
        // Anything after the key list (TABLESPACE, storage, ...) is skipped.
        skipToStatementEnd();
        return st;
    }
    if (acceptWord("VIEW")) {
        st.kind = StatementKind::CreateView;
        st.createView = std::make_unique<CreateViewStatement>();
        auto& view = *st.createView;
        view.orReplace = orReplace;
        view.force = force;
        view.view = dottedName();
        if (acceptOp("(")) {
            do view.columns.push_back(identifier());
            while (acceptOp(","));
            expectOp(")");
        }
        expectWord("AS");
        const std::size_t from = position();
        // The query is kept both parsed and as the exact text between AS and its last token.
        view.query = query();
        view.queryText = sourceText(from, previousEnd());
        if (acceptWord("WITH")) skipToStatementEnd();  // WITH READ ONLY / CHECK OPTION
        return st;
    }
    if (acceptWord("SEQUENCE")) {
        st.kind = StatementKind::CreateSequence;
        st.createSequence = std::make_unique<CreateSequenceStatement>();
        auto& seq = *st.createSequence;
        seq.sequence = dottedName();
        // Option values go through acceptInteger, so "INCREMENT BY -1" works; a missing or
        // fractional value raises invalidNumber.
        auto number = [this] {
            const auto value = acceptInteger();
            if (!value) throw OraError::invalidNumber();
            return *value;
        };
        // Options may come in any order; a repeated option keeps its last value.
        while (!atEnd() && !peekOp(";")) {
            if (acceptWord("START")) {
                expectWord("WITH");
                seq.startWith = number();
            } else if (acceptWord("INCREMENT")) {
                expectWord("BY");
                seq.incrementBy = number();
            } else if (acceptWord("MINVALUE")) {
                seq.minValue = number();
            } else if (acceptWord("MAXVALUE")) {
                seq.maxValue = number();
            } else if (acceptWord("CYCLE")) {
                seq.cycle = true;
            } else if (acceptWord("CACHE")) {
                // The CACHE size is read to validate it and then discarded.
                number();
            } else {
                advance();  // NOCACHE, ORDER, NOORDER, NOCYCLE, NOMINVALUE, NOMAXVALUE
            }
        }
        return st;
    }
    if (acceptWord("SYNONYM")) {
        st.kind = StatementKind::CreateSynonym;
        st.createSynonym = std::make_unique<CreateSynonymStatement>();
        // isPublic was read from the optional PUBLIC after CREATE.
        st.createSynonym->isPublic = isPublic;
        st.createSynonym->orReplace = orReplace;
        st.createSynonym->synonym = dottedName();
        expectWord("FOR");
        st.createSynonym->target = dottedName();
        return st;
    }
    if (acceptWord("USER")) {
        st.kind = StatementKind::User;
        st.user = std::make_unique<UserStatement>();
        st.user->user = identifier();
        userOptions(*st.user);
        return st;
    }
    if (acceptWord("ROLE")) {
        st.kind = StatementKind::CreateRole;
        st.role = std::make_unique<RoleStatement>();
        st.role->role = identifier();
        skipToStatementEnd();
        return st;
    }
    if (acceptWord("DIRECTORY")) {
        st.kind = StatementKind::Directory;
        st.directory = std::make_unique<DirectoryStatement>();
        st.directory->orReplace = orReplace;
        st.directory->name = identifier();
        expectWord("AS");
        // The path must be a string literal; anything else raises ORA-22929.
        if (peek().kind != TokenKind::String) throw OraError(22929, "invalid or missing directory name");
        st.directory->path = advance().text;
        return st;
    }
    // Every other CREATE target raises ORA-00901.
    throw OraError(901, "invalid CREATE command");
}

// A table needs either a parenthesized column list or AS query. Without "(" the next word must be
// AS, otherwise ORA-00906 (missing left parenthesis) is raised.
std::unique_ptr<CreateTableStatement> Parser::createTable(bool globalTemporary) {
    auto st = std::make_unique<CreateTableStatement>();
    st->globalTemporary = globalTemporary;
    st->table = dottedName();
    const bool listed = acceptOp("(");
    if (listed) {
        do {
            // Each list element is tried as a table constraint first; a column definition is read
            // only when it does not start a constraint.
            if (!tableConstraint(st->constraints)) st->columns.push_back(columnDefinition());
        } while (acceptOp(","));
        expectOp(")");
    } else if (!peekWord("AS")) {
        throw OraError::missingLeftParenthesis();
    }
    while (!atEnd() && !peekOp(";")) {
        if (acceptWord("TABLESPACE")) {
            st->tablespace = identifier();
        } else if (peekWord("ON") && peekWord("COMMIT", 1)) {
            advance();
            advance();
            // The word after ON COMMIT decides the mode: PRESERVE ROWS sets preserveRows, and
            // DELETE (or any other word) leaves it false.
            st->preserveRows = advance().text == "PRESERVE";
            expectWord("ROWS");
        } else if (acceptWord("AS")) {
            st->asQuery = query();
        } else {
            skipBalanced();  // storage, pctfree, logging, organization ...
        }
    }
    return st;
}

// Returns false without consuming anything unless a constraint keyword starts the element, so the
// caller can read a column instead.
bool Parser::tableConstraint(std::vector<TableConstraint>& out) {
    if (!peekWord("CONSTRAINT") && !peekWord("PRIMARY") && !peekWord("UNIQUE") && !peekWord("FOREIGN") &&
        !peekWord("CHECK"))
        return false;
    TableConstraint c;
    // With a constraint name not followed by PRIMARY, UNIQUE or FOREIGN, the CHECK branch's
    // expectWord rejects the element.
    if (acceptWord("CONSTRAINT")) c.name = identifier();
    auto columnList = [this](std::vector<std::string>& columns) {
        expectOp("(");
        do columns.push_back(identifier());
        while (acceptOp(","));
        expectOp(")");
    };
    if (acceptWord("PRIMARY")) {
        expectWord("KEY");
        c.kind = TableConstraint::Kind::PrimaryKey;
        columnList(c.columns);
    } else if (acceptWord("UNIQUE")) {
        c.kind = TableConstraint::Kind::Unique;
        columnList(c.columns);
    } else if (acceptWord("FOREIGN")) {
        expectWord("KEY");
        c.kind = TableConstraint::Kind::ForeignKey;
        columnList(c.columns);
        expectWord("REFERENCES");
        c.references = dottedName();
        // The referenced column list is optional and is left empty when absent.
        if (peekOp("(")) columnList(c.referencesColumns);
        if (acceptWord("ON")) {
            expectWord("DELETE");
            // Only CASCADE sets the flag. For "ON DELETE SET NULL" this consumes SET, and the
            // trailing skip below consumes NULL.
            c.onDeleteCascade = advance().text == "CASCADE";
        }
    } else {
        expectWord("CHECK");
        c.kind = TableConstraint::Kind::Check;
        expectOp("(");
        c.check = expression();
        expectOp(")");
    }
    // USING INDEX ..., ENABLE, DISABLE, DEFERRABLE ...
    while (!atEnd() && !peekOp(",") && !peekOp(")")) skipBalanced();
    out.push_back(std::move(c));
    return true;
}

// After the name and type, attributes are read in any order until a "," or ")" at this level ends
// the column.
ColumnDefinition Parser::columnDefinition() {
    ColumnDefinition col;
    col.name = identifier();
    col.type = dataType();
    while (!atEnd() && !peekOp(",") && !peekOp(")")) {
        if (acceptWord("DEFAULT")) {
            const std::size_t from = position();
            col.defaultExpr = expression();
            // The default is kept both parsed and as exact source text.
            col.defaultText = sourceText(from, previousEnd());
        } else if (acceptWord("NOT")) {
            expectWord("NULL");
            col.notNull = true;
        } else if (acceptWord("NULL")) {
            // An explicit NULL clears an earlier NOT NULL, so the later of the two wins.
            col.notNull = false;
        } else if (acceptWord("PRIMARY")) {
            expectWord("KEY");
            col.primaryKey = true;
        } else if (acceptWord("UNIQUE")) {
            col.unique = true;
        } else if (acceptWord("REFERENCES")) {
            col.references = dottedName();
            if (acceptOp("(")) {
                do col.referencesColumns.push_back(identifier());
                while (acceptOp(","));
                expectOp(")");
            }
            if (acceptWord("ON")) {
                expectWord("DELETE");
                col.onDeleteCascade = advance().text == "CASCADE";
            }
        } else if (acceptWord("CHECK")) {
            expectOp("(");
            col.check = expression();
            expectOp(")");
        } else if (acceptWord("CONSTRAINT")) {
            // The constraint name is read and dropped; the constraint that follows is recorded as
            // a plain column attribute.
            identifier();
        } else {
            skipBalanced();  // ENABLE, USING INDEX ..., SORT
        }
    }
    return col;
}

// The options CREATE USER and ALTER USER share; QUOTA, PROFILE, DEFAULT ROLE and PASSWORD EXPIRE
// have no effect here and are passed over.
void Parser::userOptions(UserStatement& user) {
    // Any DEFAULT other than DEFAULT TABLESPACE (e.g. DEFAULT ROLE) skips the rest of the
    // statement, so options after it are not read.
    while (!atEnd() && !peekOp(";")) {
        if (acceptWord("IDENTIFIED")) {
            expectWord("BY");
            user.password = password();
        } else if (acceptWord("DEFAULT")) {
            if (acceptWord("TABLESPACE")) user.defaultTablespace = identifier();
            else skipToStatementEnd();
        } else if (acceptWord("TEMPORARY")) {
            expectWord("TABLESPACE");
            user.temporaryTablespace = identifier();
        } else if (acceptWord("ACCOUNT")) {
            // ACCOUNT LOCK sets the flag, and ACCOUNT UNLOCK leaves it false.
            user.lock = advance().text == "LOCK";
        } else {
            skipBalanced();
        }
    }
}

// Passwords keep the case they are typed in, quoted or not, as Oracle 11g keeps them.
std::string Parser::password() {
    const Token& t = peek();
    // Quoted identifiers and strings return the token text as the lexer produced it.
    if (t.kind == TokenKind::QuotedIdentifier || t.kind == TokenKind::String) return advance().text;
    if (t.kind != TokenKind::Identifier && t.kind != TokenKind::Number) fail("password");
    advance();
    // A bare word or number is copied from the source text, not the token text, which is what
    // keeps its typed case.
    return sourceText(t.offset, t.offset + t.length);
}

// One column definition, or several in parentheses (ALTER TABLE ... ADD / MODIFY).
std::vector<ColumnDefinition> Parser::columnDefinitions() {
    // Example: "ADD c NUMBER" gives one column, and "ADD (a NUMBER, b DATE)" gives two.
    std::vector<ColumnDefinition> columns;
    if (!acceptOp("(")) {
        columns.push_back(columnDefinition());
        return columns;
    }
    do columns.push_back(columnDefinition());
    while (acceptOp(","));
    expectOp(")");
    return columns;
}

Statement Parser::drop() {
    expectWord("DROP");
    Statement st;
    st.kind = StatementKind::Drop;
    st.drop = std::make_unique<DropStatement>();
    auto& d = *st.drop;
    // The first word is the object type, with BODY added for packages and types and the next word
    // added after PUBLIC. Examples: "DROP PACKAGE BODY p" gives "PACKAGE BODY"; "DROP PUBLIC
    // SYNONYM s" gives "PUBLIC SYNONYM".
    std::vector<std::string> type{advance().text};
    if ((type[0] == "PACKAGE" || type[0] == "TYPE") && acceptWord("BODY")) type.push_back("BODY");
    if (type[0] == "PUBLIC") type.push_back(advance().text);
    d.objectType = join(type);
    d.name = dottedName();
    while (!atEnd() && !peekOp(";")) {
        if (acceptWord("CASCADE")) {
            d.cascade = true;
            acceptWord("CONSTRAINTS");
        } else {
            // Other trailing words are skipped one token at a time.
            advance();  // PURGE, FORCE
        }
    }
    return st;
}

Statement Parser::alter() {
    expectWord("ALTER");
    Statement st;
    if (acceptWord("USER")) {
        st.kind = StatementKind::User;
        st.user = std::make_unique<UserStatement>();
        // The same UserStatement as CREATE USER is used, marked as not a create.
        st.user->create = false;
        st.user->user = identifier();
        userOptions(*st.user);
        return st;
    }
    if (peekWord("SYSTEM") || peekWord("SESSION")) {
        st.kind = StatementKind::AlterSystem;
        st.alterSystem = std::make_unique<AlterSystemStatement>();
        st.alterSystem->session = advance().text == "SESSION";
        // Without SET there is no parameter to record, so the statement becomes Other.
        if (!acceptWord("SET")) {
            skipToStatementEnd();  // ALTER SYSTEM SWITCH LOGFILE, CHECKPOINT, FLUSH ...
            st.kind = StatementKind::Other;
            return st;
        }
        st.alterSystem->parameter = identifier();
        expectOp("=");
        const std::size_t from = position();
        st.alterSystem->value = expression();
        // The value is kept both parsed and as raw text, e.g. "'DD-MON-YYYY'" with its quotes.
        st.alterSystem->rawValue = sourceText(from, previousEnd());
        skipToStatementEnd();  // SCOPE = ...
        return st;
    }
    if (acceptWord("TABLE")) {
        st.kind = StatementKind::AlterTable;
        st.alterTable = std::make_unique<AlterTableStatement>();
        auto& a = *st.alterTable;
        a.table = dottedName();
        using A = AlterTableStatement::Action;
        // Each ALTER TABLE reads one action; anything after that action is skipped.
        if (acceptWord("ADD")) {
            if (tableConstraint(a.constraints)) {
                a.action = A::AddConstraint;
            } else {
                a.action = A::AddColumns;
                a.columns = columnDefinitions();
            }
        } else if (acceptWord("MODIFY")) {
            a.action = A::ModifyColumns;
            a.columns = columnDefinitions();
        } else if (acceptWord("DROP")) {
            if (acceptWord("CONSTRAINT")) {
                a.action = A::DropConstraint;
                a.names.push_back(identifier());
            } else {
                a.action = A::DropColumns;
                // DROP COLUMN takes one name; otherwise a parenthesized list is required.
                if (acceptWord("COLUMN")) {
                    a.names.push_back(identifier());
                } else {
                    expectOp("(");
                    do a.names.push_back(identifier());
                    while (acceptOp(","));
                    expectOp(")");
                }
            }
        } else if (acceptWord("RENAME")) {
            expectWord("TO");
            a.action = A::Rename;
            a.names.push_back(identifier());
        } else {
            // Any other ALTER TABLE action raises ORA-01735.
            throw OraError(1735, "invalid ALTER TABLE option");
        }
        skipToStatementEnd();
        return st;
    }
    if (peekWord("PACKAGE") || peekWord("PROCEDURE") || peekWord("FUNCTION") || peekWord("VIEW") ||
        peekWord("TRIGGER") || peekWord("TYPE")) {
        st.kind = StatementKind::AlterCompile;
        st.alterCompile = std::make_unique<AlterCompileStatement>();
        st.alterCompile->unitType = advance().text;
        st.alterCompile->name = dottedName();
        expectWord("COMPILE");
        // COMPILE BODY sets body; a SPECIFICATION or PACKAGE keyword is consumed and not recorded.
        st.alterCompile->body = acceptWord("BODY");
        acceptWord("SPECIFICATION") || acceptWord("PACKAGE");
        skipToStatementEnd();
        return st;
    }
    // ALTER INDEX ... REBUILD, ALTER TABLESPACE ...: storage maintenance has no effect here
    st.kind = StatementKind::Other;
    skipToStatementEnd();
    return st;
}

Statement Parser::grantOrRevoke(bool grant) {
    Statement st;
    st.kind = StatementKind::Grant;
    st.grant = std::make_unique<GrantStatement>();
    auto& g = *st.grant;
    g.grant = grant;
    do {
        std::vector<std::string> words;
        // A privilege is the run of words up to a comma, ON, TO or FROM. Example: "GRANT SELECT,
        // INSERT ON t TO u" gives "SELECT" and "INSERT"; "GRANT CREATE SESSION TO u" gives "CREATE
        // SESSION".
        while (!atEnd() && !peekOp(",") && !peekWord("ON") && !peekWord("TO") && !peekWord("FROM"))
            words.push_back(advance().text);
        if (words.empty()) throw OraError::invalidPrivilege();
        g.privileges.push_back(join(words));
    } while (acceptOp(","));
    // The ON clause is optional, since system privileges have no object; a DIRECTORY keyword
    // before the name is dropped.
    if (acceptWord("ON")) {
        acceptWord("DIRECTORY");
        g.object = dottedName();
    }
    // A missing TO raises ORA-01977, and a missing FROM for REVOKE raises ORA-01978.
    if (!acceptWord(grant ? "TO" : "FROM")) throw OraError(grant ? 1977 : 1978, grant ? "missing TO keyword" : "missing FROM keyword");
    do g.grantees.push_back(identifier());
    while (acceptOp(","));
    if (acceptWord("WITH")) {
        // The word before OPTION is consumed unchecked, so ADMIN and GRANT both set withOption.
        advance();  // ADMIN / GRANT
        expectWord("OPTION");
        g.withOption = true;
    }
    skipToStatementEnd();
    return st;
}

}  // namespace orx::engine::sql
