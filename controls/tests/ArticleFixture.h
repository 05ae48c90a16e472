#pragma once
// What the article tests share: settings with the pair's languages and real fonts at a
// scale, a white memory canvas to draw on, and engines built from small descriptions or
// opened on the shipped German-Russian data set.

#include "appcore/settings/AppSettings.h"
#include "controls/article/Article.h"
#include "dictengine/engine/tests/EngineFiles.h"
#include "platform/gdi/Gdi.h"
#include "platform/imaging/Screenshot.h"
#include "platform/kernel/DevicePath.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

constexpr LanguageId kGerman = 7;
constexpr LanguageId kEnglish = 9;
constexpr LanguageId kRussian = 25;
constexpr LanguageId kHebrewId = 13;
constexpr LanguageId kArabicId = 1;

// Settings of a pair as the main dialog has them after loading: languages, right-to-left
// flags, the default text fonts at the scale.
inline void PrepareSettings(CAppSettings& settings, LanguageId language1, LanguageId language2, DWORD scale,
                            bool rtl1 = false, bool rtl2 = false)
{
    settings.lang[0].id = language1;
    settings.lang[1].id = language2;
    settings.rtl[0] = rtl1 ? 1 : 0;
    settings.rtl[1] = rtl2 ? 1 : 0;
    settings.scale = scale;
    settings.direct_save = TRUE;
    settings.SetDefaultFonts();
    settings.CreateFonts();
}

// A white memory bitmap with the translation side's normal font selected and a
// transparent background, as the article view prepares its memory context.
class Canvas {
public:
    Canvas(int width, int height, HFONT font) : width(width), height(height)
    {
        dc = CreateCompatibleDC(nullptr);
        bitmap = CreateCompatibleBitmap(dc, width, height);
        old = SelectObject(dc, bitmap);
        Clear();
        SelectObject(dc, font);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, 0);
    }
    ~Canvas()
    {
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    void Clear()
    {
        RECT all{0, 0, width, height};
        HBRUSH white = CreateSolidBrush(0xFFFFFF);
        FillRect(dc, &all, white);
        DeleteObject(white);
    }
    int Width(const std::u16string& text) const
    {
        SIZE size{};
        GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
        return size.cx;
    }
    // Whether any pixel of the rectangle is not white.
    bool Inked(const RECT& r) const
    {
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                if ((GetPixel(dc, x, y) & 0xFFFFFF) != 0xFFFFFF)
                    return true;
        return false;
    }
    bool HasColour(const RECT& r, COLORREF colour) const
    {
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                if ((GetPixel(dc, x, y) & 0xFFFFFF) == colour)
                    return true;
        return false;
    }
    void Save(const std::string& name) const
    {
        const std::string folder = std::string(QX_TEST_DIR) + "/controls-pictures";
        std::filesystem::create_directories(folder);
        SaveDCAsPng(dc, folder + "/" + name + ".png");
    }

    HDC dc = nullptr;
    int width;
    int height;

private:
    HBITMAP bitmap = nullptr;
    HGDIOBJ old = nullptr;
};

// The outputs of one Draw.
struct DrawResult {
    std::u16string selectedWord;
    RECT selectedRect{};
    DWORD explanationsExpanded = 0;
    DWORD phrasesExpanded = 0;
    int totalHeight = 0;
};

// Draws the article at the view's limits for a canvas (margins 5, 5, 23, 5 times scale).
inline void DrawArticle(CArticle& article, Canvas& canvas, int scale, DrawResult& r, int h, int tapX = 0,
                        int tapY = 0, int scroll = 0, BOOL concise = FALSE, BOOL showExplanation = TRUE)
{
    article.Draw(canvas.dc, 5 * scale, 5 * scale, canvas.width - 23 * scale, canvas.height - 5 * scale, h,
                 scroll + 1, tapX, tapY, r.selectedWord, r.selectedRect, r.explanationsExpanded, r.totalHeight,
                 concise, r.phrasesExpanded, showExplanation);
}

inline bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
