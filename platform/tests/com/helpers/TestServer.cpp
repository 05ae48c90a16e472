// A small in-process server: one class, ITestGreeter, whose objects and server locks
// hold the library's lock count; it registers itself from its "REGISTRY" script 101.

#include "../TestServerIds.h"

#include "platform/com/Registrar.h"
#include "platform/kernel/Module.h"
#include "platform/kernel/Thread.h"

namespace {

LONG g_locks = 0;

class Greeter final : public ITestGreeter {
public:
    Greeter() { InterlockedIncrement(&g_locks); }

    HRESULT QueryInterface(REFIID iid, void** object) override
    {
        if (object == nullptr)
            return E_POINTER;
        if (iid == IID_IUnknown || iid == IID_ITestGreeter) {
            *object = static_cast<ITestGreeter*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&refs_)); }
    ULONG Release() override
    {
        const LONG left = InterlockedDecrement(&refs_);
        if (left == 0) {
            InterlockedDecrement(&g_locks);
            delete this;
        }
        return static_cast<ULONG>(left);
    }
    int Answer() override { return 42; }

private:
    ~Greeter() = default;
    LONG refs_ = 1;
};

class Factory final : public IClassFactory {
public:
    HRESULT QueryInterface(REFIID iid, void** object) override
    {
        if (object == nullptr)
            return E_POINTER;
        if (iid == IID_IUnknown || iid == IID_IClassFactory) {
            *object = static_cast<IClassFactory*>(this);
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // The factory is static: it lives as long as the library.
    ULONG AddRef() override { return 2; }
    ULONG Release() override { return 1; }
    HRESULT CreateInstance(IUnknown* outer, REFIID iid, void** object) override
    {
        if (object == nullptr)
            return E_POINTER;
        *object = nullptr;
        if (outer != nullptr)
            return CLASS_E_NOAGGREGATION;
        auto* greeter = new Greeter;
        const HRESULT hr = greeter->QueryInterface(iid, object);
        greeter->Release();
        return hr;
    }
    HRESULT LockServer(BOOL lock) override
    {
        if (lock)
            InterlockedIncrement(&g_locks);
        else
            InterlockedDecrement(&g_locks);
        return S_OK;
    }
};

Factory g_factory;

HMODULE Self() { return GetModuleHandleW(u"qx_test_server.dll"); }

} // namespace

extern "C" {

__attribute__((visibility("default"))) HRESULT DllGetClassObject(REFCLSID clsid, REFIID iid, void** object)
{
    if (object == nullptr)
        return E_POINTER;
    *object = nullptr;
    if (!(clsid == CLSID_TestGreeter))
        return CLASS_E_CLASSNOTAVAILABLE;
    return g_factory.QueryInterface(iid, object);
}

__attribute__((visibility("default"))) HRESULT DllCanUnloadNow() { return g_locks == 0 ? S_OK : S_FALSE; }

__attribute__((visibility("default"))) HRESULT DllRegisterServer()
{
    return UpdateRegistryFromResource(Self(), 101, true);
}

__attribute__((visibility("default"))) HRESULT DllUnregisterServer()
{
    return UpdateRegistryFromResource(Self(), 101, false);
}

} // extern "C"
