// The article renderer: lays out and draws the whole model from the top down on every
// paint, resolves the recorded tap into a selected word or a toggled block, and returns
// the height it laid out. Nothing of the layout is kept between drawings but the four
// measured separators.

#include "controls/article/Article.h"

#include "controls/article/ArticleInternal.h"
#include "controls/article/ArticleLayout.h"
#include "dictengine/language/RtlDrawing.h"
#include "dictengine/language/RtlText.h"
#include "platform/gdi/Gdi.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr COLORREF kBlack = 0x000000;
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kSourceName = 0x969696;
constexpr COLORREF kGreen = 0x307B19; // part of speech, transcription
constexpr COLORREF kBlue = 0x993300;  // genders, highlight, phrases
constexpr COLORREF kComment = 0x646464;
constexpr COLORREF kExplanation = 0x666666;

int Trunc(double x) { return static_cast<int>(x); }

bool ContainsArabicLetter(const std::u16string& text)
{
    for (char16_t c : text)
        if (IsArabicLetter(c))
            return true;
    return false;
}

// Draws a line highlighted: white on the highlight colour.
void DrawHighlighted(HDC dc, const std::u16string& text, const RECT& rect)
{
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, kBlue);
    SetTextColor(dc, kWhite);
    DrawTextIn(dc, text, rect);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, kBlack);
}

void Line(HDC dc, int x1, int y1, int x2, int y2)
{
    MoveToEx(dc, x1, y1, nullptr);
    LineTo(dc, x2, y2);
}

} // namespace

ArticleFonts TranslationFonts(const CAppSettings* settings)
{
    ArticleFonts f;
    if (settings == nullptr)
        return f;
    if (settings->direct_save) {
        f = ArticleFonts{settings->listFont,      settings->listBoldFont,  settings->listItalicFont,
                         settings->listUnderlineFont, settings->listSmallFont, settings->transcriptionFont2,
                         settings->inputFont};
    } else {
        f = ArticleFonts{settings->inputFont,      settings->inputBoldFont,  settings->inputItalicFont,
                         settings->inputUnderlineFont, settings->inputSmallFont, settings->transcriptionFont1,
                         settings->listFont};
    }
    return f;
}

void CArticle::MeasureSeparators(HDC dc)
{
    for (MeasuredText* m : {&space, &twoSpaces, &threeSpaces, &commaSpace}) {
        if (m == &space)
            m->text = u" ";
        else if (m == &twoSpaces)
            m->text = u"  ";
        else if (m == &threeSpaces)
            m->text = u"   ";
        else
            m->text = u", ";
        SIZE size{};
        GetTextExtentPoint32W(dc, m->text.c_str(), static_cast<int>(m->text.size()), &size);
        m->width = size.cx;
        m->height = size.cy;
    }
}

void CArticle::Draw(HDC dc, int left, int top, int right, int bottom, int h, int firstLine, int tapX, int tapY,
                    std::u16string& selectedWord, RECT& selectedRect, DWORD& explanationsExpanded,
                    int& totalHeight, BOOL concise, DWORD& phrasesExpanded, BOOL showExplanation)
{
    MeasureSeparators(dc);
    ArticleDrawState s;
    s.dc = dc;
    s.left = left;
    s.top = top;
    s.right = right;
    s.bottom = bottom;
    s.h = h;
    s.tapX = tapX;
    s.tapY = tapY;
    s.scale = settings ? static_cast<int>(settings->scale) : 1;
    s.indent = left + threeSpaces.width;
    s.rtlIndent = right - threeSpaces.width;
    s.concise = concise;
    // Explanatory lines step by the point size of the translation side's text font less 2.
    const int fontIndex = (settings == nullptr || settings->direct_save) ? 1 : 0;
    s.explanationStep = settings ? (static_cast<int>(settings->GetFontSize(fontIndex)) - 2) * s.scale : h;
    s.hebrew = TranslationLanguage() == kHebrew;
    s.fonts = TranslationFonts(settings);
    s.selectedWord = &selectedWord;
    s.selectedRect = &selectedRect;
    s.explanationsExpanded = &explanationsExpanded;
    s.phrasesExpanded = &phrasesExpanded;

    const int y0 = top - h * firstLine;
    s.rect = RECT{left, y0, left, y0 + h};

    if (!concise && showExplanation)
        DrawExplanationBlock(s);
    const BOOL rtl = TranslationSideRtl();
    for (const ArticleSource& source : sources) {
        DrawBlockHeader(s, source);
        for (size_t j = 0; j < source.groups.size(); ++j) {
            DrawGroupHeader(s, source.groups[j]);
            if (rtl)
                DrawTranslationsRtl(s, source.groups[j]);
            else
                DrawTranslations(s, source.groups[j]);
            if (j + 1 != source.groups.size())
                s.Advance(Trunc(0.3 * h));
        }
        if (!concise) {
            s.Advance(Trunc(0.3 * h));
            if (rtl)
                DrawSourceCommentRtl(s, source);
            else
                DrawSourceComment(s, source);
        }
    }
    DrawPhrases(s);
    totalHeight = s.rect.bottom - y0;
}

