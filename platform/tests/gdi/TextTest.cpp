#include "GdiTestSupport.h"
#include "platform/gdi/DeviceFonts.h"
#include "platform/gdi/FontDiagnostics.h"
#include "platform/gdi/Gdi.h"
#include "platform/kernel/WideString.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;

HFONT MakeFont(const char16_t* face, int height, int weight = FW_NORMAL, BYTE quality = DEFAULT_QUALITY,
               bool italic = false, bool underline = false)
{
    return CreateFont(height, 0, 0, 0, weight, italic, underline, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                      CLIP_DEFAULT_PRECIS, quality, DEFAULT_PITCH, face);
}

// A canvas with a font selected, black text on white, transparent background.
class TextCanvas : public TestCanvas {
public:
    TextCanvas(int w, int h, HFONT font) : TestCanvas(w, h), font_(font)
    {
        old_ = SelectObject(dc(), font_);
        SetBkMode(dc(), TRANSPARENT);
        SetTextColor(dc(), RGB(0, 0, 0));
    }
    ~TextCanvas()
    {
        SelectObject(dc(), old_);
        DeleteObject(font_);
    }
    int Width(const std::u16string& s)
    {
        SIZE size{};
        GetTextExtentPoint32(dc(), s.c_str(), static_cast<int>(s.size()), &size);
        return size.cx;
    }
    TEXTMETRIC Metrics()
    {
        TEXTMETRIC tm{};
        GetTextMetrics(dc(), &tm);
        return tm;
    }

private:
    HFONT font_;
    HGDIOBJ old_;
};

struct ExtentCase {
    const char* name;
    const char16_t* face;
    std::u16string text;
};

const ExtentCase kExtentTexts[] = {
    {"latin", u"DejaVu Sans", u"Haus, Wort"},
    {"cyrillic", u"DejaVu Sans", u"\u0434\u043E\u043C \u0441\u043B\u043E\u0432\u043E"},
    {"ipa", u"Doulos SIL", u"[\u02C8ha\u028As]"},
    {"with fallback", u"Doulos SIL", u"a\u05D0b"},
    {"hebrew points", u"DejaVu Sans", u"\u05E9\u05B8\u05C1\u05DC"},
};

class ExtentTest : public ::testing::TestWithParam<ExtentCase> {};

// Measuring and drawing agree: drawing a text in two pieces, the second at the first's
// extent, gives the same pixels as drawing it whole, and the extents of the calls agree.
TEST_P(ExtentTest, ExtentIsTheSumOfTheAdvancesDrawn)
{
    const ExtentCase& c = GetParam();
    TextCanvas whole(200, 40, MakeFont(c.face, 20));
    TextCanvas pieces(200, 40, MakeFont(c.face, 20));
    const std::u16string& t = c.text;
    int width = whole.Width(t);
    ASSERT_GT(width, 0);
    TextOut(whole.dc(), 5, 5, t.c_str(), static_cast<int>(t.size()));
    size_t half = t.size() / 2;
    TextOut(pieces.dc(), 5, 5, t.c_str(), static_cast<int>(half));
    int first = pieces.Width(t.substr(0, half));
    TextOut(pieces.dc(), 5 + first, 5, t.c_str() + half, static_cast<int>(t.size() - half));
    EXPECT_EQ(first + pieces.Width(t.substr(half)), width);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 200; ++x)
            ASSERT_EQ(whole.at(x, y), pieces.at(x, y)) << c.name << " at " << x << "," << y;
    EXPECT_GT(whole.CountOther(kWhite), 0);

    // The partial extents end at the whole extent; the ABC widths add up to it.
    std::vector<int> partial(t.size());
    int fit = -1;
    SIZE size{};
    ASSERT_TRUE(GetTextExtentExPoint(whole.dc(), t.c_str(), static_cast<int>(t.size()), width, &fit,
                                     partial.data(), &size));
    EXPECT_EQ(fit, static_cast<int>(t.size()));
    EXPECT_EQ(partial.back(), width);
    EXPECT_EQ(size.cx, width);
    int abcSum = 0;
    for (char16_t ch : t) {
        ABC abc{};
        ASSERT_TRUE(GetCharABCWidths(whole.dc(), ch, ch, &abc));
        abcSum += abc.abcA + static_cast<int>(abc.abcB) + abc.abcC;
    }
    EXPECT_EQ(abcSum, width);
}

