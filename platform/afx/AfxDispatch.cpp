// The message-map dispatcher: finds a message's entry from the most derived class's
// table to the root's, offers child notifications to the child first (reflection), and
// calls the handler in its own shape.

#include "platform/afx/AfxWnd.h"

#include "platform/afx/AfxControls.h"
#include "platform/afx/AfxGdi.h"

namespace {

bool IsColourMessage(UINT m) { return m >= WM_CTLCOLORMSGBOX && m <= WM_CTLCOLORSTATIC; }

// The child whose notification a message to its parent carries, or null.
HWND NotifyingChild(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        return reinterpret_cast<HWND>(lParam);
    case WM_NOTIFY:
        return lParam != 0 ? reinterpret_cast<const NMHDR*>(lParam)->hwndFrom : nullptr;
    case WM_DRAWITEM: {
        const auto* d = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        return d != nullptr && d->CtlType != ODT_MENU ? d->hwndItem : nullptr;
    }
    case WM_HSCROLL:
    case WM_VSCROLL:
        return reinterpret_cast<HWND>(lParam);
    default:
        return IsColourMessage(message) ? reinterpret_cast<HWND>(lParam) : nullptr;
    }
    (void)wParam;
}

} // namespace

const AfxMessageEntry* CWnd::FindEntry(UINT message, UINT code, UINT id) const
{
    for (const AfxMessageMap* map = GetMessageMap(); map != nullptr; map = map->base != nullptr ? map->base() : nullptr)
        for (const AfxMessageEntry* e = map->entries; e->shape != AfxHandlerShape::End; ++e) {
            if (e->message != message)
                continue;
            if (message == WM_COMMAND || message == WM_NOTIFY) {
                if (e->code != code || id < e->firstId || id > e->lastId)
                    continue;
            } else if (message == kAfxReflected + WM_COMMAND || message == kAfxReflected + WM_NOTIFY) {
                if (e->code != code)
                    continue;
            }
            return e;
        }
    return nullptr;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    LRESULT r = 0;
    BOOL handled = FALSE;
    if (message == WM_COMMAND) {
        handled = OnCommand(wParam, lParam);
    } else if (message == WM_NOTIFY) {
        handled = OnNotify(wParam, lParam, &r);
    } else {
        // Owner-drawn, colour and scroll messages of a child go to the child first.
        if (HWND child = NotifyingChild(message, wParam, lParam); child != nullptr && child != m_hWnd) {
            if (CWnd* c = FromHandlePermanent(child); c != nullptr && c->OnChildNotify(message, wParam, lParam, &r)) {
                *result = r;
                return TRUE;
            }
        }
        const UINT key = IsColourMessage(message) ? WM_CTLCOLORSTATIC : message;
        if (const AfxMessageEntry* e = FindEntry(key, 0, 0))
            handled = Dispatch(*e, message, wParam, lParam, &r);
    }
    if (handled)
        *result = r;
    return handled;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (HWND child = reinterpret_cast<HWND>(lParam); child != nullptr && child != m_hWnd) {
        LRESULT r = 0;
        if (CWnd* c = FromHandlePermanent(child); c != nullptr && c->OnChildNotify(WM_COMMAND, wParam, lParam, &r))
            return TRUE;
    }
    // Menu and tool-bar commands come with code 0, as a button's click does.
    const AfxMessageEntry* e = FindEntry(WM_COMMAND, code, id);
    if (e == nullptr)
        return FALSE;
    LRESULT unused = 0;
    return Dispatch(*e, WM_COMMAND, wParam, lParam, &unused);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* result)
{
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (header == nullptr)
        return FALSE;
    if (header->hwndFrom != nullptr && header->hwndFrom != m_hWnd) {
        if (CWnd* c = FromHandlePermanent(header->hwndFrom);
            c != nullptr && c->OnChildNotify(WM_NOTIFY, header->idFrom, lParam, result))
            return TRUE;
    }
    const AfxMessageEntry* e = FindEntry(WM_NOTIFY, header->code, static_cast<UINT>(header->idFrom));
    if (e == nullptr)
        return FALSE;
    return Dispatch(*e, WM_NOTIFY, header->idFrom, lParam, result);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    UINT code = 0;
    if (message == WM_COMMAND)
        code = HIWORD(wParam);
    else if (message == WM_NOTIFY)
        code = reinterpret_cast<const NMHDR*>(lParam)->code;
    const UINT key = IsColourMessage(message) ? kAfxReflected + WM_CTLCOLORSTATIC : kAfxReflected + message;
    const AfxMessageEntry* e = FindEntry(key, code, 0);
    if (e == nullptr)
        return FALSE;
    return Dispatch(*e, message, wParam, lParam, result);
}