void CArticle::DrawBlockHeader(ArticleDrawState& s, const ArticleSource& source)
{
    if (source.sourceName.empty())
        return;
    const bool arabic = ContainsArabicLetter(source.sourceName);
    SelectObject(s.dc, arabic ? s.fonts.other : s.fonts.normal);
    const int width = TextWidth(s.dc, source.sourceName);
    s.rect.left = arabic ? s.right - width : s.left;
    s.rect.right = s.rect.left + width;
    s.Advance(Trunc(1.3 * s.h));
    SetTextColor(s.dc, kSourceName);
    DrawTextIn(s.dc, source.sourceName, s.rect);
    s.Advance(Trunc(0.3 * s.h));
    SelectObject(s.dc, s.fonts.normal);
    SetTextColor(s.dc, kBlack);
}

void CArticle::DrawGroupHeader(ArticleDrawState& s, const ArticlePosGroup& group)
{
    if (group.pos.empty() && group.headwordGender.empty())
        return;
    s.Advance(s.h);
    s.rect.left = s.rect.right = s.left;
    SelectObject(s.dc, s.fonts.bold);
    auto put = [&](const std::u16string& text, COLORREF colour) {
        s.rect.right = s.rect.left + TextWidth(s.dc, text);
        SetTextColor(s.dc, colour);
        DrawTextIn(s.dc, text, s.rect);
        s.rect.left = s.rect.right;
    };
    if (!group.pos.empty())
        put(u" " + group.pos, kGreen);
    if (!group.headwordGender.empty())
        put(u" (" + group.headwordGender + u")", kBlue);
    SelectObject(s.dc, s.fonts.normal);
    SetTextColor(s.dc, kBlack);
}

namespace {

// The decorations of one translation laid out by ComposeTranslationLine.
struct Decorations {
    std::u16string genderText;
    std::u16string transcriptionText;
    RECT genderRect{};
    RECT transcriptionRect{};
};

void DrawDecorations(const ArticleDrawState& s, const Decorations& d)
{
    if (!d.genderText.empty()) {
        SelectObject(s.dc, s.fonts.italic);
        SetTextColor(s.dc, kBlue);
        DrawTextIn(s.dc, d.genderText, d.genderRect);
    }
    if (!d.transcriptionText.empty()) {
        SelectObject(s.dc, s.fonts.transcription);
        SetTextColor(s.dc, kGreen);
        DrawTextIn(s.dc, d.transcriptionText, d.transcriptionRect);
    }
    SelectObject(s.dc, s.fonts.normal);
    SetTextColor(s.dc, kBlack);
}

// A translation is laid out at most this many times; the layout rules end after the third
// attempt, and the bound only guards against a line narrower than one character.
constexpr int kMaxAttempts = 4;

} // namespace

