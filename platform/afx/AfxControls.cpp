// The control, bar, image-list and menu classes.

#include "platform/afx/AfxControls.h"

#include "platform/afx/AfxApp.h"

IMPLEMENT_DYNAMIC(CButton, CWnd)
IMPLEMENT_DYNAMIC(CStatic, CWnd)
IMPLEMENT_DYNAMIC(CEdit, CWnd)
IMPLEMENT_DYNAMIC(CListBox, CWnd)
IMPLEMENT_DYNAMIC(CComboBox, CWnd)
IMPLEMENT_DYNAMIC(CScrollBar, CWnd)
IMPLEMENT_DYNAMIC(CProgressCtrl, CWnd)
IMPLEMENT_DYNAMIC(CListCtrl, CWnd)
IMPLEMENT_DYNAMIC(CTabCtrl, CWnd)
IMPLEMENT_DYNAMIC(CToolBarCtrl, CWnd)
IMPLEMENT_DYNAMIC(CToolBar, CToolBarCtrl)
IMPLEMENT_DYNAMIC(CCommandBar, CToolBar)

namespace {

// Owner-drawn controls draw (and measure) in their own class: the parent's reflected
// WM_DRAWITEM and WM_MEASUREITEM reach DrawItem and MeasureItem, then the control's map.
template <typename Control>
BOOL ReflectOwnerDraw(Control* c, UINT message, LPARAM lParam, LRESULT* result)
{
    if (message == WM_DRAWITEM) {
        c->DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        *result = TRUE;
        return TRUE;
    }
    if constexpr (requires { c->MeasureItem(nullptr); }) {
        if (message == WM_MEASUREITEM) {
            c->MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
            *result = TRUE;
            return TRUE;
        }
    }
    return FALSE;
}

} // namespace

void CButton::DrawItem(LPDRAWITEMSTRUCT) {}
void CStatic::DrawItem(LPDRAWITEMSTRUCT) {}
void CListBox::DrawItem(LPDRAWITEMSTRUCT) {}
void CListBox::MeasureItem(LPMEASUREITEMSTRUCT) {}
void CComboBox::DrawItem(LPDRAWITEMSTRUCT) {}
void CComboBox::MeasureItem(LPMEASUREITEMSTRUCT) {}

BOOL CButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    return ReflectOwnerDraw(this, message, lParam, result) || CWnd::OnChildNotify(message, wParam, lParam, result);
}
BOOL CStatic::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    return ReflectOwnerDraw(this, message, lParam, result) || CWnd::OnChildNotify(message, wParam, lParam, result);
}
BOOL CListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    return ReflectOwnerDraw(this, message, lParam, result) || CWnd::OnChildNotify(message, wParam, lParam, result);
}
BOOL CComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    return ReflectOwnerDraw(this, message, lParam, result) || CWnd::OnChildNotify(message, wParam, lParam, result);
}

BOOL CButton::Create(LPCWSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create(WC_BUTTON, caption, style, rect, parent, id);
}
BOOL CStatic::Create(LPCWSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create(WC_STATIC, text, style, rect, parent, id);
}
BOOL CEdit::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create(WC_EDIT, u"", style, rect, parent, id);
}
BOOL CListBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create(WC_LISTBOX, u"", style, rect, parent, id);
}
BOOL CComboBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create(WC_COMBOBOX, u"", style, rect, parent, id);
}
BOOL CScrollBar::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create(WC_SCROLLBAR, u"", style, rect, parent, id);
}
BOOL CProgressCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create(PROGRESS_CLASS, u"", style, rect, parent, id);
}
BOOL CListCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create(WC_LISTVIEW, u"", style, rect, parent, id);
}
BOOL CTabCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create(WC_TABCONTROL, u"", style, rect, parent, id);
}

void CEdit::SetSel(int start, int end, BOOL noScroll)
{
    SendMessage(EM_SETSEL, static_cast<WPARAM>(start), end);
    if (!noScroll)
        SendMessage(EM_SCROLLCARET);
}

void CEdit::GetSel(int& start, int& end) const
{
    DWORD s = 0, e = 0;
    SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
    start = static_cast<int>(s);
    end = static_cast<int>(e);
}

void CEdit::ReplaceSel(LPCWSTR text, BOOL canUndo)
{
    SendMessage(EM_REPLACESEL, static_cast<WPARAM>(canUndo), reinterpret_cast<LPARAM>(text));
}

