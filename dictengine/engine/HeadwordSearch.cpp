// Headword search over the current source: exact search in a side's merged index, the
// nearest position of a text that is no headword, homonym numbers and the search with
// word endings.

#include "dictengine/engine/DictEngine.h"
#include "dictengine/engine/DictEngineInternal.h"

#include "dictengine/language/CodePages.h"
#include "dictengine/language/RtlText.h"
#include "dictengine/language/SortKeys.h"
#include "platform/kernel/WideString.h"

#include <cstring>

namespace {

bool IsBlank(WCHAR c) { return c == u' ' || c == u'\t'; }

} // namespace

LONG CDictEngine::CompareSide(int side, const WCHAR* a, const WCHAR* b) const
{
    char x[TextBytes];
    char y[TextBytes];
    ToSideBytes(side, a, x, TextBytes);
    ToSideBytes(side, b, y, TextBytes);
    return SideCompare(side)(x, y);
}

LONG CDictEngine::CompareSide1(const WCHAR* a, const WCHAR* b) const { return CompareSide(1, a, b); }

LONG CDictEngine::CompareSide2(const WCHAR* a, const WCHAR* b) const { return CompareSide(2, a, b); }

LONG CDictEngine::CompareArabic(const WCHAR* a, const WCHAR* b)
{
    char x[TextBytes];
    char y[TextBytes];
    const WCHAR* texts[2] = {a, b};
    char* outs[2] = {x, y};
    for (int i = 0; i < 2; ++i) {
        outs[i][0] = 0;
        const int n = WideToRtl(1256, 0, texts[i], -1, outs[i], TextBytes, nullptr, nullptr);
        outs[i][TextBytes - 1] = 0;
        if (n <= 0) {
            const size_t length = WideLength(texts[i]);
            outs[i][length < TextBytes ? length : TextBytes - 1] = 0;
        }
    }
    return ComparePlainBytes(x, y);
}

LONG CDictEngine::CompareChar(char c1, char c2, int side) const
{
    if (side != 1 && side != 2)
        return -1;
    const char a[2] = {c1, 0};
    const char b[2] = {c2, 0};
    return SideCompare(side)(a, b);
}

LONG CDictEngine::CompareExact(int side, const WCHAR* a, const WCHAR* b) const
{
    if (language[side - 1] == 1)
        return CompareArabic(a, b);
    return WideCompare(a, b);
}

LONG CDictEngine::CompareExactWithEntry(int side, const WCHAR* w, LONG entry, WCHAR* scratch)
{
    const BytewiseCodePage& table = bytewise[side - 1];
    if (!plainPath && language[side - 1] != 1 && table.UnitPerByte() && table.CodePage() == SideCodePage(side) &&
        entry >= 0 && entry < IndexCount(side)) {
        DWORD src = 0;
        DWORD index = 0;
        LastPair(side, entry, src, index);
        const char* text = src == 1 ? mainSet.GetHeadword(side, static_cast<LONG>(index)) : nullptr;
        // A headword that GetHeadwordText copies whole and converts one unit per byte:
        // WideCompare of W with those units.
        const size_t n = text != nullptr ? strnlen(text, TextChars) : TextChars;
        if (n < TextChars) {
            for (size_t i = 0;; ++i) {
                const WCHAR a = w[i];
                const WCHAR b = i < n ? table.Unit(static_cast<BYTE>(text[i])) : WCHAR{0};
                if (a != b)
                    return a < b ? -1 : 1;
                if (a == 0)
                    return 0;
            }
        }
    }
    GetHeadwordText(side, entry, scratch, FALSE);
    return CompareExact(side, w, scratch);
}

LONG CDictEngine::WalkToExactMatch(int side, const TypedText& typed, LONG mid)
{
    const WCHAR* w = typed.w;
    const LONG count = IndexCount(side);
    WCHAR t[TextChars];
    const LONG c = CompareExactWithEntry(side, w, mid, t);
    auto firstOfRun = [&](LONG k) {
        while (k > 0) {
            if (CompareExactWithEntry(side, w, k - 1, t) != 0)
                break;
            --k;
        }
        return k;
    };
    if (c == 0)
        return firstOfRun(mid);
    if (c > 0) {
        for (LONG k = mid + 1; k < count; ++k) {
            if (CompareWithEntry(side, typed, k) != 0)
                break;
            const LONG e = CompareExactWithEntry(side, w, k, t);
            if (e == 0)
                return k;
            if (e < 0)
                break;
        }
        return -1;
    }
    for (LONG k = mid - 1; k >= 0; --k) {
        if (CompareWithEntry(side, typed, k) != 0)
            break;
        const LONG e = CompareExactWithEntry(side, w, k, t);
        if (e == 0)
            return firstOfRun(k);
        if (e > 0)
            break;
    }
    return -1;
}

