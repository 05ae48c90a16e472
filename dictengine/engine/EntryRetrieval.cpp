// Retrieval of the selected headword: its display text and details, the dictionaries of
// a merged entry, and its translations with their genders, parts of speech and
// transcriptions.

#include "dictengine/engine/DictEngine.h"
#include "dictengine/engine/DictEngineInternal.h"

#include "dictengine/language/CodePages.h"
#include "platform/kernel/WideString.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

const WCHAR* const PosTags[PosTagCount] = {u"A",  u"ABBR", u"ADV", u"ART",  u"AUX",  u"CONJ",
                                           u"ID", u"INTRJ", u"N",  u"NPR",  u"NUM",  u"PART",
                                           u"PHR", u"PREF", u"PREP", u"PRON", u"SUFF", u"V"};
const char* const PosTags8[PosTagCount] = {"A",  "ABBR", "ADV",  "ART",  "AUX",  "CONJ", "ID",   "INTRJ", "N",
                                           "NPR", "NUM", "PART", "PHR",  "PREF", "PREP", "PRON", "SUFF",  "V"};
const WCHAR* const GenderTags[GenderTagCount] = {u"M",  u"N",  u"F",   u"MN",   u"MF",   u"NF",  u"PL",
                                                 u"MPL", u"NPL", u"FPL", u"MFPL", u"MNPL", u"NFPL"};

namespace {

// A text of a language whose "#" entries are written in the source side's code page.
bool UsesSourceCodePageForHash(LanguageId id) { return id == 2 || id == 247 || id == 27; }

CodePageId TranscriptionCodePage(LanguageId id)
{
    if (id == 248 || id == 235 || id == 237)
        return 932;
    if (id == 4 || id == 239 || id == 240 || id == 18)
        return 1252;
    return kCodePagePhonetic;
}

void CopyTag(WCHAR* out, size_t size, const WCHAR* tag)
{
    out[0] = 0;
    if (tag != nullptr)
        WideCopy(out, size, tag);
}

// Appends " (k)", the homonym number of a row, within the row's buffer.
void AppendHomonymNumber(WCHAR* out, LONG k)
{
    char number[16];
    std::snprintf(number, sizeof(number), " (%d)", static_cast<int>(k));
    size_t n = WideLength(out);
    for (const char* c = number; *c != 0 && n < TextChars - 1; ++c)
        out[n++] = static_cast<WCHAR>(*c);
    out[n] = 0;
}

} // namespace

const WCHAR* CDictEngine::GetPosTag(DWORD index) { return index < PosTagCount ? PosTags[index] : nullptr; }

const WCHAR* CDictEngine::GetGenderTag(DWORD index) { return index < GenderTagCount ? GenderTags[index] : nullptr; }

int CDictEngine::SelectHeadword(LONG index)
{
    if (index < 0 || index >= GetHeadwordCount())
        return 0;
    if (source >= 2 && !ActiveUserSource(source))
        return 0;
    headword = index;
    if (source >= 2)
        translationList = Slot(source - 2)->dict->GetTranslations(index, direction, &translationCount);
    if (source == 0) {
        selectedEntry = static_cast<LONG>(EntryPosition(SideOfDirection(), index));
        entrySource = 0;
    }
    CheckExplanation();
    return 1;
}

bool CDictEngine::SelectionPair(DWORD& s, DWORD& h) const
{
    if (source == 0) {
        if (selectedEntry < 0)
            return false;
        const int side = SideOfDirection();
        const DWORD o = static_cast<DWORD>(selectedEntry);
        if (entrySource < 0 || static_cast<DWORD>(entrySource) >= EntryField(side, o, 0))
            return false;
        s = EntryField(side, o, 2 + 2 * entrySource);
        h = EntryField(side, o, 3 + 2 * entrySource);
        return true;
    }
    if (source >= 2 && ActiveUserSource(source)) {
        s = static_cast<DWORD>(source);
        h = static_cast<DWORD>(headword);
        return true;
    }
    return false;
}

LONG CDictEngine::GetEntrySourceCount()
{
    if (source != 0)
        return -1;
    if (selectedEntry < 0)
        return 0;
    return static_cast<LONG>(EntryField(SideOfDirection(), static_cast<DWORD>(selectedEntry), 0));
}

int CDictEngine::SelectEntrySource(LONG pair)
{
    if (source != 0 || pair < 0 || pair >= GetEntrySourceCount())
        return 0;
    entrySource = pair;
    DWORD s = 0;
    DWORD h = 0;
    SelectionPair(s, h);
    if (s >= 2) {
        const UserDictSlot* slot = Slot(static_cast<LONG>(s) - 2);
        if (slot == nullptr || slot->dict == nullptr)
            return 0;
        translationList = slot->dict->GetTranslations(static_cast<LONG>(h), direction, &translationCount);
    }
    return 1;
}

