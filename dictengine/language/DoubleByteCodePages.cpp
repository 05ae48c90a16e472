// The double-byte code pages 950 (Big5), 936 (GBK), 949 (Korean) and 932 (Shift-JIS).
// Their tables are the platform's code pages as the system carries them; they are read
// once, at first use, from the platform's converter and then stay constant.
#include "dictengine/language/CodePages.h"

#include "dictengine/language/TextLength.h"
#include "platform/kernel/CodePage.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace {

using Row = std::array<WCHAR, 256>;

// The rows of a code page, one per lead byte from firstLead on, and for the way back the
// byte pair of each character (lead << 8 | trail, 0 for none): the first pair in row
// order that holds it.
struct DoubleByteTable {
    BYTE firstLead = 0;
    std::vector<Row> rows;
    std::vector<WORD> pairOf;

    const Row* RowOf(BYTE lead) const
    {
        if (lead < firstLead || lead - firstLead >= static_cast<int>(rows.size()))
            return nullptr;
        return &rows[lead - firstLead];
    }
};

// The platform's character for a byte pair, 0 when it has none.
WCHAR PlatformPair(UINT codePage, BYTE lead, BYTE trail)
{
    const char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
    WCHAR ch = 0;
    if (MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, pair, 2, &ch, 1) != 1)
        return 0;
    return ch;
}

// Fills the table's way back from its rows (once they are final).
DoubleByteTable WithPairs(DoubleByteTable table)
{
    table.pairOf.assign(0x10000, 0);
    for (size_t r = 0; r < table.rows.size(); ++r)
        for (int trail = 0; trail < 256; ++trail) {
            WORD& pair = table.pairOf[table.rows[r][trail]];
            if (pair == 0)
                pair = static_cast<WORD>(((table.firstLead + r) << 8) | trail);
        }
    table.pairOf[0] = 0;
    return table;
}

DoubleByteTable ReadRows(UINT codePage, BYTE firstLead, BYTE lastLead, WCHAR undefined)
{
    DoubleByteTable table;
    table.firstLead = firstLead;
    for (int lead = firstLead; lead <= lastLead; ++lead) {
        Row row{};
        for (int trail = 0x40; trail < 0x100; ++trail) {
            const WCHAR ch = PlatformPair(codePage, static_cast<BYTE>(lead), static_cast<BYTE>(trail));
            row[trail] = ch != 0 ? ch : undefined;
        }
        for (int trail = 0; trail < 0x40; ++trail)
            row[trail] = undefined;
        table.rows.push_back(row);
    }
    return table;
}

const DoubleByteTable& Big5Table()
{
    static const DoubleByteTable table = [] {
        DoubleByteTable t = ReadRows(950, 0xA1, 0xF9, 0);
        // The pairs C6 A1 ... C8 FE are private-use characters in this table.
        WCHAR next = 0xF6B1;
        for (int lead = 0xC6; lead <= 0xC8; ++lead)
            for (int trail = lead == 0xC6 ? 0xA1 : 0x40; trail <= 0xFE; ++trail)
                if (trail <= 0x7E || trail >= 0xA1)
                    t.rows[lead - 0xA1][trail] = next++;
        return WithPairs(std::move(t));
    }();
    return table;
}

const DoubleByteTable& GbTable()
{
    static const DoubleByteTable table = WithPairs(ReadRows(936, 0x81, 0xFE, 0));
    return table;
}

const DoubleByteTable& KoreanTable()
{
    static const DoubleByteTable table = WithPairs(ReadRows(949, 0x81, 0xC8, 0));
    return table;
}

int DecodeDoubleByte(const DoubleByteTable& table, const char* text, int length, WCHAR* out, int outSize)
{
    if (outSize <= 0)
        return 0;
    const size_t n = TextLength(text, length);
    int written = 0;
    for (size_t i = 0; i < n && written < outSize - 1; ++i) {
        const BYTE b = static_cast<BYTE>(text[i]);
        if (b < 0x80) {
            out[written++] = b;
        } else if (b == 0x80) {
            out[written++] = 0x20AC;
        } else {
            if (i + 1 >= n)
                break;   // a lead byte without its trail byte is dropped
            const Row* row = table.RowOf(b);
            const WCHAR ch = row ? (*row)[static_cast<BYTE>(text[i + 1])] : 0;
            out[written++] = ch != 0 ? ch : WCHAR(u'?');
            ++i;
        }
    }
    out[written] = 0;
    return written;
}

