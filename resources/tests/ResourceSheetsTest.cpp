// Contact sheets for a person to look at, written into the build folder: every picture of
// the skin and of the program, and every dialog template laid out at scale 1 with its
// texts (the language modules' templates in English and Russian side by side). The same
// layout measures each text of the language modules' templates against its control.

#include "resources/tests/DialogSketch.h"
#include "resources/tests/PictureDecoding.h"
#include "resources/tests/PictureTables.h"
#include "resources/tests/ResourceModuleSupport.h"

#include "platform/imaging/Screenshot.h"
#include "platform/resources/ResourceDialogTemplate.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// A white canvas in a memory context; pictures and sketches are drawn into it and it is
// saved as PNG.
class Sheet {
public:
    Sheet(int width, int height) : width_(width), height_(height)
    {
        dc_ = CreateCompatibleDC(nullptr);
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        old_ = SelectObject(dc_, bitmap_);
        RECT all{0, 0, width, height};
        HBRUSH white = CreateSolidBrush(RGB(0xFF, 0xFF, 0xFF));
        FillRect(dc_, &all, white);
        DeleteObject(white);
        label_ = CreateFontW(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, DEFAULT_QUALITY, 0, u"Tahoma");
    }
    ~Sheet()
    {
        DeleteObject(label_);
        SelectObject(dc_, old_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    Sheet(const Sheet&) = delete;
    Sheet& operator=(const Sheet&) = delete;

    HDC dc() const { return dc_; }
    void Label(int x, int y, const std::u16string& text) const
    {
        HGDIOBJ old = SelectObject(dc_, label_);
        SetBkMode(dc_, TRANSPARENT);
        SetTextColor(dc_, RGB(0x20, 0x20, 0x20));
        TextOutW(dc_, x, y, text.c_str(), static_cast<int>(text.size()));
        SelectObject(dc_, old);
    }
    // Saves the sheet and reads it back: true when the file holds the whole sheet.
    bool Save(const std::string& path) const
    {
        PngImage image;
        return SaveDCAsPng(dc_, path) && ReadPng(path, image) && image.width == width_ && image.height == height_;
    }

private:
    int width_;
    int height_;
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ old_;
    HFONT label_;
};

// Draws a picture enlarged by an integer factor (small ones more, so that their pixels
// show) with its id and size under it; returns the cell's width.
int DrawPicture(Sheet& sheet, HBITMAP picture, const PictureCase& c, int x, int y)
{
    int zoom = std::clamp(int(64 / std::max(c.width, c.height)), 1, 8);
    if (std::max(c.width, c.height) > 150)
        zoom = 1;
    HDC source = CreateCompatibleDC(sheet.dc());
    HGDIOBJ old = SelectObject(source, picture);
    StretchBlt(sheet.dc(), x, y, c.width * zoom, c.height * zoom, source, 0, 0, c.width, c.height, SRCCOPY);
    SelectObject(source, old);
    DeleteDC(source);
    std::u16string label = Utf8ToUtf16(std::to_string(c.id) + "  " + std::to_string(c.width) + "x"
                                       + std::to_string(c.height) + (zoom > 1 ? " (x" + std::to_string(zoom) + ")" : ""));
    sheet.Label(x, y + c.height * zoom + 2, label);
    return std::max<int>(c.width * zoom, 90);
}

TEST(ResourceSheets, AllPicturesOnOneSheet)
{
    ResourceModuleEnvironment environment;
    LoadedModule skin(kSkinModuleFileName);
    ASSERT_NE(skin.handle(), nullptr);
    void* program = dlopen(QX_TEST_DIR "/resources_app_fixture.so", RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(program, nullptr) << dlerror();
    PictureDecoder decoder;
    ASSERT_TRUE(decoder.Ready());

    Sheet sheet(960, 1040);
    int x = 8;
    int y = 8;
    int rowHeight = 0;
    auto place = [&](HMODULE module, const PictureCase& c) {
        HBITMAP picture = c.jpeg ? decoder.DecodeJpegResource(module, c.id) : LoadBitmapW(module, MAKEINTRESOURCEW(c.id));
        ASSERT_NE(picture, nullptr) << c.id;
        int zoom = std::clamp(int(64 / std::max(c.width, c.height)), 1, 8);
        if (std::max(c.width, c.height) > 150)
            zoom = 1;
        if (x + std::max<int>(c.width * zoom, 90) > 952) {
            x = 8;
            y += rowHeight + 20;
            rowHeight = 0;
        }
        x += DrawPicture(sheet, picture, c, x, y) + 12;
        rowHeight = std::max<int>(rowHeight, c.height * zoom);
        DeleteObject(picture);
    };
    for (const PictureCase& c : kSkinPictures)
        place(skin.handle(), c);
    x = 8;
    y += rowHeight + 40;
    rowHeight = 0;
    for (const PictureCase& c : kAppPictures)
        place(reinterpret_cast<HMODULE>(program), c);
    EXPECT_LT(y + rowHeight + 20, 1040) << "the sheet is too small for its pictures";
    EXPECT_TRUE(sheet.Save(PictureOutputPath("pictures.png")));
    dlclose(program);
}

// The language modules' templates, English on the left and Russian on the right.
TEST(ResourceSheets, LanguageTemplatesInEnglishAndRussian)
{
    ResourceModuleEnvironment environment;
    LoadedModule english(LangModuleFileName("eng"));
    LoadedModule russian(LangModuleFileName("rus"));
    for (WORD id : {104, 105, 106, 107, 116, 120}) {
        SCOPED_TRACE(id);
        DialogTemplate left;
        DialogTemplate right;
        ASSERT_TRUE(FindDialogTemplate(english.handle(), MAKEINTRESOURCEW(id), left));
        ASSERT_TRUE(FindDialogTemplate(russian.handle(), MAKEINTRESOURCEW(id), right));
        Sheet sheet(620, 340);
        DialogSketch englishSketch(sheet.dc(), left);
        DialogSketch russianSketch(sheet.dc(), right);
        sheet.Label(10, 4, Utf8ToUtf16("Template " + std::to_string(id) + " (English)"));
        sheet.Label(310, 4, Utf8ToUtf16("Template " + std::to_string(id) + " (Russian)"));
        englishSketch.Draw(10, 22);
        russianSketch.Draw(310, 22);
        EXPECT_LE(englishSketch.Width(), 295);
        EXPECT_LE(englishSketch.Height(), 310);
        EXPECT_TRUE(sheet.Save(PictureOutputPath("lang-" + std::to_string(id) + ".png")));
    }
}

// The skin's templates with the texts they carry (most windows set their texts at run time).
TEST(ResourceSheets, SkinTemplates)
{
    ResourceModuleEnvironment environment;
    LoadedModule skin(kSkinModuleFileName);
    for (WORD id : {101, 102, 103, 108, 109, 110, 111, 112, 113, 114, 119, 121}) {
        SCOPED_TRACE(id);
        DialogTemplate dialog;
        ASSERT_TRUE(FindDialogTemplate(skin.handle(), MAKEINTRESOURCEW(id), dialog));
        Sheet sheet(320, 380);
        DialogSketch sketch(sheet.dc(), dialog);
        sheet.Label(10, 4, Utf8ToUtf16("Skin template " + std::to_string(id)));
        sketch.Draw(10, 22);
        EXPECT_TRUE(sheet.Save(PictureOutputPath("skin-" + std::to_string(id) + ".png")));
    }
}

// Every text of the language modules' templates, measured against the room its control
// leaves for it at scale 1. The texts that do not fit are written to text-fit.txt; the
// table below holds the ones known and accepted, so that a new overflow fails.
TEST(ResourceSheets, TemplateTextsFitTheirControls)
{
    ResourceModuleEnvironment environment;
    std::ofstream report(PictureOutputPath("text-fit.txt"));
    std::set<std::string> found;
    Sheet sheet(8, 8);
    for (const LangModuleInfo& info : kLangModules) {
        LoadedModule module(LangModuleFileName(info.code));
        ASSERT_NE(module.handle(), nullptr);
        for (WORD id : {104, 105, 106, 107, 116, 120}) {
            DialogTemplate dialog;
            ASSERT_TRUE(FindDialogTemplate(module.handle(), MAKEINTRESOURCEW(id), dialog));
            DialogSketch sketch(sheet.dc(), dialog);
            for (const DialogSketch::Overflow& o : sketch.Overflows()) {
                std::string key = std::string(info.code) + " " + std::to_string(id) + "/" + std::to_string(o.id);
                found.insert(key);
                report << key << " \"" << Utf16ToUtf8(o.text) << "\" needs " << o.needed << (o.lines ? " lines" : " px")
                       << ", has " << o.available << "\n";
            }
        }
    }
    // Only English texts as documented overflow their controls; the translations were
    // chosen to fit.
    const std::set<std::string> accepted = {"eng 104/835", "eng 104/836", "eng 106/875"};
    EXPECT_EQ(found, accepted);
}

} // namespace