int CDictEngine::GetEntrySourceInfo(LONG pair, UserDictInfo* info)
{
    if (source != 0 || pair < 0 || pair >= GetEntrySourceCount())
        return 0;
    const DWORD s = EntryField(SideOfDirection(), static_cast<DWORD>(selectedEntry), 2 + 2 * pair);
    return GetUserDictInfo(static_cast<LONG>(s), info);
}

LONG CDictEngine::GetTranslationCount()
{
    DWORD s = 0;
    DWORD h = 0;
    if (!SelectionPair(s, h))
        return -1;
    if (s == 1)
        return mainSet.GetItemCount(SideOfDirection(), static_cast<LONG>(h));
    return translationCount;
}

CDictEngine::UserTranslation CDictEngine::UserTranslationOf(DWORD s, DWORD h, LONG index) const
{
    UserTranslation u;
    u.dict = Slot(static_cast<LONG>(s) - 2)->dict;
    u.partner = translationList[index];
    const bool fromSide1 = direction == 1;
    u.position1 = fromSide1 ? static_cast<LONG>(h) : u.partner;
    u.position2 = fromSide1 ? u.partner : static_cast<LONG>(h);
    return u;
}

void CDictEngine::MainTranslationText(int targetSide, const char* text8, WCHAR* out) const
{
    const int sourceSide = targetSide == 1 ? 2 : 1;
    CodePageId codePage = SideCodePage(targetSide);
    if (text8 != nullptr && text8[0] == '#' && UsesSourceCodePageForHash(language[sourceSide - 1]))
        codePage = SideCodePage(sourceSide);
    FromSideBytes(targetSide, codePage, text8, out, TextChars);
}

BYTE CDictEngine::GenderTagIndex(const char* name) const
{
    if (name == nullptr || name[0] == 0)
        return NoTag;
    WCHAR wide[5] = {};
    CodePageToWide(1252, 0, name, -1, wide, 5);
    wide[4] = 0;
    for (int t = 0; t < GenderTagCount; ++t)
        if (WideCompare(wide, GenderTags[t]) == 0)
            return static_cast<BYTE>(t);
    return NoTag;
}

int CDictEngine::GetTranslation(LONG index, TranslationItem* item)
{
    DWORD s = 0;
    DWORD h = 0;
    if (item == nullptr || !SelectionPair(s, h) || index < 0 || index >= GetTranslationCount())
        return 0;
    const int from = SideOfDirection();
    const int to = TargetOfDirection();
    item->gender[0] = 0;
    item->pos[0] = 0;
    if (s == 1) {
        const LONG target = mainSet.GetItemTarget(from, static_cast<LONG>(h), index);
        const char* text8 = mainSet.GetHeadword(to, target);
        if (text8 == nullptr)
            return 0;
        MainTranslationText(to, text8, item->text);
        const char* gender = mainSet.GetItemGender(from, static_cast<LONG>(h), index);
        if (gender != nullptr) {
            CodePageToWide(1252, 0, gender, -1, item->gender, 5);
            item->gender[4] = 0;
        }
        const LONG p = mainSet.GetItemPos(from, static_cast<LONG>(h), index);
        if (p >= 1 && p <= posCount)
            CopyTag(item->pos, 7, PosTags[posMap[p - 1]]);
        return 1;
    }
    const UserTranslation u = UserTranslationOf(s, h, index);
    const WCHAR* text = nullptr;
    if (!u.dict->GetWordText(to, u.partner, &text) || text == nullptr)
        return 0;
    WideCopy(item->text, TextChars, text);
    CopyTag(item->gender, 5, GetGenderTag(u.dict->GetLinkGender(to, u.position1, u.position2)));
    CopyTag(item->pos, 7, GetPosTag(u.dict->GetLinkPos(u.position1, u.position2)));
    return 1;
}

