// The bus folder, the device-wide window ids and the device-wide registered messages.

#include "platform/user/BusFolder.h"
#include "platform/user/DeviceBus.h"

#include "platform/kernel/DeviceRoot.h"
#include "platform/kernel/WideString.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <mutex>
#include <set>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::mutex& FolderLock()
{
    static auto* m = new std::mutex;
    return *m;
}

struct CachedFolderOf {
    std::string root;
    std::string folder;
};

CachedFolderOf& Cached()
{
    static auto* c = new CachedFolderOf;
    return *c;
}

// Says once per folder and reason why the bus is off.
void Refuse(const std::string& path, const std::string& why)
{
    static std::mutex lock;
    static auto* told = new std::set<std::string>;
    std::lock_guard<std::mutex> guard(lock);
    if (told->insert(path + why).second)
        std::fprintf(stderr,
                     "talvarenix: the device bus is off (windows of other programs cannot be reached): "
                     "the folder \"%s\" %s\n",
                     path.c_str(), why.c_str());
}

// Why an existing folder cannot be the bus's, or empty when it can (after tightening a
// folder of the user's that others could only read or enter).
std::string Unfit(const std::string& path)
{
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0)
        return "cannot be made";
    if (!S_ISDIR(st.st_mode))
        return "is not a folder";
    if (st.st_uid != ::geteuid())
        return "belongs to another user (uid " + std::to_string(st.st_uid) + ")";
    if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        return "may be written to by other users";
    if ((st.st_mode & 077) != 0 && ::chmod(path.c_str(), 0700) != 0)
        return "cannot be made private";
    return {};
}

// A folder that exists (made with mode 0700 when missing), is no link, belongs to the
// user and admits nobody else; false, said on standard error, otherwise.
bool PrivateFolder(const std::string& path)
{
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
        Refuse(path, "cannot be made");
        return false;
    }
    const std::string why = Unfit(path);
    if (!why.empty()) {
        Refuse(path, why);
        return false;
    }
    return true;
}

// $XDG_RUNTIME_DIR when it is the user's alone, else a folder of the user's in the
// temporary folder ($TMPDIR, else /tmp), which other users can create first: it is
// checked like any other.
std::string RuntimeFolder()
{
    const char* xdg = std::getenv("XDG_RUNTIME_DIR");
    if (xdg != nullptr && xdg[0] == '/') {
        struct stat st;
        if (::lstat(xdg, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0)
            return xdg;
    }
    const char* tmp = std::getenv("TMPDIR");
    const std::string base = tmp != nullptr && tmp[0] == '/' ? tmp : "/tmp";
    std::string own = base + "/talvarenix-" + std::to_string(::geteuid());
    return PrivateFolder(own) ? own : std::string();
}

std::uint64_t Fnv1a(const std::string& s)
{
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : s) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

// Runs step on the file of the folder under an exclusive lock; false when it cannot.
template <typename Step>
bool WithLockedFile(const std::string& name, Step step)
{
    std::string folder = BusFolderPath();
    if (folder.empty())
        return false;
    int fd = ::open((folder + "/" + name).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return false;
    bool ok = ::flock(fd, LOCK_EX) == 0 && step(fd);
    ::close(fd);
    return ok;
}

std::string ReadAll(int fd)
{
    std::string text;
    char buf[4096];
    ::lseek(fd, 0, SEEK_SET);
    for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;)
        text.append(buf, static_cast<size_t>(n));
    return text;
}

} // namespace

std::string BusFolderPath()
{
    std::lock_guard<std::mutex> guard(FolderLock());
    CachedFolderOf& cached = Cached();
    std::string root = DeviceRootPath();
    if (root.empty())
        return {}; // no device, no bus
    if (!cached.folder.empty() && cached.root == root)
        return cached.folder;
    std::string runtime = RuntimeFolder();
    if (runtime.empty())
        return {};
    char name[64];
    std::snprintf(name, sizeof name, "/talvarenix-bus-%016llx",
                  static_cast<unsigned long long>(Fnv1a(root)));
    std::string folder = runtime + name;
    if (!PrivateFolder(folder))
        return {};
    cached.root = root;
    cached.folder = folder;
    return folder;
}

void ForgetBusFolder()
{
    std::lock_guard<std::mutex> guard(FolderLock());
    Cached() = CachedFolderOf{};
}

