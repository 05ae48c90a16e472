#include "keyboard/KbdServer.h"

#include "keyboard/CKbdInputMethod.h"

#include "platform/kernel/Module.h"
#include "platform/kernel/Thread.h"
#include "platform/shell/InputPanel.h"

#include <cassert>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <new>
#include <set>

namespace {

constexpr DWORD kMaxPath = 260;

// The input-method objects alive now, so that a factory never hands out one that its
// users have already released.
std::mutex& LiveLock()
{
    static std::mutex lock;
    return lock;
}
std::set<const void*>& LiveObjects()
{
    static std::set<const void*> live;
    return live;
}

void SetText(HKEY key, const WCHAR* name, const WCHAR* text)
{
    size_t n = 0;
    while (text[n] != 0)
        ++n;
    RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text), static_cast<DWORD>((n + 1) * sizeof(WCHAR)));
}

// Creates subkey name below parent and sets its default value.
void WriteSubkey(HKEY parent, const WCHAR* name, const WCHAR* value)
{
    HKEY key = nullptr;
    if (RegCreateKeyExW(parent, name, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return;
    SetText(key, nullptr, value);
    RegCloseKey(key);
}

} // namespace

void NoteInputMethodLife(const void* object, bool alive)
{
    std::lock_guard guard(LiveLock());
    if (alive)
        LiveObjects().insert(object);
    else
        LiveObjects().erase(object);
}

HRESULT CKbdClassFactory::QueryInterface(REFIID iid, void** object)
{
    if (object == nullptr)
        return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IClassFactory) {
        AddRef();
        *object = static_cast<IClassFactory*>(this);
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG CKbdClassFactory::AddRef() { return static_cast<ULONG>(InterlockedIncrement(&references_)); }

ULONG CKbdClassFactory::Release()
{
    const LONG n = InterlockedDecrement(&references_);
    if (n == 0)
        delete this;
    return static_cast<ULONG>(n);
}

HRESULT CKbdClassFactory::CreateInstance(IUnknown*, REFIID iid, void** object)
{
    if (object == nullptr)
        return E_POINTER;
    *object = nullptr;
    {
        std::lock_guard guard(LiveLock());
        if (made_ != nullptr && LiveObjects().count(made_) == 0)
            made_ = nullptr;
        if (made_ != nullptr) {
            // QueryInterface only adds a reference to a live object.
            return made_->QueryInterface(iid, object);
        }
    }
    auto* created = new (std::nothrow) CKbdInputMethod;
    if (created == nullptr)
        return E_OUTOFMEMORY;
    const HRESULT hr = created->QueryInterface(iid, object);
    if (FAILED(hr)) {
        delete created;  // nobody holds it
        return hr;
    }
    made_ = created;
    return hr;
}

HRESULT CKbdClassFactory::LockServer(BOOL lock)
{
    if (lock)
        InterlockedIncrement(&KbdModule().objectCount);
    else if (InterlockedDecrement(&KbdModule().objectCount) < 0)
        assert(!"a server lock released that was never taken");
    return S_OK;
}

void FormatClsid(REFCLSID c, WCHAR (&text)[39])
{
    char narrow[40];
    std::snprintf(narrow, sizeof(narrow), "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                  static_cast<unsigned>(c.Data1), c.Data2, c.Data3, c.Data4[0], c.Data4[1], c.Data4[2], c.Data4[3],
                  c.Data4[4], c.Data4[5], c.Data4[6], c.Data4[7]);
    for (int i = 0; i < 39; ++i)
        text[i] = static_cast<WCHAR>(narrow[i]);
}

HRESULT KbdDllGetClassObject(REFCLSID clsid, REFIID iid, void** object)
{
    if (object == nullptr)
        return E_POINTER;
    *object = nullptr;
    if (std::memcmp(&clsid, &KbdModule().GetClsid(), sizeof(CLSID)) != 0)
        return CLASS_E_CLASSNOTAVAILABLE;
    auto* factory = new (std::nothrow) CKbdClassFactory;
    if (factory == nullptr)
        return E_OUTOFMEMORY;
    const HRESULT hr = factory->QueryInterface(iid, object);
    factory->Release();
    return hr;
}

HRESULT KbdDllCanUnloadNow() { return KbdModule().objectCount == 0 ? S_OK : S_FALSE; }

HRESULT KbdDllRegisterServer()
{
    CKbdModule& m = KbdModule();
    WCHAR clsidText[39];
    FormatClsid(m.GetClsid(), clsidText);
    HKEY classes = nullptr;
    if (RegOpenKeyExW(HKEY_CLASSES_ROOT, u"CLSID", 0, KEY_ALL_ACCESS, &classes) != ERROR_SUCCESS &&
        RegCreateKeyExW(HKEY_CLASSES_ROOT, u"CLSID", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &classes, nullptr) !=
            ERROR_SUCCESS)
        return S_OK;
    HKEY key = nullptr;
    if (RegCreateKeyExW(classes, clsidText, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) == ERROR_SUCCESS) {
        SetText(key, nullptr, m.GetName());
        SetText(key, u"Desc", m.GetDescription());
        WriteSubkey(key, u"IsSIPInputMethod", u"1");
        WCHAR path[kMaxPath + 3] = {};
        const DWORD n = GetModuleFileNameW(m.instance, path, kMaxPath);
        if (n > 0 && n < kMaxPath) {
            WriteSubkey(key, u"InProcServer32", path);
            path[n] = u',';
            path[n + 1] = u'0';
            path[n + 2] = 0;
            WriteSubkey(key, u"DefaultIcon", path);
        }
        RegCloseKey(key);
    }
    RegCloseKey(classes);
    return S_OK;
}

HRESULT KbdDllUnregisterServer()
{
    CKbdModule& m = KbdModule();
    WCHAR path[kMaxPath] = {};
    GetModuleFileNameW(m.instance, path, kMaxPath);
    HKEY shared = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"Software\\Apps\\Shared", 0, KEY_ALL_ACCESS, &shared) == ERROR_SUCCESS) {
        DWORD count = 0;
        const bool read = ReadRegDword(shared, path, count);
        RegCloseKey(shared);
        if (read && count > 1)
            return S_OK;  // another installation still uses the library
    }
    CLSID current{};
    if (SipGetCurrentIM(&current) && std::memcmp(&current, &m.GetClsid(), sizeof(CLSID)) == 0) {
        CLSID standard = CLSID_StandardKeyboard;
        SipSetCurrentIM(&standard);
    }
    WCHAR clsidText[39];
    FormatClsid(m.GetClsid(), clsidText);
    HKEY classes = nullptr;
    if (RegOpenKeyExW(HKEY_CLASSES_ROOT, u"CLSID", 0, KEY_ALL_ACCESS, &classes) == ERROR_SUCCESS) {
        RegDeleteKeyW(classes, clsidText);
        RegCloseKey(classes);
    }
    return S_OK;
}