int CDictEngine::GetTranslationAttrs(LONG index, TranslationAttrs* attrs)
{
    DWORD s = 0;
    DWORD h = 0;
    if (attrs == nullptr || !SelectionPair(s, h) || index < 0 || index >= GetTranslationCount())
        return 0;
    const int from = SideOfDirection();
    const int to = TargetOfDirection();
    if (s == 1) {
        const LONG hw = static_cast<LONG>(h);
        attrs->translationGender = GenderTagIndex(mainSet.GetItemGender(from, hw, index));
        const LONG target = mainSet.GetItemTarget(from, hw, index);
        attrs->headwordGender = NoTag;
        const LONG back = mainSet.GetItemCount(to, target);
        for (LONG j = 0; j < back; ++j) {
            if (mainSet.GetItemTarget(to, target, j) == hw) {
                attrs->headwordGender = GenderTagIndex(mainSet.GetItemGender(to, target, j));
                break;
            }
        }
        const LONG p = mainSet.GetItemPos(from, hw, index);
        attrs->pos = p >= 1 && p <= posCount ? static_cast<BYTE>(posMap[p - 1]) : NoTag;
        return 1;
    }
    const UserTranslation u = UserTranslationOf(s, h, index);
    attrs->headwordGender = u.dict->GetLinkGender(from, u.position1, u.position2);
    attrs->pos = u.dict->GetLinkPos(u.position1, u.position2);
    attrs->translationGender = u.dict->GetLinkGender(to, u.position1, u.position2);
    return 1;
}

int CDictEngine::WordDetailsOf(DWORD s, int side, LONG index, WordDetails* details, bool isTranslation)
{
    details->language = language[side - 1];
    details->comment = nullptr;
    details->commentLength = 0;
    details->data1 = details->data2 = nullptr;
    details->data1Size = details->data2Size = 0;
    if (details->transcription != nullptr)
        details->transcription[0] = 0;
    if (s == 1) {
        const char* text8 = mainSet.GetHeadword(side, index);
        if (text8 == nullptr)
            return 0;
        if (isTranslation)
            MainTranslationText(side, text8, details->text);
        else
            FromSideBytes(side, SideCodePage(side), text8, details->text, TextChars);
        const char* transcription = mainSet.GetTranscription(side, index);
        if (transcription != nullptr && details->transcription != nullptr)
            FromSideBytes(side, TranscriptionCodePage(language[side - 1]), transcription, details->transcription,
                          TextChars);
        return 1;
    }
    const UserDictSlot* slot = Slot(static_cast<LONG>(s) - 2);
    if (slot == nullptr || slot->dict == nullptr)
        return 0;
    CUserDict* dict = slot->dict;
    const WCHAR* text = nullptr;
    if (!dict->GetWordText(side, index, &text) || text == nullptr)
        return 0;
    WideCopy(details->text, TextChars, text);
    const WCHAR* transcription = nullptr;
    if (dict->GetTranscription(side, index, &transcription) && transcription != nullptr &&
        details->transcription != nullptr)
        WideCopy(details->transcription, TextChars, transcription);
    dict->GetComment(side, index, &details->comment, &details->commentLength);
    dict->GetData1(side, index, &details->data1, &details->data1Size);
    dict->GetData2(side, index, &details->data2, &details->data2Size);
    return 1;
}

int CDictEngine::GetHeadwordDetails(WordDetails* details)
{
    DWORD s = 0;
    DWORD h = 0;
    if (details == nullptr || details->text == nullptr || !SelectionPair(s, h))
        return 0;
    return WordDetailsOf(s, SideOfDirection(), static_cast<LONG>(h), details, false);
}

int CDictEngine::GetTranslationDetails(LONG index, WordDetails* details)
{
    DWORD s = 0;
    DWORD h = 0;
    if (details == nullptr || details->text == nullptr || !SelectionPair(s, h) || index < 0 ||
        index >= GetTranslationCount())
        return 0;
    const LONG target = s == 1 ? mainSet.GetItemTarget(SideOfDirection(), static_cast<LONG>(h), index)
                               : translationList[index];
    return WordDetailsOf(s, TargetOfDirection(), target, details, true);
}

int CDictEngine::GetHeadword(LONG index, WCHAR* out)
{
    if (out == nullptr)
        return 0;
    if (source == 0) {
        const int side = SideOfDirection();
        if (index < 0 || index >= entryCount[side - 1])
            return 0;
        if (MainHeadword(side, index, out))
            return 1;
        if (!GetHeadwordText(side, index, out, FALSE))
            return 0;
        WCHAR other[TextChars];
        LONG k = 1;
        while (index - k >= 0 && SameHeadwordText(side, index - k, index, out, other))
            ++k;
        const bool run =
            k > 1 || (index + 1 < entryCount[side - 1] && SameHeadwordText(side, index + 1, index, out, other));
        if (run)
            AppendHomonymNumber(out, k);
        return 1;
    }
    if (source == 1 || !ActiveUserSource(source))
        return 0;
    CUserDict* dict = Slot(source - 2)->dict;
    const WCHAR* text = nullptr;
    if (index < 0 || index >= dict->GetWordCount(direction) || !dict->GetWordText(direction, index, &text) ||
        text == nullptr)
        return 0;
    WideCopy(out, TextChars, text);
    return 1;
}

