// Font files added at run time from the device's folders, and the list of installed faces.

#include "platform/gdi/FontDiagnostics.h"
#include "platform/gdi/TextInternal.h"
#include "platform/kernel/DeviceRoot.h"
#include "platform/kernel/LastError.h"
#include "platform/kernel/WideString.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// The Linux path of a device path such as "\Windows\msss.ttf": below the device root,
// each part matched without regard to case, as the handheld's file system does. Paths
// that would leave the root ("..") are refused (empty result).
std::string DeviceFilePath(const std::u16string& devicePath)
{
    std::string path = Utf16ToUtf8(devicePath);
    std::vector<std::string> parts;
    std::string part;
    for (char c : path + '\\') {
        if (c == '\\' || c == '/') {
            if (part == "..")
                return {};
            if (!part.empty() && part != ".")
                parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    if (parts.empty())
        return {};
    std::string resolved = DeviceRootPath();
    for (const std::string& p : parts) {
        std::string exact = resolved + "/" + p;
        struct stat st {};
        if (stat(exact.c_str(), &st) == 0) {
            resolved = exact;
            continue;
        }
        DIR* dir = opendir(resolved.c_str());
        if (dir == nullptr)
            return {};
        std::string found;
        while (dirent* e = readdir(dir))
            if (strcasecmp(e->d_name, p.c_str()) == 0) {
                found = e->d_name;
                break;
            }
        closedir(dir);
        if (found.empty())
            return {};
        resolved += "/" + found;
    }
    return resolved;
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

std::string GetFontFamilyForCharacter(HDC dc, UINT character)
{
    GdiGuard guard(GdiMutex());
    QxDC* d = FindDC(dc);
    RealFont* font = d != nullptr ? CurrentFont(d) : nullptr;
    return font != nullptr ? font->FamilyFor(character) : std::string();
}
