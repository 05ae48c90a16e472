// Code-page conversion through tables that are read once per code page from glibc's
// iconv: each single byte, and for a double-byte code page each lead byte with every
// trail byte, is decoded by iconv; the encoding table takes, for each character that
// decodes, the bytes iconv's encoder chooses for it. Conversions then run on the tables,
// so that the platform's rules (default character, lone lead bytes, buffer sizes) hold
// the same way for every code page.
#include "platform/kernel/CodePage.h"

#include "platform/kernel/LastError.h"
#include "platform/kernel/WideString.h"

#include <iconv.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

struct CodePageName {
    UINT codePage;
    const char* iconvName;
    bool doubleByte;
};

constexpr CodePageName kCodePages[] = {
    {437, "CP437", false},   {737, "CP737", false},   {775, "CP775", false},
    {850, "CP850", false},   {852, "CP852", false},   {855, "CP855", false},
    {857, "CP857", false},   {860, "CP860", false},   {861, "CP861", false},
    {862, "CP862", false},   {863, "CP863", false},   {864, "CP864", false},
    {865, "CP865", false},   {866, "CP866", false},   {869, "CP869", false},
    {874, "CP874", false},   {932, "CP932", true},    {936, "CP936", true},
    {949, "CP949", true},    {950, "CP950", true},    {1250, "CP1250", false},
    {1251, "CP1251", false}, {1252, "CP1252", false}, {1253, "CP1253", false},
    {1254, "CP1254", false}, {1255, "CP1255", false}, {1256, "CP1256", false},
    {1257, "CP1257", false}, {1258, "CP1258", false}, {1361, "JOHAB", true},
    {20866, "KOI8-R", false}, {21866, "KOI8-U", false},
    {28591, "ISO-8859-1", false}, {28592, "ISO-8859-2", false}, {28593, "ISO-8859-3", false},
    {28594, "ISO-8859-4", false}, {28595, "ISO-8859-5", false}, {28596, "ISO-8859-6", false},
    {28597, "ISO-8859-7", false}, {28598, "ISO-8859-8", false}, {28599, "ISO-8859-9", false},
    {28603, "ISO-8859-13", false}, {28605, "ISO-8859-15", false},
};

constexpr WCHAR kUnicodeDefault = u'?';
constexpr char16_t kNoChar = 0xFFFF;    // table entry: these bytes have no character
constexpr std::uint16_t kNoBytes = 0;   // encoding entry: the character has no bytes

// The tables of one code page. A single byte b decodes to single[b]; a lead byte's row
// holds its 256 pairs. encode[ch] is the byte (below 0x100) or the pair (lead << 8 | trail).
struct CodePageTables {
    bool doubleByte = false;
    std::array<char16_t, 256> single{};
    std::array<bool, 256> lead{};
    std::map<BYTE, std::array<char16_t, 256>> rows;
    std::vector<std::uint16_t> encode = std::vector<std::uint16_t>(0x10000, kNoBytes);
};

class Iconv {
public:
    Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Iconv()
    {
        if (ok())
            iconv_close(cd_);
    }
    Iconv(const Iconv&) = delete;
    Iconv& operator=(const Iconv&) = delete;
    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // Converts the whole input, then flushes the converter's pending state. Returns
    // false with errno EINVAL for an incomplete input, EILSEQ for an invalid one.
    bool run(const char* in, size_t inSize, char* out, size_t outCap, size_t& outSize)
    {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        char* src = const_cast<char*>(in);
        char* dst = out;
        size_t inLeft = inSize;
        size_t outLeft = outCap;
        if (iconv(cd_, &src, &inLeft, &dst, &outLeft) == static_cast<size_t>(-1))
            return false;
        if (iconv(cd_, nullptr, nullptr, &dst, &outLeft) == static_cast<size_t>(-1))
            return false;
        outSize = outCap - outLeft;
        return true;
    }

private:
    iconv_t cd_;
};

// One UTF-16 unit decoded from bytes, kNoChar when iconv has none or gives more than one.
char16_t DecodeBytes(Iconv& decoder, const char* bytes, size_t count, int& error)
{
    char out[8];
    size_t outSize = 0;
    error = 0;
    if (!decoder.run(bytes, count, out, sizeof out, outSize)) {
        error = errno;
        return kNoChar;
    }
    if (outSize != 2)
        return kNoChar;
    return static_cast<char16_t>(static_cast<BYTE>(out[0]) | (static_cast<BYTE>(out[1]) << 8));
}

