#include "platform/kernel/Module.h"

#include "platform/kernel/DevicePath.h"
#include "platform/kernel/FileLock.h"
#include "platform/kernel/LastError.h"
#include "platform/kernel/Thread.h"
#include "platform/kernel/WideString.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <link.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <unordered_map>

namespace {

// Base names of the handheld's system libraries, served by this library.
const char16_t* const kSystemModules[] = {u"aygshell.dll", u"coredll.dll", u"imgdecmp.dll", u"commctrl.dll",
                                          u"commdlg.dll",  u"ole32.dll",   u"oleaut32.dll", u"wininet.dll",
                                          u"ceshell.dll",  u"note_prj.dll"};

constexpr UINT_PTR kShellInitOrdinal = 9;

extern "C" INT_PTR QxShellInitEntry()
{
    return TRUE;
}

struct LoadedModule {
    int count = 0;
    int fd = -1; // holds the file's in-use lock while loaded
    std::uint64_t generation = 0;
};

struct ModuleTable {
    std::mutex lock;
    std::unordered_map<void*, LoadedModule> modules;
    std::uint64_t generations = 0; // the last loading's number
};

ModuleTable& Modules()
{
    static auto* table = new ModuleTable;
    return *table;
}

bool EndsWithNoCase(const std::u16string& s, std::u16string_view tail)
{
    return s.size() >= tail.size() && DeviceNamesEqual(std::u16string_view(s).substr(s.size() - tail.size()), tail);
}

// The Linux file name of a handheld module name: ".dll" becomes ".so".
std::u16string LinuxModuleName(std::u16string name)
{
    if (EndsWithNoCase(name, u".dll"))
        name = name.substr(0, name.size() - 4) + u".so";
    return name;
}

bool IsSystemModule(const std::u16string& name)
{
    for (const char16_t* system : kSystemModules)
        if (DeviceNamesEqual(name, system))
            return true;
    return false;
}

void* ProgramHandle()
{
    static void* program = ::dlopen(nullptr, RTLD_LAZY);
    return program;
}

// This platform library's own handle.
void* PlatformHandle()
{
    static void* platform = [] {
        Dl_info info{};
        if (::dladdr(reinterpret_cast<void*>(&QxShellInitEntry), &info) == 0 || info.dli_fname == nullptr)
            return ProgramHandle();
        void* h = ::dlopen(info.dli_fname, RTLD_LAZY | RTLD_NOLOAD);
        return h != nullptr ? h : ProgramHandle();
    }();
    return platform;
}

std::string ProgramBaseName()
{
    const std::string path = ProgramLinuxPath();
    return path.substr(path.rfind('/') + 1);
}

// The Linux file a handheld module name or path stands for; empty when there is none.
std::string FindModuleFile(const std::u16string& name)
{
    const bool bare = name.find_first_of(u"\\/") == std::u16string::npos;
    std::u16string candidates[2];
    if (bare) {
        candidates[0] = ApplicationFolderDevicePath() + u"\\" + name;
        candidates[1] = u"\\Windows\\" + name;
    } else {
        candidates[0] = name;
    }
    for (const std::u16string& candidate : candidates) {
        if (candidate.empty())
            continue;
        ResolvedPath r;
        if (ResolveDevicePath(LinuxModuleName(candidate), r) && r.exists && !r.isDirectory)
            return r.linuxPath;
    }
    return {};
}

struct FindByName {
    std::u16string wanted;
    std::string path;
};

int MatchLoadedObject(dl_phdr_info* info, size_t, void* data)
{
    auto* find = static_cast<FindByName*>(data);
    if (info->dlpi_name == nullptr || info->dlpi_name[0] == '\0')
        return 0;
    const std::string path = info->dlpi_name;
    const std::string base = path.substr(path.rfind('/') + 1);
    if (DeviceNamesEqual(Utf8ToUtf16(base), find->wanted)) {
        find->path = path;
        return 1;
    }
    return 0;
}

// A loaded object by base name (letter case aside), found in the loader's own list, which
// holds a library from the moment it is mapped, before its constructors run.
void* LoadedObjectByName(const std::u16string& baseName)
{
    FindByName find{baseName, {}};
    ::dl_iterate_phdr(MatchLoadedObject, &find);
    if (find.path.empty())
        return nullptr;
    void* handle = ::dlopen(find.path.c_str(), RTLD_LAZY | RTLD_NOLOAD);
    if (handle != nullptr)
        ::dlclose(handle); // only looked up: the use count stays as it was
    return handle;
}

struct FindByHandle {
    void* handle;
    std::string path;
};

int MatchHandle(dl_phdr_info* info, size_t, void* data)
{
    auto* find = static_cast<FindByHandle*>(data);
    if (info->dlpi_name == nullptr || info->dlpi_name[0] == '\0')
        return 0;
    void* handle = ::dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD);
    if (handle == nullptr)
        return 0;
    ::dlclose(handle);
    if (handle == find->handle) {
        find->path = info->dlpi_name;
        return 1;
    }
    return 0;
}

