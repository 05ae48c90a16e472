#include "dialogs/common/DialogBars.h"

#include "appcore/pictures/BitmapScaling.h"
#include "platform/afx/AfxApp.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/ImageList.h"
#include "platform/resources/ResourceToolBar.h"

#include <algorithm>
#include <vector>

namespace {

// Makes module the framework's resource module for the life of the object.
class ResourceModuleScope {
public:
    explicit ResourceModuleScope(HMODULE module) : previous_(AfxGetResourceHandle())
    {
        if (module != nullptr)
            AfxSetResourceHandle(reinterpret_cast<HINSTANCE>(module));
    }
    ~ResourceModuleScope() { AfxSetResourceHandle(previous_); }
    ResourceModuleScope(const ResourceModuleScope&) = delete;
    ResourceModuleScope& operator=(const ResourceModuleScope&) = delete;

private:
    HINSTANCE previous_;
};

// The strip cut into count square images of cell pixels; a strip the skin holds at a lower
// resolution than the cells is enlarged to them first.
HIMAGELIST MakeImages(HBITMAP strip, int cell, int count)
{
    HIMAGELIST list = ImageList_Create(cell, cell, ILC_MASK | ILC_COLOR24, count, 0);
    if (list == nullptr)
        return nullptr;
    BITMAP b{};
    GetObjectW(strip, sizeof(b), &b);
    HBITMAP enlarged = nullptr;
    if (b.bmHeight < cell)
        enlarged = ScaleBitmap(strip, static_cast<UINT>(b.bmWidth * cell / std::max(1, static_cast<int>(b.bmHeight))),
                               static_cast<UINT>(cell));
    ImageList_AddMasked(list, enlarged != nullptr ? enlarged : strip, RGB(0, 0, 0));
    if (enlarged != nullptr)
        DeleteObject(enlarged);
    return list;
}

// The buttons of the skin's tool-bar resource, their pictures the images of the lists in
// button order (the skin keeps the pictures as JPEG strips, not as the resource's bitmap).
BOOL AddToolBarButtons(CBitToolBar& bar, HMODULE module, UINT toolBarId)
{
    ToolBarResource resource;
    if (!FindToolBarResource(module, MAKEINTRESOURCEW(toolBarId), resource))
        return FALSE;
    std::vector<TBBUTTON> buttons;
    int image = 0;
    for (WORD id : resource.ids)
        buttons.push_back(id == 0 ? TBBUTTON{0, 0, 0, TBSTYLE_SEP, 0, 0}
                                  : TBBUTTON{image++, id, TBSTATE_ENABLED, TBSTYLE_BUTTON, 0, 0});
    return static_cast<BOOL>(
        bar.SendMessage(TB_ADDBUTTONSW, buttons.size(), reinterpret_cast<LPARAM>(buttons.data())));
}

} // namespace

BOOL CreateDialogMenuBar(CWnd* dialog, CCommandBar& bar, UINT menuId, LangBase* strings, BOOL adornments)
{
    if (!bar.Create(dialog))
        return FALSE;
    ResourceModuleScope scope(strings != nullptr ? strings->GetModule() : nullptr);
    const BOOL inserted = bar.InsertMenuBar(menuId);
    if (adornments)
        bar.AddAdornments();
    return inserted;
}

RECT DialogFormRect(CWnd* dialog, const CCommandBar& bar)
{
    RECT client{};
    dialog->GetClientRect(&client);
    if (bar.m_hWnd != nullptr && (GetWindowLongW(bar.m_hWnd, GWL_STYLE) & WS_VISIBLE) != 0) {
        RECT r{};
        ::GetWindowRect(bar.m_hWnd, &r);
        client.bottom = std::max(client.top, client.bottom - static_cast<LONG>(r.bottom - r.top));
    }
    return client;
}

HMENU MenuBarPopup(CCommandBar& bar, int index)
{
    TBBUTTON button{};
    if (bar.m_hWnd == nullptr || !bar.GetButton(index, &button))
        return nullptr;
    return reinterpret_cast<HMENU>(button.dwData);
}

int SettleMenuBarPlaceholder(CCommandBar& bar, BOOL oldSystem)
{
    if (bar.m_hWnd == nullptr)
        return 1;
    if (oldSystem) {
        bar.SendMessage(TB_DELETEBUTTON, 0);
        return 0;
    }
    bar.EnableButton(0, FALSE);
    return 1;
}

BOOL CreateDialogToolBar(CWnd* dialog, CBitToolBar& bar, const CSkinPicture& context, const ToolBarPictures& p,
                         DWORD imageScale, CImageList& normal, CImageList& disabled)
{
    CSkinPicture disabledStrip;
    CSkinPicture normalStrip;
    disabledStrip.CopyContextFrom(context);
    normalStrip.CopyContextFrom(context);
    HDC dc = GetDC(dialog->m_hWnd);
    HBITMAP disabledBitmap = disabledStrip.Load(p.stripWidth, p.stripHeight, dc, p.disabledPicture, TRUE);
    HBITMAP normalBitmap = normalStrip.Load(p.stripWidth, p.stripHeight, dc, p.normalPicture, TRUE);
    ReleaseDC(dialog->m_hWnd, dc);
    const BOOL created = bar.Create(dialog, WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT);
    if (!created || disabledBitmap == nullptr || normalBitmap == nullptr)
        return FALSE;
    const int cell = static_cast<int>(p.cell * imageScale);
    const int count = static_cast<int>(p.stripWidth / p.cell);
    disabled.m_hImageList = MakeImages(disabledBitmap, cell, count);
    normal.m_hImageList = MakeImages(normalBitmap, cell, count);
    bar.SendMessage(TB_SETBITMAPSIZE, 0, MAKELPARAM(cell, cell));
    bar.SetDisabledImageList(&disabled);
    bar.SetImageList(&normal);
    if (!AddToolBarButtons(bar, context.module, p.toolBarId))
        return FALSE;
    bar.SendMessage(TB_AUTOSIZE);
    return TRUE;
}

void SetCommandState(CToolBarCtrl* bar, UINT buttonId, UINT menuId, BOOL enabled, HMENU menu1, HMENU menu2)
{
    if (bar != nullptr && bar->m_hWnd != nullptr)
        bar->EnableButton(static_cast<int>(buttonId), enabled);
    const UINT flags = MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED);
    if (menu1 != nullptr)
        EnableMenuItem(menu1, menuId, flags);
    if (menu2 != nullptr)
        EnableMenuItem(menu2, menuId, flags);
}
