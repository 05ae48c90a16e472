#pragma once
// What the files of CArticle share: the fonts of the translation side and the state of
// one drawing.

#include "controls/article/Article.h"

#include <string>

// The translation side's font set: the list set in direction 1, the input-line set in
// direction 2.
struct ArticleFonts {
    HFONT normal = nullptr;
    HFONT bold = nullptr;
    HFONT italic = nullptr;
    HFONT underline = nullptr;
    HFONT small = nullptr;
    HFONT transcription = nullptr;
    HFONT other = nullptr; // the other side's normal font
};
ArticleFonts TranslationFonts(const CAppSettings* settings);

// The width of a text in the device context's current font.
int TextWidth(HDC dc, const std::u16string& text);
// Draws the text into its rectangle (left, top, no wrapping).
void DrawTextIn(HDC dc, const std::u16string& text, const RECT& rect);

struct ArticleDrawState {
    HDC dc = nullptr;
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int h = 0;
    int tapX = 0;
    int tapY = 0;
    int scale = 1;
    int indent = 0;    // left + the width of "   "
    int rtlIndent = 0; // right - the width of "   "
    int explanationStep = 0; // h': the line step of the explanatory block
    BOOL concise = FALSE;
    BOOL hebrew = FALSE; // the translation side is Hebrew
    RECT rect{};         // the current line
    ArticleFonts fonts;
    std::u16string* selectedWord = nullptr;
    RECT* selectedRect = nullptr;
    DWORD* explanationsExpanded = nullptr;
    DWORD* phrasesExpanded = nullptr;

    // Moves the current line down by d pixels.
    void Advance(int d)
    {
        rect.top += d;
        rect.bottom += d;
    }
    // The tap lies strictly inside r.
    bool Tapped(const RECT& r) const { return tapX > r.left && tapX < r.right && tapY > r.top && tapY < r.bottom; }
};
