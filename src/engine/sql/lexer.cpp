/*
 * Splits SQL and PL/SQL source into tokens, each carrying its kind, text, line, column, offset and
 * length, and ends the list with a closing token placed at the end of the text. The Lexer skips
 * blanks and comments, then dispatches on the first character to identifiers, quoted identifiers,
 * numbers, strings, binds or operators. Malformed input throws OraError.
 */
#include "engine/sql/lexer.h"

#include "engine/values/ora_error.h"
#include "engine/values/text_case.h"

#include <cctype>

namespace orx::engine::sql {
namespace {

// Bytes of 0x80 and above count as letters, so multibyte UTF-8 characters may start and continue
// unquoted identifiers.
bool isIdentStart(unsigned char c) { return std::isalpha(c) || c >= 0x80; }
bool isIdentPart(unsigned char c) { return std::isalnum(c) || c == '_' || c == '$' || c == '#' || c >= 0x80; }

class Lexer {
public:
    explicit Lexer(std::string_view text) : text_(text) {}

    std::vector<Token> run() {
        std::vector<Token> tokens;
        while (skipBlanksAndComments()) tokens.push_back(next());
        Token end;
        end.line = line_;
        end.column = column();
        end.offset = text_.size();
        tokens.push_back(end);
        return tokens;
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
    int line_ = 1;
    std::size_t lineStart_ = 0;

    int column() const { return static_cast<int>(pos_ - lineStart_) + 1; }
    // Past the end, peek returns '\0', which matches none of the tests below, so lookahead needs
    // no bounds checks.
    char peek(std::size_t ahead = 0) const { return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : '\0'; }
    void advance() {
        if (text_[pos_] == '\n') {
            ++line_;
            lineStart_ = pos_ + 1;
        }
        ++pos_;
    }

    bool skipBlanksAndComments() {
        while (pos_ < text_.size()) {
            const char c = peek();
            if (std::isspace(static_cast<unsigned char>(c))) {
                advance();
            } else if (c == '-' && peek(1) == '-') {
                while (pos_ < text_.size() && peek() != '\n') advance();
            } else if (c == '/' && peek(1) == '*') {
                advance();
                advance();
                while (pos_ < text_.size() && !(peek() == '*' && peek(1) == '/')) advance();
                if (pos_ < text_.size()) {
                    advance();
                    advance();
                }
            } else {
                return true;
            }
        }
        return false;
    }

    Token next() {
        Token t;
        t.line = line_;
        t.column = column();
        t.offset = pos_;
        const auto c = static_cast<unsigned char>(peek());
        // These prefixes are checked before identifiers, since q and n are letters and would
        // otherwise start an identifier.
        if ((c == 'q' || c == 'Q') && peek(1) == '\'') {
            lexAlternativeQuote(t);
        } else if ((c == 'n' || c == 'N') && peek(1) == '\'') {
            // The N prefix is dropped and the rest is lexed as an ordinary string.
            advance();
            lexString(t);
        } else if (isIdentStart(c)) {
            const std::size_t start = pos_;
            while (pos_ < text_.size() && isIdentPart(static_cast<unsigned char>(peek()))) advance();
            t.kind = TokenKind::Identifier;
            // Unquoted identifiers are upper-cased, so abc and ABC give the same token text;
            // quoted ones keep their case.
            t.text = upperCase(text_.substr(start, pos_ - start));
        } else if (c == '"') {
            lexQuotedIdentifier(t);
        } else if (std::isdigit(c) || (c == '.' && std::isdigit(static_cast<unsigned char>(peek(1))))) {
            lexNumber(t);
        } else if (c == '\'') {
            lexString(t);
        } else if (c == ':' && (isIdentStart(static_cast<unsigned char>(peek(1))) ||
                                std::isdigit(static_cast<unsigned char>(peek(1))))) {
            advance();
            const std::size_t start = pos_;
            while (pos_ < text_.size() && isIdentPart(static_cast<unsigned char>(peek()))) advance();
            t.kind = TokenKind::Bind;
            t.text = std::string(text_.substr(start, pos_ - start));
        } else if (c == ':' && peek(1) == '"') {
            // A colon before a double quote makes a quoted bind name: it is lexed as a quoted
            // identifier and then marked as a bind.
            advance();
            lexQuotedIdentifier(t);
            t.kind = TokenKind::Bind;
        } else {
            lexOperator(t);
        }
        t.length = pos_ - t.offset;
        return t;
    }

    // A doubled quote inside stands for one quote, as in a string literal, so "x""y" names x"y
    // instead of ending at x and leaving "y" to be taken for something else.
    void lexQuotedIdentifier(Token& t) {
        advance();
        std::string name;
        for (;;) {
            if (pos_ >= text_.size()) throw OraError(1740, "missing double quote in identifier");
            if (peek() == '"') {
                advance();
                // A quote not followed by another quote ends the name; a doubled quote falls
                // through and appends one quote.
                if (pos_ >= text_.size() || peek() != '"') break;
            }
            name += peek();
            advance();
        }
        t.kind = TokenKind::QuotedIdentifier;
        t.text = std::move(name);
    }

    void lexString(Token& t) {
        advance();
        std::string value;
        for (;;) {
            if (pos_ >= text_.size()) throw OraError::quotedStringNotTerminated();
            if (peek() == '\'') {
                // Two quotes in a row add one quote and lexing continues, so 'it''s' yields it's.
                if (peek(1) == '\'') {
                    value += '\'';
                    advance();
                    advance();
                    continue;
                }
                advance();
                break;
            }
            value += peek();
            advance();
        }
        t.kind = TokenKind::String;
        t.text = std::move(value);
    }

    // q'[...]', q'{...}', q'<...>', q'(...)' or q'X...X'
    void lexAlternativeQuote(Token& t) {
        advance();
        advance();
        if (pos_ >= text_.size()) throw OraError::quotedStringNotTerminated();
        const char open = peek();
        // The four bracket openers close with their partner and any other character closes with
        // itself, so q'[a'b]' and q'!a'b!' both yield a'b.
        const char close = open == '[' ? ']' : open == '{' ? '}' : open == '<' ? '>' : open == '(' ? ')' : open;
        advance();
        const std::size_t start = pos_;
        while (pos_ < text_.size() && !(peek() == close && peek(1) == '\'')) advance();
        if (pos_ >= text_.size()) throw OraError::quotedStringNotTerminated();
        t.kind = TokenKind::String;
        t.text = std::string(text_.substr(start, pos_ - start));
        advance();
        advance();
    }

    void lexNumber(Token& t) {
        const std::size_t start = pos_;
        while (std::isdigit(static_cast<unsigned char>(peek()))) advance();
        // "1..10" in a PL/SQL range: the dot belongs to the range operator.
        if (peek() == '.' && peek(1) != '.') {
            advance();
            while (std::isdigit(static_cast<unsigned char>(peek()))) advance();
        }
        // An exponent is taken only when a digit, or a sign and a digit, follows the e, so 1e5 is
        // one number while in 1e the e starts a new token.
        if ((peek() == 'e' || peek() == 'E') &&
            (std::isdigit(static_cast<unsigned char>(peek(1))) ||
             ((peek(1) == '+' || peek(1) == '-') && std::isdigit(static_cast<unsigned char>(peek(2)))))) {
            advance();
            advance();
            while (std::isdigit(static_cast<unsigned char>(peek()))) advance();
        }
        t.kind = TokenKind::Number;
        t.text = std::string(text_.substr(start, pos_ - start));
        // Oracle's f/d suffixes on binary float literals.
        if (peek() == 'f' || peek() == 'F' || peek() == 'd' || peek() == 'D')
            if (!isIdentPart(static_cast<unsigned char>(peek(1)))) advance();
    }

    void lexOperator(Token& t) {
        static constexpr std::string_view threeChar[] = {"(+)"};
        static constexpr std::string_view twoChar[] = {"||", "<>", "!=", "^=", "<=", ">=", ":=", "=>", "..", "**", "~=", "<<", ">>"};
        t.kind = TokenKind::Operator;
        // Longer operators are tried first so that (+) and the two-character operators are not
        // split into single characters.
        for (const auto op : threeChar)
            if (text_.substr(pos_, 3) == op) return take(t, 3);
        // "( +)" with blanks is also an outer-join mark.
        if (peek() == '(') {
            // Only spaces, not tabs or newlines, may stand between the parenthesis, the plus and
            // the closing parenthesis.
            std::size_t p = pos_ + 1;
            while (p < text_.size() && text_[p] == ' ') ++p;
            if (p < text_.size() && text_[p] == '+') {
                std::size_t q = p + 1;
                while (q < text_.size() && text_[q] == ' ') ++q;
                if (q < text_.size() && text_[q] == ')') {
                    while (pos_ <= q) advance();
                    t.text = "(+)";
                    return;
                }
            }
        }
        for (const auto op : twoChar)
            if (text_.substr(pos_, 2) == op) return take(t, 2);
        const char c = peek();
        // Any character outside this set raises ORA-00911.
        if (std::string_view("()+-*/=<>,;.%@:!|[]&").find(c) == std::string_view::npos)
            throw OraError(911, "invalid character");
        take(t, 1);
    }

    void take(Token& t, std::size_t n) {
        t.text = std::string(text_.substr(pos_, n));
        for (std::size_t i = 0; i < n; ++i) advance();
        // The alternative not-equal spellings are normalised to != so the parser sees one form; <>
        // is left as written.
        if (t.text == "~=" || t.text == "^=") t.text = "!=";
    }
};

}  // namespace

std::vector<Token> tokenize(std::string_view text) { return Lexer(text).run(); }

}  // namespace orx::engine::sql
