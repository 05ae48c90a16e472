#include "platform/shell/Clipboard.h"

#include "platform/shell/ClipboardStore.h"

#include "platform/kernel/DeviceObjects.h"
#include "platform/kernel/FileLock.h"
#include "platform/kernel/LastError.h"
#include "platform/kernel/LocalMemory.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace {

using Formats = ClipboardFormats;

struct ClipboardState {
    std::mutex lock;
    int fd = -1; // holds the device-wide open lock
    HWND owner = nullptr;
    std::vector<HLOCAL> blocks; // blocks that belong to the clipboard
    std::map<UINT, HLOCAL> handedOut;
};

ClipboardState& State()
{
    static auto* state = new ClipboardState;
    return *state;
}

Formats ReadFormats()
{
    std::ifstream file(DeviceObjectFile("clipboard"), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return ParseClipboardStore(bytes);
}

bool WriteFormats(const Formats& formats)
{
    const std::string bytes = SerializeClipboardStore(formats);
    const std::string path = DeviceObjectFile("clipboard");
    if (path.empty())
        return false;
    const std::string temp = path + ".new";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())))
            return false;
    }
    return std::rename(temp.c_str(), path.c_str()) == 0;
}

void FreeBlocks(ClipboardState& s)
{
    for (HLOCAL block : s.blocks)
        LocalFree(block);
    s.blocks.clear();
    for (auto& [format, block] : s.handedOut)
        LocalFree(block);
    s.handedOut.clear();
}

bool IsOpen(ClipboardState& s)
{
    if (s.fd < 0) {
        SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
        return false;
    }
    return true;
}

} // namespace

BOOL OpenClipboard(HWND owner)
{
    ClipboardState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    if (s.fd >= 0) {
        if (s.owner == owner)
            return TRUE;
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    const int fd = ::open(DeviceObjectFile("clipboard.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    if (!LockFileExclusive(fd)) {
        ::close(fd);
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    s.fd = fd;
    s.owner = owner;
    return TRUE;
}

BOOL CloseClipboard()
{
    ClipboardState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    if (!IsOpen(s))
        return FALSE;
    ::close(s.fd);
    s.fd = -1;
    s.owner = nullptr;
    return TRUE;
}

BOOL EmptyClipboard()
{
    ClipboardState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    if (!IsOpen(s))
        return FALSE;
    if (!WriteFormats({})) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    FreeBlocks(s);
    return TRUE;
}

HANDLE SetClipboardData(UINT format, HANDLE data)
{
    ClipboardState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    if (!IsOpen(s))
        return nullptr;
    SetLastError(ERROR_SUCCESS);
    const SIZE_T size = data != nullptr ? LocalSize(data) : 0;
    if (data == nullptr || (size == 0 && GetLastError() == ERROR_INVALID_HANDLE)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    Formats formats = ReadFormats();
    formats[format] = std::string(static_cast<const char*>(static_cast<const void*>(data)), size);
    if (!WriteFormats(formats)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    s.blocks.push_back(data);
    return data;
}

HANDLE GetClipboardData(UINT format)
{
    ClipboardState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    if (!IsOpen(s))
        return nullptr;
    const Formats formats = ReadFormats();
    auto it = formats.find(format);
    if (it == formats.end())
        return nullptr;
    HLOCAL block = LocalAlloc(LMEM_FIXED, it->second.size());
    if (block == nullptr)
        return nullptr;
    std::memcpy(static_cast<void*>(block), it->second.data(), it->second.size());
    HLOCAL& slot = s.handedOut[format];
    if (slot != nullptr)
        LocalFree(slot);
    slot = block;
    return block;
}

BOOL IsClipboardFormatAvailable(UINT format)
{
    const Formats formats = ReadFormats();
    return formats.count(format) != 0 ? TRUE : FALSE;
}
