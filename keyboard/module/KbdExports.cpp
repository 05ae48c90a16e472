// The four exports of a keyboard library, built into each library; they hand their work
// to the server of the shared engine, which reaches the library's module object.

#include "keyboard/KbdServer.h"

#define KBD_EXPORT extern "C" __attribute__((visibility("default")))

KBD_EXPORT HRESULT DllGetClassObject(REFCLSID clsid, REFIID iid, void** object)
{
    return KbdDllGetClassObject(clsid, iid, object);
}

KBD_EXPORT HRESULT DllCanUnloadNow() { return KbdDllCanUnloadNow(); }
KBD_EXPORT HRESULT DllRegisterServer() { return KbdDllRegisterServer(); }
KBD_EXPORT HRESULT DllUnregisterServer() { return KbdDllUnregisterServer(); }