INSTANTIATE_TEST_SUITE_P(Texts, ExtentTest, ::testing::ValuesIn(kExtentTexts), CaseName());

TEST(Text, OpaqueBackgroundCoversExactlyTheExtent)
{
    TextCanvas c(120, 40, MakeFont(u"DejaVu Sans", 24));
    SetBkMode(c.dc(), OPAQUE);
    SetBkColor(c.dc(), RGB(0, 0, 255));
    SetTextColor(c.dc(), RGB(0, 0, 255));
    TextOut(c.dc(), 3, 4, u"Aha", 3);
    RECT box;
    c.CountOther(kWhite, &box);
    EXPECT_EQ(box.left, 3);
    EXPECT_EQ(box.top, 4);
    EXPECT_EQ(box.right, 3 + c.Width(u"Aha"));
    EXPECT_EQ(box.bottom, 4 + 24);
}

TEST(Text, FitCountAndPartialExtents)
{
    TextCanvas c(10, 10, MakeFont(u"DejaVu Sans Mono", 20));
    int w = c.Width(u"m");
    int fit = 0;
    int partial[5] = {-1, -1, -1, -1, -1};
    SIZE size{};
    ASSERT_TRUE(GetTextExtentExPoint(c.dc(), u"mmmmm", 5, 3 * w + w / 2, &fit, partial, &size));
    EXPECT_EQ(fit, 3);
    EXPECT_EQ(partial[0], w);
    EXPECT_EQ(partial[2], 3 * w);
    EXPECT_EQ(partial[3], -1); // only the characters that fit
    EXPECT_EQ(size.cx, 5 * w);
    ASSERT_TRUE(GetTextExtentExPoint(c.dc(), u"mmmmm", 5, 0, nullptr, partial, &size));
    EXPECT_EQ(partial[4], 5 * w);
}

TEST(Text, HeightsWeightsAndFaces)
{
    {
        // A positive height is the cell height; a negative one the character height.
        TextCanvas cell(10, 10, MakeFont(u"DejaVu Sans", 28));
        EXPECT_EQ(cell.Metrics().tmHeight, 28);
        EXPECT_EQ(cell.Metrics().tmAscent + cell.Metrics().tmDescent, 28);
        TextCanvas character(10, 10, MakeFont(u"DejaVu Sans", -20));
        TEXTMETRIC tm = character.Metrics();
        EXPECT_NEAR(tm.tmHeight - tm.tmInternalLeading, 20, 1);
        EXPECT_GT(tm.tmHeight, 20);
    }
    TextCanvas normal(10, 10, MakeFont(u"DejaVu Sans", 20, FW_NORMAL));
    TextCanvas bold(10, 10, MakeFont(u"DejaVu Sans", 20, FW_BOLD));
    EXPECT_GT(bold.Width(u"Wortliste"), normal.Width(u"Wortliste"));
    EXPECT_EQ(bold.Metrics().tmWeight, FW_BOLD);
    // Faces the system asks for map onto the fonts the set-up installs.
    std::set<std::string> installed;
    EnumFonts(
        nullptr, nullptr,
        [](const LOGFONTW* lf, const TEXTMETRICW*, DWORD, LPARAM p) {
            reinterpret_cast<std::set<std::string>*>(p)->insert(Utf16ToUtf8(lf->lfFaceName));
            return 1;
        },
        reinterpret_cast<LPARAM>(&installed));
    EXPECT_TRUE(installed.count("DejaVu Sans"));
    EXPECT_TRUE(installed.count("Doulos SIL"));
    struct {
        const char16_t* face;
        const char* family;
    } aliases[] = {{u"SILDoulosUnicodeIPA", "Doulos SIL"}, {u"Tahoma", "DejaVu Sans"}, {u"Arial", "DejaVu Sans"},
                   {u"MS Shell Dlg", "DejaVu Sans"},       {u"MS Sans Serif", "DejaVu Sans"},
                   {u"Courier", "DejaVu Sans Mono"}};
    for (const auto& a : aliases) {
        std::string face = Utf16ToUtf8(a.face);
        if (installed.count(face))
            continue; // the real face is installed here and is used
        TextCanvas c(10, 10, MakeFont(a.face, 16));
        EXPECT_EQ(GetFontFamilyForCharacter(c.dc(), 'a'), a.family) << face;
        // The name asked for is the name reported.
        WCHAR name[LF_FACESIZE];
        GetTextFaceW(c.dc(), LF_FACESIZE, name);
        EXPECT_EQ(Utf16ToUtf8(name), face);
    }
}

