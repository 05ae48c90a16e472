#include "tools/qx-rc/ScriptReader.h"

#include "platform/kernel/WideString.h"
#include "tools/qx-rc/StyleNames.h"

#include <cctype>
#include <strings.h>

namespace {

bool LookupStyleName(const Token& token, std::int64_t& value)
{
    return FindStyleName(token.text, value);
}

const char* const kMemoryOptions[] = {"PRELOAD", "LOADONCALL", "FIXED",  "MOVEABLE",
                                      "DISCARDABLE", "PURE",    "IMPURE", "SHARED", "NONSHARED"};

} // namespace

std::u16string UpperCaseName(const std::u16string& name)
{
    std::u16string upper = name;
    for (char16_t& c : upper) {
        if (c >= u'a' && c <= u'z')
            c = static_cast<char16_t>(c - u'a' + u'A');
    }
    return upper;
}

std::string ResourceKey::Describe() const
{
    return isName ? "\"" + Utf16ToUtf8(name) + "\"" : std::to_string(number);
}

ScriptReader::ScriptReader(const std::vector<Token>& tokens, SourcePosition endPosition)
    : cursor_(tokens, std::move(endPosition))
{
}

void ScriptReader::Fail(const std::string& message) const
{
    throw ScriptError(Position(), message);
}

bool ScriptReader::AtKeyword(const char* keyword, size_t ahead) const
{
    const Token* token = cursor_.Peek(ahead);
    return token != nullptr && token->kind == TokenKind::Identifier && strcasecmp(token->text.c_str(), keyword) == 0;
}

bool ScriptReader::AcceptKeyword(const char* keyword)
{
    if (!AtKeyword(keyword))
        return false;
    cursor_.Next();
    return true;
}

bool ScriptReader::AtString() const
{
    const Token* token = cursor_.Peek();
    return token != nullptr && token->kind == TokenKind::String;
}

bool ScriptReader::AtComma() const
{
    const Token* token = cursor_.Peek();
    return token != nullptr && token->IsPunctuator(",");
}

void ScriptReader::ExpectComma(const char* before)
{
    if (!AcceptComma())
        Fail(std::string("expected ',' before the ") + before);
}

void ScriptReader::ExpectBegin()
{
    if (!AcceptKeyword("BEGIN") && !cursor_.AcceptPunctuator("{"))
        Fail(cursor_.AtEnd() ? "expected BEGIN" : "expected BEGIN, found " + Describe(*cursor_.Peek()));
}

bool ScriptReader::AcceptEnd()
{
    if (cursor_.AtEnd())
        Fail("END missing at the end of the script");
    return AcceptKeyword("END") || cursor_.AcceptPunctuator("}");
}

ExpressionValue ScriptReader::ReadValue(const char* what)
{
    if (cursor_.AtEnd())
        Fail(std::string("expected the ") + what);
    ExpressionParser parser(cursor_, LookupStyleName);
    return parser.Parse();
}

std::int64_t ScriptReader::ReadRanged(const char* what, std::int64_t lowest, std::int64_t highest,
                                      const char* fault)
{
    SourcePosition at = Position();
    std::int64_t value = ReadValue(what).value;
    if (value < lowest || value > highest)
        throw ScriptError(at, std::string("the ") + what + " " + std::to_string(value) + " " + fault);
    return value;
}

WORD ScriptReader::ReadWord(const char* what)
{
    return static_cast<WORD>(ReadRanged(what, -32768, 0xFFFF, "does not fit in 16 bits"));
}

SHORT ScriptReader::ReadShort(const char* what)
{
    return static_cast<SHORT>(ReadRanged(what, -32768, 32767, "is out of range"));
}

DWORD ScriptReader::ReadDword(const char* what)
{
    return static_cast<DWORD>(ReadRanged(what, -2147483648LL, 0xFFFFFFFFLL, "does not fit in 32 bits"));
}

DWORD ScriptReader::ReadStyle(DWORD start, const char* what)
{
    DWORD style = start;
    do {
        bool clear = AcceptKeyword("NOT");
        if (cursor_.AtEnd())
            Fail(std::string("expected the ") + what);
        SourcePosition at = Position();
        ExpressionParser parser(cursor_, LookupStyleName);
        std::int64_t term = parser.ParseBitXor().value;
        if (term < -2147483648LL || term > 0xFFFFFFFFLL)
            throw ScriptError(at, std::string("the ") + what + " does not fit in 32 bits");
        if (clear)
            style &= ~static_cast<DWORD>(term);
        else
            style |= static_cast<DWORD>(term);
    } while (cursor_.AcceptPunctuator("|"));
    return style;
}

std::u16string ScriptReader::ReadString(const char* what)
{
    if (!AtString())
        Fail(std::string("expected the ") + what + " in quotes"
             + (cursor_.AtEnd() ? std::string() : ", found " + Describe(*cursor_.Peek())));
    std::u16string text;
    while (AtString())
        text += cursor_.Next().string;
    return text;
}

ResourceKey ScriptReader::ReadKey(const char* what)
{
    const Token* token = cursor_.Peek();
    if (token == nullptr)
        Fail(std::string("expected the ") + what);
    if (token->kind == TokenKind::Identifier) {
        ResourceKey key;
        key.isName = true;
        key.name = UpperCaseName(Utf8ToUtf16(cursor_.Next().text));
        return key;
    }
    if (token->kind == TokenKind::String) {
        ResourceKey key;
        key.isName = true;
        key.name = UpperCaseName(cursor_.Next().string);
        if (key.name.empty())
            Fail(std::string("the ") + what + " must not be empty");
        return key;
    }
    return ResourceKey::Number(ReadWord(what));
}

WORD ScriptReader::ReadLanguage()
{
    SourcePosition at = Position();
    WORD primary = ReadWord("language");
    ExpectComma("sublanguage");
    WORD sub = ReadWord("sublanguage");
    if (primary > 0x3FF || sub > 0x3F)
        throw ScriptError(at, "language " + std::to_string(primary) + ", " + std::to_string(sub) + " is out of range");
    return static_cast<WORD>((sub << 10) | primary);
}

void ScriptReader::SkipMemoryOptions()
{
    for (bool found = true; found;) {
        found = false;
        for (const char* option : kMemoryOptions) {
            if (AcceptKeyword(option))
                found = true;
        }
    }
}

bool ScriptReader::AcceptCommonOption(WORD& language)
{
    if (AcceptKeyword("LANGUAGE")) {
        language = ReadLanguage();
        return true;
    }
    if (AcceptKeyword("CHARACTERISTICS") || AcceptKeyword("VERSION")) {
        ReadDword("value");
        return true;
    }
    return false;
}