// The Linux path of a loaded library's handle; empty for a value that is none.
std::string PathOfHandle(void* handle)
{
    FindByHandle find{handle, {}};
    ::dl_iterate_phdr(MatchHandle, &find);
    return find.path;
}

} // namespace

HMODULE LoadLibraryW(LPCWSTR fileName)
{
    if (fileName == nullptr || *fileName == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const std::u16string name = fileName;
    const std::string path = FindModuleFile(name);
    if (path.empty()) {
        const std::u16string base = DeviceBaseName(name);
        if (name.find_first_of(u"\\/") == std::u16string::npos && IsSystemModule(base)) {
            void* platform = PlatformHandle();
            Dl_info info{};
            if (::dladdr(reinterpret_cast<void*>(&QxShellInitEntry), &info) != 0 && info.dli_fname != nullptr)
                platform = ::dlopen(info.dli_fname, RTLD_LAZY);
            return static_cast<HMODULE>(platform);
        }
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }

    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    if (!LockFileShared(fd)) {
        ::close(fd);
        SetLastError(ERROR_SHARING_VIOLATION);
        return nullptr;
    }
    // The loader runs the library's constructors here; they may load or look up modules,
    // so no lock of this table is held across the call.
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        ::close(fd);
        SetLastError(ERROR_BAD_EXE_FORMAT);
        return nullptr;
    }
    ModuleTable& table = Modules();
    std::lock_guard<std::mutex> guard(table.lock);
    LoadedModule& module = table.modules[handle];
    if (module.fd < 0)
        module.fd = fd;
    else
        ::close(fd);
    if (module.count++ == 0)
        module.generation = ++table.generations;
    return static_cast<HMODULE>(handle);
}

