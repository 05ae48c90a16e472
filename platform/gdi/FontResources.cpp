// Font files added at run time from the device's folders, and the list of installed faces.

#include "platform/gdi/DeviceFonts.h"
#include "platform/gdi/FontDiagnostics.h"
#include "platform/gdi/TextInternal.h"
#include "platform/kernel/DevicePath.h"
#include "platform/kernel/LastError.h"
#include "platform/kernel/WideString.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The Linux path of an existing device path such as "\Windows\msss.ttf", through the
// kernel's path mapping (names matched without regard to case, nothing outside the
// device's folders); empty when the path is refused or missing.
std::string DeviceFilePath(const std::u16string& devicePath)
{
    ResolvedPath resolved;
    if (!ResolveDevicePath(devicePath, resolved) || !resolved.exists)
        return {};
    return resolved.linuxPath;
}

} // namespace

int AddFontResourceW(LPCWSTR path)
{
    if (path == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    GdiGuard guard(GdiMutex());
    std::string file = DeviceFilePath(std::u16string(path, WideLength(path)));
    struct stat st {};
    if (file.empty() || stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return 0;
    }
    int faces = AddFontFile(file);
    if (faces == 0)
        SetLastError(ERROR_INVALID_PARAMETER);
    return faces;
}

int EnumFontsW(HDC dc, LPCWSTR face, FONTENUMPROCW proc, LPARAM lParam)
{
    if (proc == nullptr)
        return 0;
    std::vector<std::string> families;
    {
        GdiGuard guard(GdiMutex());
        if (dc != nullptr && FindDC(dc) == nullptr)
            return 0;
        families = InstalledFamilies();
    }
    std::string wanted = face != nullptr ? Utf16ToUtf8(std::u16string(face, WideLength(face))) : std::string();
    int result = 1;
    for (const std::string& family : families) {
        if (face != nullptr && strcasecmp(family.c_str(), wanted.c_str()) != 0)
            continue;
        LOGFONTW lf{};
        lf.lfWeight = FW_NORMAL;
        lf.lfCharSet = DEFAULT_CHARSET;
        lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
        lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
        lf.lfQuality = DEFAULT_QUALITY;
        std::u16string name = Utf8ToUtf16(family);
        if (name.size() >= LF_FACESIZE)
            continue; // a name that does not fit the record cannot be asked for
        WideCopy(lf.lfFaceName, LF_FACESIZE, name.c_str());
        TEXTMETRICW tm{};
        tm.tmWeight = FW_NORMAL;
        tm.tmCharSet = DEFAULT_CHARSET;
        tm.tmPitchAndFamily = 1 | 2 | 4;
        // The callback runs without the layer's lock, so it may draw or measure.
        result = proc(&lf, &tm, TRUETYPE_FONTTYPE, lParam);
        if (result == 0)
            break;
    }
    return result;
}

int AddDeviceFonts()
{
    GdiGuard guard(GdiMutex());
    int faces = 0;
    for (const char16_t* folder : {u"\\Windows", u"\\Windows\\Fonts"}) {
        std::string dir = DeviceFilePath(folder);
        DIR* d = dir.empty() ? nullptr : opendir(dir.c_str());
        if (d == nullptr)
            continue;
        std::vector<std::string> files;
        while (dirent* e = readdir(d)) {
            std::string name = e->d_name;
            size_t dot = name.rfind('.');
            std::string ext = dot == std::string::npos ? std::string() : name.substr(dot);
            if (strcasecmp(ext.c_str(), ".ttf") == 0 || strcasecmp(ext.c_str(), ".ttc") == 0 ||
                strcasecmp(ext.c_str(), ".otf") == 0)
                files.push_back(dir + "/" + name);
        }
        closedir(d);
        std::sort(files.begin(), files.end());
        for (const std::string& f : files) {
            struct stat st {};
            if (stat(f.c_str(), &st) == 0 && S_ISREG(st.st_mode))
                faces += AddFontFile(f);
        }
    }
    return faces;
}

std::string GetFontFamilyForCharacter(HDC dc, UINT character)
{
    GdiGuard guard(GdiMutex());
    QxDC* d = FindDC(dc);
    RealFont* font = d != nullptr ? CurrentFont(d) : nullptr;
    return font != nullptr ? font->FamilyFor(character) : std::string();
}