int EncodeDoubleByte(const DoubleByteTable& table, const WCHAR* text, int length, char* out, int outSize)
{
    if (outSize <= 0)
        return 0;
    const size_t n = TextLength(text, length);
    int written = 0;
    for (size_t i = 0; i < n; ++i) {
        const WCHAR ch = text[i];
        char bytes[2];
        int count = 1;
        if (ch < 0x80) {
            bytes[0] = static_cast<char>(ch);
        } else if (ch == 0x20AC) {
            bytes[0] = static_cast<char>(0x80);
        } else {
            bytes[0] = '?';
            if (const WORD pair = table.pairOf[ch]; pair != 0) {
                bytes[0] = static_cast<char>(pair >> 8);
                bytes[1] = static_cast<char>(pair & 0xFF);
                count = 2;
            }
        }
        if (written + count > outSize - 1)
            break;
        for (int k = 0; k < count; ++k)
            out[written++] = bytes[k];
    }
    out[written] = 0;
    return written;
}

// --- Shift-JIS ---------------------------------------------------------------------

constexpr BYTE kShiftJisLeads[] = {0x81, 0x82, 0x83, 0x84, 0x87, 0x88, 0x89, 0x8A, 0x8B, 0x8C, 0x8D, 0x8E,
                                   0x8F, 0x90, 0x91, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99, 0x9A,
                                   0x9B, 0x9C, 0x9D, 0x9E, 0x9F, 0xE0, 0xE1, 0xE2, 0xE3, 0xE4, 0xE5, 0xE6,
                                   0xE7, 0xE8, 0xE9, 0xEA, 0xED, 0xEE, 0xFA, 0xFB, 0xFC};
static_assert(sizeof kShiftJisLeads == 45);

// The row of each lead byte of the table, -1 for a byte that leads no row.
constexpr std::array<int, 256> ShiftJisLeadTable = [] {
    std::array<int, 256> rows{};
    rows.fill(-1);
    for (size_t i = 0; i < sizeof kShiftJisLeads; ++i)
        rows[kShiftJisLeads[i]] = static_cast<int>(i);
    return rows;
}();

struct ShiftJisRecord {
    WCHAR ch;
    BYTE first;
    BYTE second;   // 0 for a single byte
};

struct ComposedKana {
    WCHAR letter;
    WCHAR composed;
};

// Every kana that composes with the voiced mark, and those that compose with the
// semi-voiced mark, sorted by the letter.
constexpr ComposedKana kVoicedKana[] = {
    {0x3046, 0x3094}, {0x304B, 0x304C}, {0x304D, 0x304E}, {0x304F, 0x3050}, {0x3051, 0x3052}, {0x3053, 0x3054},
    {0x3055, 0x3056}, {0x3057, 0x3058}, {0x3059, 0x305A}, {0x305B, 0x305C}, {0x305D, 0x305E}, {0x305F, 0x3060},
    {0x3061, 0x3062}, {0x3064, 0x3065}, {0x3066, 0x3067}, {0x3068, 0x3069}, {0x306F, 0x3070}, {0x3072, 0x3073},
    {0x3075, 0x3076}, {0x3078, 0x3079}, {0x307B, 0x307C}, {0x30A6, 0x30F4}, {0x30AB, 0x30AC}, {0x30AD, 0x30AE},
    {0x30AF, 0x30B0}, {0x30B1, 0x30B2}, {0x30B3, 0x30B4}, {0x30B5, 0x30B6}, {0x30B7, 0x30B8}, {0x30B9, 0x30BA},
    {0x30BB, 0x30BC}, {0x30BD, 0x30BE}, {0x30BF, 0x30C0}, {0x30C1, 0x30C2}, {0x30C4, 0x30C5}, {0x30C6, 0x30C7},
    {0x30C8, 0x30C9}, {0x30CF, 0x30D0}, {0x30D2, 0x30D3}, {0x30D5, 0x30D6}, {0x30D8, 0x30D9}, {0x30DB, 0x30DC},
    {0x30EF, 0x30F7}, {0x30F0, 0x30F8}, {0x30F1, 0x30F9}, {0x30F2, 0x30FA},
};
constexpr ComposedKana kSemiVoicedKana[] = {
    {0x306F, 0x3071}, {0x3072, 0x3074}, {0x3075, 0x3077}, {0x3078, 0x307A}, {0x307B, 0x307D},
    {0x30CF, 0x30D1}, {0x30D2, 0x30D4}, {0x30D5, 0x30D7}, {0x30D8, 0x30DA}, {0x30DB, 0x30DD},
};

struct ShiftJisTables {
    std::vector<Row> rows;                 // in the order of kShiftJisLeads
    std::vector<ShiftJisRecord> encoding;  // sorted by the character
};

WCHAR ShiftJisSingleByte(BYTE b)
{
    if (b >= 0xA1 && b <= 0xDF)
        return static_cast<WCHAR>(0xFF61 + (b - 0xA1));
    return 0x007F;
}