TEST(Text, FallbackFontDrawsACharacterTheFaceLacks)
{
    TextCanvas c(60, 40, MakeFont(u"Doulos SIL", 24));
    // Doulos SIL has no Hebrew letters: another installed font draws alef.
    EXPECT_EQ(GetFontFamilyForCharacter(c.dc(), 'a'), "Doulos SIL");
    std::string fallback = GetFontFamilyForCharacter(c.dc(), 0x05D0);
    EXPECT_FALSE(fallback.empty());
    EXPECT_NE(fallback, "Doulos SIL");
    // It is a real glyph, not the missing-glyph box of an unassigned character.
    TextOut(c.dc(), 2, 2, u"\u05D0", 1);
    std::string alef = c.Picture(kWhite);
    c.Fill(kWhite);
    TextOut(c.dc(), 2, 2, u"\u0378", 1);
    EXPECT_NE(alef, c.Picture(kWhite));
    EXPECT_GT(c.Width(u"\u05D0"), 0);
}

TEST(Text, AntiAliasedAndPlainRendering)
{
    auto shades = [](HFONT font) {
        TextCanvas c(80, 40, font);
        TextOut(c.dc(), 2, 2, u"Wag", 3);
        std::set<std::uint32_t> values;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 80; ++x)
                values.insert(c.at(x, y));
        return values;
    };
    std::set<std::uint32_t> plain = shades(MakeFont(u"DejaVu Sans", 24, FW_NORMAL, DEFAULT_QUALITY));
    EXPECT_EQ(plain, (std::set<std::uint32_t>{0x000000, 0xFFFFFF}));
    std::set<std::uint32_t> smooth = shades(MakeFont(u"DejaVu Sans", 24, FW_NORMAL, CLEARTYPE_QUALITY));
    EXPECT_GT(smooth.size(), 5u);
}

// Plain text at the small sizes of the handheld's keys keeps strokes thinner than a pixel:
// the bracket's ticks (the font used for "Tahoma", as the system font asks).
TEST(Text, PlainRenderingKeepsThinStrokesAtSmallSizes)
{
    for (int height = 10; height <= 16; ++height) {
        SCOPED_TRACE(height);
        TextCanvas c(30, 30, MakeFont(u"Tahoma", -height));
        TextOut(c.dc(), 4, 4, u"[", 1);
        RECT box{};
        ASSERT_GT(c.CountOther(kWhite, &box), 0);
        int top = 0, bottom = 0;
        for (int x = box.left; x < box.right; ++x) {
            top += c.at(x, box.top) != kWhite;
            bottom += c.at(x, box.bottom - 1) != kWhite;
        }
        EXPECT_GE(top, 2) << c.Picture(kWhite);
        EXPECT_GE(bottom, 2) << c.Picture(kWhite);
    }
}

TEST(Text, HebrewPointsTakeNoRoomAndTextIsNeverReordered)
{
    TextCanvas c(120, 40, MakeFont(u"DejaVu Sans", 24));
    EXPECT_EQ(c.Width(u"\u05D0\u05B8"), c.Width(u"\u05D0"));
    ABC abc{};
    GetCharABCWidths(c.dc(), 0x05B8, 0x05B8, &abc);
    EXPECT_EQ(abc.abcA + static_cast<int>(abc.abcB) + abc.abcC, 0);
    // Right-to-left text after the system's own shaping is drawn left to right as given:
    // beh final then beh initial, Hebrew bet then alef.
    for (std::u16string t : {std::u16string(u"\uFE90\uFE91"), std::u16string(u"\u05D1\u05D0")}) {
        TextCanvas whole(120, 40, MakeFont(u"DejaVu Sans", 24));
        TextCanvas split(120, 40, MakeFont(u"DejaVu Sans", 24));
        TextOut(whole.dc(), 4, 4, t.c_str(), 2);
        TextOut(split.dc(), 4, 4, t.c_str(), 1);
        TextOut(split.dc(), 4 + split.Width(t.substr(0, 1)), 4, t.c_str() + 1, 1);
        EXPECT_EQ(whole.Picture(kWhite), split.Picture(kWhite));
    }
}

