#include "dictengine/userdict/UserDictFileSink.h"

#include "platform/kernel/DevicePath.h"
#include "platform/kernel/DeviceStdio.h"
#include "platform/kernel/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

std::FILE* UserDictFileSink::Create(const WCHAR* path) { return _wfopen(path, u"wb"); }

bool UserDictFileSink::Write(std::FILE* file, const void* bytes, std::size_t size)
{
    return size == 0 || std::fwrite(bytes, 1, size, file) == size;
}

bool UserDictFileSink::Finish(std::FILE* file)
{
    bool ok = std::fflush(file) == 0;
    ok = ::fsync(::fileno(file)) == 0 && ok;
    return std::fclose(file) == 0 && ok;
}

bool UserDictFileSink::Replace(const WCHAR* finished, const WCHAR* target)
{
    ResolvedPath from, to;
    if (!ResolveDevicePath(finished, from) || !ResolveDevicePath(target, to) || !from.exists || to.isDirectory)
        return false;
    // The new file takes the protection the user gave the old one.
    struct stat old {};
    if (to.exists && (::stat(to.linuxPath.c_str(), &old) != 0 || ::chmod(from.linuxPath.c_str(), old.st_mode & 07777) != 0))
        return false;
    // rename replaces the target atomically: a reader sees the old file or the new one.
    if (::rename(from.linuxPath.c_str(), to.linuxPath.c_str()) != 0)
        return false;
    // The rename itself reaches the storage with the folder's entry.
    const std::string folder = to.linuxPath.substr(0, to.linuxPath.rfind('/') + 1);
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
    return true;
}

void UserDictFileSink::Discard(const WCHAR* path) { DeleteFile(path); }

std::u16string PendingFileName(const WCHAR* path) { return std::u16string(path) + u".tmp"; }

int WriteFileReplacing(const WCHAR* path, const FilePiece* pieces, int count, UserDictFileSink& sink)
{
    if (path == nullptr || path[0] == 0)
        return 0;
    // A file the user made read-only is not saved over.
    const DWORD attributes = GetFileAttributesW(path);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0)
        return 0;
    const std::u16string pending = PendingFileName(path);
    std::FILE* file = sink.Create(pending.c_str());
    if (file == nullptr)
        return 0;
    bool ok = true;
    for (int i = 0; i < count && ok; ++i)
        ok = sink.Write(file, pieces[i].bytes, pieces[i].size);
    ok = sink.Finish(file) && ok;
    if (ok && sink.Replace(pending.c_str(), path))
        return 1;
    sink.Discard(pending.c_str());
    return 0;
}
