#include "platform/kernel/DevicePath.h"

#include "platform/kernel/DeviceObjects.h"
#include "platform/kernel/DeviceProfile.h"
#include "platform/kernel/DeviceRoot.h"
#include "platform/kernel/LastError.h"
#include "platform/kernel/WideString.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>

namespace {

bool ForbiddenChar(char16_t c, bool allowWildcards)
{
    if (c < 0x20)
        return true;
    switch (c) {
    case u':': case u'"': case u'<': case u'>': case u'|':
        return true;
    case u'*': case u'?':
        return !allowWildcards;
    default:
        return false;
    }
}

// A surrogate code unit without its partner next to it.
bool HasLoneSurrogate(std::u16string_view name)
{
    for (size_t i = 0; i < name.size(); ++i) {
        const char16_t c = name[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < name.size() && name[i + 1] >= 0xDC00 && name[i + 1] <= 0xDFFF)
            ++i;
        else if (c >= 0xD800 && c <= 0xDFFF)
            return true;
    }
    return false;
}

bool StartsWithFolded(std::u16string_view name, std::u16string_view head)
{
    return name.size() >= head.size() && DeviceNamesEqual(name.substr(0, head.size()), head);
}

bool IsSeparator(char16_t c)
{
    return c == u'\\' || c == u'/';
}

std::string JoinLinux(const std::string& dir, const std::string& name)
{
    return dir == "/" ? "/" + name : dir + "/" + name;
}

// The entry of dir whose name equals name without regard to case; empty when none.
std::string FindEntry(const std::string& dir, const std::u16string& name)
{
    DIR* d = ::opendir(dir.c_str());
    if (d == nullptr)
        return {};
    std::string found;
    while (dirent* e = ::readdir(d)) {
        const std::string entry = e->d_name;
        if (entry == "." || entry == ".." || !IsDeviceLinuxName(entry))
            continue;
        if (DeviceNamesEqual(Utf8ToUtf16(entry), name)) {
            found = entry;
            break;
        }
    }
    ::closedir(d);
    return found;
}

// Resolves names below a real base folder, one at a time.
BOOL ResolveBelow(const std::string& base, const std::vector<std::u16string>& names, size_t first, ResolvedPath& out)
{
    std::string current = base;
    bool exists = true;
    bool isDir = true;
    for (size_t i = first; i < names.size(); ++i) {
        const bool last = i + 1 == names.size();
        if (!exists) {
            // Below a missing folder every name stays as written.
            current = JoinLinux(current, Utf16ToUtf8(names[i]));
            if (!last)
                out.parentExists = false;
            continue;
        }
        if (!isDir) {
            SetLastError(ERROR_PATH_NOT_FOUND);
            return FALSE;
        }
        const std::string exact = Utf16ToUtf8(names[i]);
        std::string candidate = JoinLinux(current, exact);
        struct stat st {};
        if (::lstat(candidate.c_str(), &st) != 0) {
            const std::string entry = FindEntry(current, names[i]);
            if (!entry.empty()) {
                candidate = JoinLinux(current, entry);
                if (::lstat(candidate.c_str(), &st) != 0)
                    st = {};
            }
        }
        current = candidate;
        if (st.st_mode == 0) {
            exists = false;
            isDir = false;
            out.parentExists = last;
            continue;
        }
        if (S_ISLNK(st.st_mode)) {
            SetLastError(ERROR_ACCESS_DENIED);
            return FALSE;
        }
        isDir = S_ISDIR(st.st_mode);
    }
    if (first == names.size())
        out.parentExists = true;
    else if (exists)
        out.parentExists = true;
    out.linuxPath = current;
    out.exists = exists;
    out.isDirectory = exists && isDir;
    return TRUE;
}

std::string ReplaceSuffix(const std::string& s, const std::string& from, const std::string& to)
{
    return s.substr(0, s.size() - from.size()) + to;
}

bool EndsWith(const std::string& s, const std::string& tail)
{
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

} // namespace

char16_t FoldNameChar(char16_t c)
{
    if (c >= u'A' && c <= u'Z')
        return static_cast<char16_t>(c + 32);
    if (c < 0xC0)
        return c;
    if ((c >= 0xC0 && c <= 0xDE && c != 0xD7))
        return static_cast<char16_t>(c + 32);
    if (c >= 0x100 && c <= 0x17F) {
        // Latin Extended-A pairs upper/lower as even/odd, except the odd-based stretch.
        if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E))
            return (c % 2 == 1) ? static_cast<char16_t>(c + 1) : c;
        if (c == 0x178)
            return 0xFF;
        return (c % 2 == 0 && c != 0x138) ? static_cast<char16_t>(c + 1) : c;
    }
    if (c >= 0x391 && c <= 0x3AB && c != 0x3A2)
        return static_cast<char16_t>(c + 32);
    if (c >= 0x400 && c <= 0x40F)
        return static_cast<char16_t>(c + 80);
    if (c >= 0x410 && c <= 0x42F)
        return static_cast<char16_t>(c + 32);
    if (c >= 0x460 && c <= 0x4FF && c != 0x482 && !(c >= 0x483 && c <= 0x489) && c != 0x4C0 && c != 0x4CF) {
        if (c >= 0x4C1 && c <= 0x4CE)
            return (c % 2 == 1) ? static_cast<char16_t>(c + 1) : c;
        return (c % 2 == 0) ? static_cast<char16_t>(c + 1) : c;
    }
    return c;
}

