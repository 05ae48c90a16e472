#include "tools/qx-rc/Expression.h"

namespace {

ExpressionValue Combine(const ExpressionValue& a, const ExpressionValue& b, std::int64_t value)
{
    return {value, a.isLong || b.isLong};
}

} // namespace

ExpressionValue ExpressionParser::Parse()
{
    return ParseLogicalOr();
}

ExpressionValue ExpressionParser::ParseLogicalOr()
{
    ExpressionValue v = ParseLogicalAnd();
    while (cursor_.AcceptPunctuator("||")) {
        ExpressionValue r = ParseLogicalAnd();
        v = Combine(v, r, (v.value != 0 || r.value != 0) ? 1 : 0);
    }
    return v;
}

ExpressionValue ExpressionParser::ParseLogicalAnd()
{
    ExpressionValue v = ParseBitOr();
    while (cursor_.AcceptPunctuator("&&")) {
        ExpressionValue r = ParseBitOr();
        v = Combine(v, r, (v.value != 0 && r.value != 0) ? 1 : 0);
    }
    return v;
}

ExpressionValue ExpressionParser::ParseBitOr()
{
    ExpressionValue v = ParseBitXor();
    while (cursor_.AcceptPunctuator("|")) {
        ExpressionValue r = ParseBitXor();
        v = Combine(v, r, v.value | r.value);
    }
    return v;
}

ExpressionValue ExpressionParser::ParseBitXor()
{
    ExpressionValue v = ParseBitAnd();
    while (cursor_.AcceptPunctuator("^")) {
        ExpressionValue r = ParseBitAnd();
        v = Combine(v, r, v.value ^ r.value);
    }
    return v;
}

ExpressionValue ExpressionParser::ParseBitAnd()
{
    ExpressionValue v = ParseEquality();
    while (cursor_.AcceptPunctuator("&")) {
        ExpressionValue r = ParseEquality();
        v = Combine(v, r, v.value & r.value);
    }
    return v;
}

ExpressionValue ExpressionParser::ParseEquality()
{
    ExpressionValue v = ParseRelational();
    for (;;) {
        if (cursor_.AcceptPunctuator("==")) {
            ExpressionValue r = ParseRelational();
            v = Combine(v, r, v.value == r.value);
        } else if (cursor_.AcceptPunctuator("!=")) {
            ExpressionValue r = ParseRelational();
            v = Combine(v, r, v.value != r.value);
        } else {
            return v;
        }
    }
}

ExpressionValue ExpressionParser::ParseRelational()
{
    ExpressionValue v = ParseShift();
    for (;;) {
        if (cursor_.AcceptPunctuator("<")) {
            ExpressionValue r = ParseShift();
            v = Combine(v, r, v.value < r.value);
        } else if (cursor_.AcceptPunctuator("<=")) {
            ExpressionValue r = ParseShift();
            v = Combine(v, r, v.value <= r.value);
        } else if (cursor_.AcceptPunctuator(">")) {
            ExpressionValue r = ParseShift();
            v = Combine(v, r, v.value > r.value);
        } else if (cursor_.AcceptPunctuator(">=")) {
            ExpressionValue r = ParseShift();
            v = Combine(v, r, v.value >= r.value);
        } else {
            return v;
        }
    }
}

ExpressionValue ExpressionParser::ParseShift()
{
    ExpressionValue v = ParseAdditive();
    for (;;) {
        bool left = cursor_.AcceptPunctuator("<<");
        if (!left && !cursor_.AcceptPunctuator(">>"))
            return v;
        SourcePosition at = cursor_.Position();
        ExpressionValue r = ParseAdditive();
        if (r.value < 0 || r.value > 31)
            throw ScriptError(at, "shift count out of range");
        v = Combine(v, r, left ? static_cast<std::int64_t>(static_cast<std::uint64_t>(v.value) << r.value)
                                : v.value >> r.value);
    }
}

ExpressionValue ExpressionParser::ParseAdditive()
{
    ExpressionValue v = ParseMultiplicative();
    for (;;) {
        if (cursor_.AcceptPunctuator("+")) {
            ExpressionValue r = ParseMultiplicative();
            v = Combine(v, r, v.value + r.value);
        } else if (cursor_.AcceptPunctuator("-")) {
            ExpressionValue r = ParseMultiplicative();
            v = Combine(v, r, v.value - r.value);
        } else {
            return v;
        }
    }
}

ExpressionValue ExpressionParser::ParseMultiplicative()
{
    ExpressionValue v = ParseUnary();
    for (;;) {
        bool multiply = cursor_.AcceptPunctuator("*");
        bool divide = !multiply && cursor_.AcceptPunctuator("/");
        bool remainder = !multiply && !divide && cursor_.AcceptPunctuator("%");
        if (!multiply && !divide && !remainder)
            return v;
        SourcePosition at = cursor_.Position();
        ExpressionValue r = ParseUnary();
        if (!multiply && r.value == 0)
            throw ScriptError(at, "division by zero");
        v = Combine(v, r, multiply ? v.value * r.value : divide ? v.value / r.value : v.value % r.value);
    }
}

ExpressionValue ExpressionParser::ParseUnary()
{
    if (cursor_.AcceptPunctuator("-")) {
        ExpressionValue v = ParseUnary();
        return {-v.value, v.isLong};
    }
    if (cursor_.AcceptPunctuator("+"))
        return ParseUnary();
    if (cursor_.AcceptPunctuator("~")) {
        ExpressionValue v = ParseUnary();
        // Complements are taken in 32 bits, as the values they combine with are.
        return {static_cast<std::int64_t>(~static_cast<std::uint32_t>(v.value)), v.isLong};
    }
    if (cursor_.AcceptPunctuator("!")) {
        ExpressionValue v = ParseUnary();
        return {v.value == 0 ? 1 : 0, v.isLong};
    }
    return ParsePrimary();
}

ExpressionValue ExpressionParser::ParsePrimary()
{
    SourcePosition at = cursor_.Position();
    if (cursor_.AcceptPunctuator("(")) {
        ExpressionValue v = Parse();
        if (!cursor_.AcceptPunctuator(")"))
            throw ScriptError(cursor_.Position(), "expected ')'");
        return v;
    }
    const Token* token = cursor_.Peek();
    if (token == nullptr)
        throw ScriptError(at, "expected a number");
    if (token->kind == TokenKind::Number) {
        cursor_.Next();
        return {token->number, token->isLong};
    }
    if (token->kind == TokenKind::Identifier) {
        std::int64_t value = 0;
        if (lookup_ && lookup_(*token, value)) {
            cursor_.Next();
            return {value, false};
        }
        throw ScriptError(at, "'" + token->text + "' is not a defined name");
    }
    throw ScriptError(at, "expected a number, found " + Describe(*token));
}