void CListBox::GetText(int index, CString& text) const
{
    const int n = GetTextLen(index);
    if (n < 0) {
        text.Empty();
        return;
    }
    SendMessage(LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.GetBuffer(n)));
    text.ReleaseBuffer();
}

void CComboBox::GetLBText(int index, CString& text) const
{
    const int n = static_cast<int>(SendMessage(CB_GETLBTEXTLEN, static_cast<WPARAM>(index)));
    if (n < 0) {
        text.Empty();
        return;
    }
    SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.GetBuffer(n)));
    text.ReleaseBuffer();
}

BOOL CImageList::Create(int cx, int cy, UINT flags, int initial, int grow)
{
    DeleteImageList();
    m_hImageList = ImageList_Create(cx, cy, flags, initial, grow);
    return m_hImageList != nullptr;
}

BOOL CImageList::Create(UINT bitmapId, int cx, int grow, COLORREF mask)
{
    DeleteImageList();
    m_hImageList = ImageList_LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(bitmapId), cx, grow, mask,
                                        IMAGE_BITMAP, 0);
    return m_hImageList != nullptr;
}

BOOL CImageList::DeleteImageList()
{
    if (m_hImageList == nullptr)
        return FALSE;
    ImageList_Destroy(m_hImageList);
    m_hImageList = nullptr;
    return TRUE;
}

int CListCtrl::InsertColumn(int column, LPCWSTR heading, int format, int width, int subItem)
{
    LVCOLUMNW c{};
    c.mask = LVCF_FMT | LVCF_TEXT;
    c.fmt = format;
    c.pszText = const_cast<LPWSTR>(heading);
    if (width >= 0) {
        c.mask |= LVCF_WIDTH;
        c.cx = width;
    }
    if (subItem >= 0) {
        c.mask |= LVCF_SUBITEM;
        c.iSubItem = subItem;
    }
    return static_cast<int>(SendMessage(LVM_INSERTCOLUMNW, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&c)));
}

int CListCtrl::InsertItem(int item, LPCWSTR text)
{
    LVITEMW i{};
    i.mask = LVIF_TEXT;
    i.iItem = item;
    i.pszText = const_cast<LPWSTR>(text);
    return static_cast<int>(SendMessage(LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&i)));
}

BOOL CListCtrl::SetItemText(int item, int subItem, LPCWSTR text)
{
    LVITEMW i{};
    i.iSubItem = subItem;
    i.pszText = const_cast<LPWSTR>(text);
    return static_cast<BOOL>(SendMessage(LVM_SETITEMTEXTW, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&i)));
}

CString CListCtrl::GetItemText(int item, int subItem) const
{
    WCHAR buffer[512] = {};
    LVITEMW i{};
    i.iSubItem = subItem;
    i.pszText = buffer;
    i.cchTextMax = 512;
    SendMessage(LVM_GETITEMTEXTW, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&i));
    return CString(buffer);
}

BOOL CListCtrl::SetItemState(int item, UINT state, UINT mask)
{
    LVITEMW i{};
    i.mask = LVIF_STATE;
    i.state = state;
    i.stateMask = mask;
    return static_cast<BOOL>(SendMessage(LVM_SETITEMSTATE, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&i)));
}

BOOL CListCtrl::SetItemData(int item, DWORD_PTR data)
{
    LVITEMW i{};
    i.mask = LVIF_PARAM;
    i.iItem = item;
    i.lParam = static_cast<LPARAM>(data);
    return static_cast<BOOL>(SendMessage(LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&i)));
}

DWORD_PTR CListCtrl::GetItemData(int item) const
{
    LVITEMW i{};
    i.mask = LVIF_PARAM;
    i.iItem = item;
    SendMessage(LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&i));
    return static_cast<DWORD_PTR>(i.lParam);
}

namespace {

// The image list a control gave back when it took another: a temporary object.
CImageList* PreviousList(LRESULT previous)
{
    if (previous == 0)
        return nullptr;
    auto list = std::make_unique<CImageList>();
    list->m_hImageList = reinterpret_cast<HIMAGELIST>(previous);
    CImageList* raw = list.get();
    // The temporary does not own the list: it lets go of it before it is freed.
    struct Borrowed : CObject {
        std::unique_ptr<CImageList> list;
        ~Borrowed() override { list->m_hImageList = nullptr; }
    };
    auto borrowed = std::make_unique<Borrowed>();
    borrowed->list = std::move(list);
    AfxKeepTemporary(std::move(borrowed));
    return raw;
}

} // namespace

