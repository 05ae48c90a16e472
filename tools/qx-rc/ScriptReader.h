#pragma once
// The pieces that the statements of a resource script are made of: keywords (in any
// case), BEGIN/END or braces, numbers as expressions, styles with NOT, strings
// (adjacent strings join), resource names, memory options and the optional statements
// LANGUAGE, CHARACTERISTICS and VERSION.

#include "platform/kernel/BaseTypes.h"
#include "tools/qx-rc/Expression.h"
#include "tools/qx-rc/ResourceScript.h"
#include "tools/qx-rc/TokenCursor.h"

#include <string>
#include <vector>

class ScriptReader {
public:
    ScriptReader(const std::vector<Token>& tokens, SourcePosition endPosition);

    bool AtEnd() const { return cursor_.AtEnd(); }
    SourcePosition Position() const { return cursor_.Position(); }
    [[noreturn]] void Fail(const std::string& message) const;

    bool AtKeyword(const char* keyword, size_t ahead = 0) const;
    bool AcceptKeyword(const char* keyword);
    bool AtString() const;
    bool AtComma() const;
    bool AcceptComma() { return cursor_.AcceptPunctuator(","); }
    void ExpectComma(const char* before);
    void ExpectBegin();
    bool AcceptEnd();

    // A numeric expression, range-checked for its field.
    ExpressionValue ReadValue(const char* what);
    WORD ReadWord(const char* what);
    SHORT ReadShort(const char* what);
    DWORD ReadDword(const char* what);
    // A style: terms joined by '|', where "NOT term" clears the term's bits from what
    // stands so far; the evaluation starts from start.
    DWORD ReadStyle(DWORD start, const char* what);
    // One string, or several written next to each other, joined.
    std::u16string ReadString(const char* what);
    // A resource name or type: a number, or an identifier or string (kept in upper case).
    ResourceKey ReadKey(const char* what);
    // LANGUAGE's two numbers, as the language id they make.
    WORD ReadLanguage();

    // Skips the memory options that may follow a resource's type.
    void SkipMemoryOptions();
    // LANGUAGE (which sets language), CHARACTERISTICS or VERSION; false when none stands here.
    bool AcceptCommonOption(WORD& language);

    const Token& Next() { return cursor_.Next(); }
    const Token* Peek(size_t ahead = 0) const { return cursor_.Peek(ahead); }

private:
    // A value between lowest and highest; fault says what is wrong with any other.
    std::int64_t ReadRanged(const char* what, std::int64_t lowest, std::int64_t highest, const char* fault);

    TokenCursor cursor_;
};

// Upper case for the ASCII letters, as resource names and types are kept.
std::u16string UpperCaseName(const std::u16string& name);