void CArticle::DrawTranslations(ArticleDrawState& s, const ArticlePosGroup& group)
{
    if (group.translations.empty())
        return;
    HDC dc = s.dc;
    SetTextColor(dc, kBlack);
    SelectObject(dc, s.fonts.normal);
    s.Advance(s.h);
    s.rect.left = s.rect.right = s.indent;
    int n = static_cast<int>(group.translations.size());
    if (s.concise && n > 3)
        n = 3;
    int i = 0;
    int retry = 0;
    BOOL truncate = FALSE;
    while (i < n) {
        std::u16string head;
        std::u16string text = group.translations[i];
        TextAfterColon(head, text);
        s.rect.right = s.rect.left + TextWidth(dc, text);
        RECT lastRect{};
        std::vector<std::u16string> lines;
        std::vector<RECT> lineRects;
        WrapText(s.rect, lastRect, text, lines, lineRects, s.left, s.right, dc, s.h, retry);
        s.rect.left = s.rect.right;
        Decorations d;
        ComposeTranslationLine(group, d.genderText, d.transcriptionText, d.genderRect, d.transcriptionRect, s.rect,
                               dc, i, FALSE, truncate, s.left, s.right);
        const bool fits = d.genderRect.right < s.right && d.transcriptionRect.right < s.right;
        if (fits || retry >= kMaxAttempts - 1) {
            SetBkMode(dc, TRANSPARENT);
            SelectObject(dc, s.fonts.normal);
            SetTextColor(dc, kBlack);
            if (!lines.empty()) {
                size_t hit = lines.size();
                for (size_t k = 0; k < lineRects.size() && hit == lines.size(); ++k)
                    if (s.Tapped(lineRects[k]))
                        hit = k;
                if (hit != lines.size()) {
                    std::u16string word = head;
                    for (const std::u16string& line : lines)
                        word += line.find(u'-') == std::u16string::npos ? line + u" " : line;
                    *s.selectedWord = word;
                    *s.selectedRect = lineRects[hit];
                }
                for (size_t k = 0; k < lines.size(); ++k) {
                    if (hit != lines.size())
                        DrawHighlighted(dc, lines[k], lineRects[k]);
                    else
                        DrawTextIn(dc, lines[k], lineRects[k]);
                }
            } else if (s.Tapped(lastRect)) {
                DrawHighlighted(dc, text, lastRect);
                *s.selectedWord = head + text;
                *s.selectedRect = lastRect;
            } else {
                DrawTextIn(dc, text, lastRect);
            }
            DrawDecorations(s, d);
            if (i != n - 1) {
                s.rect.right = s.rect.left + commaSpace.width;
                DrawTextIn(dc, commaSpace.text, s.rect);
                s.rect.left = s.rect.right;
            }
            ++i;
            retry = 0;
        } else {
            // The translation is laid out again: first on a fresh line, then with its
            // decorations shortened, then broken at its last blank.
            const bool atIndent = lastRect.left == s.indent;
            truncate = atIndent;
            if (retry == 0 && !atIndent)
                s.Advance(s.h);
            s.rect.left = s.rect.right = s.indent;
            SelectObject(dc, s.fonts.normal);
            SetTextColor(dc, kBlack);
            ++retry;
        }
    }
}

