#include "platform/kernel/DeviceStdio.h"

#include "platform/kernel/CodePage.h"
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

// Reports the errno of a failed call (after closing fd when it is open).
std::FILE* FailWithErrno(int fd)
{
    const int saved = errno;
    if (fd >= 0)
        ::close(fd);
    SetLastError(saved == ELOOP ? ERROR_ACCESS_DENIED : ErrorFromErrno(saved));
    errno = saved;
    return nullptr;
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
    const int needed = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    if (needed <= 1)
        return {};
    std::u16string out(static_cast<size_t>(needed), u'\0');
    MultiByteToWideChar(CP_ACP, 0, text, -1, out.data(), needed);
    out.resize(static_cast<size_t>(needed) - 1);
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
    // The device's files are the user's alone.
    const int fd = ::open(r.linuxPath.c_str(), flags, 0600);
    if (fd < 0)
        return FailWithErrno(-1);
    // Truncation of "w" waits for the lock: a file in sole use elsewhere stays as it is.
    if (!LockFileShared(fd)) {
        ::close(fd);
        return Fail(ERROR_SHARING_VIOLATION);
    }
    if (kind == 'w' && ::ftruncate(fd, 0) != 0)
        return FailWithErrno(fd);
    // fdopen never truncates: the descriptor's state above is what the stream gets.
    std::FILE* file = ::fdopen(fd, mode.c_str());
    return file != nullptr ? file : FailWithErrno(fd);
}
