#include "tools/qx-rc/Lexer.h"

#include "platform/kernel/WideString.h"

#include <iconv.h>

#include <array>
#include <cctype>
#include <cstring>

namespace {

bool IsIdentifierStart(char c)
{
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}

bool IsIdentifierChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Skips a quoted literal starting at line[i] (the opening quote); returns the index
// after its closing quote, or npos when the line ends first.
size_t SkipQuoted(const std::string& line, size_t i)
{
    char quote = line[i++];
    while (i < line.size()) {
        if (line[i] == '\\' && i + 1 < line.size()) {
            i += 2;
        } else if (line[i] == quote) {
            // A doubled quote inside a string stands for one quote.
            if (quote == '"' && i + 1 < line.size() && line[i + 1] == '"')
                i += 2;
            else
                return i + 1;
        } else {
            ++i;
        }
    }
    return std::string::npos;
}

Token ReadNumber(const std::string& line, size_t& i, const SourcePosition& position)
{
    Token token;
    token.kind = TokenKind::Number;
    token.position = position;
    size_t start = i;
    std::uint64_t value = 0;
    bool hex = line.compare(i, 2, "0x") == 0 || line.compare(i, 2, "0X") == 0;
    if (hex) {
        i += 2;
        if (i >= line.size() || HexValue(line[i]) < 0)
            throw ScriptError(position, "a hexadecimal number needs digits after 0x");
        while (i < line.size() && HexValue(line[i]) >= 0) {
            value = value * 16 + static_cast<std::uint64_t>(HexValue(line[i++]));
            if (value > 0xFFFFFFFFu)
                throw ScriptError(position, "number too large for 32 bits");
        }
    } else {
        while (i < line.size() && std::isdigit(static_cast<unsigned char>(line[i]))) {
            value = value * 10 + static_cast<std::uint64_t>(line[i++] - '0');
            if (value > 0xFFFFFFFFu)
                throw ScriptError(position, "number too large for 32 bits");
        }
    }
    while (i < line.size() && std::strchr("lLuU", line[i]) != nullptr && line[i] != '\0') {
        if (line[i] == 'l' || line[i] == 'L')
            token.isLong = true;
        ++i;
    }
    if (i < line.size() && IsIdentifierChar(line[i]))
        throw ScriptError(position, "malformed number '" + line.substr(start, i - start + 1) + "'");
    token.number = static_cast<std::uint32_t>(value);
    token.text = line.substr(start, i - start);
    return token;
}

// A byte of a narrow string in the default 8-bit code page (1252), as the platform reads
// such text; the five bytes 1252 leaves undefined stand for the control of that number.
char16_t DefaultCodePageUnit(unsigned byte)
{
    if (byte < 0x80)
        return static_cast<char16_t>(byte);
    static const std::array<char16_t, 128> kUpperHalf = [] {
        std::array<char16_t, 128> units{};
        iconv_t decoder = iconv_open("UTF-16LE", "CP1252");
        for (unsigned b = 0x80; b <= 0xFF; ++b) {
            char in = static_cast<char>(b);
            unsigned char out[4] = {};
            char* inPointer = &in;
            char* outPointer = reinterpret_cast<char*>(out);
            size_t inLeft = 1;
            size_t outLeft = sizeof out;
            bool decoded = decoder != reinterpret_cast<iconv_t>(-1)
                && iconv(decoder, &inPointer, &inLeft, &outPointer, &outLeft) != static_cast<size_t>(-1)
                && outLeft == 2;
            units[b - 0x80] = decoded ? static_cast<char16_t>(out[0] | out[1] << 8) : static_cast<char16_t>(b);
        }
        if (decoder != reinterpret_cast<iconv_t>(-1))
            iconv_close(decoder);
        return units;
    }();
    return kUpperHalf[byte - 0x80];
}

// One escape after a backslash at line[i]; appends the unit and moves i past it. A wide
// string's \x and octal escapes give one UTF-16 unit (four hexadecimal digits at most), a
// narrow string's one byte (two digits) read in the default code page; \a is the backspace
// unit 0x08 that marks the right-aligned part of a menu text.
void ReadEscape(const std::string& line, size_t& i, bool wide, std::u16string& out, const SourcePosition& position)
{
    auto unit = [wide](unsigned value) {
        return wide ? static_cast<char16_t>(value) : DefaultCodePageUnit(value & 0xFF);
    };
    char c = line[i++];
    switch (c) {
    case 'n': out.push_back(u'\n'); return;
    case 'r': out.push_back(u'\r'); return;
    case 't': out.push_back(u'\t'); return;
    case 'a': out.push_back(u'\b'); return;
    case 'b': out.push_back(u'\b'); return;
    case 'f': out.push_back(u'\f'); return;
    case 'v': out.push_back(u'\v'); return;
    case '\\': out.push_back(u'\\'); return;
    case '"': out.push_back(u'"'); return;
    case '\'': out.push_back(u'\''); return;
    case 'x': {
        const int maxDigits = wide ? 4 : 2;
        unsigned value = 0;
        int digits = 0;
        while (digits < maxDigits && i < line.size() && HexValue(line[i]) >= 0) {
            value = value * 16 + static_cast<unsigned>(HexValue(line[i++]));
            ++digits;
        }
        if (digits == 0)
            throw ScriptError(position, "\\x needs hexadecimal digits");
        out.push_back(unit(value));
        return;
    }
    default:
        if (c >= '0' && c <= '7') {
            unsigned value = static_cast<unsigned>(c - '0');
            for (int digits = 1; digits < 3 && i < line.size() && line[i] >= '0' && line[i] <= '7'; ++digits)
                value = value * 8 + static_cast<unsigned>(line[i++] - '0');
            out.push_back(unit(value));
            return;
        }
        throw ScriptError(position, std::string("unknown escape \\") + c);
    }
}

Token ReadString(const std::string& line, size_t& i, bool wide, const SourcePosition& position)
{
    Token token;
    token.kind = TokenKind::String;
    token.isWide = wide;
    token.position = position;
    ++i; // the opening quote
    std::string plain; // UTF-8 text between escapes
    auto flush = [&] {
        token.string += Utf8ToUtf16(plain);
        plain.clear();
    };
    for (;;) {
        if (i >= line.size())
            throw ScriptError(position, "string not closed on its line");
        char c = line[i];
        if (c == '"') {
            if (i + 1 < line.size() && line[i + 1] == '"') {
                plain.push_back('"');
                i += 2;
                continue;
            }
            ++i;
            break;
        }
        if (c == '\\' && i + 1 < line.size()) {
            flush();
            ++i;
            ReadEscape(line, i, wide, token.string, position);
            continue;
        }
        plain.push_back(c);
        ++i;
    }
    flush();
    return token;
}

} // namespace

