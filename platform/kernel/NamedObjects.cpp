#include "platform/kernel/NamedObjects.h"

#include "platform/kernel/DeviceObjects.h"
#include "platform/kernel/FileLock.h"
#include "platform/kernel/KernelObject.h"
#include "platform/kernel/LastError.h"
#include "platform/kernel/WideString.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <unordered_map>

// Every named object lives in the device's object folder, which only the user can open
// (DeviceObjects.h): a mutex as an empty lock file, a mapping as the file that backs its
// memory. Nothing of the device has a name in a folder other users share, so no other
// user can read a mapping or plant one under a name the device will use; a file in the
// folder that is not the user's alone (another owner, a mode open to others, no regular
// file) is refused, never opened.
//
// Each handle of a named object holds a shared advisory lock on a descriptor of its
// file; the name is free when an exclusive lock can be taken. Creating, opening and the
// last close each run under the device's guard lock, so that the test for "somebody
// else holds it" and taking one's own lock happen as one step.

namespace {

// Holds the device's guard lock for its lifetime.
class Guard {
public:
    explicit Guard(const std::string& path)
        : fd_(path.empty() ? -1 : ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600))
    {
        if (fd_ >= 0)
            while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
            }
    }
    ~Guard()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;
    bool Held() const { return fd_ >= 0; }

private:
    int fd_;
};

std::string GuardPath()
{
    return DeviceObjectFile("guard");
}

std::string Hex(const std::string& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out.push_back(digits[c >> 4]);
        out.push_back(digits[c & 15]);
    }
    return out;
}

std::string HashText(const std::string& bytes)
{
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : bytes)
        h = (h ^ c) * 1099511628211ull;
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
    return buf;
}

// A file-name-safe form of an object name; names are compared exactly, as on the platform.
std::string EncodeName(LPCWSTR name)
{
    const std::string utf8 = Utf16ToUtf8(name);
    if (utf8.size() <= 80)
        return Hex(utf8);
    return "h" + HashText(utf8) + Hex(utf8.substr(0, 40));
}

// The file behind a named object of a kind ("mutex", "mapping"); empty without a folder.
std::string ObjectFile(const char* kind, LPCWSTR name)
{
    return DeviceObjectFile(std::string(kind) + "-" + EncodeName(name));
}

// A regular file of the user's that nobody else may open.
bool PrivateFile(int fd)
{
    struct stat st {};
    return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
}

struct MutexObject final : QxKernelObject {
    MutexObject(int f, std::string p, std::string g)
        : QxKernelObject(KernelObjectKind::Mutex), fd(f), path(std::move(p)), guardPath(std::move(g))
    {
    }
    ~MutexObject() override
    {
        if (fd < 0)
            return;
        Guard guard(guardPath);
        // The last holder removes the name's file.
        if (!path.empty() && LockFileExclusive(fd))
            ::unlink(path.c_str());
        ::close(fd);
    }
    int fd;
    std::string path;
    std::string guardPath;
};

struct MappingObject final : QxKernelObject {
    MappingObject(int f, size_t s, std::string p, bool w)
        : QxKernelObject(KernelObjectKind::FileMapping), fd(f), size(s), path(std::move(p)), writable(w),
          guardPath(path.empty() ? std::string() : GuardPath())
    {
    }
    ~MappingObject() override
    {
        if (path.empty()) {
            ::close(fd);
            return;
        }
        Guard guard(guardPath);
        // The last holder removes the name's file.
        if (LockFileExclusive(fd))
            ::unlink(path.c_str());
        ::close(fd);
    }
    int fd;
    size_t size;
    std::string path; // the backing file; empty for a mapping without a name
    bool writable;
    std::string guardPath;
};

struct ViewTable {
    std::mutex lock;
    struct View {
        std::shared_ptr<MappingObject> mapping;
        size_t length;
    };
    std::unordered_map<const void*, View> views;
};

ViewTable& Views()
{
    static auto* table = new ViewTable;
    return *table;
}

// Opens the backing file of an existing named mapping under the guard: -1 with errno
// ENOENT when the name is free (a file left by processes that ended is removed on the
// way), EACCES when the file is not the user's alone.
int OpenExistingBacking(const std::string& path, bool writable)
{
    const int fd = ::open(path.c_str(), (writable ? O_RDWR : O_RDONLY) | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) {
        if (errno != ENOENT)
            errno = EACCES;
        return -1;
    }
    if (!PrivateFile(fd)) {
        ::close(fd);
        errno = EACCES;
        return -1;
    }
    if (LockFileExclusive(fd)) {
        ::unlink(path.c_str());
        ::close(fd);
        errno = ENOENT;
        return -1;
    }
    if (!LockFileShared(fd)) {
        ::close(fd);
        errno = EACCES;
        return -1;
    }
    return fd;
}

} // namespace