// The windows code pages leave a few bytes of 0x80-0x9F undefined; the platform passes
// them through as the control character of the same value.
bool PassesUndefinedControls(UINT codePage)
{
    return codePage == 874 || (codePage >= 1250 && codePage <= 1258);
}

// The lead bytes of a double-byte code page, also those of rows iconv leaves empty.
bool IsLeadByteOf(UINT codePage, int b)
{
    switch (codePage) {
    case 932: return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
    case 1361: return (b >= 0x84 && b <= 0xD3) || (b >= 0xD8 && b <= 0xDE) || (b >= 0xE0 && b <= 0xF9);
    default: return b >= 0x81 && b <= 0xFE;
    }
}

void ReadSingleBytes(const CodePageName& name, Iconv& decoder, CodePageTables& t)
{
    for (int b = 0; b < 256; ++b) {
        const char byte = static_cast<char>(b);
        int error = 0;
        t.single[b] = DecodeBytes(decoder, &byte, 1, error);
        if (b == 0)
            t.single[b] = 0;
        if (name.doubleByte && (IsLeadByteOf(name.codePage, b) || (b >= 0x81 && error == EINVAL))) {
            t.lead[b] = true;
            t.single[b] = kNoChar;
        }
        if (t.single[b] == kNoChar && b >= 0x80 && b <= 0x9F && PassesUndefinedControls(name.codePage))
            t.single[b] = static_cast<char16_t>(b);
    }
}

void ReadDoubleBytes(Iconv& decoder, CodePageTables& t)
{
    for (int lead = 0x81; lead < 256; ++lead) {
        if (!t.lead[lead])
            continue;
        auto& row = t.rows[static_cast<BYTE>(lead)];
        for (int trail = 0; trail < 256; ++trail) {
            const char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
            int error = 0;
            row[trail] = trail < 0x40 ? kNoChar : DecodeBytes(decoder, pair, 2, error);
        }
    }
}

// The user-defined areas of code page 936 decode into the private use area.
void AddGbkUserAreas(CodePageTables& t)
{
    char16_t next = 0xE000;
    auto area = [&](int firstLead, int lastLead, int firstTrail, int lastTrail) {
        for (int lead = firstLead; lead <= lastLead; ++lead) {
            t.lead[lead] = true;
            auto& row = t.rows[static_cast<BYTE>(lead)];
            if (row[0] == 0)   // a row iconv did not have
                row.fill(kNoChar);
            for (int trail = firstTrail; trail <= lastTrail; ++trail) {
                if (trail == 0x7F)
                    continue;
                row[trail] = next++;
            }
        }
    };
    area(0xAA, 0xAF, 0xA1, 0xFE);
    area(0xF8, 0xFE, 0xA1, 0xFE);
    area(0xA1, 0xA7, 0x40, 0xA0);
}

std::uint16_t EncodeWithIconv(Iconv& encoder, char16_t ch)
{
    const char in[2] = {static_cast<char>(ch & 0xFF), static_cast<char>(ch >> 8)};
    char out[8];
    size_t outSize = 0;
    if (!encoder.run(in, 2, out, sizeof out, outSize))
        return kNoBytes;
    if (outSize == 1)
        return static_cast<BYTE>(out[0]);
    if (outSize == 2)
        return static_cast<std::uint16_t>((static_cast<BYTE>(out[0]) << 8) | static_cast<BYTE>(out[1]));
    return kNoBytes;
}

