// A small in-process server: one class, ITestGreeter, whose objects and server locks
// hold the library's lock count; it registers itself from its "REGISTRY" script 101.

#include "../TestServerIds.h"
#include "../TestServerSupport.h"

#include "platform/com/Registrar.h"
#include "platform/kernel/Module.h"

namespace {

class Greeter final : public TestObject<ITestGreeter, IID_ITestGreeter> {
public:
    int Answer() override { return 42; }
};

TestClassFactory<Greeter> g_factory;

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

__attribute__((visibility("default"))) HRESULT DllCanUnloadNow() { return g_serverLocks == 0 ? S_OK : S_FALSE; }

__attribute__((visibility("default"))) HRESULT DllRegisterServer()
{
    return UpdateRegistryFromResource(Self(), 101, true);
}

__attribute__((visibility("default"))) HRESULT DllUnregisterServer()
{
    return UpdateRegistryFromResource(Self(), 101, false);
}

} // extern "C"