LONG CDictEngine::LocateWord(int side, const WCHAR* w, LONG* nearest)
{
    if (w == nullptr || w[0] == 0)
        return 0;
    if (side != 1 && side != 2) {
        *nearest = -1;
        return -1;
    }
    char b[TextBytes];
    ToSideBytes(side, w, b, TextBytes);
    TypedText typed;
    typed.w = w;
    typed.b = b;
    typed.bytesOfW = true;
    BYTE key[TextBytes];
    return LocateTyped(side, typed, key, nearest);
}

LONG CDictEngine::LocateTyped(int side, TypedText& typed, BYTE* key, LONG* nearest)
{
    const LONG count = IndexCount(side);
    if (count == 0) {
        *nearest = 0;
        return -1;
    }
    PrepareKey(side, typed, key);
    const IndexProbe probe = SearchIndex(side, typed);
    if (probe.compare != 0) {
        if (probe.low >= count)
            *nearest = count - 1;
        else
            *nearest = probe.compare < 0 ? probe.mid : probe.mid + 1;
        return -1;
    }
    const LONG found = WalkToExactMatch(side, typed, probe.mid);
    if (found < 0)
        *nearest = probe.mid;
    return found;
}

void CopyTrimmed(const WCHAR* source, WCHAR* destination)
{
    size_t n = 0;
    while (n < TextChars - 1 && source[n] != 0) {
        destination[n] = source[n];
        ++n;
    }
    while (n > 0 && IsBlank(destination[n - 1]))
        --n;
    destination[n] = 0;
}

LONG ParseHomonymNumber(WCHAR* text)
{
    WCHAR* open = nullptr;
    for (WCHAR* p = text; *p != 0; ++p)
        if (*p == u'(')
            open = p;
    if (open == nullptr)
        return 0;
    const WCHAR* p = open + 1;
    while (IsBlank(*p))
        ++p;
    bool negative = false;
    if (*p == u'+' || *p == u'-') {
        negative = *p == u'-';
        ++p;
    }
    long long value = 0;
    while (*p >= u'0' && *p <= u'9' && value < 100000000) {
        value = value * 10 + (*p - u'0');
        ++p;
    }
    if (value == 0)
        return 0;
    while (open > text && IsBlank(open[-1]))
        --open;
    *open = 0;
    return static_cast<LONG>(negative ? -value : value);
}

BOOL CDictEngine::HomonymStep(const WCHAR* text, const WCHAR* buf, LONG n, LONG p, LONG* index,
                              bool pastEndFindsFirst)
{
    const int side = SideOfDirection();
    const LONG k = p + n - 1;
    if (k >= 0 && k < entryCount[side - 1]) {
        WCHAR t[TextChars];
        GetHeadwordText(side, k, t, FALSE);
        if (CompareExact(side, buf, t) == 0) {
            *index = k;
            return TRUE;
        }
    } else if (k >= entryCount[side - 1] && pastEndFindsFirst) {
        *index = p;
        return TRUE;
    }
    WCHAR typed[TextChars];
    CopyTrimmed(text, typed);
    const LONG q = LocateWord(side, typed, index);
    if (q != -1) {
        *index = q;
        return TRUE;
    }
    return FALSE;
}

bool CDictEngine::PrepareSearchText(const WCHAR* text, WCHAR* buf, LONG* index) const
{
    if (text == nullptr) {
        *index = -1;
        return false;
    }
    if (!IsLanguageWord(text, SideOfDirection())) {
        *index = -2;
        return false;
    }
    CopyTrimmed(text, buf);
    return true;
}

