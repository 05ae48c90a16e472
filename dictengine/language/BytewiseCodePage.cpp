#include "dictengine/language/BytewiseCodePage.h"

#include "dictengine/language/CodePages.h"

#include <cstring>
#include <mutex>
#include <unordered_map>

namespace {

// The code pages whose converter maps each byte through one table, without looking at
// its neighbours (no lead bytes, no combining, no reordering).
bool ConvertsBytewise(CodePageId codePage)
{
    switch (codePage) {
    case 1250:
    case 1251:
    case 1252:
    case 1254:
    case 1257: return true;
    default: return false;
    }
}

} // namespace

void BytewiseCodePage::Build(CodePageId page)
{
    // The converters are fixed tables: a page's table is worked out once per process and
    // copied to every later build (each side of every opened set builds one).
    static std::mutex mutex;
    static std::vector<BytewiseCodePage> built;
    {
        std::lock_guard<std::mutex> lock(mutex);
        for (const BytewiseCodePage& known : built) {
            if (known.codePage == page) {
                *this = known;
                return;
            }
        }
    }
    Convert(page);
    std::lock_guard<std::mutex> lock(mutex);
    built.push_back(*this);
}

void BytewiseCodePage::Convert(CodePageId page)
{
    Clear();
    codePage = page;
    if (!ConvertsBytewise(page))
        return;
    // Each byte's unit as the converter gives it, undefined bytes included: the code page
    // converts byte by byte, so one conversion of all bytes gives them all.
    char all[256];
    for (int b = 1; b < 256; ++b)
        all[b - 1] = static_cast<char>(b);
    all[255] = 0;
    WCHAR units[257] = {};
    CodePageToWide(page, 0, all, 255, units, 257);
    for (int b = 1; b < 256; ++b)
        chars[b] = units[b - 1];
    bytewise = true;
    unitPerByte = true;
    for (int b = 1; b < 256; ++b)
        unitPerByte = unitPerByte && chars[b] != 0;
    // A byte's character as CharOfSingleByte gives it: none for the converter's default
    // character that stands for an undefined byte.
    WCHAR single[256] = {};
    std::unordered_map<WCHAR, int> uses;
    for (int b = 1; b < 256; ++b) {
        single[b] = chars[b] != u'?' || b == '?' ? chars[b] : 0;
        if (single[b] != 0)
            ++uses[single[b]];
    }
    // The bytes the converter writes for the distinct characters, in one conversion too.
    WCHAR distinctChars[256] = {};
    BYTE distinctBytes[256] = {};
    int count = 0;
    for (int b = 1; b < 256; ++b) {
        if (single[b] == 0 || uses[single[b]] != 1)
            continue;
        distinct[b] = 1;
        distinctChars[count] = single[b];
        distinctBytes[count++] = static_cast<BYTE>(b);
    }
    allButZero = count == 255;
    char encoded[257] = {};
    if (count > 0)
        WideToCodePage(page, 0, distinctChars, count, encoded, 257, nullptr, nullptr);
    for (int k = 0; k < count; ++k) {
        const int b = distinctBytes[k];
        if (static_cast<BYTE>(encoded[k]) != b)
            continue;
        const int high = single[b] >> 8;
        if (pageOf[high] == 0) {
            pageOf[high] = static_cast<BYTE>(pages.size());
            pages.push_back({});
        }
        pages[pageOf[high]][single[b] & 0xFF] = static_cast<BYTE>(b);
    }
}

void BytewiseCodePage::Clear()
{
    codePage = 0;
    bytewise = false;
    unitPerByte = false;
    for (WCHAR& ch : chars)
        ch = 0;
    std::memset(distinct, 0, sizeof(distinct));
    allButZero = false;
    for (BYTE& index : pageOf)
        index = 0;
    pages.assign(1, {});
}

bool BytewiseCodePage::AllOf(const char* text, size_t length) const
{
    // Where every byte but 0 is distinct, only a 0 among the bytes can make the answer no.
    if (allButZero)
        return std::memchr(text, 0, length) == nullptr;
    // Without a branch per byte: the texts are short and nearly always all distinct.
    const BYTE* p = reinterpret_cast<const BYTE*>(text);
    unsigned all = 1;
    for (size_t i = 0; i < length; ++i)
        all &= distinct[p[i]];
    return all != 0;
}

int BytewiseCodePage::SameText(const char* a, size_t lengthA, const char* b, size_t lengthB) const
{
    const size_t common = lengthA < lengthB ? lengthA : lengthB;
    size_t i = 0;
    while (i < common && a[i] == b[i])
        ++i;
    if (i == common && lengthA == lengthB)
        return 1;
    if (!unitPerByte)
        return -1;
    if (lengthA != lengthB)
        return 0;
    return Has(static_cast<BYTE>(a[i])) && Has(static_cast<BYTE>(b[i])) ? 0 : -1;
}

bool BytewiseCodePage::Decode(const char* text, WCHAR* out, int outSize, int* written) const
{
    if (!bytewise || text == nullptr || out == nullptr || outSize <= 0)
        return false;
    // The converter's count takes the terminator in; a text that does not fit goes to the
    // converter, which reports the short buffer.
    const size_t count = std::strlen(text) + 1;
    if (count > static_cast<size_t>(outSize))
        return false;
    for (size_t i = 0; i + 1 < count; ++i)
        out[i] = chars[static_cast<BYTE>(text[i])];
    out[count - 1] = 0;
    if (count < static_cast<size_t>(outSize))
        out[count] = 0;
    *written = static_cast<int>(count);
    return true;
}

bool BytewiseCodePage::Encode(const WCHAR* text, char* out, int outSize, int* written) const
{
    if (!bytewise || text == nullptr || out == nullptr || outSize <= 0)
        return false;
    // A short text is encoded in one pass into a buffer of its own, so that out stays
    // untouched when a character has no byte.
    char bytes[256];
    size_t n = 0;
    for (; n < sizeof(bytes) && text[n] != 0; ++n) {
        const BYTE b = ByteOf(text[n]);
        if (b == 0)
            return false;
        bytes[n] = static_cast<char>(b);
    }
    if (n < sizeof(bytes)) {
        if (n + 1 > static_cast<size_t>(outSize))
            return false;
        std::memcpy(out, bytes, n);
        out[n] = 0;
        if (n + 1 < static_cast<size_t>(outSize))
            out[n + 1] = 0;
        *written = static_cast<int>(n + 1);
        return true;
    }
    size_t count = n;
    while (text[count] != 0) {
        if (ByteOf(text[count]) == 0)
            return false;
        ++count;
    }
    // The converter's count takes the terminator in.
    ++count;
    if (count > static_cast<size_t>(outSize))
        return false;
    for (size_t i = 0; i + 1 < count; ++i)
        out[i] = static_cast<char>(ByteOf(text[i]));
    out[count - 1] = 0;
    if (count < static_cast<size_t>(outSize))
        out[count] = 0;
    *written = static_cast<int>(count);
    return true;
}
