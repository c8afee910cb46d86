/*
 * Decides whether a text is one scalar expression, then evaluates accepted texts by selecting them
 * from dual. A hand-written tokenizer checks the text first and refuses clause keywords, comments,
 * binds, quoted names and any character it does not know. A small recursive-descent grammar then
 * checks the tokens and refuses anything left over after one expression. Only a text that passes
 * both checks is pasted into a query, and a date comes back only when the first column is a
 * non-null DateTime.
 */
#include "repository/db/date_expression.h"

#include "repository/db/db_error.h"
#include "repository/db/db_query.h"

#include <QSet>

#include <vector>

namespace orx::db {
namespace {

// Name holds an upper-cased word, Literal holds a number or a whole quoted string with its quotes,
// and Operator holds one of + - * / or ||.
enum class TokenKind { Name, Literal, Operator, Open, Close, Comma, Dot };

struct Token {
    TokenKind kind;
    QString text;
};

// Words that begin or join clauses and statements. None may stand in an interval expression, not
// even where the grammar below would take it for a name.
const QSet<QString>& clauseKeywords() {
    // Words are compared after tokenize upper-cases them, so "select" or "From" in any case
    // refuses the text, while a longer word such as "FROMX" stays a name.
    static const QSet<QString> words = {
        QStringLiteral("ALL"),      QStringLiteral("ALTER"),    QStringLiteral("AND"),     QStringLiteral("AS"),
        QStringLiteral("BEGIN"),    QStringLiteral("BY"),       QStringLiteral("CALL"),    QStringLiteral("CASE"),
        QStringLiteral("COMMIT"),   QStringLiteral("CONNECT"),  QStringLiteral("CREATE"),  QStringLiteral("DECLARE"),
        QStringLiteral("DELETE"),   QStringLiteral("DISTINCT"), QStringLiteral("DROP"),    QStringLiteral("END"),
        QStringLiteral("EXCEPT"),   QStringLiteral("EXEC"),     QStringLiteral("EXECUTE"), QStringLiteral("EXISTS"),
        QStringLiteral("FROM"),     QStringLiteral("GRANT"),    QStringLiteral("GROUP"),   QStringLiteral("HAVING"),
        QStringLiteral("IN"),       QStringLiteral("INSERT"),   QStringLiteral("INTERSECT"), QStringLiteral("INTO"),
        QStringLiteral("IS"),       QStringLiteral("JOIN"),     QStringLiteral("LIKE"),    QStringLiteral("LOCK"),
        QStringLiteral("MERGE"),    QStringLiteral("MINUS"),    QStringLiteral("NOT"),     QStringLiteral("ON"),
        QStringLiteral("OR"),       QStringLiteral("ORDER"),    QStringLiteral("PRIOR"),   QStringLiteral("RENAME"),
        QStringLiteral("REVOKE"),   QStringLiteral("ROLLBACK"), QStringLiteral("SAVEPOINT"), QStringLiteral("SELECT"),
        QStringLiteral("SET"),      QStringLiteral("START"),    QStringLiteral("TABLE"),   QStringLiteral("TRUNCATE"),
        QStringLiteral("UNION"),    QStringLiteral("UPDATE"),   QStringLiteral("USING"),   QStringLiteral("VALUES"),
        QStringLiteral("WHERE"),    QStringLiteral("WITH")};
    return words;
}

// A name must begin with a letter, so "_", ":" (binds), "@" and a double quote (quoted names) are
// never taken as names and fall to the unknown-character branch.
bool isNameStart(QChar c) { return c.isLetter(); }
bool isNamePart(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#'; }

// The tokens of `text`, or nothing when it holds a character or sequence no expression has.
std::optional<std::vector<Token>> tokenize(const QString& text) {
    std::vector<Token> tokens;
    qsizetype i = 0;
    const qsizetype size = text.size();
    while (i < size) {
        const QChar c = text.at(i);
        // At the last character `next` is a null QChar, so the two-character checks below simply
        // fail there.
        const QChar next = i + 1 < size ? text.at(i + 1) : QChar();
        if (c.isSpace()) {
            ++i;
        } else if (isNameStart(c)) {
            const qsizetype start = i;
            while (i < size && isNamePart(text.at(i))) ++i;
            const QString word = text.mid(start, i - start).toUpper();
            // The whole word is checked, so a keyword cannot hide inside a longer name and a
            // standalone keyword refuses the whole text.
            if (clauseKeywords().contains(word)) return std::nullopt;
            tokens.push_back({TokenKind::Name, word});
        } else if (c.isDigit() || (c == u'.' && next.isDigit())) {
            const qsizetype start = i;
            while (i < size && text.at(i).isDigit()) ++i;
            if (i < size && text.at(i) == u'.') ++i;
            while (i < size && text.at(i).isDigit()) ++i;
            if (i < size && (text.at(i) == u'e' || text.at(i) == u'E')) {
                ++i;
                if (i < size && (text.at(i) == u'+' || text.at(i) == u'-')) ++i;
                // An exponent needs at least one digit, so "1e" and "1e+" are refused.
                if (i >= size || !text.at(i).isDigit()) return std::nullopt;
                while (i < size && text.at(i).isDigit()) ++i;
            }
            // A number run straight into a name character, such as "12abc", is refused rather than
            // split into two tokens.
            if (i < size && isNamePart(text.at(i))) return std::nullopt;
            tokens.push_back({TokenKind::Literal, text.mid(start, i - start)});
        } else if (c == u'\'') {
            // Quoted string; a doubled quote stays inside it, so "'it''s'" is one literal of 7
            // characters, and a string with no closing quote refuses the text.
            const qsizetype start = i++;
            for (;;) {
                if (i >= size) return std::nullopt;
                if (text.at(i) == u'\'') {
                    if (i + 1 < size && text.at(i + 1) == u'\'') {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
            tokens.push_back({TokenKind::Literal, text.mid(start, i - start)});
        } else if ((c == u'-' && next == u'-') || (c == u'/' && next == u'*')) {
            return std::nullopt;  // a comment could hide the rest of the text
        } else if (c == u'|' && next == u'|') {
            tokens.push_back({TokenKind::Operator, QStringLiteral("||")});
            i += 2;
        } else if (c == u'+' || c == u'-' || c == u'*' || c == u'/') {
            tokens.push_back({TokenKind::Operator, QString(c)});
            ++i;
        } else if (c == u'(') {
            tokens.push_back({TokenKind::Open, QString(c)});
            ++i;
        } else if (c == u')') {
            tokens.push_back({TokenKind::Close, QString(c)});
            ++i;
        } else if (c == u',') {
            tokens.push_back({TokenKind::Comma, QString(c)});
            ++i;
        } else if (c == u'.') {
            tokens.push_back({TokenKind::Dot, QString(c)});
            ++i;
        } else {
            return std::nullopt;
        }
    }
    return tokens;
}

// expression := unary { operator unary }
// unary      := { "+" | "-" } primary
// primary    := literal | name { "." name } [ "(" [ expression { "," expression } ] ")" ] | "(" expression ")"
class ExpressionGrammar {
public:
    // Keeps only a reference, so the token vector must outlive the grammar; isSingleExpression
    // keeps it alive for the whole check.
    explicit ExpressionGrammar(const std::vector<Token>& tokens) : tokens_(tokens) {}

    // The parse must use up every token, so "1 2" fails: "1" parses, and the "2" is left over.
    bool wholeText() { return expression() && position_ == tokens_.size(); }

private:
    // Any operator token joins two operands. The check covers structure only, so precedence does
    // not matter here.
    bool expression() {
        if (!unary()) return false;
        while (at(TokenKind::Operator)) {
            ++position_;
            if (!unary()) return false;
        }
        return true;
    }

    bool unary() {
        while (at(TokenKind::Operator) && (current().text == u'+' || current().text == u'-')) ++position_;
        return primary();
    }

    bool primary() {
        if (at(TokenKind::Literal)) {
            ++position_;
            return true;
        }
        // A parenthesised expression must close, so "(1" fails at take(Close).
        if (take(TokenKind::Open)) return expression() && take(TokenKind::Close);
        if (!take(TokenKind::Name)) return false;
        while (take(TokenKind::Dot))
            if (!take(TokenKind::Name)) return false;
        // A name with no "(" after it is a plain reference such as sysdate; "f()" is a call with
        // no arguments.
        if (!take(TokenKind::Open)) return true;
        if (take(TokenKind::Close)) return true;
        do {
            if (!expression()) return false;
        } while (take(TokenKind::Comma));
        return take(TokenKind::Close);
    }

    // The bounds check lets the parser run off the end and treat that as a missing token instead
    // of reading past the vector.
    bool at(TokenKind kind) const { return position_ < tokens_.size() && tokens_[position_].kind == kind; }
    // Only called after at() has confirmed a token exists.
    const Token& current() const { return tokens_[position_]; }
    bool take(TokenKind kind) {
        if (!at(kind)) return false;
        ++position_;
        return true;
    }

    const std::vector<Token>& tokens_;
    std::size_t position_ = 0;
};

}  // namespace

bool isSingleExpression(const QString& text) {
    const std::optional<std::vector<Token>> tokens = tokenize(text);
    // An empty or all-blank text has no tokens and is refused.
    if (!tokens || tokens->empty()) return false;
    return ExpressionGrammar(*tokens).wholeText();
}

std::optional<QDateTime> evaluateDateExpression(DbSession& session, const QString& expression) {
    if (!isSingleExpression(expression)) return std::nullopt;
    DbQuery query(session);
    // "sysdate + 1" becomes "Select sysdate + 1 From dual".
    query.setSql(QStringLiteral("Select ") + expression + QStringLiteral(" From dual"));
    try {
        query.open();
    } catch (const DbError&) {
        return std::nullopt;
    }
    // Yields nothing when there is no row, when the column is not a date (as with "1 + 1") or when
    // it is NULL.
    if (query.eof() || query.fieldType(0) != FieldType::DateTime || query.field(0).isNull()) return std::nullopt;
    return query.field(0).asDateTime();
}

}  // namespace orx::db
