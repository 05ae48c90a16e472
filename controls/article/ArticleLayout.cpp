// The layout primitives of the article: measuring, trimming, display order of
// right-to-left text, label colons, line breaking and the decorations of a translation.

#include "controls/article/ArticleLayout.h"

#include "controls/article/ArticleInternal.h"
#include "dictengine/language/RtlDrawing.h"
#include "dictengine/language/RtlText.h"
#include "platform/gdi/Gdi.h"

#include <algorithm>

int TextWidth(HDC dc, const std::u16string& text)
{
    if (text.empty())
        return 0;
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    return size.cx;
}

void DrawTextIn(HDC dc, const std::u16string& text, const RECT& rect)
{
    RECT r = rect;
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, 0);
}

int MeasureTextWidth(HDC dc, const std::u16string& text, BOOL hebrew)
{
    if (!hebrew)
        return TextWidth(dc, text);
    SIZE size{};
    GetTextExtentNoPoints(dc, text.c_str(), static_cast<int>(text.size()), &size);
    return size.cx;
}

void ReverseRtlRun(std::u16string& text, BOOL mirrorOnly, BOOL arabic)
{
    if (!mirrorOnly) {
        if (arabic) {
            std::u16string buffer = text;
            MakeArabicDisplay(buffer.data());
            buffer.resize(std::char_traits<char16_t>::length(buffer.c_str()));
            text = buffer;
        } else {
            std::reverse(text.begin(), text.end());
        }
    }
    MirrorBrackets(text.data());
}

bool IsJapaneseScriptForm(LanguageId id) { return (id >= 234 && id <= 237) || (id >= 248 && id <= 250); }

std::u16string CArticle::TrimBlanks(std::u16string& text)
{
    const size_t last = text.find_last_not_of(u' ');
    if (last == std::u16string::npos) {
        text.clear();
        return text;
    }
    text.erase(last + 1);
    text.erase(0, text.find_first_not_of(u' '));
    return text;
}

void CArticle::TextAfterColon(std::u16string& head, std::u16string& text) const
{
    if (IsJapaneseScriptForm(TranslationLanguage()))
        return;
    const size_t c = text.find(u':');
    if (c == std::u16string::npos)
        return;
    head = text.substr(0, c + 2);
    text.erase(0, c + 1);
    TrimBlanks(text);
}

namespace {

// The line breaking of one text, written once for both directions. A left-to-right text
// keeps its beginning (a prefix) on the current line and carries its end to the next; a
// right-to-left text in display order keeps its right-hand part (a suffix), which is its
// logical beginning. "kept" below is that prefix or suffix, counted in characters.
class LineBreaker {
public:
    LineBreaker(HDC dc, int left, int right, int indent, int lineStep, bool rtl, BOOL hebrew)
        : dc(dc), left(left), right(right), indent(indent), lineStep(lineStep), rtl(rtl), hebrew(hebrew)
    {
    }

    void Wrap(RECT& rect, RECT& lastRect, std::u16string& text, std::vector<std::u16string>& lines,
              std::vector<RECT>& lineRects, int& retry) const
    {
        // A text that starts a continuation line, does not fit and has no blank is halved.
        bool noBreak = !Fits(rect) && AtIndent(rect) && text.find(u' ') == std::u16string::npos;
        if (Fits(rect) && retry <= 1) {
            lastRect = rect;
            return;
        }
        for (;;) {
            const Outcome outcome = Pass(rect, lastRect, text, lines, lineRects, noBreak);
            // A text moved whole to a new line that still does not fit is laid out again
            // from the indent; the next pass breaks it there.
            if (outcome == Outcome::Moved && !Fits(lastRect)) {
                lines.clear();
                lineRects.clear();
                StartAtIndent(rect);
                continue;
            }
            if (retry > 1)
                retry = 0;
            return;
        }
    }

private:
    enum class Outcome { Broken, Moved, Placed };