bool DeviceNamesEqual(std::u16string_view a, std::u16string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (FoldNameChar(a[i]) != FoldNameChar(b[i]))
            return false;
    return true;
}

bool MatchDeviceWildcard(std::u16string_view pattern, std::u16string_view name)
{
    if (pattern == u"*.*")
        pattern = u"*";
    // Iterative match with back-tracking to the last "*".
    size_t p = 0, n = 0, star = std::u16string_view::npos, mark = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == u'?' || FoldNameChar(pattern[p]) == FoldNameChar(name[n]))) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == u'*') {
            star = p++;
            mark = n;
        } else if (star != std::u16string_view::npos) {
            p = star + 1;
            n = ++mark;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == u'*')
        ++p;
    return p == pattern.size();
}

BOOL SplitDevicePath(std::u16string_view path, std::vector<std::u16string>& names, bool allowWildcards)
{
    names.clear();
    size_t i = 0;
    while (i <= path.size()) {
        size_t j = i;
        while (j < path.size() && !IsSeparator(path[j]))
            ++j;
        std::u16string name(path.substr(i, j - i));
        if (!name.empty() && name != u".") {
            if (name == u"..") {
                SetLastError(ERROR_ACCESS_DENIED);
                return FALSE;
            }
            names.push_back(std::move(name));
        }
        i = j + 1;
    }
    for (size_t k = 0; k < names.size(); ++k) {
        const bool wildOk = allowWildcards && k + 1 == names.size();
        for (char16_t c : names[k]) {
            if (ForbiddenChar(c, wildOk)) {
                SetLastError(ERROR_INVALID_NAME);
                return FALSE;
            }
        }
        if (HasLoneSurrogate(names[k])) {
            SetLastError(ERROR_INVALID_NAME);
            return FALSE;
        }
    }
    return TRUE;
}

bool IsPlatformFileName(std::u16string_view name)
{
    // The registry's name also covers the files SQLite keeps beside it ("-wal", "-shm").
    return StartsWithFolded(name, Utf8ToUtf16(kRegistryFileName)) ||
           StartsWithFolded(name, Utf8ToUtf16(kDeviceProfileFileName)) ||
           DeviceNamesEqual(name, Utf8ToUtf16(kDeviceObjectFolderName));
}

bool IsDeviceLinuxName(const std::string& name)
{
    return Utf16ToUtf8(Utf8ToUtf16(name)) == name;
}

std::u16string DeviceBaseName(std::u16string_view path)
{
    size_t i = path.size();
    while (i > 0 && !IsSeparator(path[i - 1]))
        --i;
    return std::u16string(path.substr(i));
}

std::string ProgramLinuxPath()
{
    char buf[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0)
        return {};
    return std::string(buf, static_cast<size_t>(n));
}

std::string ApplicationFolderLinuxPath()
{
    std::string folder;
    if (const char* env = std::getenv("QX_APP_FOLDER"); env != nullptr && *env != '\0') {
        folder = env;
    } else {
        folder = ProgramLinuxPath();
        const size_t slash = folder.rfind('/');
        folder = slash == std::string::npos ? std::string(".") : folder.substr(0, slash);
    }
    char real[PATH_MAX];
    if (::realpath(folder.c_str(), real) != nullptr)
        folder = real;
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

std::u16string ApplicationFolderDevicePath()
{
    return LoadDeviceProfile().applicationFolder;
}

BOOL ResolveDevicePath(std::u16string_view path, ResolvedPath& out)
{
    out = ResolvedPath{};
    std::vector<std::u16string> names;
    if (!SplitDevicePath(path, names, false))
        return FALSE;

    std::vector<std::u16string> appNames;
    SplitDevicePath(ApplicationFolderDevicePath(), appNames, false);
    bool inApp = !appNames.empty() && names.size() >= appNames.size();
    for (size_t i = 0; inApp && i < appNames.size(); ++i)
        inApp = DeviceNamesEqual(names[i], appNames[i]);

    if (inApp)
        return ResolveBelow(ApplicationFolderLinuxPath(), names, appNames.size(), out);
    const std::string root = DeviceRootPath();
    if (root.empty() || (!names.empty() && IsPlatformFileName(names[0]))) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    return ResolveBelow(root, names, 0, out);
}

std::u16string DevicePathFromLinux(const std::string& linuxPath)
{
    std::string shown = linuxPath;
    if (EndsWith(shown, ".so"))
        shown = ReplaceSuffix(shown, ".so", ".dll");
    auto below = [&](const std::string& base, std::string& rest) {
        if (shown.size() > base.size() && shown.compare(0, base.size(), base) == 0 && shown[base.size()] == '/') {
            rest = shown.substr(base.size() + 1);
            return true;
        }
        return false;
    };
    auto toDevice = [](const std::string& rest) {
        std::u16string s = Utf8ToUtf16(rest);
        for (char16_t& c : s)
            if (c == u'/')
                c = u'\\';
        return s;
    };
    std::string rest;
    if (below(ApplicationFolderLinuxPath(), rest))
        return ApplicationFolderDevicePath() + u"\\" + toDevice(rest);
    std::string root = DeviceRootPath();
    if (root.empty())
        return {};
    char real[PATH_MAX];
    if (::realpath(root.c_str(), real) != nullptr && below(real, rest))
        return u"\\" + toDevice(rest);
    if (below(root, rest))
        return u"\\" + toDevice(rest);
    return {};
}