void CArticle::DrawTranslationsRtl(ArticleDrawState& s, const ArticlePosGroup& group)
{
    if (group.translations.empty())
        return;
    HDC dc = s.dc;
    SetTextColor(dc, kBlack);
    SelectObject(dc, s.fonts.normal);
    s.Advance(s.h);
    s.rect.left = s.rect.right = s.rtlIndent;
    int n = static_cast<int>(group.translations.size());
    if (s.concise && n > 3)
        n = 3;
    int i = 0;
    int retry = 0;
    BOOL truncate = FALSE;
    auto drawLine = [&](const std::u16string& text, const RECT& r, bool highlighted) {
        if (s.hebrew) {
            if (highlighted) {
                HBRUSH brush = CreateSolidBrush(kBlue);
                FillRect(dc, &r, brush);
                DeleteObject(brush);
                SetTextColor(dc, kWhite);
            }
            DrawRtlText(dc, &r, text.c_str());
            SetTextColor(dc, kBlack);
        } else if (highlighted) {
            DrawHighlighted(dc, text, r);
        } else {
            DrawTextIn(dc, text, r);
        }
    };
    while (i < n) {
        std::u16string text = group.translations[i];
        ReverseRtlRun(text, s.hebrew, TRUE);
        s.rect.left = s.rect.right - MeasureTextWidth(dc, text, s.hebrew);
        RECT lastRect{};
        std::vector<std::u16string> lines;
        std::vector<RECT> lineRects;
        WrapTextRtl(s.rect, lastRect, text, lines, lineRects, s.left, s.right, dc, s.h, retry, s.hebrew);
        s.rect.right = s.rect.left;
        Decorations d;
        ComposeTranslationLine(group, d.genderText, d.transcriptionText, d.genderRect, d.transcriptionRect, s.rect,
                               dc, i, TRUE, truncate, s.left, s.right);
        // An absent decoration has an empty rectangle, which never stands in the way.
        const bool fits = (d.genderText.empty() || d.genderRect.left > s.left) &&
                          (d.transcriptionText.empty() || d.transcriptionRect.left > s.left);
        if (fits || retry >= kMaxAttempts - 1) {
            SetBkMode(dc, TRANSPARENT);
            SelectObject(dc, s.fonts.normal);
            SetTextColor(dc, kBlack);
            size_t hit = SIZE_MAX;
            if (!lines.empty()) {
                for (size_t k = 0; k < lineRects.size() && hit == SIZE_MAX; ++k)
                    if (s.Tapped(lineRects[k]))
                        hit = k;
            } else if (s.Tapped(lastRect)) {
                hit = 0;
            }
            if (hit != SIZE_MAX) {
                std::u16string word;
                if (lines.empty()) {
                    word = text;
                } else {
                    for (size_t k = lines.size(); k-- > 0;)
                        word += lines[k] + u" ";
                }
                ReverseRtlRun(word, s.hebrew, FALSE);
                *s.selectedWord = word;
                *s.selectedRect = lines.empty() ? lastRect : lineRects[hit];
            }
            if (lines.empty()) {
                drawLine(text, lastRect, hit != SIZE_MAX);
            } else {
                for (size_t k = 0; k < lines.size(); ++k)
                    drawLine(lines[k], lineRects[k], hit != SIZE_MAX);
            }
            DrawDecorations(s, d);
            if (i != n - 1) {
                s.rect.left = s.rect.right - commaSpace.width;
                DrawTextIn(dc, commaSpace.text, s.rect);
                s.rect.right = s.rect.left;
            }
            ++i;
            retry = 0;
        } else {
            const bool atIndent = lastRect.right == s.rtlIndent;
            truncate = atIndent;
            if (retry == 0 && !atIndent)
                s.Advance(s.h);
            s.rect.left = s.rect.right = s.rtlIndent;
            SelectObject(dc, s.fonts.normal);
            SetTextColor(dc, kBlack);
            ++retry;
        }
    }
}

void CArticle::DrawSourceComment(ArticleDrawState& s, const ArticleSource& source)
{
    if (source.comment.empty())
        return;
    s.Advance(s.h);
    s.rect.left = s.rect.right = s.indent;
    std::u16string text = u"(" + source.comment + u")";
    SelectObject(s.dc, s.fonts.normal);
    s.rect.right = s.rect.left + TextWidth(s.dc, text);
    RECT lastRect{};
    std::vector<std::u16string> lines;
    std::vector<RECT> lineRects;
    int retry = 0;
    WrapText(s.rect, lastRect, text, lines, lineRects, s.left, s.right, s.dc, s.h, retry);
    SetTextColor(s.dc, kComment);
    if (lines.empty())
        DrawTextIn(s.dc, text, lastRect);
    for (size_t k = 0; k < lines.size(); ++k)
        DrawTextIn(s.dc, lines[k], lineRects[k]);
    SetTextColor(s.dc, kBlack);
}

void CArticle::DrawSourceCommentRtl(ArticleDrawState& s, const ArticleSource& source)
{
    if (source.comment.empty())
        return;
    s.Advance(s.h);
    s.rect.left = s.rect.right = s.rtlIndent;
    std::u16string text = u"(" + source.comment + u")";
    if (s.hebrew)
        ReverseRtlRun(text, FALSE, TRUE);
    SelectObject(s.dc, s.fonts.normal);
    s.rect.left = s.rect.right - MeasureTextWidth(s.dc, text, s.hebrew);
    RECT lastRect{};
    std::vector<std::u16string> lines;
    std::vector<RECT> lineRects;
    int retry = 0;
    WrapTextRtl(s.rect, lastRect, text, lines, lineRects, s.left, s.right, s.dc, s.h, retry, s.hebrew);
    SetTextColor(s.dc, kComment);
    auto drawLine = [&](std::u16string line, const RECT& r) {
        if (s.hebrew) {
            std::reverse(line.begin(), line.end());
            DrawRtlText(s.dc, &r, line.c_str());
        } else {
            DrawTextIn(s.dc, line, r);
        }
    };
    if (lines.empty())
        drawLine(text, lastRect);
    for (size_t k = 0; k < lines.size(); ++k)
        drawLine(lines[k], lineRects[k]);
    SetTextColor(s.dc, kBlack);
}

