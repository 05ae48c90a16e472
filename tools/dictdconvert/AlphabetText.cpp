#include "tools/dictdconvert/AlphabetText.h"

#include "dictengine/language/CodePages.h"
#include "dictengine/language/LanguageFunctions.h"
#include "platform/kernel/WideString.h"
#include "tools/dictdconvert/LetterDecompositions.h"

#include <stdexcept>

namespace {

struct PlainForm {
    char16_t c;
    const char16_t* form;
};

// Characters without a decomposition and their plain forms.
constexpr PlainForm kPlainForms[] = {
    {0x00A0, u" "},   {0x00AB, u"\""},  {0x00BB, u"\""},  {0x00D8, u"O"},   {0x00F8, u"o"},
    {0x0110, u"D"},   {0x0111, u"d"},   {0x0126, u"H"},   {0x0127, u"h"},   {0x0131, u"i"},
    {0x0141, u"L"},   {0x0142, u"l"},   {0x01C3, u"!"},   {0x2010, u"-"},   {0x2011, u"-"},
    {0x2012, u"-"},   {0x2013, u"-"},   {0x2014, u"-"},   {0x2015, u"-"},   {0x2018, u"'"},
    {0x2019, u"'"},   {0x201A, u"'"},   {0x201B, u"'"},   {0x201C, u"\""},  {0x201D, u"\""},
    {0x201E, u"\""},  {0x2026, u"..."}, {0x2032, u"'"},
};

// The faithful form of c inside the alphabet; empty when it has none.
std::u16string AlphabetForm(const SideAlphabet& side, char16_t c)
{
    char16_t x = c;
    while (!side.Has(x)) {
        const LetterDecomposition* d = DecompositionOf(x);
        if (d == nullptr)
            break;
        x = d->base;
    }
    if (side.Has(x))
        return std::u16string(1, x);
    for (const PlainForm& p : kPlainForms) {
        if (p.c != x)
            continue;
        const std::u16string form = p.form;
        for (char16_t f : form)
            if (!side.Has(f))
                return {};
        return form;
    }
    return {};
}

} // namespace

SideAlphabet SideAlphabet::Of(LanguageId language)
{
    LanguageFunctions functions;
    BYTE multiByte[2] = {};
    if (!SetLanguageFunctions(functions, multiByte, language, 1) || functions.alphabet1 == nullptr ||
        LanguageCodePages[language] == 0)
        throw std::invalid_argument("no alphabet for language " + std::to_string(language));
    return SideAlphabet{LanguageCodePages[language], functions.alphabet1};
}

bool SideAlphabet::Has(char16_t c) const
{
    for (const char16_t* p = alphabet; *p != 0; ++p)
        if (*p == c)
            return true;
    return false;
}

SideText ToSideText(const SideAlphabet& side, const std::string& utf8)
{
    SideText result;
    std::u16string text;
    for (char16_t c : Utf8ToUtf16(utf8)) {
        if (IsCombiningMark(c)) {
            const char16_t composed = text.empty() ? 0 : ComposedLetter(text.back(), c);
            if (composed != 0 && side.Has(composed)) {
                text.back() = composed;
            } else {
                ++result.accentsRemoved;
            }
            continue;
        }
        if (side.Has(c)) {
            text += c;
            continue;
        }
        const std::u16string form = AlphabetForm(side, c);
        if (form.empty()) {
            text += c;
        } else {
            text += form;
            ++result.charactersReplaced;
        }
    }
    for (char16_t c : text) {
        const int b = SingleByteOf(side.codePage, c);
        if (b <= 0) {
            result.unwritable = c;
            result.bytes.clear();
            return result;
        }
        result.bytes += static_cast<char>(b);
    }
    result.written = true;
    return result;
}