// A character's bytes: what iconv's encoder chooses when those bytes decode back to the
// character, otherwise the first bytes in table order that decode to it.
void BuildEncoding(Iconv& encoder, CodePageTables& t)
{
    std::vector<std::uint16_t> first(0x10000, kNoBytes);
    for (int b = 1; b < 256; ++b) {
        const char16_t ch = t.single[b];
        if (!t.lead[b] && ch != kNoChar && first[ch] == kNoBytes)
            first[ch] = static_cast<std::uint16_t>(b);
    }
    for (const auto& [lead, row] : t.rows)
        for (int trail = 0; trail < 256; ++trail)
            if (row[trail] != kNoChar && first[row[trail]] == kNoBytes)
                first[row[trail]] = static_cast<std::uint16_t>((lead << 8) | trail);
    for (int ch = 1; ch < 0x10000; ++ch) {
        if (first[ch] == kNoBytes)
            continue;
        const std::uint16_t chosen = encoder.ok() ? EncodeWithIconv(encoder, static_cast<char16_t>(ch)) : kNoBytes;
        bool roundTrips = false;
        if (chosen != kNoBytes && chosen < 0x100)
            roundTrips = !t.lead[chosen] && t.single[chosen] == ch;
        else if (chosen != kNoBytes) {
            auto row = t.rows.find(static_cast<BYTE>(chosen >> 8));
            roundTrips = row != t.rows.end() && row->second[chosen & 0xFF] == ch;
        }
        t.encode[ch] = roundTrips ? chosen : first[ch];
    }
}

std::unique_ptr<CodePageTables> ReadTables(const CodePageName& name)
{
    Iconv decoder("UTF-16LE", name.iconvName);
    if (!decoder.ok())
        return nullptr;
    Iconv encoder(name.iconvName, "UTF-16LE");
    auto t = std::make_unique<CodePageTables>();
    t->doubleByte = name.doubleByte;
    ReadSingleBytes(name, decoder, *t);
    if (name.doubleByte)
        ReadDoubleBytes(decoder, *t);
    if (name.codePage == 936) {
        t->single[0x80] = 0x20AC;
        AddGbkUserAreas(*t);
    }
    BuildEncoding(encoder, *t);
    return t;
}

UINT ResolveCodePage(UINT codePage)
{
    if (codePage == CP_ACP)
        return 1252;
    if (codePage == CP_OEMCP)
        return 437;
    return codePage;
}

// The tables of a code page, read at its first use; null for an unknown code page. Once
// read, tables stay until the process ends, so a reader needs no lock.
const CodePageTables* TablesOf(UINT codePage)
{
    constexpr size_t kCount = std::size(kCodePages);
    static std::array<std::atomic<const CodePageTables*>, kCount> ready{};
    static std::array<std::unique_ptr<CodePageTables>, kCount> owned;
    static std::mutex lock;
    for (size_t i = 0; i < kCount; ++i) {
        if (kCodePages[i].codePage != codePage)
            continue;
        if (const CodePageTables* t = ready[i].load(std::memory_order_acquire))
            return t;
        std::lock_guard<std::mutex> guard(lock);
        if (!owned[i])
            owned[i] = ReadTables(kCodePages[i]);
        ready[i].store(owned[i].get(), std::memory_order_release);
        return owned[i].get();
    }
    return nullptr;
}

// Collects output units, counting past the end of the buffer so that the caller can
// report an insufficient buffer or answer a size request.
template <typename Unit>
class Output {
public:
    Output(Unit* buffer, int capacity) : buffer_(buffer), capacity_(capacity) {}
    void put(Unit u)
    {
        if (capacity_ > 0 && count_ < capacity_)
            buffer_[count_] = u;
        ++count_;
    }
    // The conversion's result: the count, or 0 with the error when it did not fit.
    int finish() const
    {
        if (capacity_ > 0 && count_ > capacity_) {
            SetLastError(ERROR_INSUFFICIENT_BUFFER);
            return 0;
        }
        return count_;
    }

private:
    Unit* buffer_;
    int capacity_;
    int count_ = 0;
};

int DecodeTables(const CodePageTables& t, DWORD flags, const BYTE* in, int count, Output<WCHAR>& out)
{
    const bool strict = (flags & MB_ERR_INVALID_CHARS) != 0;
    for (int i = 0; i < count; ++i) {
        const BYTE b = in[i];
        char16_t ch = t.single[b];
        if (t.doubleByte && t.lead[b]) {
            if (i + 1 >= count) {
                ch = kNoChar;   // a lead byte that ends the input
            } else {
                auto row = t.rows.find(b);
                const BYTE trail = in[i + 1];
                ch = row != t.rows.end() ? row->second[trail] : kNoChar;
                // An undefined pair whose second byte cannot be a trail byte keeps it.
                if (ch != kNoChar || trail >= 0x40)
                    ++i;
            }
        }
        if (ch == kNoChar) {
            if (strict) {
                SetLastError(ERROR_NO_UNICODE_TRANSLATION);
                return -1;
            }
            ch = kUnicodeDefault;
        }
        out.put(ch);
    }
    return 0;
}