BOOL FreeLibrary(HMODULE module)
{
    void* handle = module;
    if (handle == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    int fd = -1;
    {
        ModuleTable& table = Modules();
        std::lock_guard<std::mutex> guard(table.lock);
        auto it = table.modules.find(handle);
        if (it == table.modules.end()) {
            // The platform library given out for a system library name is counted by the loader alone.
            if (handle != PlatformHandle()) {
                SetLastError(ERROR_INVALID_HANDLE);
                return FALSE;
            }
        } else if (--it->second.count == 0) {
            fd = it->second.fd;
            table.modules.erase(it);
        }
    }
    ::dlclose(handle);
    if (fd >= 0)
        ::close(fd);
    return TRUE;
}

std::uint64_t ModuleLoadGeneration(HMODULE module)
{
    ModuleTable& table = Modules();
    std::lock_guard<std::mutex> guard(table.lock);
    auto it = table.modules.find(static_cast<void*>(module));
    return it != table.modules.end() ? it->second.generation : 0;
}

void FreeLibraryAndExitThread(HMODULE module, DWORD exitCode)
{
    FreeLibrary(module);
    ExitThread(exitCode);
}

FARPROC GetProcAddressA(HMODULE module, LPCSTR procName)
{
    void* handle = module;
    const auto value = reinterpret_cast<UINT_PTR>(procName);
    if (handle == nullptr || procName == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    if (value < 0x10000) {
        if (handle == PlatformHandle() && value == kShellInitOrdinal)
            return reinterpret_cast<FARPROC>(&QxShellInitEntry);
        SetLastError(ERROR_PROC_NOT_FOUND);
        return nullptr;
    }
    ::dlerror();
    void* symbol = ::dlsym(handle, procName);
    if (symbol == nullptr) {
        SetLastError(ERROR_PROC_NOT_FOUND);
        return nullptr;
    }
    return reinterpret_cast<FARPROC>(symbol);
}

FARPROC GetProcAddressW(HMODULE module, LPCWSTR procName)
{
    const auto value = reinterpret_cast<UINT_PTR>(procName);
    if (procName == nullptr || value < 0x10000)
        return GetProcAddressA(module, reinterpret_cast<LPCSTR>(value));
    return GetProcAddressA(module, Utf16ToUtf8(procName).c_str());
}

HMODULE GetModuleHandleW(LPCWSTR moduleName)
{
    if (moduleName == nullptr)
        return static_cast<HMODULE>(ProgramHandle());
    std::u16string base = DeviceBaseName(moduleName);
    if (EndsWithNoCase(base, u".exe")) {
        if (DeviceNamesEqual(base.substr(0, base.size() - 4), Utf8ToUtf16(ProgramBaseName())))
            return static_cast<HMODULE>(ProgramHandle());
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    if (base.find(u'.') == std::u16string::npos)
        base += u".dll";
    if (void* handle = LoadedObjectByName(LinuxModuleName(base)))
        return static_cast<HMODULE>(handle);
    if (IsSystemModule(base))
        return static_cast<HMODULE>(PlatformHandle());
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
}

namespace {

// A program's handheld path: the application folder and the file's name, with ".exe"
// added to a name without an extension, as every program of the device is shown.
std::u16string ProgramDevicePath(const std::string& linuxPath)
{
    std::string base = linuxPath.substr(linuxPath.rfind('/') + 1);
    if (base.find('.') == std::string::npos)
        base += ".exe";
    return ApplicationFolderDevicePath() + u"\\" + Utf8ToUtf16(base);
}

DWORD CopyOut(const std::u16string& path, LPWSTR fileName, DWORD size)
{
    const size_t copied = WideCopy(fileName, size, path.c_str());
    if (copied < path.size()) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return size;
    }
    return static_cast<DWORD>(copied);
}

} // namespace

DWORD GetModuleFileNameW(HMODULE module, LPWSTR fileName, DWORD size)
{
    if (fileName == nullptr || size == 0) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    void* handle = module;
    std::u16string path;
    if (handle == nullptr || handle == ProgramHandle()) {
        path = ProgramDevicePath(ProgramLinuxPath());
    } else {
        const std::string linuxPath = PathOfHandle(handle);
        if (linuxPath.empty()) {
            SetLastError(ERROR_INVALID_HANDLE);
            fileName[0] = 0;
            return 0;
        }
        char real[PATH_MAX];
        const std::string resolved = ::realpath(linuxPath.c_str(), real) != nullptr ? std::string(real) : linuxPath;
        path = DevicePathFromLinux(resolved);
        if (path.empty()) {
            // A library outside the device's folders is shown in the application folder.
            std::u16string base = Utf8ToUtf16(resolved.substr(resolved.rfind('/') + 1));
            if (EndsWithNoCase(base, u".so"))
                base = base.substr(0, base.size() - 3) + u".dll";
            path = ApplicationFolderDevicePath() + u"\\" + base;
        }
    }
    return CopyOut(path, fileName, size);
}

DWORD GetProcessImagePathW(DWORD processId, LPWSTR fileName, DWORD size)
{
    if (fileName == nullptr || size == 0) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    fileName[0] = 0;
    if (processId == GetCurrentProcessId())
        return CopyOut(ProgramDevicePath(ProgramLinuxPath()), fileName, size);
    // The kernel tells the program file of a process of the same user; others stay closed.
    char link[PATH_MAX];
    const std::string proc = "/proc/" + std::to_string(processId) + "/exe";
    const ssize_t n = ::readlink(proc.c_str(), link, sizeof link - 1);
    if (n <= 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::string linuxPath(link, static_cast<size_t>(n));
    // A program file replaced while it runs is shown under its name all the same.
    if (const std::string gone = " (deleted)"; linuxPath.ends_with(gone))
        linuxPath.resize(linuxPath.size() - gone.size());
    return CopyOut(ProgramDevicePath(linuxPath), fileName, size);
}
