#include "platform/com/ComActivation.h"

#include "platform/kernel/DevicePath.h"
#include "platform/kernel/Module.h"
#include "platform/registry/Registry.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace {

struct LoadedServer {
    HMODULE module;
    PFN_DllCanUnloadNow canUnloadNow;
    std::uint64_t generation; // the loading the table's use belongs to
    std::vector<CLSID> classes; // asked of it here
};

// The server libraries loaded here, each holding one use of its library. Recursive, as
// a server's DllGetClassObject may itself create objects of other classes.
struct ServerTable {
    std::recursive_mutex lock;
    std::vector<LoadedServer> servers;
};

ServerTable& Servers()
{
    static ServerTable* table = new ServerTable;  // lives through static destruction
    return *table;
}

// True when the registered path names a library in the device's own folders.
bool IsDeviceServerPath(const std::u16string& path)
{
    const size_t slash = path.find_last_of(u"\\/");
    if (slash == std::u16string::npos)
        return !path.empty();  // a bare name: the loader looks only in those folders
    if (slash + 1 == path.size())
        return false;
    std::u16string folder = path.substr(0, slash);
    for (char16_t& c : folder)
        if (c == u'/')
            c = u'\\';
    return DeviceNamesEqual(folder, ApplicationFolderDevicePath()) || DeviceNamesEqual(folder, u"\\Windows");
}

// Forgets the servers whose library was freed under the table's use (lock held): no code
// of theirs is called again, nor their use given back.
void ForgetFreedServers(ServerTable& table)
{
    std::erase_if(table.servers,
                  [](const LoadedServer& s) { return ModuleLoadGeneration(s.module) != s.generation; });
}

} // namespace

HRESULT CoInitializeEx(LPVOID, DWORD) { return S_OK; }
void CoUninitialize() {}

std::u16string InProcServerPath(REFCLSID clsid)
{
    const std::u16string keyName = u"CLSID\\" + GuidToText(clsid) + u"\\InProcServer32";
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CLASSES_ROOT, keyName.c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return {};
    WCHAR buffer[MAX_PATH + 1] = {};
    DWORD type = 0;
    DWORD size = sizeof(buffer) - sizeof(WCHAR);
    const LONG rc = RegQueryValueExW(key, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
    RegCloseKey(key);
    if (rc != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ))
        return {};
    buffer[size / sizeof(WCHAR)] = 0;
    return std::u16string(buffer);
}

HRESULT CoGetClassObject(REFCLSID clsid, DWORD context, LPVOID, REFIID iid, LPVOID* object)
{
    if (object == nullptr)
        return E_POINTER;
    *object = nullptr;
    if ((context & CLSCTX_INPROC_SERVER) == 0)
        return CLASS_E_CLASSNOTAVAILABLE;
    const std::u16string path = InProcServerPath(clsid);
    if (path.empty())
        return REGDB_E_CLASSNOTREG;
    if (!IsDeviceServerPath(path))
        return E_ACCESSDENIED;

    ServerTable& table = Servers();
    std::lock_guard guard(table.lock);
    ForgetFreedServers(table);
    HMODULE module = LoadLibraryW(path.c_str());
    if (module == nullptr)
        return CO_E_DLLNOTFOUND;
    auto getClassObject = reinterpret_cast<PFN_DllGetClassObject>(GetProcAddressA(module, "DllGetClassObject"));
    if (getClassObject == nullptr) {
        FreeLibrary(module);
        return CO_E_ERRORINDLL;
    }
    LoadedServer* known = nullptr;
    for (LoadedServer& s : table.servers)
        if (s.module == module)
            known = &s;
    if (known != nullptr) {
        FreeLibrary(module);  // the table holds its one use already
    } else {
        auto canUnload = reinterpret_cast<PFN_DllCanUnloadNow>(GetProcAddressA(module, "DllCanUnloadNow"));
        table.servers.push_back({module, canUnload, ModuleLoadGeneration(module), {}});
        known = &table.servers.back();
    }
    if (std::find(known->classes.begin(), known->classes.end(), clsid) == known->classes.end())
        known->classes.push_back(clsid);
    return getClassObject(clsid, iid, object);
}

HRESULT CoCreateInstance(REFCLSID clsid, LPUNKNOWN outer, DWORD context, REFIID iid, LPVOID* object)
{
    if (object == nullptr)
        return E_POINTER;
    *object = nullptr;
    if (outer != nullptr)
        return CLASS_E_NOAGGREGATION;
    IClassFactory* factory = nullptr;
    HRESULT hr = CoGetClassObject(clsid, context, nullptr, IID_IClassFactory, reinterpret_cast<void**>(&factory));
    if (FAILED(hr))
        return hr;
    hr = factory->CreateInstance(nullptr, iid, object);
    factory->Release();
    if (FAILED(hr))
        *object = nullptr;
    return hr;
}

void CoFreeUnusedLibraries()
{
    ServerTable& table = Servers();
    std::lock_guard guard(table.lock);
    ForgetFreedServers(table);
    for (size_t i = 0; i < table.servers.size();) {
        const LoadedServer s = table.servers[i];
        // A server without DllCanUnloadNow cannot say it is unused, so it stays.
        if (s.canUnloadNow != nullptr && s.canUnloadNow() == S_OK) {
            table.servers.erase(table.servers.begin() + static_cast<std::ptrdiff_t>(i));
            FreeLibrary(s.module);
        } else {
            ++i;
        }
    }
}

HMODULE CoHoldServerLibrary(REFCLSID clsid)
{
    ServerTable& table = Servers();
    std::lock_guard guard(table.lock);
    ForgetFreedServers(table);
    for (const LoadedServer& s : table.servers) {
        if (std::find(s.classes.begin(), s.classes.end(), clsid) == s.classes.end())
            continue;
        // The library's own path, so that the use is of this very library.
        WCHAR path[MAX_PATH + 1] = {};
        const DWORD length = GetModuleFileNameW(s.module, path, MAX_PATH + 1);
        if (length == 0 || length > MAX_PATH)
            return nullptr;
        HMODULE held = LoadLibraryW(path);
        if (held != s.module) {
            if (held != nullptr)
                FreeLibrary(held);
            return nullptr;
        }
        return held;
    }
    return nullptr;
}
