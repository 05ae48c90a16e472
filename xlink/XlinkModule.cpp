#include "xlink/XlinkModule.h"

#include "xlink/CIEMenuExtent.h"
#include "xlink/CPExplHelper.h"
#include "xlink/TypeLibrary.h"
#include "xlink/XlinkIds.h"

#include "platform/com/Registrar.h"
#include "platform/kernel/Module.h"
#include "platform/kernel/Thread.h"
#include "platform/registry/Registry.h"

#include <cassert>
#include <new>

namespace {

LONG g_locks = 0;

// The class factory of one class. The factories are static objects of the module: their
// references do not hold the module, server locks do.
template <typename Object>
class ClassFactory final : public IClassFactory {
public:
    HRESULT QueryInterface(REFIID iid, void** object) override
    {
        if (object == nullptr)
            return E_POINTER;
        if (!(iid == IID_IUnknown || iid == IID_IClassFactory)) {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        *object = static_cast<IClassFactory*>(this);
        AddRef();
        return S_OK;
    }
    ULONG AddRef() override { return 2; }
    ULONG Release() override { return 1; }
    HRESULT CreateInstance(IUnknown* outer, REFIID iid, void** object) override
    {
        if (object == nullptr)
            return E_POINTER;
        *object = nullptr;
        if (outer != nullptr)
            return CLASS_E_NOAGGREGATION;
        auto* created = new (std::nothrow) Object;
        if (created == nullptr)
            return E_OUTOFMEMORY;
        const HRESULT hr = created->QueryInterface(iid, object);
        created->Release(); // the caller's reference, if any, keeps it
        return hr;
    }
    HRESULT LockServer(BOOL lock) override
    {
        if (lock)
            LockXlinkModule();
        else
            UnlockXlinkModule();
        return S_OK;
    }
};

ClassFactory<CIEMenuExtent> g_menuExtentFactory;
ClassFactory<CPExplHelper> g_explorerFactory;

// True when another installed package still counts the module as a shared file.
bool SharedWithAnotherPackage()
{
    HKEY shared = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kSharedFilesKey, 0, KEY_READ, &shared) != ERROR_SUCCESS)
        return false;
    DWORD type = REG_NONE;
    DWORD count = 0;
    DWORD size = sizeof(count);
    const LONG rc =
        RegQueryValueExW(shared, kSharedModuleName, nullptr, &type, reinterpret_cast<BYTE*>(&count), &size);
    RegCloseKey(shared);
    return rc == ERROR_SUCCESS && type == REG_DWORD && size == sizeof(count) && count > 1;
}

} // namespace

void LockXlinkModule() { InterlockedIncrement(&g_locks); }

void UnlockXlinkModule()
{
    const LONG n = InterlockedDecrement(&g_locks);
    assert(n >= 0 && "a module lock released that was never taken");
    (void)n;
}

LONG XlinkLockCount() { return g_locks; }

HMODULE XlinkInstance() { return GetModuleHandleW(u"xlink_8.dll"); }

HRESULT XlinkGetClassObject(REFCLSID clsid, REFIID iid, void** object)
{
    if (object == nullptr)
        return E_POINTER;
    *object = nullptr;
    if (clsid == CLSID_IEMenuExtent)
        return g_menuExtentFactory.QueryInterface(iid, object);
    if (clsid == CLSID_PExplHelper)
        return g_explorerFactory.QueryInterface(iid, object);
    return CLASS_E_CLASSNOTAVAILABLE;
}

HRESULT XlinkCanUnloadNow() { return XlinkLockCount() == 0 ? S_OK : S_FALSE; }

HRESULT XlinkRegisterServer()
{
    const HMODULE module = XlinkInstance();
    HRESULT hr = UpdateRegistryFromResource(module, IDR_IEMENUEXTENT, true);
    if (FAILED(hr))
        return hr;
    hr = UpdateRegistryFromResource(module, IDR_PEXPLHELPER, true);
    if (FAILED(hr))
        return hr;
    return RegisterTypeLibraryFromResource(module, IDR_TYPELIB);
}

HRESULT XlinkUnregisterServer()
{
    if (SharedWithAnotherPackage())
        return S_OK;
    const HMODULE module = XlinkInstance();
    HRESULT hr = UpdateRegistryFromResource(module, IDR_IEMENUEXTENT, false);
    if (FAILED(hr))
        return hr;
    hr = UpdateRegistryFromResource(module, IDR_PEXPLHELPER, false);
    return FAILED(hr) ? hr : S_OK;
}
