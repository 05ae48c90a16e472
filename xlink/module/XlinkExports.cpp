// The four exports of the integration module's library.

#include "xlink/XlinkModule.h"

#define XLINK_EXPORT extern "C" __attribute__((visibility("default")))

XLINK_EXPORT HRESULT DllGetClassObject(REFCLSID clsid, REFIID iid, void** object)
{
    return XlinkGetClassObject(clsid, iid, object);
}

XLINK_EXPORT HRESULT DllCanUnloadNow() { return XlinkCanUnloadNow(); }
XLINK_EXPORT HRESULT DllRegisterServer() { return XlinkRegisterServer(); }
XLINK_EXPORT HRESULT DllUnregisterServer() { return XlinkUnregisterServer(); }