bool CArticle::DrawBlockHeading(ArticleDrawState& s, int lineHeight, const std::u16string& heading,
                                COLORREF colour, DWORD& flag, int& boxTop, int& box)
{
    HDC dc = s.dc;
    box = std::min(8 * s.scale, lineHeight) & ~1;
    boxTop = s.rect.top + (lineHeight - box) / 2;
    RECT headingRect{s.left + space.width + box, s.rect.top, 0, s.rect.bottom};
    headingRect.right = headingRect.left + TextWidth(dc, heading);
    if (s.tapX >= s.left && s.tapX <= headingRect.right && s.tapY >= s.rect.top && s.tapY <= s.rect.bottom)
        flag = flag ? 0 : 1;

    HPEN pen = CreatePen(PS_SOLID, s.scale, colour);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    const int l = s.left;
    const POINT outline[5] = {{l, boxTop}, {l + box, boxTop}, {l + box, boxTop + box}, {l, boxTop + box}, {l, boxTop}};
    Polyline(dc, outline, 5);
    Line(dc, l + 2, boxTop + box / 2, l + box - s.scale, boxTop + box / 2);
    const bool open = flag != 0;
    if (!open) {
        Line(dc, l + box / 2, boxTop + 2, l + box / 2, boxTop + box - s.scale);
        SetTextColor(dc, colour);
        DrawTextIn(dc, heading, headingRect);
    }
    SelectObject(dc, oldPen);
    DeleteObject(pen);
    return open;
}

void CArticle::DrawBlockConnector(ArticleDrawState& s, int boxTop, int box, COLORREF colour)
{
    HPEN pen = CreatePen(PS_SOLID, s.scale, colour);
    HGDIOBJ oldPen = SelectObject(s.dc, pen);
    const int x = s.left + box / 2;
    const POINT connector[3] = {{x, boxTop + box}, {x, s.rect.bottom}, {s.left + box, s.rect.bottom}};
    Polyline(s.dc, connector, 3);
    SelectObject(s.dc, oldPen);
    DeleteObject(pen);
    s.Advance(s.h / 2);
}

void CArticle::DrawPhrases(ArticleDrawState& s)
{
    if (phrases.empty() || s.concise)
        return;
    SelectObject(s.dc, s.fonts.normal);
    s.rect.left = s.rect.right = s.left;
    s.Advance(Trunc(1.4 * s.h));
    int boxTop = 0;
    int box = 0;
    if (DrawBlockHeading(s, s.h, phrasesTitle, kBlue, *s.phrasesExpanded, boxTop, box)) {
        DrawPhraseLines(s);
        DrawBlockConnector(s, boxTop, box, kBlue);
    }
    SetTextColor(s.dc, kBlack);
}

