#include "dialogs/userdict/TranslationRecords.h"

#include "dictengine/language/RtlText.h"

#include <algorithm>

namespace {

constexpr LanguageId kHebrew = 13;

} // namespace

void SwapBracketPairs(std::u16string& text)
{
    for (char16_t& c : text)
        c = MirroredBracket(c);
}

namespace {

// The characters after the opening bracket at `open` up to the first closing bracket of
// the line; empty when that bracket is missing or stands before the opening one.
std::u16string Enclosed(const std::u16string& line, size_t open, char16_t closing)
{
    const size_t close = line.find(closing);
    if (close == std::u16string::npos || close < open)
        return {};
    return line.substr(open + 1, close - open - 1);
}

// The characters before a bracket at p, without the blank that separates them from it.
std::u16string Before(const std::u16string& line, size_t p)
{
    return p <= 1 ? std::u16string() : line.substr(0, p - 1);
}

} // namespace

std::u16string FormatTranslationLine(const TranslationRecord& record)
{
    std::u16string line = record.translation;
    if (!record.translationGender.empty())
        line += u" (" + record.translationGender + u")";
    if (!record.partOfSpeech.empty())
        line += u" [" + record.partOfSpeech + u"]";
    return line;
}

TranslationRecord ParseTranslationLine(const std::u16string& line)
{
    TranslationRecord r;
    if (line.empty())
        return r;
    const size_t round = line.find(u'(');
    const size_t square = line.find(u'[');
    if (round != std::u16string::npos) {
        r.translation = Before(line, round);
        r.translationGender = Enclosed(line, round, u')');
        if (square != std::u16string::npos)
            r.partOfSpeech = Enclosed(line, square, u']');
    } else if (square != std::u16string::npos) {
        r.translation = Before(line, square);
        r.partOfSpeech = Enclosed(line, square, u']');
    } else {
        r.translation = line;
    }
    return r;
}

std::u16string TranslationOfLine(const std::u16string& line) { return ParseTranslationLine(line).translation; }

const TranslationRecord* RecordOfLine(const std::vector<TranslationRecord>& records, const std::u16string& line,
                                      int skip)
{
    for (const TranslationRecord& r : records)
        if (FormatTranslationLine(r) == line && skip-- == 0)
            return &r;
    return nullptr;
}

DWORD FindPosTag(const std::u16string& text)
{
    for (DWORD i = 0; i < PosTagCount; ++i)
        if (text == CDictEngine::GetPosTag(i))
            return i;
    return PosTagCount;
}

DWORD FindGenderTag(const std::u16string& text)
{
    for (DWORD i = 0; i < GenderTagCount; ++i)
        if (text == CDictEngine::GetGenderTag(i))
            return i;
    return GenderTagCount;
}

BYTE PosTagIndex(const std::u16string& text)
{
    const DWORD i = FindPosTag(text);
    return i == PosTagCount ? NoTag : static_cast<BYTE>(i);
}

BYTE GenderTagIndex(const std::u16string& text)
{
    const DWORD i = FindGenderTag(text);
    return i == GenderTagCount ? NoTag : static_cast<BYTE>(i);
}

std::u16string GenderTagText(BYTE index)
{
    const WCHAR* tag = CDictEngine::GetGenderTag(index);
    return tag != nullptr ? std::u16string(tag) : std::u16string();
}

void MirrorText(std::u16string& text)
{
    std::reverse(text.begin(), text.end());
    SwapBracketPairs(text);
}

void ConvertRtlText(std::u16string& text, int side, const CAppSettings& settings)
{
    if (side < 1 || side > 2 || settings.rtl[side - 1] == 0)
        return;
    if (settings.GetLanguageId(side == 1) == kHebrew) {
        std::reverse(text.begin(), text.end());
    } else {
        // The display form never needs more characters than the text has.
        std::vector<WCHAR> buffer(text.begin(), text.end());
        buffer.push_back(0);
        MakeArabicDisplay(buffer.data());
        text.assign(buffer.data());
    }
    SwapBracketPairs(text);
}

void ReadSelectedTranslations(CDictEngine& engine, const CAppSettings& settings, int targetSide,
                              std::vector<TranslationRecord>& records, HeadwordGenderMap& genders)
{
    records.clear();
    genders.clear();
    const LONG count = engine.GetTranslationCount();
    for (LONG i = 0; i < count; ++i) {
        WCHAR text[512] = {};
        WCHAR transcription[512] = {};
        WordDetails details;
        details.text = text;
        details.transcription = transcription;
        if (!engine.GetTranslationDetails(i, &details))
            continue;
        WCHAR itemText[256] = {};
        TranslationItem item;
        item.text = itemText;
        engine.GetTranslation(i, &item);
        TranslationRecord r{text, item.pos, item.gender};
        ConvertRtlText(r.translation, targetSide, settings);
        TranslationAttrs attrs;
        engine.GetTranslationAttrs(i, &attrs);
        genders[r.translation] = GenderTagText(attrs.headwordGender);
        records.push_back(r);
    }
}
