// The four text fonts (face, size in points, ClearType flag) and the twelve font objects
// built from them at size x scale pixels.

#include "appcore/settings/AppSettings.h"

#include "platform/gdi/Gdi.h"

namespace {

// Face and size come from one text font, the quality from the ClearType flag of another
// (the Japanese script forms mix them).
struct FontSource {
    const std::u16string* face;
    DWORD size;
    BOOL clearType;
};

HFONT MakeFont(const FontSource& source, DWORD scale, LONG weight, BOOL italic, BOOL underline, int lower)
{
    int height = static_cast<int>(source.size * scale) - lower;
    return CreateFontW(height, 0, 0, 0, weight, italic ? 1 : 0, underline ? 1 : 0, 0, DEFAULT_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, source.clearType ? CLEARTYPE_QUALITY : DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_DONTCARE, source.face->c_str());
}

void Replace(HFONT& font, HFONT created)
{
    if (font != nullptr)
        DeleteObject(font);
    font = created;
}

} // namespace

void CAppSettings::SetDefaultFonts()
{
    for (int i = 0; i < kTextFontCount; ++i) {
        fontFace[i] = i == 3 ? u"SILDoulosUnicodeIPA" : u"Arial";
        fontSize[i] = 14;
        fontClearType[i] = 0;
    }
}

std::u16string CAppSettings::GetFontName(int index) const
{
    return (index >= 0 && index < kTextFontCount) ? fontFace[index] : std::u16string();
}

void CAppSettings::SetFontName(int index, const std::u16string& face)
{
    if (index >= 0 && index < kTextFontCount)
        fontFace[index] = face;
}

DWORD CAppSettings::GetFontSize(int index) const { return (index >= 0 && index < kTextFontCount) ? fontSize[index] : 0; }

void CAppSettings::SetFontSize(int index, DWORD size)
{
    if (index >= 0 && index < kTextFontCount)
        fontSize[index] = size;
}

BOOL CAppSettings::GetFontClearType(int index) const
{
    return (index >= 0 && index < kTextFontCount) ? fontClearType[index] : 0;
}

void CAppSettings::SetFontClearType(int index, BOOL flag)
{
    if (index >= 0 && index < kTextFontCount)
        fontClearType[index] = flag;
}

void CAppSettings::CreateFonts()
{
    const FontSource font0{&fontFace[0], fontSize[0], fontClearType[0]};
    const FontSource font1{&fontFace[1], fontSize[1], fontClearType[1]};
    const FontSource font3{&fontFace[3], fontSize[3], fontClearType[3]};

    // The input-line set serves side 1's texts.
    Replace(inputFont, MakeFont(font0, scale, FW_NORMAL, FALSE, FALSE, 0));
    Replace(inputItalicFont, MakeFont(font0, scale, FW_NORMAL, TRUE, FALSE, 0));
    Replace(inputBoldFont, MakeFont(font0, scale, FW_BOLD, FALSE, FALSE, 0));
    Replace(inputUnderlineFont, MakeFont(font0, scale, FW_SEMIBOLD, FALSE, TRUE, 0));
    Replace(inputSmallFont, MakeFont(font0, scale, FW_NORMAL, FALSE, FALSE, 2));
    Replace(transcriptionFont1, MakeFont(font3, scale, FW_NORMAL, FALSE, FALSE, 0));

    // The list set serves side 2's texts. Romaji sides write with side 1's letters, so
    // their lists take font 0's face and size; Kanji-Kana shows its readings in the list
    // font's face.
    FontSource list = font1;
    FontSource transcription2 = font3;
    switch (lang[1].id) {
    case 235:
    case 248:
        list = FontSource{&fontFace[0], fontSize[0], fontClearType[1]};
        transcription2 = font1;
        break;
    case 237:
        transcription2 = FontSource{&fontFace[1], fontSize[1], fontClearType[3]};
        break;
    default:
        break;
    }
    Replace(listFont, MakeFont(list, scale, FW_NORMAL, FALSE, FALSE, 0));
    Replace(listItalicFont, MakeFont(list, scale, FW_NORMAL, TRUE, FALSE, 0));
    Replace(listBoldFont, MakeFont(list, scale, FW_BOLD, FALSE, FALSE, 0));
    Replace(listUnderlineFont, MakeFont(list, scale, FW_SEMIBOLD, FALSE, TRUE, 0));
    Replace(listSmallFont, MakeFont(list, scale, FW_NORMAL, FALSE, FALSE, 2));
    Replace(transcriptionFont2, MakeFont(transcription2, scale, FW_NORMAL, FALSE, FALSE, 0));
}

void CAppSettings::DeleteFonts()
{
    for (HFONT* font : {&inputFont, &listFont, &inputItalicFont, &listItalicFont, &transcriptionFont1,
                        &transcriptionFont2, &inputBoldFont, &listBoldFont, &inputUnderlineFont, &listUnderlineFont,
                        &inputSmallFont, &listSmallFont})
        Replace(*font, nullptr);
}
