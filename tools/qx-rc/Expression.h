#pragma once
// Integer expressions of resource scripts and of #if lines, with the operators and
// precedence of C: || && | ^ & == != < <= > >= << >> + - * / % and unary - + ~ !.

#include "tools/qx-rc/TokenCursor.h"

#include <cstdint>
#include <functional>

struct ExpressionValue {
    std::int64_t value = 0;
    bool isLong = false; // some number in it carried the L suffix
};

// Gives the value of an identifier left after macro expansion; false when it has none.
using NameLookup = std::function<bool(const Token& name, std::int64_t& value)>;

class ExpressionParser {
public:
    ExpressionParser(TokenCursor& cursor, NameLookup lookup) : cursor_(cursor), lookup_(std::move(lookup)) {}

    ExpressionValue Parse();
    // An operand of '|': everything binding tighter than it.
    ExpressionValue ParseBitXor();

private:
    ExpressionValue ParseLogicalOr();
    ExpressionValue ParseLogicalAnd();
    ExpressionValue ParseBitOr();
    ExpressionValue ParseBitAnd();
    ExpressionValue ParseEquality();
    ExpressionValue ParseRelational();
    ExpressionValue ParseShift();
    ExpressionValue ParseAdditive();
    ExpressionValue ParseMultiplicative();
    ExpressionValue ParseUnary();
    ExpressionValue ParsePrimary();

    TokenCursor& cursor_;
    NameLookup lookup_;
};