TEST(Text, UnderlineAndItalic)
{
    TextCanvas plain(80, 40, MakeFont(u"Doulos SIL", 24));
    TextCanvas under(80, 40, MakeFont(u"Doulos SIL", 24, FW_NORMAL, DEFAULT_QUALITY, false, true));
    TextCanvas italic(80, 40, MakeFont(u"Doulos SIL", 24, FW_NORMAL, DEFAULT_QUALITY, true));
    for (TextCanvas* c : {&plain, &under, &italic})
        TextOut(c->dc(), 2, 2, u"nnn", 3);
    // The underline is a full row of ink below the baseline.
    int baseline = 2 + plain.Metrics().tmAscent;
    bool fullRow = false;
    for (int y = baseline; y < 2 + 24; ++y) {
        int n = 0;
        for (int x = 2; x < 2 + under.Width(u"nnn"); ++x)
            n += under.at(x, y) != kWhite;
        fullRow = fullRow || n == under.Width(u"nnn");
    }
    EXPECT_TRUE(fullRow);
    // Doulos SIL has no italic face: the slant is made, so the ink differs.
    EXPECT_NE(plain.Picture(kWhite), italic.Picture(kWhite));
    EXPECT_EQ(plain.CountOther(kWhite) > 0, true);
}

TEST(Text, ExtTextOutOpaqueRectangleAndClipping)
{
    TextCanvas c(40, 20, MakeFont(u"DejaVu Sans", 16));
    SetBkColor(c.dc(), RGB(0, 0, 0));
    RECT all{0, 0, 40, 20};
    ASSERT_TRUE(ExtTextOut(c.dc(), 0, 0, ETO_OPAQUE, &all, nullptr, 0, nullptr));
    EXPECT_EQ(c.CountOther(0x000000), 0);
    c.Fill(kWhite);
    RECT clip{0, 0, 6, 20};
    ExtTextOut(c.dc(), 0, 0, ETO_CLIPPED, &clip, u"WWWW", 4, nullptr);
    RECT box;
    c.CountOther(kWhite, &box);
    EXPECT_LE(box.right, 6);
    // Per-character advances from the caller.
    c.Fill(kWhite);
    const INT dx[] = {20, 20};
    ExtTextOut(c.dc(), 0, 0, 0, nullptr, u"ii", 2, dx);
    c.CountOther(kWhite, &box);
    EXPECT_GE(box.right, 20);
}

// A device root holding a copy of a packaged font under a face name nothing else has.
class DeviceFontTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        root_ = std::filesystem::temp_directory_path() / ("qx-gdi-fonts-" + std::to_string(getpid()));
        std::filesystem::create_directories(root_ / "Windows" / "Fonts");
        setenv("QX_DEVICE_ROOT", root_.c_str(), 1);
    }
    void TearDown() override
    {
        unsetenv("QX_DEVICE_ROOT");
        std::filesystem::remove_all(root_);
    }
    // Writes the copy with every "DejaVu Sans" of its name records replaced by face
    // (11 characters, like the original).
    void WriteRenamedFont(const std::filesystem::path& file, const std::string& face)
    {
        std::ifstream in("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
        ASSERT_TRUE(in.good());
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string from = "DejaVu Sans";
        ASSERT_EQ(face.size(), from.size());
        std::string from16, to16; // the name table's UTF-16 big-endian records
        for (size_t i = 0; i < from.size(); ++i) {
            from16 += std::string{'\0', from[i]};
            to16 += std::string{'\0', face[i]};
        }
        for (const auto& [f, t] : {std::pair{from, face}, std::pair{from16, to16}})
            for (size_t p = bytes.find(f); p != std::string::npos; p = bytes.find(f, p + 1))
                bytes.replace(p, f.size(), t);
        std::ofstream(root_ / file, std::ios::binary) << bytes;
    }
    static std::string FamilyOf(const char16_t* face)
    {
        TextCanvas c(10, 10, MakeFont(face, 16));
        return GetFontFamilyForCharacter(c.dc(), 'a');
    }

    std::filesystem::path root_;
};

