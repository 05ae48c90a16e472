#pragma once
// What the test servers share: the library's lock count, held by each live object and
// each server lock, and a static class factory for one class.

#include "platform/com/Unknown.h"
#include "platform/kernel/Thread.h"

// Internal to the one library that includes this: a shared (inline) variable would be a
// unique symbol of the loader, which keeps the library from ever being unloaded.
namespace {
LONG g_serverLocks = 0;
}

template <typename Object>
class TestClassFactory final : public IClassFactory {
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
        auto* created = new Object;
        const HRESULT hr = created->QueryInterface(iid, object);
        created->Release();
        return hr;
    }
    HRESULT LockServer(BOOL lock) override
    {
        if (lock)
            InterlockedIncrement(&g_serverLocks);
        else
            InterlockedDecrement(&g_serverLocks);
        return S_OK;
    }
};

// Reference counting of a test object; Interface is its one interface besides IUnknown.
template <typename Interface, const IID& kIid>
class TestObject : public Interface {
public:
    TestObject() { InterlockedIncrement(&g_serverLocks); }

    HRESULT QueryInterface(REFIID iid, void** object) override
    {
        if (object == nullptr)
            return E_POINTER;
        if (iid == IID_IUnknown || iid == kIid) {
            *object = static_cast<Interface*>(this);
            this->AddRef();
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
            InterlockedDecrement(&g_serverLocks);
            delete this;
        }
        return static_cast<ULONG>(left);
    }

protected:
    virtual ~TestObject() = default;

private:
    LONG refs_ = 1;
};
