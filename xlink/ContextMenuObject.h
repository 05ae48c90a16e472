#pragma once
// What the two menu classes share as objects: reference counting that holds the module's
// lock while the object lives, QueryInterface over the dual interface, IDispatch,
// IObjectWithSite and IContextMenu (in that order, besides IUnknown), the dual
// interface's IDispatch (no members: no names, no type information at run time), and
// the site the host hands over, kept with a counted reference until the next SetSite or
// the object's end. The class's own IContextMenu operations are the derived class's.
//
// Threading: the reference count is interlocked; everything else runs on the host's
// thread, one call at a time.

#include "xlink/CommandTable.h"
#include "xlink/Dispatch.h"
#include "xlink/XlinkModule.h"

#include "platform/com/ShellExtension.h"
#include "platform/kernel/Thread.h"

#include <cassert>

template <typename Dual>
class ContextMenuObject : public Dual, public IObjectWithSite, public IContextMenu {
public:
    explicit ContextMenuObject(const IID& dualIid) : dualIid_(dualIid) { LockXlinkModule(); }
    ContextMenuObject(const ContextMenuObject&) = delete;
    ContextMenuObject& operator=(const ContextMenuObject&) = delete;

    HRESULT QueryInterface(REFIID iid, void** object) override
    {
        if (object == nullptr)
            return E_POINTER;
        if (iid == dualIid_ || iid == IID_IDispatch || iid == IID_IUnknown)
            *object = static_cast<Dual*>(this);
        else if (iid == IID_IObjectWithSite)
            *object = static_cast<IObjectWithSite*>(this);
        else if (iid == IID_IContextMenu)
            *object = static_cast<IContextMenu*>(this);
        else {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }
    ULONG AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&references_)); }
    ULONG Release() override
    {
        const LONG n = InterlockedDecrement(&references_);
        assert(n >= 0 && "an object released more often than referenced");
        if (n == 0)
            delete this;
        return static_cast<ULONG>(n);
    }

    HRESULT GetTypeInfoCount(UINT* count) override
    {
        if (count == nullptr)
            return E_POINTER;
        *count = 0;
        return S_OK;
    }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo** info) override
    {
        if (info == nullptr)
            return E_POINTER;
        *info = nullptr;
        return DISP_E_BADINDEX;
    }
    HRESULT GetIDsOfNames(REFIID, LPWSTR*, UINT count, LCID, DISPID* ids) override
    {
        if (ids == nullptr && count > 0)
            return E_POINTER;
        for (UINT i = 0; i < count; ++i)
            ids[i] = DISPID_UNKNOWN;
        return count > 0 ? DISP_E_UNKNOWNNAME : S_OK;
    }
    HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override
    {
        return DISP_E_MEMBERNOTFOUND;
    }

    HRESULT SetSite(IUnknown* site) override
    {
        if (site != nullptr)
            site->AddRef();
        if (site_ != nullptr)
            site_->Release();
        site_ = site;
        return S_OK;
    }
    HRESULT GetSite(REFIID iid, void** site) override
    {
        if (site == nullptr)
            return E_POINTER;
        *site = nullptr;
        if (site_ == nullptr)
            return E_FAIL;
        return site_->QueryInterface(iid, site);
    }

protected:
    virtual ~ContextMenuObject()
    {
        if (site_ != nullptr)
            site_->Release();
        UnlockXlinkModule();
    }

    IUnknown* Site() const { return site_; }
    CommandTable& Commands() { return commands_; }

private:
    const IID dualIid_;
    LONG references_ = 1;
    IUnknown* site_ = nullptr;
    CommandTable commands_;
};