TEST_F(DeviceFontTest, RunTimeFontIsUsableByName)
{
    WriteRenamedFont("Windows/QxTest.ttf", "Qx Test Sns");
    EXPECT_NE(FamilyOf(u"Qx Test Sns"), "Qx Test Sns");
    // A font made before the file is added uses it afterwards too.
    TextCanvas early(10, 10, MakeFont(u"Qx Test Sns", 16));
    EXPECT_NE(GetFontFamilyForCharacter(early.dc(), 'a'), "Qx Test Sns");
    EXPECT_EQ(AddFontResourceW(u"\\windows\\qxtest.TTF"), 1); // the handheld ignores case
    EXPECT_EQ(FamilyOf(u"Qx Test Sns"), "Qx Test Sns");
    EXPECT_EQ(GetFontFamilyForCharacter(early.dc(), 'a'), "Qx Test Sns");
    bool listed = false;
    EnumFonts(
        nullptr, u"Qx Test Sns",
        [](const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM p) {
            *reinterpret_cast<bool*>(p) = true;
            return 1;
        },
        reinterpret_cast<LPARAM>(&listed));
    EXPECT_TRUE(listed);
    // Missing files and paths out of the device root add nothing.
    EXPECT_EQ(AddFontResourceW(u"\\Windows\\missing.ttf"), 0);
    EXPECT_EQ(AddFontResourceW(u"\\Windows\\..\\..\\etc\\passwd"), 0);
}

TEST_F(DeviceFontTest, StartUpLoadsTheFontsOfTheWindowsFolders)
{
    WriteRenamedFont("Windows/Fonts/first.TTF", "Qx Boot One");
    WriteRenamedFont("Windows/second.ttf", "Qx Boot Two");
    std::ofstream(root_ / "Windows" / "notes.txt") << "not a font";
    EXPECT_EQ(AddDeviceFonts(), 2);
    EXPECT_EQ(FamilyOf(u"Qx Boot One"), "Qx Boot One");
    EXPECT_EQ(FamilyOf(u"Qx Boot Two"), "Qx Boot Two");
}

// ---- DrawText ----

struct MeasureCase {
    const char* name;
    std::u16string text;
    UINT format;
    int rectWidth;
    std::u16string widestLine; // the text whose extent is the calculated width
    int lines;
};

const MeasureCase kMeasures[] = {
    {"prefix removed", u"&Datei", DT_SINGLELINE, 500, u"Datei", 1},
    {"doubled ampersand", u"A&&B", 0, 500, u"A&B", 1},
    {"no prefix", u"&Datei", DT_NOPREFIX, 500, u"&Datei", 1},
    {"line feeds", u"eins\r\nzwei drei", 0, 500, u"zwei drei", 2},
    {"single line ignores breaks", u"eins\nzwei", DT_SINGLELINE, 500, u"einszwei", 1},
    {"word break", u"aaa bbb ccc", DT_WORDBREAK, -2, u"aaa bbb", 2},
    {"long word stays whole", u"Donaudampfschiff x", DT_WORDBREAK, 10, u"Donaudampfschiff", 2},
    {"no word break without the flag", u"aaa bbb ccc", 0, 10, u"aaa bbb ccc", 1},
};

class DrawTextMeasureTest : public ::testing::TestWithParam<MeasureCase> {};

TEST_P(DrawTextMeasureTest, CalculatesTheRectangle)
{
    const MeasureCase& c = GetParam();
    TextCanvas canvas(10, 10, MakeFont(u"DejaVu Sans", 18));
    // -2: just wide enough for "aaa bbb" but not for the third word.
    int width = c.rectWidth == -2 ? canvas.Width(u"aaa bbb") + canvas.Width(u" c") : c.rectWidth;
    RECT r{10, 20, 10 + width, 30};
    int h = DrawText(canvas.dc(), c.text.c_str(), -1, &r, c.format | DT_CALCRECT);
    EXPECT_EQ(h, 18 * c.lines) << c.name;
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.top, 20);
    EXPECT_EQ(r.right, 10 + canvas.Width(c.widestLine)) << c.name;
    EXPECT_EQ(r.bottom, 20 + 18 * c.lines);
    EXPECT_EQ(canvas.CountOther(kWhite), 0); // measuring draws nothing
}

INSTANTIATE_TEST_SUITE_P(Formats, DrawTextMeasureTest, ::testing::ValuesIn(kMeasures), CaseName());

struct PlaceCase {
    const char* name;
    UINT format;
    char horizontal; // 'l', 'c', 'r'
    char vertical;   // 't', 'c', 'b'
};

const PlaceCase kPlaces[] = {
    {"left top", 0, 'l', 't'},
    {"centre", DT_CENTER, 'c', 't'},
    {"right", DT_RIGHT, 'r', 't'},
    {"vertical centre", DT_SINGLELINE | DT_VCENTER, 'l', 'c'},
    {"bottom", DT_SINGLELINE | DT_BOTTOM, 'l', 'b'},
    {"key label", DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX, 'c', 'c'},
};