void CArticle::DrawPhraseLines(ArticleDrawState& s)
{
    HDC dc = s.dc;
    for (std::u16string phrase : phrases) {
        if (phrase.rfind(u"- ", 0) == 0)
            phrase.erase(0, 2);
        s.Advance(s.h);
        s.rect.left = s.rect.right = s.indent;
        SelectObject(dc, s.fonts.normal);
        SetTextColor(dc, kBlue);
        const std::u16string marker = u"  -";
        const RECT markerRect{space.width, s.rect.top, space.width + TextWidth(dc, marker), s.rect.bottom};
        DrawTextIn(dc, marker, markerRect);

        const RECT start = s.rect;
        std::u16string text = phrase;
        s.rect.right = s.rect.left + TextWidth(dc, text);
        RECT lastRect{};
        std::vector<std::u16string> lines;
        std::vector<RECT> lineRects;
        int retry = 0;
        WrapText(s.rect, lastRect, text, lines, lineRects, s.left, s.right, dc, s.h, retry);

        size_t hit = SIZE_MAX;
        if (lines.empty()) {
            if (s.Tapped(lastRect))
                hit = 0;
        } else {
            for (size_t k = 0; k < lineRects.size() && hit == SIZE_MAX; ++k)
                if (s.Tapped(lineRects[k]))
                    hit = k;
        }
        if (hit != SIZE_MAX) {
            const RECT tapped = lines.empty() ? lastRect : lineRects[hit];
            // The tapped phrase is laid out again from its first line in the underline font.
            SelectObject(dc, s.fonts.underline);
            s.rect = start;
            text = phrase;
            s.rect.right = s.rect.left + TextWidth(dc, text);
            lines.clear();
            lineRects.clear();
            WrapText(s.rect, lastRect, text, lines, lineRects, s.left, s.right, dc, s.h, retry);
            std::u16string word = u"- ";
            if (lines.empty()) {
                word += text;
            } else {
                for (const std::u16string& line : lines)
                    word += line + u" ";
            }
            *s.selectedWord = word;
            *s.selectedRect = tapped;
        }
        SetTextColor(dc, kBlue);
        if (lines.empty())
            DrawTextIn(dc, text, lastRect);
        for (size_t k = 0; k < lines.size(); ++k)
            DrawTextIn(dc, lines[k], lineRects[k]);
        SelectObject(dc, s.fonts.normal);
    }
}

void CArticle::DrawExplanationBlock(ArticleDrawState& s)
{
    if (explanations.empty())
        return;
    HDC dc = s.dc;
    SelectObject(dc, s.fonts.small);
    s.rect.left = s.rect.right = s.left;
    s.Advance(s.h);
    const int hPrime = s.explanationStep;

    // The heading previews the first explanatory line, as much of it as fits.
    const std::u16string& first = explanations.front().lines.empty() ? std::u16string() : explanations.front().lines.front();
    std::u16string preview = first.substr(0, 15);
    if (first.size() > 15) {
        while (preview.size() < first.size() && s.left + TextWidth(dc, preview) + TextWidth(dc, u" ...") < s.right)
            preview = first.substr(0, preview.size() + 1);
    }
    TrimBlanks(preview);
    preview += u" ...";

    int boxTop = 0;
    int box = 0;
    if (DrawBlockHeading(s, hPrime, preview, kExplanation, *s.explanationsExpanded, boxTop, box)) {
        for (const ArticleExplanation& explanation : explanations) {
            DrawExplanationHeading(s, explanation);
            for (const std::u16string& line : explanation.lines)
                DrawExplanationText(s, line);
        }
        DrawBlockConnector(s, boxTop, box, kExplanation);
    }
    SelectObject(dc, s.fonts.normal);
    SetTextColor(dc, kBlack);
}

void CArticle::DrawExplanationHeading(ArticleDrawState& s, const ArticleExplanation& explanation)
{
    const int hPrime = s.explanationStep;
    s.Advance(hPrime);
    SelectObject(s.dc, s.fonts.bold);
    const std::u16string text = u"  " + explanation.pos;
    s.rect.left = s.left;
    s.rect.right = s.left + TextWidth(s.dc, text);
    SetTextColor(s.dc, kExplanation);
    DrawTextIn(s.dc, text, s.rect);
}

void CArticle::DrawExplanationText(ArticleDrawState& s, const std::u16string& line)
{
    const int hPrime = s.explanationStep;
    s.Advance(hPrime);
    SelectObject(s.dc, s.fonts.small);
    s.rect.left = s.indent;
    std::u16string text = line;
    s.rect.right = s.rect.left + TextWidth(s.dc, text);
    RECT lastRect{};
    std::vector<std::u16string> lines;
    std::vector<RECT> lineRects;
    int retry = 0;
    WrapText(s.rect, lastRect, text, lines, lineRects, s.left, s.right, s.dc, hPrime, retry);
    SetTextColor(s.dc, kExplanation);
    if (lines.empty())
        DrawTextIn(s.dc, text, lastRect);
    for (size_t k = 0; k < lines.size(); ++k)
        DrawTextIn(s.dc, lines[k], lineRects[k]);
}