    int Width(const std::u16string& s) const { return rtl ? MeasureTextWidth(dc, s, hebrew) : TextWidth(dc, s); }
    bool Fits(const RECT& r) const { return rtl ? r.left > left : r.right < right; }
    bool AtIndent(const RECT& r) const { return rtl ? r.right == indent : r.left == indent; }
    bool PieceFits(const RECT& r, const std::u16string& s) const
    {
        return rtl ? r.right - Width(s) > left : r.left + Width(s) < right;
    }
    std::u16string Kept(const std::u16string& text, size_t k) const
    {
        return rtl ? text.substr(text.size() - k) : text.substr(0, k);
    }
    std::u16string Carry(const std::u16string& text, size_t k, size_t skip) const
    {
        return rtl ? text.substr(0, text.size() - k - skip) : text.substr(k + skip);
    }
    size_t Halve(size_t k) const { return rtl ? k - k / 2 : k / 2; }
    // The kept length when breaking at the blank nearest the carried end, or npos.
    size_t BlankBreak(const std::u16string& kept) const
    {
        if (rtl) {
            const size_t q = kept.find(u' ');
            return q == std::u16string::npos ? q : kept.size() - q - 1;
        }
        return kept.rfind(u' ');
    }
    void PlaceOnLine(RECT& r, const std::u16string& s) const
    {
        if (rtl)
            r.left = r.right - Width(s);
        else
            r.right = r.left + Width(s);
    }
    void NewLine(RECT& r, const std::u16string& s) const
    {
        r.top += lineStep;
        r.bottom += lineStep;
        StartAtIndent(r);
        PlaceOnLine(r, s);
    }
    void StartAtIndent(RECT& r) const
    {
        if (rtl)
            r.right = indent;
        else
            r.left = indent;
    }

    // Breaks text after k kept characters (dropping skip characters, the blank); false
    // when the carried rest needs another pass.
    bool BreakAt(RECT& rect, RECT& lastRect, std::u16string& text, std::vector<std::u16string>& lines,
                 std::vector<RECT>& lineRects, size_t k, size_t skip) const
    {
        const std::u16string carry = Carry(text, k, skip);
        text = Kept(text, k);
        PlaceOnLine(rect, text);
        lastRect = rect;
        NewLine(rect, carry);
        lines.push_back(text);
        lineRects.push_back(lastRect);
        if (!Fits(rect)) {
            text = carry;
            return false;
        }
        lines.push_back(carry);
        lineRects.push_back(rect);
        return true;
    }

    // Halves the kept part (at least once, down to one character) until it fits, and
    // breaks there; false when the carried rest needs another pass.
    bool HalveAndBreak(RECT& rect, RECT& lastRect, std::u16string& text, std::vector<std::u16string>& lines,
                       std::vector<RECT>& lineRects, size_t k) const
    {
        do {
            const size_t half = Halve(k);
            k = (half == 0 || half == k) ? 1 : half;
        } while (k > 1 && !PieceFits(rect, Kept(text, k)));
        return BreakAt(rect, lastRect, text, lines, lineRects, k, 0);
    }

    // One pass over the text; a carry that does not fit starts the next pass at once.
    Outcome Pass(RECT& rect, RECT& lastRect, std::u16string& text, std::vector<std::u16string>& lines,
                 std::vector<RECT>& lineRects, bool noBreak) const
    {
        for (;;) {
            // A single character that cannot be cut stays where it is, wide or not.
            if (text.size() <= 1 && !PieceFits(rect, text)) {
                PlaceOnLine(rect, text);
                lastRect = rect;
                return Outcome::Placed;
            }
            if (noBreak) {
                if (HalveAndBreak(rect, lastRect, text, lines, lineRects, text.size()))
                    return Outcome::Broken;
                continue;
            }
            size_t k = text.size();
            bool broken = false;
            bool carried = false;
            while (!broken && !carried) {
                const size_t blank = BlankBreak(Kept(text, k));
                if (blank != std::u16string::npos) {
                    k = blank;
                    if (PieceFits(rect, Kept(text, k)))
                        (BreakAt(rect, lastRect, text, lines, lineRects, k, 1) ? broken : carried) = true;
                    continue;
                }
                // No blank left: a left-to-right word breaks after an inner hyphen.
                const std::u16string kept = Kept(text, k);
                const size_t hyphen = rtl ? std::u16string::npos : kept.rfind(u'-');
                if (hyphen != std::u16string::npos && hyphen + 1 != kept.size()) {
                    k = hyphen + 1;
                    if (PieceFits(rect, Kept(text, k)))
                        (BreakAt(rect, lastRect, text, lines, lineRects, k, 0) ? broken : carried) = true;
                    continue;
                }
                // A word that does not fit even from the indent is halved like a text
                // without blanks, so that every pass places at least one character.
                if (AtIndent(rect) && !PieceFits(rect, text)) {
                    (HalveAndBreak(rect, lastRect, text, lines, lineRects, k) ? broken : carried) = true;
                    continue;
                }
                NewLine(rect, text);
                lastRect = rect;
                return Outcome::Moved;
            }
            if (broken)
                return Outcome::Broken;
        }
    }

