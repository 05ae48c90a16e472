#include "appcore/fonts/PairFonts.h"

#include "appcore/modules/ModuleFolders.h"
#include "appcore/settings/AppSettings.h"
#include "appcore/settings/RegistryValues.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/WinUser.h"

namespace {

constexpr char16_t kThaiFont[] = u"\\Windows\\msss.ttf";

struct FolderFont {
    const char16_t* file;
    const char16_t* folderValue;
};

// The font file and the registry value of its folder, for the Chinese, Japanese and
// Korean forms; null for every other language.
const FolderFont* FolderFontFor(LanguageId id)
{
    static const FolderFont chinese = {u"msming.ttf", u"ChineseFontInstDir"};
    static const FolderFont japanese = {u"msgothic.ttf", u"JapaneseFontInstDir"};
    static const FolderFont korean = {u"gulim.ttf", u"KoreanFontInstDir"};
    if (id == 4 || (id >= 239 && id <= 246))
        return &chinese;
    if (id == 17 || (id >= 234 && id <= 237) || (id >= 248 && id <= 250))
        return &japanese;
    if (id == 18)
        return &korean;
    return nullptr;
}

} // namespace

std::u16string PairFontPath(LanguageId side2)
{
    if (side2 == 30)
        return FileExists(kThaiFont) ? kThaiFont : u"";
    const FolderFont* font = FolderFontFor(side2);
    if (font == nullptr)
        return {};
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\Morvel\\Talvarenix Shared", 0, KEY_READ, &key) != ERROR_SUCCESS)
        return {};
    std::u16string folder;
    // The value is read into 260 characters; a longer one fails the read.
    BOOL read = ReadTextValue(key, font->folderValue, &folder, 259);
    RegCloseKey(key);
    if (!read)
        return {};
    if (!folder.empty() && folder.back() != u'\\')
        folder += u'\\';
    return folder + font->file;
}

void InstallPairFonts(const CAppSettings& settings)
{
    std::u16string path = PairFontPath(settings.GetLanguageId(0));
    if (path.empty())
        return;
    AddFontResourceW(path.c_str());
    SendMessageW(HWND_BROADCAST, WM_FONTCHANGE, 0, 0);
}
