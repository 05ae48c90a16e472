#include "platform/kernel/DeviceRoot.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <set>
#include <system_error>
#include <vector>

namespace {

// $HOME, or the home folder the user database gives; empty when neither is known.
std::string HomeFolder()
{
    if (const char* home = std::getenv("HOME"); home != nullptr && *home == '/')
        return home;
    std::vector<char> buffer(16384);
    passwd entry {};
    passwd* found = nullptr;
    if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr && found->pw_dir[0] == '/')
        return found->pw_dir;
    return {};
}

// The folder the environment names; empty when there is none.
std::filesystem::path ChosenRoot()
{
    if (const char* env = std::getenv("QX_DEVICE_ROOT"); env != nullptr && *env != '\0') {
        std::error_code ec;
        std::filesystem::path path = std::filesystem::absolute(env, ec);
        return ec ? std::filesystem::path() : path;
    }
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg == '/')
        return std::filesystem::path(xdg) / "talvarenix" / "device";
    const std::string home = HomeFolder();
    if (home.empty())
        return {};
    return std::filesystem::path(home) / ".local" / "share" / "talvarenix" / "device";
}

// Says once per folder why it is not used.
void Refuse(const std::string& path, const std::string& why)
{
    static std::mutex lock;
    static auto* told = new std::set<std::string>;
    std::lock_guard<std::mutex> guard(lock);
    if (told->insert(path + why).second)
        std::fprintf(stderr, "talvarenix: the device root \"%s\" is not used: %s\n", path.c_str(), why.c_str());
}

// Makes the folder when it is missing and checks that it is the user's alone.
bool MakePrivate(const std::string& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
        if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
            Refuse(path, "it cannot be created");
            return false;
        }
        if (::stat(path.c_str(), &st) != 0) {
            Refuse(path, "it cannot be created");
            return false;
        }
    }
    if (!S_ISDIR(st.st_mode)) {
        Refuse(path, "it is not a folder");
        return false;
    }
    if (st.st_uid != ::geteuid()) {
        Refuse(path, "it belongs to another user (uid " + std::to_string(st.st_uid) + ")");
        return false;
    }
    if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        Refuse(path, "other users may write to it; make it private (chmod 700) or choose another folder");
        return false;
    }
    if ((st.st_mode & 077) != 0 && ::chmod(path.c_str(), st.st_mode & 07700) != 0) {
        Refuse(path, "it cannot be made private to this user");
        return false;
    }
    return true;
}

} // namespace

std::string DeviceRootPath()
{
    std::filesystem::path root = ChosenRoot();
    if (root.empty()) {
        Refuse("~/.local/share/talvarenix/device", "the user has no home folder (set HOME or QX_DEVICE_ROOT)");
        return {};
    }
    std::string path = root.lexically_normal().string();
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return MakePrivate(path) ? path : std::string();
}
