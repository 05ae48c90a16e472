#include "platform/kernel/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

bool LockFileShared(int fd)
{
    return ::flock(fd, LOCK_SH | LOCK_NB) == 0;
}

bool LockFileExclusive(int fd)
{
    return ::flock(fd, LOCK_EX | LOCK_NB) == 0;
}

bool FileIsUnused(const char* path)
{
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        return true;
    const bool free = LockFileExclusive(fd);
    const int saved = errno;
    ::close(fd);
    errno = saved;
    return free;
}
