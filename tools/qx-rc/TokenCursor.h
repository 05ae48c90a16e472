#pragma once
// Walks a token list; past its end it reports the position of the last token.

#include "tools/qx-rc/Token.h"

#include <vector>

class TokenCursor {
public:
    explicit TokenCursor(const std::vector<Token>& tokens, SourcePosition endPosition = {})
        : tokens_(tokens), endPosition_(std::move(endPosition))
    {
    }

    bool AtEnd() const { return index_ >= tokens_.size(); }
    // The current token, or null at the end.
    const Token* Peek(size_t ahead = 0) const
    {
        return index_ + ahead < tokens_.size() ? &tokens_[index_ + ahead] : nullptr;
    }
    const Token& Next()
    {
        if (AtEnd())
            throw ScriptError(Position(), "unexpected end of the script");
        return tokens_[index_++];
    }
    SourcePosition Position() const
    {
        if (!AtEnd())
            return tokens_[index_].position;
        return tokens_.empty() ? endPosition_ : tokens_.back().position;
    }
    bool AcceptPunctuator(const char* text)
    {
        const Token* t = Peek();
        if (t == nullptr || !t->IsPunctuator(text))
            return false;
        ++index_;
        return true;
    }

private:
    const std::vector<Token>& tokens_;
    SourcePosition endPosition_;
    size_t index_ = 0;
};