std::string BusSocketPath(const std::string& folder, std::uint32_t processId)
{
    return folder + "/" + std::to_string(processId) + ".sock";
}

std::string DeviceBusFolder() { return BusFolderPath(); }

namespace {

constexpr std::uint32_t kFirstWindowId = 0x10000;
constexpr std::uint32_t kIdBlock = 256;

struct IdBlock {
    std::mutex lock;
    std::string folder;
    std::uint32_t next = 0;
    std::uint32_t end = 0;
};

IdBlock& Ids()
{
    static auto* b = new IdBlock;
    return *b;
}

// A block of ids from the device's counter; a block of the process's own when the
// folder cannot be had.
void TakeBlock(IdBlock& b)
{
    std::uint32_t first = 0;
    bool ok = WithLockedFile("window-ids", [&](int fd) {
        std::string text = ReadAll(fd);
        unsigned long value = std::strtoul(text.c_str(), nullptr, 10);
        first = value < kFirstWindowId || value > 0xFFFF0000ul ? kFirstWindowId : static_cast<std::uint32_t>(value);
        std::string next = std::to_string(first + kIdBlock);
        return ::ftruncate(fd, 0) == 0 && ::pwrite(fd, next.data(), next.size(), 0) == static_cast<ssize_t>(next.size());
    });
    if (!ok)
        first = kFirstWindowId + (static_cast<std::uint32_t>(::getpid()) & 0x3FFFFF) * kIdBlock;
    b.next = first;
    b.end = first + kIdBlock;
}

} // namespace

std::uint32_t AllocateWindowId()
{
    IdBlock& b = Ids();
    std::lock_guard<std::mutex> guard(b.lock);
    std::string folder = BusFolderPath();
    if (folder != b.folder) {
        b.folder = folder;
        b.next = b.end = 0;
    }
    if (b.next == b.end)
        TakeBlock(b);
    return b.next++;
}

UINT DeviceMessageNumber(const std::u16string& foldedName)
{
    // One line per name in the device's table; a name's number is 0xC000 plus its line.
    std::string name = Utf16ToUtf8(foldedName);
    for (char& c : name)
        if (c == '\n' || c == '\r' || c == '\0')
            c = ' ';
    UINT number = 0;
    bool ok = WithLockedFile("registered-messages", [&](int fd) {
        std::string text = ReadAll(fd);
        UINT index = 0;
        size_t start = 0;
        while (start < text.size()) {
            size_t end = text.find('\n', start);
            if (end == std::string::npos)
                end = text.size();
            if (text.compare(start, end - start, name) == 0) {
                number = 0xC000 + index;
                return true;
            }
            ++index;
            start = end + 1;
        }
        if (index >= 0x3FFF)
            return false;
        std::string line = name + "\n";
        if (::pwrite(fd, line.data(), line.size(), static_cast<off_t>(text.size())) != static_cast<ssize_t>(line.size()))
            return false;
        number = 0xC000 + index;
        return true;
    });
    if (!ok) {
        static std::mutex m;
        static UINT next = 0xC000;
        std::lock_guard<std::mutex> guard(m);
        number = next++;
    }
    return number;
}

void RecordForeground(std::uint32_t id)
{
    std::string line = std::to_string(::getpid()) + " " + std::to_string(id) + "\n";
    WithLockedFile("foreground", [&](int fd) {
        return ::ftruncate(fd, 0) == 0 && ::pwrite(fd, line.data(), line.size(), 0) == static_cast<ssize_t>(line.size());
    });
}

bool DeviceForeground(std::uint32_t* processId, std::uint32_t* id)
{
    unsigned long pid = 0, window = 0;
    bool ok = WithLockedFile("foreground", [&](int fd) {
        std::string text = ReadAll(fd);
        return std::sscanf(text.c_str(), "%lu %lu", &pid, &window) == 2;
    });
    if (!ok || pid == 0 || pid > 0xFFFFFFFFul || window > 0xFFFFFFFFul)
        return false;
    // A process that has gone leaves no foreground.
    if (pid != static_cast<unsigned long>(::getpid()) && ::kill(static_cast<pid_t>(pid), 0) != 0)
        return false;
    *processId = static_cast<std::uint32_t>(pid);
    *id = static_cast<std::uint32_t>(window);
    return true;
}