BOOL CDictEngine::FindWord(const WCHAR* text, LONG* index)
{
    WCHAR buf[TextChars];
    if (!PrepareSearchText(text, buf, index))
        return FALSE;
    if (source >= 2) {
        if (!ActiveUserSource(source)) {
            *index = -1;
            return FALSE;
        }
        LONG nearest = -1;
        const LONG p = Slot(source - 2)->dict->FindWord(direction, buf, &nearest);
        *index = p >= 0 ? p : nearest;
        return p >= 0;
    }
    const LONG n = ParseHomonymNumber(buf);
    const LONG p = LocateWord(SideOfDirection(), buf, index);
    if (p == -1)
        return FALSE;
    if (n == 0) {
        *index = p;
        return TRUE;
    }
    if (n < 0) {
        // A negative number names no homonym: the text is looked up as it was typed.
        return HomonymStep(text, buf, 0, -1, index, false);
    }
    return HomonymStep(text, buf, n, p, index, true);
}

BOOL CDictEngine::FindWordOrNearest(const WCHAR* text, LONG* index)
{
    if (source != 0)
        return FindWord(text, index);
    const int side = SideOfDirection();
    WCHAR buf[TextChars];
    if (!PrepareSearchText(text, buf, index))
        return FALSE;
    const LONG n = ParseHomonymNumber(buf);
    LONG p = LocateWord(side, buf, index);
    if (p != -1 && n == 0) {
        *index = p;
        return TRUE;
    }
    if (n != 0) {
        // The n-th homonym when the stripped text is a headword, else the text as typed;
        // unlike FindWord, a number past the end of the index does not find the first.
        const bool homonym = p != -1 && n >= 1;
        if (HomonymStep(text, buf, homonym ? n : 0, homonym ? p : -1, index, false))
            return TRUE;
        CopyTrimmed(text, buf);
    }
    p = *index;
    const LONG count = entryCount[side - 1];
    if (count == 0 || p < 0)
        return FALSE;
    if (p >= count)
        p = count - 1;
    WCHAR t[TextChars];
    LONG c = 0;
    const LONG probes[3] = {p, p > 0 ? p - 1 : -1, p < count - 1 ? p + 1 : -1};
    for (LONG k : probes) {
        if (k < 0)
            continue;
        GetHeadwordText(side, k, t, FALSE);
        c = CompareSide(side, buf, t);
        if (c == 0) {
            *index = k;
            return TRUE;
        }
    }
    const LONG r = probes[2] >= 0 ? probes[2] : p;
    *index = c > 0 ? r + 1 : r - 1;
    return FALSE;
}

LONG CDictEngine::WalkNormalised(int side, const WCHAR* normalised, const char* normalisedBytes, LONG q,
                                 const TypedText* typedKey)
{
    const LONG count = entryCount[side - 1];
    WCHAR t[TextChars];
    // The normalised text as CompareSide converts it, once for the whole walk.
    char converted[TextBytes];
    if (normalisedBytes == nullptr) {
        ToSideBytes(side, normalised, converted, TextBytes);
        normalisedBytes = converted;
    }
    const char* typedBytes = normalisedBytes;
    const BytewiseCodePage& table = bytewise[side - 1];
    const bool bytesServe = !plainPath && table.CodePage() == SideCodePage(side);
    // The key of the typed bytes, when the headwords' keys order their normalised texts.
    const HeadwordKeys& headwordKeys = keys[side - 1];
    BYTE ownKey[TextBytes];
    const BYTE* key = ownKey;
    int keyLength = -1;
    unsigned long long keyHead = 0;
    if (bytesServe && headwordKeys.NormalisedUsable(SideCompare(side), SideNormalise(side), SideCodePage(side))) {
        if (typedKey != nullptr && typedKey->key != nullptr) {
            key = typedKey->key;
            keyLength = typedKey->keyLength;
            keyHead = typedKey->keyHead;
        } else {
            keyLength = headwordKeys.Function()(typedBytes, ownKey, TextBytes);
            keyHead = keyLength >= 0 ? SortKeyHead(ownKey, keyLength) : 0;
        }
    }
    auto compareAt = [&](LONG k) {
        if (keyLength >= 0 && k >= 0 && k < IndexCount(side)) {
            // A headword whose key orders its normalised text: the compare below gives
            // the order of the keys.
            DWORD src = 0;
            DWORD index = 0;
            LastPair(side, k, src, index);
            if (src == 1 && headwordKeys.OrdersNormalised(static_cast<LONG>(index))) {
                const LONG c = headwordKeys.CompareWith(key, keyLength, keyHead, static_cast<LONG>(index));
                if (c != 2)
                    return c;
            }
        }
        if (bytesServe) {
            // A normalised headword of distinct bytes only, short enough not to be cut,
            // converts to UTF-16 and back to the same bytes: compare those directly.
            char bytes[TextBytes];
            if (k >= 0 && k < IndexCount(side) && EntryText(side, k, bytes)) {
                SideNormalise(side)(bytes);
                const size_t length = std::strlen(bytes);
                if (length < TextChars && table.AllOf(bytes, length))
                    return SideCompare(side)(typedBytes, bytes);
            }
        }
        GetHeadwordText(side, k, t, TRUE);
        return CompareSide(side, normalised, t);
    };
    auto backOverEqual = [&](LONG k) {
        while (k > 0 && compareAt(k - 1) == 0)
            --k;
        return k;
    };
    const LONG c = compareAt(q);
    if (c == 0)
        return backOverEqual(q);
    if (c < 0) {
        for (LONG k = q - 1; k >= 0; --k) {
            const LONG e = compareAt(k);
            if (e == 0)
                return backOverEqual(k);
            if (e > 0)
                break;
        }
        return q;
    }
    for (LONG k = q + 1; k < count; ++k) {
        const LONG e = compareAt(k);
        if (e == 0)
            return k;
        if (e < 0)
            break;
    }
    return q;
}