BOOL CWnd::Dispatch(const AfxMessageEntry& e, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    CCmdTarget* self = this;
    auto as = [&e]<typename Signature>() { return AfxHandlerAs<Signature>(e.handler); };
    const POINT packed{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (e.shape) {
    case AfxHandlerShape::End:
        return FALSE;
    case AfxHandlerShape::Message:
        *result = (self->*as.operator()<LRESULT(WPARAM, LPARAM)>())(wParam, lParam);
        return TRUE;
    case AfxHandlerShape::Command:
    case AfxHandlerShape::Void:
        (self->*as.operator()<void()>())();
        return TRUE;
    case AfxHandlerShape::CommandRange:
        (self->*as.operator()<void(UINT)>())(LOWORD(wParam));
        return TRUE;
    case AfxHandlerShape::Notify:
        *result = 0;
        (self->*as.operator()<void(NMHDR*, LRESULT*)>())(reinterpret_cast<NMHDR*>(lParam), result);
        return TRUE;
    case AfxHandlerShape::Create:
        *result = (self->*as.operator()<int(LPCREATESTRUCT)>())(reinterpret_cast<LPCREATESTRUCT>(lParam));
        return TRUE;
    case AfxHandlerShape::Size:
        (self->*as.operator()<void(UINT, int, int)>())(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
        return TRUE;
    case AfxHandlerShape::EraseBkgnd:
        *result = (self->*as.operator()<BOOL(CDC*)>())(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
        return TRUE;
    case AfxHandlerShape::Timer:
        (self->*as.operator()<void(UINT_PTR)>())(wParam);
        return TRUE;
    case AfxHandlerShape::Mouse:
        (self->*as.operator()<void(UINT, CPoint)>())(static_cast<UINT>(wParam), CPoint(packed));
        return TRUE;
    case AfxHandlerShape::Key:
        (self->*as.operator()<void(UINT, UINT, UINT)>())(static_cast<UINT>(wParam), LOWORD(lParam),
                                                          HIWORD(lParam));
        return TRUE;
    case AfxHandlerShape::Focus:
        (self->*as.operator()<void(CWnd*)>())(FromHandle(reinterpret_cast<HWND>(wParam)));
        return TRUE;
    case AfxHandlerShape::ContextMenu:
        (self->*as.operator()<void(CWnd*, CPoint)>())(FromHandle(reinterpret_cast<HWND>(wParam)), CPoint(packed));
        return TRUE;
    case AfxHandlerShape::DrawItem:
        (self->*as.operator()<void(int, LPDRAWITEMSTRUCT)>())(static_cast<int>(wParam),
                                                              reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        *result = TRUE;
        return TRUE;
    case AfxHandlerShape::MeasureItem:
        (self->*as.operator()<void(int, LPMEASUREITEMSTRUCT)>())(static_cast<int>(wParam),
                                                                 reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
        *result = TRUE;
        return TRUE;
    case AfxHandlerShape::CtlColor:
        *result = reinterpret_cast<LRESULT>((self->*as.operator()<HBRUSH(CDC*, CWnd*, UINT)>())(
            CDC::FromHandle(reinterpret_cast<HDC>(wParam)), FromHandle(reinterpret_cast<HWND>(lParam)),
            message - WM_CTLCOLORMSGBOX));
        return TRUE;
    case AfxHandlerShape::Scroll:
        (self->*as.operator()<void(UINT, UINT, CScrollBar*)>())(
            LOWORD(wParam), HIWORD(wParam),
            dynamic_cast<CScrollBar*>(FromHandlePermanent(reinterpret_cast<HWND>(lParam))));
        return TRUE;
    case AfxHandlerShape::SettingChange:
        (self->*as.operator()<void(UINT, LPCWSTR)>())(static_cast<UINT>(wParam), reinterpret_cast<LPCWSTR>(lParam));
        return TRUE;
    case AfxHandlerShape::Activate:
        (self->*as.operator()<void(UINT, CWnd*, BOOL)>())(LOWORD(wParam), FromHandle(reinterpret_cast<HWND>(lParam)),
                                                          HIWORD(wParam) != 0);
        return TRUE;
    case AfxHandlerShape::ShowWindow:
        (self->*as.operator()<void(BOOL, UINT)>())(static_cast<BOOL>(wParam), static_cast<UINT>(lParam));
        return TRUE;
    case AfxHandlerShape::CopyData:
        *result = (self->*as.operator()<BOOL(CWnd*, COPYDATASTRUCT*)>())(FromHandle(reinterpret_cast<HWND>(wParam)),
                                                                         reinterpret_cast<COPYDATASTRUCT*>(lParam));
        return TRUE;
    }
    return FALSE;
}
