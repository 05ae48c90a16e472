#include "platform/kernel/DeviceProfile.h"

#include "platform/kernel/DeviceRoot.h"
#include "platform/kernel/WideString.h"

#include <sys/stat.h>

#include <charconv>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <sstream>

namespace {

std::string Trim(const std::string& s)
{
    size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t' || s[b] == '\r'))
        ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r'))
        --e;
    return s.substr(b, e - b);
}

template <typename T>
void ReadNumber(const std::string& text, T& out)
{
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec == std::errc() && end == text.data() + text.size())
        out = value;
}

std::vector<std::u16string> SplitCards(const std::string& text)
{
    std::vector<std::u16string> cards;
    std::string item;
    std::istringstream in(text);
    while (std::getline(in, item, ';')) {
        item = Trim(item);
        if (!item.empty())
            cards.push_back(Utf8ToUtf16(item));
    }
    return cards;
}

DeviceProfile ParseProfile(std::istream& in)
{
    DeviceProfile p;
    std::string line;
    while (std::getline(in, line)) {
        line = Trim(line);
        if (line.empty() || line[0] == '#')
            continue;
        const size_t eq = line.find('=');
        if (eq == std::string::npos)
            continue;
        const std::string key = Trim(line.substr(0, eq));
        const std::string value = Trim(line.substr(eq + 1));
        if (key == "ScreenWidth")
            ReadNumber(value, p.screenWidth);
        else if (key == "ScreenHeight")
            ReadNumber(value, p.screenHeight);
        else if (key == "Scale")
            ReadNumber(value, p.scale);
        else if (key == "VersionMajor")
            ReadNumber(value, p.versionMajor);
        else if (key == "VersionMinor")
            ReadNumber(value, p.versionMinor);
        else if (key == "BuildNumber")
            ReadNumber(value, p.buildNumber);
        else if (key == "PlatformType")
            p.platformType = Utf8ToUtf16(value);
        else if (key == "StorageCards")
            p.storageCards = SplitCards(value);
        else if (key == "Online")
            p.online = value == "1" || value == "true" || value == "yes";
        else if (key == "ApplicationFolder" && !value.empty()) {
            std::u16string folder = Utf8ToUtf16(value);
            while (folder.size() > 1 && (folder.back() == u'\\' || folder.back() == u'/'))
                folder.pop_back();
            p.applicationFolder = folder;
        }
    }
    return p;
}

struct ProfileCache {
    std::mutex lock;
    std::string path;
    bool present = false;
    struct timespec mtime {};
    off_t size = -1;
    ino_t inode = 0;
    DeviceProfile profile;
};

ProfileCache& Cache()
{
    static auto* cache = new ProfileCache;
    return *cache;
}

} // namespace

int DeviceProfile::EffectiveScale() const
{
    if (scale > 0)
        return scale;
    const int shorter = screenWidth < screenHeight ? screenWidth : screenHeight;
    return shorter >= 480 ? 2 : 1;
}

std::string DeviceProfilePath()
{
    const std::string root = DeviceRootPath();
    return root.empty() ? std::string() : root + "/" + kDeviceProfileFileName;
}

DeviceProfile LoadDeviceProfile()
{
    const std::string path = DeviceProfilePath();
    struct stat st {};
    const bool present = ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
    ProfileCache& cache = Cache();
    std::lock_guard<std::mutex> guard(cache.lock);
    const bool same = cache.path == path && cache.present == present &&
                      (!present || (cache.mtime.tv_sec == st.st_mtim.tv_sec && cache.mtime.tv_nsec == st.st_mtim.tv_nsec &&
                                    cache.size == st.st_size && cache.inode == st.st_ino));
    if (!same) {
        cache.path = path;
        cache.present = present;
        cache.mtime = present ? st.st_mtim : timespec{};
        cache.size = present ? st.st_size : -1;
        cache.inode = present ? st.st_ino : 0;
        if (present) {
            std::ifstream in(path);
            cache.profile = ParseProfile(in);
        } else {
            cache.profile = DeviceProfile{};
        }
    }
    return cache.profile;
}

BOOL SaveDeviceProfile(const DeviceProfile& p)
{
    std::ostringstream out;
    out << "ScreenWidth=" << p.screenWidth << "\n"
        << "ScreenHeight=" << p.screenHeight << "\n"
        << "Scale=" << p.scale << "\n"
        << "VersionMajor=" << p.versionMajor << "\n"
        << "VersionMinor=" << p.versionMinor << "\n"
        << "BuildNumber=" << p.buildNumber << "\n"
        << "PlatformType=" << Utf16ToUtf8(p.platformType) << "\n"
        << "StorageCards=";
    for (size_t i = 0; i < p.storageCards.size(); ++i)
        out << (i ? ";" : "") << Utf16ToUtf8(p.storageCards[i]);
    out << "\n"
        << "Online=" << (p.online ? 1 : 0) << "\n"
        << "ApplicationFolder=" << Utf16ToUtf8(p.applicationFolder) << "\n";

    // Written beside and renamed over, so that a reader never sees half a profile.
    const std::string path = DeviceProfilePath();
    if (path.empty())
        return FALSE;
    const std::string temp = path + ".new";
    {
        std::ofstream file(temp, std::ios::trunc);
        if (!file)
            return FALSE;
        file << out.str();
        if (!file.flush())
            return FALSE;
    }
    return std::rename(temp.c_str(), path.c_str()) == 0 ? TRUE : FALSE;
}