bool CDictEngine::DecodesTo(int side, const char* bytes, size_t length, const WCHAR* text) const
{
    const BytewiseCodePage& table = bytewise[side - 1];
    if (plainPath || !table.UnitPerByte() || table.CodePage() != SideCodePage(side) || length >= TextChars)
        return false;
    for (size_t i = 0; i < length; ++i)
        if (text[i] != table.Unit(static_cast<BYTE>(bytes[i])))
            return false;
    return text[length] == 0;
}

LONG CDictEngine::LocateNearest(WCHAR* text, BYTE* exact)
{
    const int side = SideOfDirection();
    if (entryCount[side - 1] == 0) {
        *exact = 0;
        return 0;
    }
    LONG nearest = 0;
    // The text's side bytes, converted once for the search and the normalised walk, and
    // their key.
    char bytes[TextBytes];
    ToSideBytes(side, text, bytes, TextBytes);
    TypedText typed;
    typed.w = text;
    typed.b = bytes;
    typed.bytesOfW = true;
    BYTE key[TextBytes];
    const LONG p = text[0] == 0 ? 0 : LocateTyped(side, typed, key, &nearest);
    *exact = p != -1;
    if (p != -1)
        return p;
    const size_t before = std::strlen(bytes);
    SideNormalise(side)(bytes);
    // Bytes the normaliser left as they were are still the typed text's, with its key,
    // and convert back to the text itself when each converts to the text's unit.
    const bool unchanged = std::strlen(bytes) == before;
    if (!unchanged || !DecodesTo(side, bytes, before, text))
        FromSideBytes(side, SideCodePage(side), bytes, text, TextChars);
    if (nearest < 0)
        nearest = 0;
    if (nearest >= entryCount[side - 1])
        nearest = entryCount[side - 1] - 1;
    // Normalised bytes of distinct bytes only, short enough not to be cut, are what the
    // walk would get by converting the normalised text back.
    const BytewiseCodePage& table = bytewise[side - 1];
    const size_t length = std::strlen(bytes);
    const bool roundTrip =
        !plainPath && table.CodePage() == SideCodePage(side) && length < TextChars && table.AllOf(bytes, length);
    return WalkNormalised(side, text, roundTrip ? bytes : nullptr, nearest, roundTrip && unchanged ? &typed : nullptr);
}

LONG CDictEngine::SearchWord(const WCHAR* text, BOOL morphology)
{
    if (text == nullptr)
        return -1;
    if (!IsLanguageWord(text, SideOfDirection()))
        return -2;
    WCHAR copy[TextChars];
    CopyTrimmed(text, copy);
    if (source == 0) {
        BYTE exact = 0;
        const LONG p = LocateNearest(copy, &exact);
        LONG base = -1;
        if (!exact && morphology && FindBaseFormNear(copy, p, &base))
            return base;
        return p;
    }
    if (source == 1 || !ActiveUserSource(source))
        return -1;
    CUserDict* dict = Slot(source - 2)->dict;
    const LONG count = dict->GetWordCount(direction);
    if (count <= 0)
        return 0;
    const LONG p = dict->FindOrNearest(direction, copy);
    return p >= count ? count - 1 : p;
}