const char* CDictEngine::MainEntryText(int side, LONG entry, bool lastPair, size_t* length) const
{
    const DWORD o = EntryPosition(side, entry);
    const int pair = lastPair ? static_cast<int>(EntryField(side, o, 0)) - 1 : 0;
    if (EntryField(side, o, 2 + 2 * pair) != 1 || mainSet.plainHeadwords)
        return nullptr;
    // Only the decoded table's texts: they stay where they are while other headwords are read.
    const HeadwordTable& table = mainSet.decoded[side - 1];
    const LONG h = static_cast<LONG>(EntryField(side, o, 3 + 2 * pair));
    const char* text = table.Text(h);
    if (text != nullptr && length != nullptr)
        *length = table.Length(h);
    return text;
}

bool CDictEngine::MainHeadword(int side, LONG index, WCHAR* out)
{
    const BytewiseCodePage& table = bytewise[side - 1];
    if (plainPath || merging[side - 1] != nullptr || table.CodePage() != SideCodePage(side))
        return false;
    // A text of TextChars bytes or more is cut by the conversion: the plain steps take it.
    size_t length = 0;
    const char* text = MainEntryText(side, index, true, &length);
    int written = 0;
    if (text == nullptr || length >= TextChars || !table.Decode(text, out, TextChars, &written))
        return false;
    // A neighbour's text is the row's when the bytes tell so; otherwise the plain compare
    // of the converted texts decides.
    WCHAR other[TextChars];
    auto same = [&](LONG a) {
        const char* textA = MainEntryText(side, a, true, nullptr);
        if (textA != nullptr) {
            // Distinct first bytes convert to distinct first characters, however the
            // conversion of the rest goes.
            const BYTE first = static_cast<BYTE>(textA[0]);
            if (first != static_cast<BYTE>(text[0]) && table.Has(first) && table.Has(static_cast<BYTE>(text[0])))
                return false;
            const size_t lengthA = strnlen(textA, TextChars);
            if (lengthA < TextChars) {
                const int verdict = table.SameText(textA, lengthA, text, length);
                if (verdict >= 0)
                    return verdict == 1;
            }
        }
        return SameHeadwordText(side, a, index, out, other);
    };
    LONG k = 1;
    while (index - k >= 0 && same(index - k))
        ++k;
    if (k > 1 || (index + 1 < entryCount[side - 1] && same(index + 1)))
        AppendHomonymNumber(out, k);
    return true;
}

WCHAR* CDictEngine::MakeUpper(WCHAR* text, int side) const
{
    const int s = side == 1 ? 1 : 2;
    if (text != nullptr && !plainPath && caseMaps[s - 1][0].Map(text))
        return text;
    return MapCaseOf(text, s, SideUpper(s));
}

WCHAR* CDictEngine::MakeLower(WCHAR* text, int side) const
{
    const int s = side == 1 ? 1 : 2;
    if (text != nullptr && !plainPath && caseMaps[s - 1][1].Map(text))
        return text;
    return MapCaseOf(text, s, SideLower(s));
}

WCHAR* CDictEngine::MapCaseOf(WCHAR* text, int side, CaseFunction function) const
{
    if (text == nullptr)
        return text;
    const size_t length = WideLength(text);
    const size_t size = 2 * length + 1;
    // A headword's text fits the buffers on the stack; a longer text takes them from the heap.
    char stackBytes[TextBytes + 1];
    WCHAR stackWide[TextBytes + 1];
    std::unique_ptr<char[]> heapBytes;
    std::unique_ptr<WCHAR[]> heapWide;
    char* bytes = stackBytes;
    WCHAR* wide = stackWide;
    if (size > sizeof(stackBytes)) {
        heapBytes.reset(new char[size]);
        heapWide.reset(new WCHAR[size]);
        bytes = heapBytes.get();
        wide = heapWide.get();
    }
    bytes[0] = 0;
    WideToSideCodePage(side, text, bytes, static_cast<int>(size));
    bytes[size - 1] = 0;
    function(bytes);
    std::fill(wide, wide + size, WCHAR{0});
    SideBytesToWide(side, SideCodePage(side), bytes, wide, static_cast<int>(size));
    wide[size - 1] = 0;
    const size_t n = multiByte[side - 1] ? WideLength(wide) : length;
    for (size_t i = 0; i < n; ++i)
        text[i] = wide[i];
    text[n] = 0;
    return text;
}

BOOL CDictEngine::WideToSide(int side, const WCHAR* text, int length, char* out, int size) const
{
    if (text == nullptr || out == nullptr || size < 1)
        return FALSE;
    out[0] = 0;
    const int n = WideToCodePage(SideCodePage(side == 1 ? 1 : 2), 0, text, length, out, size, nullptr, nullptr);
    return n > 0 || length == 0 || (length < 0 && text[0] == 0);
}
