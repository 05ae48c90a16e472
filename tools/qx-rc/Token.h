#pragma once
// The tokens of a resource script after preprocessing.

#include "tools/qx-rc/ScriptError.h"

#include <cstdint>
#include <string>

enum class TokenKind { Identifier, Number, String, Punctuator };

struct Token {
    TokenKind kind = TokenKind::Punctuator;
    std::string text;          // the identifier, the punctuator, or the number as written
    std::uint32_t number = 0;  // a number's value
    bool isLong = false;       // a number written with the L suffix
    std::u16string string;     // a string's units, escapes resolved
    bool isWide = false;       // a string written L"..."
    SourcePosition position;

    bool Is(TokenKind k, const char* t) const { return kind == k && text == t; }
    bool IsPunctuator(const char* t) const { return Is(TokenKind::Punctuator, t); }
};

// The token as an error message names it.
inline std::string Describe(const Token& token)
{
    return token.kind == TokenKind::String ? std::string("a string") : "'" + token.text + "'";
}