CImageList* CListCtrl::SetImageList(CImageList* list, int kind)
{
    return PreviousList(SendMessage(LVM_SETIMAGELIST, static_cast<WPARAM>(kind),
                                    reinterpret_cast<LPARAM>(list != nullptr ? list->m_hImageList : nullptr)));
}

LONG CTabCtrl::InsertItem(int item, LPCWSTR text, int image)
{
    TCITEMW t{};
    t.mask = TCIF_TEXT | (image >= 0 ? TCIF_IMAGE : 0);
    t.pszText = const_cast<LPWSTR>(text);
    t.iImage = image;
    return static_cast<LONG>(SendMessage(TCM_INSERTITEMW, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&t)));
}

CImageList* CTabCtrl::SetImageList(CImageList* list)
{
    return PreviousList(
        SendMessage(TCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(list != nullptr ? list->m_hImageList : nullptr)));
}

CImageList* CToolBarCtrl::SetImageList(CImageList* list)
{
    return PreviousList(
        SendMessage(TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(list != nullptr ? list->m_hImageList : nullptr)));
}

CImageList* CToolBarCtrl::SetDisabledImageList(CImageList* list)
{
    return PreviousList(SendMessage(TB_SETDISABLEDIMAGELIST, 0,
                                    reinterpret_cast<LPARAM>(list != nullptr ? list->m_hImageList : nullptr)));
}

BOOL CToolBar::Create(CWnd* parent, DWORD style, UINT id)
{
    RECT r{0, 0, 0, 0};
    if (!CWnd::CreateEx(0, TOOLBARCLASSNAME, u"", style | WS_CHILD, r, parent, id))
        return FALSE;
    SendMessage(TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON));
    return TRUE;
}

BOOL CToolBar::LoadToolBar(UINT id)
{
    return ToolBarFromResource(m_hWnd, AfxGetResourceHandle(), MAKEINTRESOURCEW(id));
}

BOOL CCommandBar::Create(CWnd* parent, UINT id)
{
    if (m_hWnd != nullptr || parent == nullptr)
        return FALSE;
    HWND bar = CommandBar_Create(AfxGetInstanceHandle(), parent->m_hWnd, static_cast<int>(id));
    return bar != nullptr && SubclassWindow(bar);
}

BOOL CCommandBar::InsertMenuBar(UINT menuId, int index)
{
    return CommandBar_InsertMenubarEx(m_hWnd, AfxGetResourceHandle(), MAKEINTRESOURCEW(menuId),
                                      static_cast<WORD>(index));
}

CMenu* CMenu::FromHandle(HMENU menu)
{
    if (menu == nullptr)
        return nullptr;
    auto m = std::make_unique<CMenu>();
    m->m_hMenu = menu;
    return static_cast<CMenu*>(AfxKeepTemporary(std::move(m)));
}

BOOL CMenu::Attach(HMENU menu)
{
    if (m_hMenu != nullptr || menu == nullptr)
        return FALSE;
    m_hMenu = menu;
    owned_ = true;
    return TRUE;
}

HMENU CMenu::Detach()
{
    HMENU h = m_hMenu;
    m_hMenu = nullptr;
    owned_ = false;
    return h;
}

BOOL CMenu::LoadMenu(UINT id)
{
    DestroyMenu();
    m_hMenu = ::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(id));
    owned_ = m_hMenu != nullptr;
    return owned_;
}

BOOL CMenu::CreatePopupMenu()
{
    DestroyMenu();
    m_hMenu = ::CreatePopupMenu();
    owned_ = m_hMenu != nullptr;
    return owned_;
}

BOOL CMenu::DestroyMenu()
{
    if (m_hMenu == nullptr)
        return FALSE;
    const BOOL ok = owned_ ? ::DestroyMenu(m_hMenu) : TRUE;
    m_hMenu = nullptr;
    owned_ = false;
    return ok;
}

int CMenu::GetMenuString(UINT item, CString& text, UINT flags) const
{
    const int n = ::GetMenuStringW(m_hMenu, item, nullptr, 0, flags);
    if (n <= 0) {
        text.Empty();
        return 0;
    }
    ::GetMenuStringW(m_hMenu, item, text.GetBuffer(n), n + 1, flags);
    text.ReleaseBuffer();
    return text.GetLength();
}
