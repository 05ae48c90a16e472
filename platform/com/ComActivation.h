#pragma once
// Creating objects of registered classes. A class is served by an in-process server: a
// library named by the default value of HKEY_CLASSES_ROOT\CLSID\{class id}\InProcServer32
// (the key name matches without regard to case). The library is loaded only from the
// device's own folders, the application folder or "\Windows\", by a bare file name or a
// full path into one of them; any other path is refused with E_ACCESSDENIED, so that a
// registry entry cannot bring code from elsewhere into the process.
//
// A library loaded here stays loaded until CoFreeUnusedLibraries finds that its
// DllCanUnloadNow answers S_OK. There are no apartments: every thread may call these, and
// the table of loaded servers is guarded by one lock (never held while calling a server,
// except DllCanUnloadNow, which must not call back here).

#include "platform/com/Unknown.h"

constexpr DWORD CLSCTX_INPROC_SERVER = 0x1;
constexpr DWORD CLSCTX_INPROC_HANDLER = 0x2;
constexpr DWORD CLSCTX_LOCAL_SERVER = 0x4;
constexpr DWORD CLSCTX_INPROC = CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER;
constexpr DWORD CLSCTX_ALL = CLSCTX_INPROC | CLSCTX_LOCAL_SERVER;

constexpr DWORD COINIT_MULTITHREADED = 0x0;

// Nothing to set up: every thread is ready. Both always succeed.
HRESULT CoInitializeEx(LPVOID reserved, DWORD coInit);
void CoUninitialize();

// The class factory (or the interface iid of it) of a registered class.
// REGDB_E_CLASSNOTREG when the class or its InProcServer32 path is not registered,
// E_ACCESSDENIED for a path outside the device's folders, CO_E_DLLNOTFOUND when the library
// cannot be loaded, CO_E_ERRORINDLL when it has no DllGetClassObject, else what that
// export answers. CLASS_E_CLASSNOTAVAILABLE when the context asks for no in-process server.
HRESULT CoGetClassObject(REFCLSID clsid, DWORD context, LPVOID reserved, REFIID iid, LPVOID* object);

// A new object of a registered class through its class factory. Aggregation is not
// supported (CLASS_E_NOAGGREGATION for a non-null outer). *object is null on failure.
HRESULT CoCreateInstance(REFCLSID clsid, LPUNKNOWN outer, DWORD context, REFIID iid, LPVOID* object);

// Unloads every server library loaded here whose DllCanUnloadNow answers S_OK. A library
// that was freed by code of its own meanwhile (FreeLibraryAndExitThread) is forgotten here
// without a call into it, as it is before any load.
void CoFreeUnusedLibraries();

// One more use of the library loaded here that serves the class, for a caller that must
// keep it loaded while code of the library may still run on a thread of its own; given
// back with FreeLibrary. Null when no library loaded here serves the class.
HMODULE CoHoldServerLibrary(REFCLSID clsid);

// The registered server library of a class as a handheld path, empty when there is none.
std::u16string InProcServerPath(REFCLSID clsid);
