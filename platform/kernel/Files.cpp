#include "platform/kernel/Files.h"

#include "platform/kernel/DevicePath.h"
#include "platform/kernel/DeviceProfile.h"
#include "platform/kernel/DeviceRoot.h"
#include "platform/kernel/FileLock.h"
#include "platform/kernel/KernelObject.h"
#include "platform/kernel/LastError.h"
#include "platform/kernel/WideString.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

namespace {

struct FileObject final : QxKernelObject {
    FileObject(int f, DWORD a) : QxKernelObject(KernelObjectKind::File), fd(f), access(a) {}
    ~FileObject() override { ::close(fd); }
    const int fd;
    const DWORD access;
};

struct FoundEntry {
    WIN32_FIND_DATAW data;
};

struct FindObject final : QxKernelObject {
    explicit FindObject(KernelObjectKind k) : QxKernelObject(k) {}
    std::vector<FoundEntry> entries;
    size_t next = 0;
};

void FailWithErrno()
{
    SetLastError(ErrorFromErrno(errno));
}

FILETIME FileTimeOf(const timespec& ts)
{
    return MakeFileTime(static_cast<ULONGLONG>(kUnixEpochFileTime + static_cast<LONGLONG>(ts.tv_sec) * 10000000 +
                                               ts.tv_nsec / 100));
}

DWORD AttributesOf(const struct stat& st, const std::u16string& name)
{
    DWORD attributes = 0;
    if (S_ISDIR(st.st_mode))
        attributes |= FILE_ATTRIBUTE_DIRECTORY;
    if ((st.st_mode & S_IWUSR) == 0)
        attributes |= FILE_ATTRIBUTE_READONLY;
    if (!name.empty() && name[0] == u'.')
        attributes |= FILE_ATTRIBUTE_HIDDEN;
    if (attributes == 0)
        attributes = S_ISDIR(st.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_ARCHIVE;
    return attributes;
}

void FillFindData(const struct stat& st, const std::u16string& name, WIN32_FIND_DATAW& data)
{
    data = WIN32_FIND_DATAW{};
    data.dwFileAttributes = AttributesOf(st, name);
    data.ftCreationTime = FileTimeOf(st.st_mtim);
    data.ftLastAccessTime = FileTimeOf(st.st_atim);
    data.ftLastWriteTime = FileTimeOf(st.st_mtim);
    const ULONGLONG size = S_ISDIR(st.st_mode) ? 0 : static_cast<ULONGLONG>(st.st_size);
    data.nFileSizeHigh = static_cast<DWORD>(size >> 32);
    data.nFileSizeLow = static_cast<DWORD>(size & 0xFFFFFFFFu);
    WideCopy(data.cFileName, MAX_PATH, name.c_str());
}

// Resolves a caller's path; FALSE (last error set) when it is null or refused.
BOOL Resolve(LPCWSTR path, ResolvedPath& out)
{
    if (path == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return ResolveDevicePath(path, out);
}

DWORD MissingError(const ResolvedPath& r)
{
    return r.parentExists ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
}

HANDLE ReturnFindResults(std::unique_ptr<FindObject> find, LPWIN32_FIND_DATAW data)
{
    if (find->entries.empty()) {
        SetLastError(find->kind == KernelObjectKind::FlashCardSearch ? ERROR_NO_MORE_FILES : ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    *data = find->entries[0].data;
    find->next = 1;
    return RegisterKernelObject(std::move(find));
}

BOOL NextFindResult(HANDLE handle, KernelObjectKind kind, LPWIN32_FIND_DATAW data)
{
    auto find = LookUpKernelObjectAs<FindObject>(handle, kind);
    if (!find)
        return FALSE;
    if (find->next >= find->entries.size()) {
        SetLastError(ERROR_NO_MORE_FILES);
        return FALSE;
    }
    *data = find->entries[find->next++].data;
    return TRUE;
}

} // namespace

HANDLE CreateFileW(LPCWSTR fileName, DWORD desiredAccess, DWORD shareMode, LPSECURITY_ATTRIBUTES, DWORD disposition,
                   DWORD, HANDLE)
{
    ResolvedPath r;
    if (!Resolve(fileName, r))
        return INVALID_HANDLE_VALUE;
    if (disposition < CREATE_NEW || disposition > TRUNCATE_EXISTING) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    if (r.isDirectory) {
        SetLastError(ERROR_ACCESS_DENIED);
        return INVALID_HANDLE_VALUE;
    }
    if (!r.exists) {
        if (!r.parentExists) {
            SetLastError(ERROR_PATH_NOT_FOUND);
            return INVALID_HANDLE_VALUE;
        }
        if (disposition == OPEN_EXISTING || disposition == TRUNCATE_EXISTING) {
            SetLastError(ERROR_FILE_NOT_FOUND);
            return INVALID_HANDLE_VALUE;
        }
    } else if (disposition == CREATE_NEW) {
        SetLastError(ERROR_FILE_EXISTS);
        return INVALID_HANDLE_VALUE;
    }

    int flags = O_CLOEXEC | O_NOFOLLOW;
    const bool wantsWrite = (desiredAccess & GENERIC_WRITE) != 0;
    const bool wantsRead = (desiredAccess & GENERIC_READ) != 0;
    flags |= wantsWrite ? (wantsRead ? O_RDWR : O_WRONLY) : O_RDONLY;
    if (!r.exists)
        flags |= O_CREAT | O_EXCL;
    const bool truncate = r.exists && (disposition == CREATE_ALWAYS || disposition == TRUNCATE_EXISTING);
    if (truncate && !wantsWrite) {
        SetLastError(ERROR_ACCESS_DENIED);
        return INVALID_HANDLE_VALUE;
    }
    // The device's files are the user's alone.
    const int fd = ::open(r.linuxPath.c_str(), flags, 0600);
    if (fd < 0) {
        if (errno == ELOOP)
            SetLastError(ERROR_ACCESS_DENIED);
        else if (errno == EEXIST)
            SetLastError(disposition == CREATE_NEW ? ERROR_FILE_EXISTS : ERROR_SHARING_VIOLATION);
        else
            FailWithErrno();
        return INVALID_HANDLE_VALUE;
    }
    // The lock comes before truncation: a file in sole use elsewhere stays untouched.
    const bool locked = shareMode == 0 ? LockFileExclusive(fd) : LockFileShared(fd);
    if (!locked) {
        // The file was just made here, but another process opened and locked it in the
        // meantime: it is theirs now, so it stays.
        ::close(fd);
        SetLastError(ERROR_SHARING_VIOLATION);
        return INVALID_HANDLE_VALUE;
    }
    if (truncate && ::ftruncate(fd, 0) != 0) {
        FailWithErrno();
        ::close(fd);
        return INVALID_HANDLE_VALUE;
    }
    HANDLE handle = RegisterKernelObject(std::make_unique<FileObject>(fd, desiredAccess));
    SetLastError(r.exists && (disposition == CREATE_ALWAYS || disposition == OPEN_ALWAYS) ? ERROR_ALREADY_EXISTS
                                                                                          : ERROR_SUCCESS);
    return handle;
}

namespace {

// Moves count bytes through the file's descriptor with step (read or write) until all
// are done, the file ends (a read of 0) or an error; done receives what was moved.
template <typename Step>
BOOL TransferAll(HANDLE handle, DWORD access, DWORD count, LPDWORD done, Step step)
{
    if (done != nullptr)
        *done = 0;
    auto file = LookUpKernelObjectAs<FileObject>(handle, KernelObjectKind::File);
    if (!file)
        return FALSE;
    if ((file->access & access) == 0) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    DWORD total = 0;
    BOOL ok = TRUE;
    while (total < count) {
        const ssize_t n = step(file->fd, total, count - total);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            FailWithErrno();
            ok = FALSE;
            break;
        }
        if (n == 0)
            break;
        total += static_cast<DWORD>(n);
    }
    if (done != nullptr)
        *done = total;
    return ok;
}

} // namespace

BOOL ReadFile(HANDLE handle, LPVOID buffer, DWORD toRead, LPDWORD read, LPOVERLAPPED)
{
    auto* out = static_cast<char*>(buffer);
    return TransferAll(handle, GENERIC_READ, toRead, read,
                       [out](int fd, DWORD at, DWORD n) { return ::read(fd, out + at, n); });
}

BOOL WriteFile(HANDLE handle, LPCVOID buffer, DWORD toWrite, LPDWORD written, LPOVERLAPPED)
{
    const auto* in = static_cast<const char*>(buffer);
    return TransferAll(handle, GENERIC_WRITE, toWrite, written,
                       [in](int fd, DWORD at, DWORD n) { return ::write(fd, in + at, n); });
}

BOOL FlushFileBuffers(HANDLE handle)
{
    auto file = LookUpKernelObjectAs<FileObject>(handle, KernelObjectKind::File);
    if (!file)
        return FALSE;
    if (::fsync(file->fd) != 0) {
        FailWithErrno();
        return FALSE;
    }
    return TRUE;
}

DWORD GetFileSize(HANDLE handle, LPDWORD sizeHigh)
{
    auto file = LookUpKernelObjectAs<FileObject>(handle, KernelObjectKind::File);
    struct stat st {};
    if (!file || ::fstat(file->fd, &st) != 0) {
        if (file)
            FailWithErrno();
        return INVALID_FILE_SIZE;
    }
    const auto size = static_cast<ULONGLONG>(st.st_size);
    if (sizeHigh != nullptr)
        *sizeHigh = static_cast<DWORD>(size >> 32);
    SetLastError(ERROR_SUCCESS);
    return static_cast<DWORD>(size & 0xFFFFFFFFu);
}

DWORD SetFilePointer(HANDLE handle, LONG distance, LPLONG distanceHigh, DWORD method)
{
    auto file = LookUpKernelObjectAs<FileObject>(handle, KernelObjectKind::File);
    if (!file)
        return INVALID_SET_FILE_POINTER;
    const int whence = method == FILE_BEGIN ? SEEK_SET : method == FILE_CURRENT ? SEEK_CUR : method == FILE_END ? SEEK_END : -1;
    if (whence < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_SET_FILE_POINTER;
    }
    off_t offset = distance;
    if (distanceHigh != nullptr)
        offset = static_cast<off_t>((static_cast<ULONGLONG>(static_cast<DWORD>(*distanceHigh)) << 32) |
                                    static_cast<DWORD>(distance));
    const off_t position = ::lseek(file->fd, offset, whence);
    if (position < 0) {
        SetLastError(ERROR_NEGATIVE_SEEK);
        return INVALID_SET_FILE_POINTER;
    }
    if (distanceHigh != nullptr)
        *distanceHigh = static_cast<LONG>(static_cast<ULONGLONG>(position) >> 32);
    SetLastError(ERROR_SUCCESS);
    return static_cast<DWORD>(static_cast<ULONGLONG>(position) & 0xFFFFFFFFu);
}

BOOL DeleteFileW(LPCWSTR fileName)
{
    ResolvedPath r;
    if (!Resolve(fileName, r))
        return FALSE;
    if (!r.exists) {
        SetLastError(MissingError(r));
        return FALSE;
    }
    if (r.isDirectory) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    if (!FileIsUnused(r.linuxPath.c_str())) {
        SetLastError(ERROR_SHARING_VIOLATION);
        return FALSE;
    }
    if (::unlink(r.linuxPath.c_str()) != 0) {
        FailWithErrno();
        return FALSE;
    }
    return TRUE;
}

BOOL MoveFileW(LPCWSTR existingName, LPCWSTR newName)
{
    ResolvedPath from, to;
    if (!Resolve(existingName, from) || !Resolve(newName, to))
        return FALSE;
    if (!from.exists) {
        SetLastError(MissingError(from));
        return FALSE;
    }
    if (!from.isDirectory && !FileIsUnused(from.linuxPath.c_str())) {
        SetLastError(ERROR_SHARING_VIOLATION);
        return FALSE;
    }
    std::string target = to.linuxPath;
    bool sameFile = false;
    if (to.exists) {
        struct stat a {}, b {};
        sameFile = ::lstat(from.linuxPath.c_str(), &a) == 0 && ::lstat(to.linuxPath.c_str(), &b) == 0 &&
                   a.st_dev == b.st_dev && a.st_ino == b.st_ino;
        if (!sameFile) {
            SetLastError(ERROR_ALREADY_EXISTS);
            return FALSE;
        }
        // Only the letter case changes: keep the folder, take the new spelling of the name.
        target = to.linuxPath.substr(0, to.linuxPath.rfind('/') + 1) + Utf16ToUtf8(DeviceBaseName(newName));
    } else if (!to.parentExists) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return FALSE;
    }
    const int flags = sameFile ? 0 : RENAME_NOREPLACE;
    if (::renameat2(AT_FDCWD, from.linuxPath.c_str(), AT_FDCWD, target.c_str(), flags) != 0) {
        FailWithErrno();
        return FALSE;
    }
    return TRUE;
}

BOOL CreateDirectoryW(LPCWSTR pathName, LPSECURITY_ATTRIBUTES)
{
    ResolvedPath r;
    if (!Resolve(pathName, r))
        return FALSE;
    if (r.exists) {
        SetLastError(ERROR_ALREADY_EXISTS);
        return FALSE;
    }
    if (!r.parentExists) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return FALSE;
    }
    if (::mkdir(r.linuxPath.c_str(), 0700) != 0) {
        FailWithErrno();
        return FALSE;
    }
    return TRUE;
}

DWORD GetFileAttributesW(LPCWSTR fileName)
{
    ResolvedPath r;
    if (!Resolve(fileName, r))
        return INVALID_FILE_ATTRIBUTES;
    struct stat st {};
    if (!r.exists || ::lstat(r.linuxPath.c_str(), &st) != 0) {
        SetLastError(MissingError(r));
        return INVALID_FILE_ATTRIBUTES;
    }
    return AttributesOf(st, DeviceBaseName(Utf8ToUtf16(r.linuxPath)));
}

HANDLE FindFirstFileW(LPCWSTR fileName, LPWIN32_FIND_DATAW findData)
{
    if (fileName == nullptr || findData == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    std::vector<std::u16string> names;
    if (!SplitDevicePath(fileName, names, true))
        return INVALID_HANDLE_VALUE;
    if (names.empty()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    const std::u16string pattern = names.back();
    std::u16string folder;
    for (size_t i = 0; i + 1 < names.size(); ++i)
        folder += u"\\" + names[i];
    ResolvedPath dir;
    if (!ResolveDevicePath(folder.empty() ? u"\\" : folder, dir))
        return INVALID_HANDLE_VALUE;
    if (!dir.exists || !dir.isDirectory) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }

    auto find = std::make_unique<FindObject>(KernelObjectKind::FindSearch);
    if (DIR* d = ::opendir(dir.linuxPath.c_str())) {
        while (dirent* e = ::readdir(d)) {
            const std::string entry = e->d_name;
            if (entry == "." || entry == ".." || !IsDeviceLinuxName(entry))
                continue;
            const std::u16string name = Utf8ToUtf16(entry);
            if (!MatchDeviceWildcard(pattern, name) || (folder.empty() && IsPlatformFileName(name)))
                continue;
            struct stat st {};
            // Links are never followed, so they are not shown either.
            if (::fstatat(::dirfd(d), entry.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || S_ISLNK(st.st_mode))
                continue;
            FoundEntry found;
            FillFindData(st, name, found.data);
            find->entries.push_back(found);
        }
        ::closedir(d);
    }
    // Directory order is the file system's; sorted by name the results do not depend on it.
    std::sort(find->entries.begin(), find->entries.end(), [](const FoundEntry& a, const FoundEntry& b) {
        return WideCompare(a.data.cFileName, b.data.cFileName) < 0;
    });
    return ReturnFindResults(std::move(find), findData);
}

BOOL FindNextFileW(HANDLE handle, LPWIN32_FIND_DATAW findData)
{
    return NextFindResult(handle, KernelObjectKind::FindSearch, findData);
}

BOOL FindClose(HANDLE handle)
{
    if (LookUpKernelObject(handle, KernelObjectKind::FindSearch))
        return ReleaseKernelObject(handle, KernelObjectKind::FindSearch);
    return ReleaseKernelObject(handle, KernelObjectKind::FlashCardSearch);
}

HANDLE FindFirstFlashCard(LPWIN32_FIND_DATAW findData)
{
    if (findData == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    auto find = std::make_unique<FindObject>(KernelObjectKind::FlashCardSearch);
    for (const std::u16string& card : LoadDeviceProfile().storageCards) {
        std::vector<std::u16string> names;
        ResolvedPath r;
        if (!SplitDevicePath(card, names, false) || names.size() != 1 || !ResolveDevicePath(u"\\" + names[0], r) ||
            !r.isDirectory)
            continue;
        struct stat st {};
        if (::lstat(r.linuxPath.c_str(), &st) != 0)
            continue;
        FoundEntry found;
        FillFindData(st, DeviceBaseName(Utf8ToUtf16(r.linuxPath)), found.data);
        found.data.dwFileAttributes |= FILE_ATTRIBUTE_TEMPORARY;
        find->entries.push_back(found);
    }
    return ReturnFindResults(std::move(find), findData);
}

BOOL FindNextFlashCard(HANDLE handle, LPWIN32_FIND_DATAW findData)
{
    return NextFindResult(handle, KernelObjectKind::FlashCardSearch, findData);
}