HANDLE CreateMutexW(SECURITY_ATTRIBUTES*, BOOL, LPCWSTR name)
{
    if (name == nullptr || *name == 0) {
        SetLastError(ERROR_SUCCESS);
        return RegisterKernelObject(std::make_unique<MutexObject>(-1, std::string(), std::string()));
    }
    const std::string guardPath = GuardPath();
    Guard guard(guardPath);
    const std::string path = ObjectFile("mutex", name);
    const int fd = guard.Held() ? ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600) : -1;
    if (fd < 0) {
        SetLastError(guard.Held() ? ErrorFromErrno(errno) : ERROR_ACCESS_DENIED);
        return nullptr;
    }
    if (!PrivateFile(fd)) {
        ::close(fd);
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    const bool created = LockFileExclusive(fd);
    // Downgrading cannot race: every other creator waits for the guard.
    if (!LockFileShared(fd)) {
        ::close(fd);
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    HANDLE handle = RegisterKernelObject(std::make_unique<MutexObject>(fd, path, guardPath));
    SetLastError(created ? ERROR_SUCCESS : ERROR_ALREADY_EXISTS);
    return handle;
}

HANDLE CreateFileMappingW(HANDLE file, SECURITY_ATTRIBUTES*, DWORD protect, DWORD sizeHigh, DWORD sizeLow, LPCWSTR name)
{
    const auto size = static_cast<size_t>((static_cast<ULONGLONG>(sizeHigh) << 32) | sizeLow);
    const bool writable = protect == PAGE_READWRITE;
    if (file != INVALID_HANDLE_VALUE) {
        SetLastError(ERROR_NOT_SUPPORTED);
        return nullptr;
    }
    if ((protect != PAGE_READWRITE && protect != PAGE_READONLY)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    if (name == nullptr || *name == 0) {
        if (size == 0) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return nullptr;
        }
        const int fd = ::memfd_create("qx-mapping", MFD_CLOEXEC);
        if (fd < 0 || ::ftruncate(fd, static_cast<off_t>(size)) != 0) {
            if (fd >= 0)
                ::close(fd);
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            return nullptr;
        }
        SetLastError(ERROR_SUCCESS);
        return RegisterKernelObject(std::make_unique<MappingObject>(fd, size, std::string(), writable));
    }

    const std::string path = ObjectFile("mapping", name);
    Guard guard(GuardPath());
    // Without the device's guard, create-or-open and the removal of stale names could race.
    if (!guard.Held()) {
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    int fd = OpenExistingBacking(path, writable);
    if (fd >= 0) {
        struct stat st {};
        ::fstat(fd, &st);
        HANDLE handle = RegisterKernelObject(
            std::make_unique<MappingObject>(fd, static_cast<size_t>(st.st_size), path, writable));
        SetLastError(ERROR_ALREADY_EXISTS);
        return handle;
    }
    if (errno != ENOENT) {
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    if (size == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        SetLastError(errno == EEXIST ? ERROR_ACCESS_DENIED : ErrorFromErrno(errno));
        return nullptr;
    }
    if (::ftruncate(fd, static_cast<off_t>(size)) != 0 || !LockFileShared(fd)) {
        ::unlink(path.c_str());
        ::close(fd);
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    HANDLE handle = RegisterKernelObject(std::make_unique<MappingObject>(fd, size, path, writable));
    SetLastError(ERROR_SUCCESS);
    return handle;
}

HANDLE OpenFileMappingW(DWORD desiredAccess, BOOL, LPCWSTR name)
{
    if (name == nullptr || *name == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const bool writable = (desiredAccess & FILE_MAP_WRITE) != 0;
    const std::string path = ObjectFile("mapping", name);
    Guard guard(GuardPath());
    if (!guard.Held()) {
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    const int fd = OpenExistingBacking(path, writable);
    if (fd < 0) {
        SetLastError(errno == ENOENT ? ERROR_FILE_NOT_FOUND : ERROR_ACCESS_DENIED);
        return nullptr;
    }
    struct stat st {};
    ::fstat(fd, &st);
    SetLastError(ERROR_SUCCESS);
    return RegisterKernelObject(std::make_unique<MappingObject>(fd, static_cast<size_t>(st.st_size), path, writable));
}

LPVOID MapViewOfFile(HANDLE handle, DWORD desiredAccess, DWORD offsetHigh, DWORD offsetLow, SIZE_T bytes)
{
    auto mapping = LookUpKernelObjectAs<MappingObject>(handle, KernelObjectKind::FileMapping);
    if (!mapping)
        return nullptr;
    const auto offset = static_cast<size_t>((static_cast<ULONGLONG>(offsetHigh) << 32) | offsetLow);
    const bool write = (desiredAccess & FILE_MAP_WRITE) != 0;
    if (offset % VIRTUAL_ALLOCATION_GRANULARITY != 0 || offset > mapping->size || (write && !mapping->writable)) {
        SetLastError(write && !mapping->writable ? ERROR_ACCESS_DENIED : ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const size_t length = bytes == 0 ? mapping->size - offset : bytes;
    if (length == 0 || length > mapping->size - offset) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    void* view = ::mmap(nullptr, length, PROT_READ | (write ? PROT_WRITE : 0), MAP_SHARED, mapping->fd,
                        static_cast<off_t>(offset));
    if (view == MAP_FAILED) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    ViewTable& table = Views();
    std::lock_guard<std::mutex> guard(table.lock);
    table.views[view] = ViewTable::View{mapping, length};
    return view;
}

BOOL UnmapViewOfFile(LPCVOID baseAddress)
{
    ViewTable::View view;
    {
        ViewTable& table = Views();
        std::lock_guard<std::mutex> guard(table.lock);
        auto it = table.views.find(baseAddress);
        if (it == table.views.end()) {
            SetLastError(ERROR_INVALID_ADDRESS);
            return FALSE;
        }
        view = std::move(it->second);
        table.views.erase(it);
    }
    ::munmap(const_cast<void*>(baseAddress), view.length);
    return TRUE; // the mapping goes when its last handle and view are gone
}
