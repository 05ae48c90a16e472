#pragma once
// Conversions the language-support tests use to write their cases in UTF-16.

#include "dictengine/language/CodePages.h"

#include <string>
#include <string_view>

// The text in the code page, through the system's own converter.
inline std::string ToCodePage(CodePageId codePage, std::u16string_view text)
{
    std::u16string terminated(text);
    std::string out(terminated.size() * 3 + 4, '\0');
    WideToCodePage(codePage, 0, terminated.c_str(), -1, out.data(), static_cast<int>(out.size()), nullptr, nullptr);
    out.resize(std::char_traits<char>::length(out.c_str()));
    return out;
}

inline std::u16string FromCodePage(CodePageId codePage, std::string_view bytes)
{
    std::string terminated(bytes);
    std::u16string out(terminated.size() + 4, u'\0');
    CodePageToWide(codePage, 0, terminated.c_str(), static_cast<int>(terminated.size()), out.data(),
                   static_cast<int>(out.size()));
    out.resize(std::char_traits<char16_t>::length(out.c_str()));
    return out;
}
