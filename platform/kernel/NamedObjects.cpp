#include "platform/kernel/NamedObjects.h"

#include "platform/kernel/DeviceObjects.h"
#include "platform/kernel/DeviceRoot.h"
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
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <unordered_map>

// Each handle of a named object holds a shared advisory lock on a descriptor of its
// backing file; the name is free when an exclusive lock can be taken. Creating, opening
// and the last close each run under the device's guard lock, so that the test for
// "somebody else holds it" and taking one's own lock happen as one step.

namespace {

// Holds the device's guard lock for its lifetime.
class Guard {
public:
    explicit Guard(const std::string& path) : fd_(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600))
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
    return DeviceObjectFolder() + "/guard";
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

// The shared-memory name of a mapping: per user and per device root.
std::string SharedMemoryName(LPCWSTR name)
{
    std::string root = DeviceRootPath();
    char real[PATH_MAX];
    if (::realpath(root.c_str(), real) != nullptr)
        root = real;
    return "/qx-" + std::to_string(::getuid()) + "-" + HashText(root) + "-" + EncodeName(name);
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
    MappingObject(int f, size_t s, std::string n, bool w)
        : QxKernelObject(KernelObjectKind::FileMapping), fd(f), size(s), shmName(std::move(n)), writable(w),
          guardPath(shmName.empty() ? std::string() : GuardPath())
    {
    }
    ~MappingObject() override
    {
        if (shmName.empty()) {
            ::close(fd);
            return;
        }
        Guard guard(guardPath);
        if (!shmName.empty() && LockFileExclusive(fd))
            ::shm_unlink(shmName.c_str());
        ::close(fd);
    }
    int fd;
    size_t size;
    std::string shmName;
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

// Opens an existing named mapping under the guard: -1 when the name is free (a name left
// by processes that ended is removed on the way).
int OpenExistingSharedMemory(const std::string& shmName, bool writable)
{
    const int fd = ::shm_open(shmName.c_str(), (writable ? O_RDWR : O_RDONLY) | O_CLOEXEC, 0600);
    if (fd < 0)
        return -1;
    if (LockFileExclusive(fd)) {
        ::shm_unlink(shmName.c_str());
        ::close(fd);
        return -1;
    }
    if (!LockFileShared(fd)) {
        ::close(fd);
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
    const std::string path = DeviceObjectFolder() + "/mutex-" + EncodeName(name);
    const int fd = guard.Held() ? ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600) : -1;
    if (fd < 0) {
        SetLastError(ErrorFromErrno(errno));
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

    const std::string shmName = SharedMemoryName(name);
    Guard guard(GuardPath());
    // Without the device's guard, create-or-open and the removal of stale names could race.
    if (!guard.Held()) {
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    int fd = OpenExistingSharedMemory(shmName, writable);
    if (fd >= 0) {
        struct stat st {};
        ::fstat(fd, &st);
        HANDLE handle = RegisterKernelObject(
            std::make_unique<MappingObject>(fd, static_cast<size_t>(st.st_size), shmName, writable));
        SetLastError(ERROR_ALREADY_EXISTS);
        return handle;
    }
    if (size == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    fd = ::shm_open(shmName.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        SetLastError(ErrorFromErrno(errno));
        return nullptr;
    }
    if (::ftruncate(fd, static_cast<off_t>(size)) != 0 || !LockFileShared(fd)) {
        ::shm_unlink(shmName.c_str());
        ::close(fd);
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    HANDLE handle = RegisterKernelObject(std::make_unique<MappingObject>(fd, size, shmName, writable));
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
    const std::string shmName = SharedMemoryName(name);
    Guard guard(GuardPath());
    if (!guard.Held()) {
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    const int fd = OpenExistingSharedMemory(shmName, writable);
    if (fd < 0) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return nullptr;
    }
    struct stat st {};
    ::fstat(fd, &st);
    SetLastError(ERROR_SUCCESS);
    return RegisterKernelObject(std::make_unique<MappingObject>(fd, static_cast<size_t>(st.st_size), shmName, writable));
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