class DrawTextPlaceTest : public ::testing::TestWithParam<PlaceCase> {};

// An opaque background shows the text's cell exactly.
TEST_P(DrawTextPlaceTest, PlacesTheCellInTheRectangle)
{
    const PlaceCase& c = GetParam();
    TextCanvas canvas(100, 50, MakeFont(u"DejaVu Sans", 16));
    SetBkMode(canvas.dc(), OPAQUE);
    SetBkColor(canvas.dc(), RGB(255, 0, 0));
    RECT r{10, 5, 90, 45};
    int w = canvas.Width(u"Wort");
    DrawText(canvas.dc(), u"Wort", 4, &r, c.format);
    RECT box;
    canvas.CountOther(kWhite, &box);
    int left = c.horizontal == 'l' ? 10 : c.horizontal == 'c' ? 10 + (80 - w) / 2 : 90 - w;
    int top = c.vertical == 't' ? 5 : c.vertical == 'c' ? 5 + (40 - 16) / 2 : 45 - 16;
    EXPECT_EQ(box.left, left) << c.name;
    EXPECT_EQ(box.right, left + w) << c.name;
    EXPECT_EQ(box.top, top) << c.name;
    EXPECT_EQ(box.bottom, top + 16) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Formats, DrawTextPlaceTest, ::testing::ValuesIn(kPlaces), CaseName());

TEST(DrawText, PrefixUnderlinesItsLetterAndClipsToTheRectangle)
{
    TextCanvas prefixed(100, 30, MakeFont(u"DejaVu Sans", 20));
    TextCanvas literal(100, 30, MakeFont(u"DejaVu Sans", 20));
    RECT r{0, 0, 100, 30};
    DrawText(prefixed.dc(), u"&nun", -1, &r, DT_SINGLELINE);
    DrawText(literal.dc(), u"nun", -1, &r, DT_SINGLELINE);
    // The same letters, plus a line under the first one.
    int baseline = prefixed.Metrics().tmAscent;
    int n = prefixed.Width(u"n");
    int extra = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 100; ++x)
            if (prefixed.at(x, y) != literal.at(x, y)) {
                ++extra;
                EXPECT_GT(y, baseline - 1);
                EXPECT_LT(x, n);
            }
    EXPECT_GT(extra, 0);

    // Text wider than its rectangle is cut at the edge unless clipping is off.
    TextCanvas clipped(100, 30, MakeFont(u"DejaVu Sans", 20));
    RECT narrow{0, 0, 12, 30};
    DrawText(clipped.dc(), u"WWWW", -1, &narrow, DT_SINGLELINE);
    RECT box;
    clipped.CountOther(kWhite, &box);
    EXPECT_LE(box.right, 12);
    clipped.Fill(kWhite);
    DrawText(clipped.dc(), u"WWWW", -1, &narrow, DT_SINGLELINE | DT_NOCLIP);
    clipped.CountOther(kWhite, &box);
    EXPECT_GT(box.right, 12);
    // End ellipsis keeps the line inside.
    clipped.Fill(kWhite);
    RECT mid{0, 0, 60, 30};
    DrawText(clipped.dc(), u"Wortliste Wortliste", -1, &mid, DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOCLIP);
    clipped.CountOther(kWhite, &box);
    EXPECT_LE(box.right, 60);
    EXPECT_GT(box.right, 30);
}

TEST(DrawText, WrappedLinesStackDownwards)
{
    TextCanvas c(60, 80, MakeFont(u"DejaVu Sans", 16));
    SetBkMode(c.dc(), OPAQUE);
    SetBkColor(c.dc(), RGB(0, 0, 255));
    RECT r{0, 0, c.Width(u"ab ab") + 2, 80};
    int h = DrawText(c.dc(), u"ab ab ab", -1, &r, DT_WORDBREAK | DT_CENTER);
    EXPECT_EQ(h, 32);
    RECT box;
    c.CountOther(kWhite, &box);
    EXPECT_EQ(box.top, 0);
    EXPECT_EQ(box.bottom, 32);
    // The short second line is centred.
    int second = c.Width(u"ab");
    int x0 = (r.right - second) / 2;
    EXPECT_NE(c.at(x0, 20), kWhite);
    EXPECT_EQ(c.at(x0 - 1, 20), kWhite);
}

} // namespace