    HDC dc;
    int left;
    int right;
    int indent;
    int lineStep;
    bool rtl;
    BOOL hebrew;
};

} // namespace

void CArticle::WrapText(RECT& rect, RECT& lastRect, std::u16string& text, std::vector<std::u16string>& lines,
                        std::vector<RECT>& lineRects, int left, int right, HDC dc, int lineStep, int& retry) const
{
    LineBreaker(dc, left, right, left + threeSpaces.width, lineStep, false, FALSE)
        .Wrap(rect, lastRect, text, lines, lineRects, retry);
}

void CArticle::WrapTextRtl(RECT& rect, RECT& lastRect, std::u16string& text, std::vector<std::u16string>& lines,
                           std::vector<RECT>& lineRects, int left, int right, HDC dc, int lineStep, int& retry,
                           BOOL hebrew) const
{
    LineBreaker(dc, left, right, right - threeSpaces.width, lineStep, true, hebrew)
        .Wrap(rect, lastRect, text, lines, lineRects, retry);
}

namespace {

// One decoration after (left-to-right) or before (right-to-left) the translation, in the
// font already selected; with truncate set it is shortened by one character at a time,
// at least once, until it ends before the bound, and gets "..." unless nothing is left.
void PlaceDecoration(HDC dc, std::u16string& text, RECT& decorationRect, RECT& rect, bool rtl, BOOL truncate,
                     int left, int right)
{
    const int ellipsis = TextWidth(dc, u"...");
    auto place = [&] {
        const int w = TextWidth(dc, text) + (truncate && !text.empty() ? ellipsis : 0);
        if (rtl)
            rect.left = rect.right - w;
        else
            rect.right = rect.left + w;
        decorationRect = rect;
    };
    place();
    if (truncate) {
        do {
            if (rtl)
                text.erase(0, 1);
            else
                text.pop_back();
            place();
        } while (!(rtl ? decorationRect.left > left : decorationRect.right < right) && !text.empty());
        if (!text.empty())
            text.insert(rtl ? 0 : text.size(), u"...");
    }
    if (rtl)
        rect.right = rect.left;
    else
        rect.left = rect.right;
}

} // namespace

void CArticle::ComposeTranslationLine(const ArticlePosGroup& group, std::u16string& genderText,
                                      std::u16string& transcriptionText, RECT& genderRect, RECT& transcriptionRect,
                                      RECT& rect, HDC dc, int index, BOOL rtl, BOOL& truncate, int left,
                                      int right) const
{
    const ArticleFonts fonts = TranslationFonts(settings);
    const std::u16string& gender = group.genders[index];
    if (!gender.empty()) {
        SelectObject(dc, fonts.italic);
        // The closing "'" only reserves room for the slant of the italic letters.
        genderText = rtl ? gender + u" '" : u" " + gender + u"'";
        if (rtl)
            rect.left = rect.right - TextWidth(dc, genderText);
        else
            rect.right = rect.left + TextWidth(dc, genderText);
        genderText.pop_back();
        genderRect = rect;
        if (truncate) {
            PlaceDecoration(dc, genderText, genderRect, rect, rtl, TRUE, left, right);
        } else if (rtl) {
            rect.right = rect.left;
        } else {
            rect.left = rect.right;
        }
    }
    const std::u16string& transcription = group.transcriptions[index];
    if (!transcription.empty()) {
        SelectObject(dc, fonts.transcription);
        transcriptionText = rtl ? u"(" + transcription + u") " : u" (" + transcription + u")";
        PlaceDecoration(dc, transcriptionText, transcriptionRect, rect, rtl, truncate, left, right);
    }
    truncate = FALSE;
}
