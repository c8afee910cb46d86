#pragma once

#include <string>

namespace orx::engine::sql {

enum class TokenKind {
    End,
    Identifier,        // unquoted: upper-cased text; quoted: text as written
    QuotedIdentifier,
    Number,
    String,            // text without quotes, '' folded to '
    Bind,              // :name, text is the name as written
    Operator,          // ( ) , ; . + - * / || = <> != ^= < > <= >= := => .. % @ (+)
};

struct Token {
    TokenKind kind = TokenKind::End;
    std::string text;
    int line = 1;
    int column = 1;
    std::size_t offset = 0;  // byte offset of the token in the source
    std::size_t length = 0;  // byte length in the source

    bool is(TokenKind k, const char* t) const { return kind == k && text == t; }
    bool isOp(const char* t) const { return is(TokenKind::Operator, t); }
    // Keywords are plain identifiers compared upper-case; quoted identifiers are never keywords.
    bool isWord(const char* t) const { return kind == TokenKind::Identifier && text == t; }
};

}  // namespace orx::engine::sql