int DecodeUtf8(DWORD flags, const BYTE* in, int count, Output<WCHAR>& out)
{
    const std::string_view bytes(reinterpret_cast<const char*>(in), count);
    const std::u16string wide = Utf8ToUtf16(bytes);
    // Well-formed input, and only that, comes back unchanged from the round trip.
    if ((flags & MB_ERR_INVALID_CHARS) && Utf16ToUtf8(wide) != bytes) {
        SetLastError(ERROR_NO_UNICODE_TRANSLATION);
        return -1;
    }
    for (char16_t u : wide)
        out.put(u);
    return 0;
}

void EncodeTables(const CodePageTables& t, const WCHAR* in, int count, BYTE defaultByte, BOOL& usedDefault,
                  Output<char>& out)
{
    for (int i = 0; i < count; ++i) {
        const char16_t ch = in[i];
        const std::uint16_t bytes = ch == 0 ? 0 : t.encode[ch];
        if (ch != 0 && bytes == kNoBytes) {
            usedDefault = TRUE;
            out.put(static_cast<char>(defaultByte));
        } else if (bytes < 0x100) {
            out.put(static_cast<char>(bytes));
        } else {
            out.put(static_cast<char>(bytes >> 8));
            out.put(static_cast<char>(bytes & 0xFF));
        }
    }
}

} // namespace

UINT GetACP() { return 1252; }

int MultiByteToWideChar(UINT CodePage, DWORD dwFlags, LPCSTR lpMultiByteStr, int cbMultiByte,
                        LPWSTR lpWideCharStr, int cchWideChar)
{
    if (lpMultiByteStr == nullptr || cbMultiByte == 0 || cbMultiByte < -1 || cchWideChar < 0 ||
        (cchWideChar > 0 && lpWideCharStr == nullptr)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const int count = cbMultiByte == -1 ? static_cast<int>(std::char_traits<char>::length(lpMultiByteStr)) + 1
                                        : cbMultiByte;
    const BYTE* in = reinterpret_cast<const BYTE*>(lpMultiByteStr);
    Output<WCHAR> out(lpWideCharStr, cchWideChar);
    const UINT codePage = ResolveCodePage(CodePage);
    int status = 0;
    if (codePage == CP_UTF8) {
        status = DecodeUtf8(dwFlags, in, count, out);
    } else {
        const CodePageTables* t = TablesOf(codePage);
        if (t == nullptr) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return 0;
        }
        status = DecodeTables(*t, dwFlags, in, count, out);
    }
    return status < 0 ? 0 : out.finish();
}

int WideCharToMultiByte(UINT CodePage, DWORD /*dwFlags*/, LPCWSTR lpWideCharStr, int cchWideChar,
                        LPSTR lpMultiByteStr, int cbMultiByte, LPCSTR lpDefaultChar,
                        LPBOOL lpUsedDefaultChar)
{
    if (lpWideCharStr == nullptr || cchWideChar == 0 || cchWideChar < -1 || cbMultiByte < 0 ||
        (cbMultiByte > 0 && lpMultiByteStr == nullptr)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const int count = cchWideChar == -1 ? static_cast<int>(WideLength(lpWideCharStr)) + 1 : cchWideChar;
    Output<char> out(lpMultiByteStr, cbMultiByte);
    const UINT codePage = ResolveCodePage(CodePage);
    if (codePage == CP_UTF8) {
        if (lpDefaultChar != nullptr || lpUsedDefaultChar != nullptr) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return 0;
        }
        for (char c : Utf16ToUtf8(std::u16string_view(lpWideCharStr, count)))
            out.put(c);
        return out.finish();
    }
    const CodePageTables* t = TablesOf(codePage);
    if (t == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    BOOL usedDefault = FALSE;
    const BYTE defaultByte = lpDefaultChar != nullptr ? static_cast<BYTE>(*lpDefaultChar) : BYTE('?');
    EncodeTables(*t, lpWideCharStr, count, defaultByte, usedDefault, out);
    if (lpUsedDefaultChar != nullptr)
        *lpUsedDefaultChar = usedDefault;
    return out.finish();
}
