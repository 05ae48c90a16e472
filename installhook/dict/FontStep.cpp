#include "installhook/dict/FontStep.h"

#include "installhook/common/SetupHook.h"

#include "platform/gdi/Gdi.h"
#include "platform/kernel/Files.h"
#include "platform/registry/Registry.h"
#include "platform/user/WinUser.h"

namespace {

constexpr WCHAR kWindowsFolder[] = u"\\Windows\\";

struct KnownFace {
    const WCHAR* file;
    const WCHAR* face;
};

constexpr KnownFace kKnownFaces[] = {
    {u"tahoma.ttf", u"Tahoma"},
    {u"cour.ttf", u"Courier New"},
    {u"sildunir.ttf", u"SILDoulosUnicodeIPA"},
    {u"tahomabd.ttf", u"Tahoma Bold"},
    {u"arial.ttf", u"Arial"},
};

bool IsPlainFileName(std::u16string_view name)
{
    if (name.empty() || name == u"." || name == u"..")
        return false;
    for (char16_t c : name) {
        if (c < 0x20 || c == u'\\' || c == u'/' || c == u':' || c == u'*' || c == u'?' || c == u'"' || c == u'<' ||
            c == u'>' || c == u'|')
            return false;
    }
    return true;
}

// The platform's font link of a face to another file: the system looks for the face's
// missing characters in that file.
void LinkFont(const std::u16string& path, const std::u16string& face)
{
    HKEY gdi = nullptr;
    if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, u"SYSTEM\\GDI", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &gdi, nullptr) ==
        ERROR_SUCCESS) {
        const DWORD methods = 3;
        RegSetValueExW(gdi, u"FontLinkMethods", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&methods),
                       sizeof(methods));
        RegCloseKey(gdi);
    }
    HKEY links = nullptr;
    if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, u"Software\\Microsoft\\FontLink\\SystemLink", 0, nullptr, 0,
                        KEY_ALL_ACCESS, nullptr, &links, nullptr) == ERROR_SUCCESS) {
        const std::u16string link = path + u"," + face;
        RegSetValueExW(links, face.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(link.c_str()),
                       static_cast<DWORD>((link.size() + 1) * sizeof(WCHAR)));
        RegCloseKey(links);
    }
}

} // namespace

std::vector<FontListEntry> ParseFontList(std::u16string_view list)
{
    std::vector<FontListEntry> fonts;
    size_t start = 0;
    while (start <= list.size()) {
        size_t end = list.find(u';', start);
        if (end == std::u16string_view::npos)
            end = list.size();
        const std::u16string_view entry = list.substr(start, end - start);
        const size_t equals = entry.find(u'=');
        if (equals != std::u16string_view::npos) {
            const std::u16string_view packed = entry.substr(0, equals);
            const std::u16string_view file = entry.substr(equals + 1);
            if (IsPlainFileName(packed) && IsPlainFileName(file))
                fonts.push_back(FontListEntry{std::u16string(packed), std::u16string(file)});
        }
        start = end + 1;
    }
    return fonts;
}

std::u16string KnownFontFace(std::u16string_view fileName)
{
    for (const KnownFace& known : kKnownFaces) {
        if (TextEqualNoCase(fileName, known.file))
            return known.face;
    }
    return {};
}

std::u16string FallbackFontName(std::u16string_view packedName)
{
    const size_t dot = packedName.rfind(u'.');
    const std::u16string_view stem = dot == std::u16string_view::npos ? packedName : packedName.substr(0, dot);
    return std::u16string(stem) + u".ttf";
}

void InstallFonts(const std::vector<FontListEntry>& fonts)
{
    for (const FontListEntry& font : fonts) {
        const std::u16string packed = kWindowsFolder + font.packedName;
        const std::u16string target = kWindowsFolder + font.fileName;
        const std::u16string fallback = kWindowsFolder + FallbackFontName(font.packedName);
        const std::u16string face = KnownFontFace(font.fileName);
        // A target that exists already is another font of that name: the packed file
        // goes to a name of its own and, for a known face, becomes that face's link.
        if (!MoveFileW(packed.c_str(), target.c_str())) {
            if (MoveFileW(packed.c_str(), fallback.c_str()) && !face.empty())
                LinkFont(fallback, face);
        }
        AddFontResourceW(target.c_str());
        SendMessageW(HWND_BROADCAST, WM_FONTCHANGE, 0, 0);
    }
}
