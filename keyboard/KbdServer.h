#pragma once
// The keyboard library as an in-process COM server with one creatable class, the
// keyboard's input method: the class factory, and the four exports' work, which each
// library's exports hand to these functions.
//
// Threading: the exports and the factory may be called on any thread; they share only the
// module's object-and-lock count (changed atomically) and the set of live objects (under
// a lock).

#include "keyboard/CKbdModule.h"

class CKbdInputMethod;

class CKbdClassFactory final : public IClassFactory {
public:
    CKbdClassFactory() = default;
    CKbdClassFactory(const CKbdClassFactory&) = delete;
    CKbdClassFactory& operator=(const CKbdClassFactory&) = delete;

    HRESULT QueryInterface(REFIID iid, void** object) override;
    ULONG AddRef() override;
    ULONG Release() override;
    // Makes the input method on the first call and hands out that object while it lives;
    // once its users have released it, the next call makes a new one.
    HRESULT CreateInstance(IUnknown* outer, REFIID iid, void** object) override;
    HRESULT LockServer(BOOL lock) override;

private:
    ~CKbdClassFactory() = default;

    LONG references_ = 1;
    CKbdInputMethod* made_ = nullptr;  // no reference of its own
};

HRESULT KbdDllGetClassObject(REFCLSID clsid, REFIID iid, void** object);
HRESULT KbdDllCanUnloadNow();
HRESULT KbdDllRegisterServer();
HRESULT KbdDllUnregisterServer();

// Called by each input-method object when it is made and when it is destroyed.
void NoteInputMethodLife(const void* object, bool alive);

// The class id as registry text: "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", upper case.
void FormatClsid(REFCLSID clsid, WCHAR (&text)[39]);