std::string StripComments(const std::string& line, bool& inBlockComment, const SourcePosition& position)
{
    std::string out;
    size_t i = 0;
    while (i < line.size()) {
        if (inBlockComment) {
            size_t end = line.find("*/", i);
            if (end == std::string::npos)
                return out;
            inBlockComment = false;
            i = end + 2;
            out.push_back(' ');
            continue;
        }
        char c = line[i];
        if (c == '"' || c == '\'') {
            size_t end = SkipQuoted(line, i);
            if (end == std::string::npos) {
                if (c == '"')
                    throw ScriptError(position, "string not closed on its line");
                end = line.size(); // a stray apostrophe in a header's text
            }
            out.append(line, i, end - i);
            i = end;
        } else if (line.compare(i, 2, "//") == 0) {
            return out;
        } else if (line.compare(i, 2, "/*") == 0) {
            inBlockComment = true;
            i += 2;
        } else {
            out.push_back(c);
            ++i;
        }
    }
    return out;
}

std::vector<Token> TokeniseLine(const std::string& line, const SourcePosition& position)
{
    static const char* const kTwoCharPunctuators[] = {"==", "!=", "<=", ">=", "&&", "||", "<<", ">>"};
    std::vector<Token> tokens;
    size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
        } else if ((c == 'L' || c == 'l') && i + 1 < line.size() && line[i + 1] == '"') {
            ++i;
            tokens.push_back(ReadString(line, i, true, position));
        } else if (IsIdentifierStart(c)) {
            Token token;
            token.kind = TokenKind::Identifier;
            token.position = position;
            size_t start = i;
            while (i < line.size() && IsIdentifierChar(line[i]))
                ++i;
            token.text = line.substr(start, i - start);
            tokens.push_back(std::move(token));
        } else if (std::isdigit(static_cast<unsigned char>(c))) {
            tokens.push_back(ReadNumber(line, i, position));
        } else if (c == '"') {
            tokens.push_back(ReadString(line, i, false, position));
        } else {
            Token token;
            token.kind = TokenKind::Punctuator;
            token.position = position;
            token.text = std::string(1, c);
            for (const char* two : kTwoCharPunctuators) {
                if (line.compare(i, 2, two) == 0)
                    token.text = two;
            }
            if (token.text.size() == 1 && std::strchr(",|&+-*/%~!^()<>{}=#", c) == nullptr)
                throw ScriptError(position, std::string("unexpected character '") + c + "'");
            i += token.text.size();
            tokens.push_back(std::move(token));
        }
    }
    return tokens;
}