const ShiftJisTables& ShiftJis()
{
    static const ShiftJisTables tables = [] {
        ShiftJisTables t;
        for (BYTE lead : kShiftJisLeads)
            t.rows.push_back(ReadRows(932, lead, lead, 0x007F).rows[0]);
        // The round-trip characters: those whose platform bytes decode back to them.
        auto add = [&](WCHAR ch) {
            char bytes[2];
            const int n = WideCharToMultiByte(932, 0, &ch, 1, bytes, 2, nullptr, nullptr);
            const BYTE first = static_cast<BYTE>(bytes[0]);
            if (n == 1 && first >= 0x80 && ShiftJisLeadTable[first] < 0 && ShiftJisSingleByte(first) == ch)
                t.encoding.push_back({ch, first, 0});
            if (n == 2 && ShiftJisLeadTable[first] >= 0 &&
                t.rows[ShiftJisLeadTable[first]][static_cast<BYTE>(bytes[1])] == ch)
                t.encoding.push_back({ch, first, static_cast<BYTE>(bytes[1])});
        };
        std::vector<bool> seen(0x10000, false);
        for (int b = 0xA1; b <= 0xDF; ++b)
            seen[ShiftJisSingleByte(static_cast<BYTE>(b))] = true;
        for (const Row& row : t.rows)
            for (WCHAR ch : row)
                seen[ch] = true;
        for (int ch = 0x80; ch < 0x10000; ++ch)
            if (seen[ch])
                add(static_cast<WCHAR>(ch));
        return t;
    }();
    return tables;
}

const ShiftJisRecord* FindShiftJis(WCHAR ch)
{
    const auto& encoding = ShiftJis().encoding;
    auto it = std::lower_bound(encoding.begin(), encoding.end(), ch,
                               [](const ShiftJisRecord& r, WCHAR c) { return r.ch < c; });
    return it != encoding.end() && it->ch == ch ? &*it : nullptr;
}

template <size_t N>
WCHAR FindComposed(const ComposedKana (&table)[N], WCHAR letter)
{
    auto it = std::lower_bound(std::begin(table), std::end(table), letter,
                               [](const ComposedKana& k, WCHAR c) { return k.letter < c; });
    return it != std::end(table) && it->letter == letter ? it->composed : 0;
}

} // namespace

int Big5ToWide(const char* t, int n, WCHAR* o, int s) { return DecodeDoubleByte(Big5Table(), t, n, o, s); }
int GbToWide(const char* t, int n, WCHAR* o, int s) { return DecodeDoubleByte(GbTable(), t, n, o, s); }
int KoreanToWide(const char* t, int n, WCHAR* o, int s) { return DecodeDoubleByte(KoreanTable(), t, n, o, s); }
int WideToBig5(const WCHAR* t, int n, char* o, int s) { return EncodeDoubleByte(Big5Table(), t, n, o, s); }
int WideToGb(const WCHAR* t, int n, char* o, int s) { return EncodeDoubleByte(GbTable(), t, n, o, s); }
int WideToKorean(const WCHAR* t, int n, char* o, int s) { return EncodeDoubleByte(KoreanTable(), t, n, o, s); }

size_t ShiftJisEncodingSize() { return ShiftJis().encoding.size(); }

int ShiftJisToWide(const char* text, int length, WCHAR* out, int outSize)
{
    if (outSize <= 0)
        return 0;
    const auto& rows = ShiftJis().rows;
    const size_t n = TextLength(text, length);
    int written = 0;
    for (size_t i = 0; i < n && written < outSize - 1; ++i) {
        const BYTE b = static_cast<BYTE>(text[i]);
        const int row = ShiftJisLeadTable[b];
        if (row >= 0) {
            if (i + 1 >= n)
                break;   // a lead byte without its trail byte is dropped
            out[written++] = rows[row][static_cast<BYTE>(text[++i])];
        } else {
            out[written++] = b < 0x80 ? WCHAR(b) : ShiftJisSingleByte(b);
        }
    }
    out[written] = 0;
    return written;
}

int WideToShiftJis(const WCHAR* text, int length, char* out, int outSize)
{
    if (outSize <= 0)
        return 0;
    const size_t n = TextLength(text, length);
    int written = 0;
    for (size_t i = 0; i < n && written < outSize - 1; ++i) {
        WCHAR ch = text[i];
        const WCHAR next = i + 1 < n ? text[i + 1] : 0;
        WCHAR composed = 0;
        if (next == 0x3099 || next == 0x309B)
            composed = FindComposed(kVoicedKana, ch);
        else if (next == 0x309A || next == 0x309C)
            composed = FindComposed(kSemiVoicedKana, ch);
        if (composed != 0) {
            ch = composed;
            ++i;
        }
        if (ch < 0x80) {
            out[written++] = static_cast<char>(ch);
            continue;
        }
        const ShiftJisRecord* record = FindShiftJis(ch);
        if (record == nullptr) {
            out[written++] = 0x7F;
            continue;
        }
        out[written++] = static_cast<char>(record->first);
        if (record->second != 0 && written < outSize - 1)
            out[written++] = static_cast<char>(record->second);
    }
    out[written] = 0;
    return written;
}
