#include "platform/kernel/DeviceStdio.h"

#include "platform/kernel/DevicePath.h"
#include "platform/kernel/FileLock.h"
#include "platform/kernel/LastError.h"
#include "platform/kernel/WideString.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace {

// Errno for the platform error a refused or missing path left behind.
int ErrnoFromError(DWORD error)
{
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: return ENOENT;
    case ERROR_INVALID_NAME: return EINVAL;
    case ERROR_SHARING_VIOLATION:
    case ERROR_ACCESS_DENIED: return EACCES;
    default: return EIO;
    }
}

std::FILE* Fail(DWORD error)
{
    SetLastError(error);
    errno = ErrnoFromError(error);
    return nullptr;
}

} // namespace

std::u16string DefaultCodePageToUtf16(const char* text)
{
    // 0x80-0x9F are the code page's own letters and signs; every other byte is Latin-1.
    static const char16_t k80[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                     0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                     0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                     0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    std::u16string out;
    for (const char* p = text; *p != '\0'; ++p) {
        const auto b = static_cast<unsigned char>(*p);
        out.push_back(b >= 0x80 && b < 0xA0 ? k80[b - 0x80] : static_cast<char16_t>(b));
    }
    return out;
}

std::FILE* DeviceFopen(const char* path, const char* mode)
{
    if (path == nullptr || mode == nullptr)
        return Fail(ERROR_INVALID_PARAMETER);
    return _wfopen(DefaultCodePageToUtf16(path).c_str(), Utf8ToUtf16(mode).c_str());
}

std::FILE* _wfopen(LPCWSTR path, LPCWSTR wmode)
{
    if (path == nullptr || wmode == nullptr || *wmode == 0)
        return Fail(ERROR_INVALID_PARAMETER);
    const std::string mode = Utf16ToUtf8(wmode);
    const char kind = mode[0];
    if (kind != 'r' && kind != 'w' && kind != 'a')
        return Fail(ERROR_INVALID_PARAMETER);
    const bool update = mode.find('+') != std::string::npos;

    ResolvedPath r;
    if (!ResolveDevicePath(path, r))
        return Fail(GetLastError());
    if (r.isDirectory)
        return Fail(ERROR_ACCESS_DENIED);
    if (!r.exists && (kind == 'r' || !r.parentExists))
        return Fail(r.parentExists ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND);

    int flags = O_CLOEXEC | O_NOFOLLOW;
    flags |= update ? O_RDWR : (kind == 'r' ? O_RDONLY : O_WRONLY);
    if (kind != 'r')
        flags |= O_CREAT;
    if (kind == 'a')
        flags |= O_APPEND;
    const int fd = ::open(r.linuxPath.c_str(), flags, 0644);
    if (fd < 0) {
        const int saved = errno;
        SetLastError(saved == ELOOP ? ERROR_ACCESS_DENIED : ErrorFromErrno(saved));
        errno = saved;
        return nullptr;
    }
    // Truncation of "w" waits for the lock: a file in sole use elsewhere stays as it is.
    if (!LockFileShared(fd)) {
        ::close(fd);
        return Fail(ERROR_SHARING_VIOLATION);
    }
    if (kind == 'w' && ::ftruncate(fd, 0) != 0) {
        const int saved = errno;
        ::close(fd);
        SetLastError(ErrorFromErrno(saved));
        errno = saved;
        return nullptr;
    }
    // fdopen never truncates: the descriptor's state above is what the stream gets.
    std::FILE* file = ::fdopen(fd, mode.c_str());
    if (file == nullptr) {
        const int saved = errno;
        ::close(fd);
        SetLastError(ErrorFromErrno(saved));
        errno = saved;
    }
    return file;
}
