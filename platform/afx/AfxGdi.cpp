// The drawing classes over the drawing layer's handles.

#include "platform/afx/AfxGdi.h"

#include "platform/afx/AfxApp.h"
#include "platform/afx/AfxWnd.h"
#include "platform/user/Screen.h"

#include <memory>
#include <vector>

namespace {

thread_local std::vector<std::unique_ptr<CObject>> gTemporary;

template <typename T, typename H>
T* Temporary(H handle)
{
    if (handle == nullptr)
        return nullptr;
    auto object = std::make_unique<T>();
    object->Attach(handle);
    T* raw = object.get();
    gTemporary.push_back(std::move(object));
    return raw;
}

} // namespace

// A temporary object never owns its handle, so freeing it leaves the handle alone.
void AfxDeleteTempGdiObjects() { gTemporary.clear(); }

CObject* AfxKeepTemporary(std::unique_ptr<CObject> object)
{
    CObject* raw = object.get();
    gTemporary.push_back(std::move(object));
    return raw;
}

BOOL CGdiObject::Attach(HGDIOBJ object)
{
    if (m_hObject != nullptr || object == nullptr)
        return FALSE;
    m_hObject = object;
    owned_ = false;
    return TRUE;
}

HGDIOBJ CGdiObject::Detach()
{
    HGDIOBJ h = m_hObject;
    m_hObject = nullptr;
    owned_ = false;
    return h;
}

BOOL CGdiObject::DeleteObject()
{
    if (m_hObject == nullptr)
        return FALSE;
    const BOOL ok = owned_ ? ::DeleteObject(m_hObject) : TRUE;
    m_hObject = nullptr;
    owned_ = false;
    return ok;
}

BOOL CGdiObject::Own(HGDIOBJ object)
{
    DeleteObject();
    m_hObject = object;
    owned_ = object != nullptr;
    return owned_ ? TRUE : FALSE;
}

CFont* CFont::FromHandle(HFONT font) { return Temporary<CFont>(font); }

BOOL CFont::CreatePointFont(int tenthsOfPoint, LPCWSTR face, CDC*)
{
    // Points at the screen's 96-dot density and its scale, as the dialogs size their fonts.
    const int scale = GetScreenLayout().scale > 0 ? GetScreenLayout().scale : 1;
    LOGFONTW lf{};
    lf.lfHeight = -((tenthsOfPoint * 96 / 72 + 5) / 10) * scale;
    lf.lfWeight = 400;
    if (face != nullptr)
        for (int i = 0; i < 31 && face[i] != 0; ++i)
            lf.lfFaceName[i] = face[i];
    return CreateFontIndirect(&lf);
}

CBrush* CBrush::FromHandle(HBRUSH brush) { return Temporary<CBrush>(brush); }
CBitmap* CBitmap::FromHandle(HBITMAP bitmap) { return Temporary<CBitmap>(bitmap); }

BOOL CBitmap::LoadBitmap(UINT id) { return Own(::LoadBitmapW(AfxGetResourceHandle(), MAKEINTRESOURCEW(id))); }

BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height)
{
    return Own(::CreateCompatibleBitmap(dc != nullptr ? dc->m_hDC : nullptr, width, height));
}

CDC::~CDC() { DeleteDC(); }

CDC* CDC::FromHandle(HDC dc) { return Temporary<CDC>(dc); }

BOOL CDC::Attach(HDC dc)
{
    if (m_hDC != nullptr || dc == nullptr)
        return FALSE;
    m_hDC = dc;
    return TRUE;
}

HDC CDC::Detach()
{
    HDC h = m_hDC;
    m_hDC = nullptr;
    ownsCreated_ = false;
    return h;
}

BOOL CDC::CreateCompatibleDC(CDC* dc)
{
    DeleteDC();
    m_hDC = ::CreateCompatibleDC(dc != nullptr ? dc->m_hDC : nullptr);
    ownsCreated_ = m_hDC != nullptr;
    return ownsCreated_ ? TRUE : FALSE;
}

BOOL CDC::DeleteDC()
{
    if (m_hDC == nullptr || !ownsCreated_)
        return FALSE;
    const BOOL ok = ::DeleteDC(m_hDC);
    m_hDC = nullptr;
    ownsCreated_ = false;
    return ok;
}

CFont* CDC::SelectObject(CFont* font) { return CFont::FromHandle(static_cast<HFONT>(::SelectObject(m_hDC, *font))); }
CBrush* CDC::SelectObject(CBrush* brush)
{
    return CBrush::FromHandle(static_cast<HBRUSH>(::SelectObject(m_hDC, *brush)));
}
CPen* CDC::SelectObject(CPen* pen) { return Temporary<CPen>(static_cast<HPEN>(::SelectObject(m_hDC, *pen))); }
CBitmap* CDC::SelectObject(CBitmap* bitmap)
{
    return CBitmap::FromHandle(static_cast<HBITMAP>(::SelectObject(m_hDC, *bitmap)));
}

CSize CDC::GetTextExtent(LPCWSTR text, int count) const
{
    SIZE s{0, 0};
    ::GetTextExtentPoint32W(m_hDC, text, count, &s);
    return CSize(s);
}

void CDC::FillSolidRect(const RECT* r, COLORREF colour)
{
    HBRUSH brush = ::CreateSolidBrush(colour);
    ::FillRect(m_hDC, r, brush);
    ::DeleteObject(brush);
}

CPoint CDC::MoveTo(int x, int y)
{
    POINT previous{0, 0};
    ::MoveToEx(m_hDC, x, y, &previous);
    return CPoint(previous);
}

CPaintDC::CPaintDC(CWnd* wnd) : hwnd_(wnd->m_hWnd) { m_hDC = BeginPaint(hwnd_, &m_ps); }
CPaintDC::~CPaintDC()
{
    EndPaint(hwnd_, &m_ps);
    m_hDC = nullptr;
}

CWindowDC::CWindowDC(CWnd* wnd) : CWindowDC(wnd->m_hWnd, GetWindowDC(wnd->m_hWnd)) {}
CWindowDC::CWindowDC(HWND hwnd, HDC dc) : hwnd_(hwnd) { m_hDC = dc; }
CWindowDC::~CWindowDC()
{
    ReleaseDC(hwnd_, m_hDC);
    m_hDC = nullptr;
}

CClientDC::CClientDC(CWnd* wnd) : CWindowDC(wnd->m_hWnd, GetDC(wnd->m_hWnd)) {}
