#include "dialogs/common/DialogBars.h"

#include "platform/afx/AfxApp.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/ImageList.h"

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

HIMAGELIST MakeImages(HBITMAP strip, int cell, int count)
{
    HIMAGELIST list = ImageList_Create(cell, cell, ILC_MASK | ILC_COLOR24, count, 0);
    if (list != nullptr)
        ImageList_AddMasked(list, strip, RGB(0, 0, 0));
    return list;
}

} // namespace

BOOL CreateDialogMenuBar(CWnd* dialog, CCommandBar& bar, UINT menuId, LangBase* strings)
{
    if (!bar.Create(dialog))
        return FALSE;
    ResourceModuleScope scope(strings != nullptr ? strings->GetModule() : nullptr);
    const BOOL inserted = bar.InsertMenuBar(menuId);
    bar.AddAdornments();
    return inserted;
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
    HBITMAP disabledBitmap = disabledStrip.Load(p.stripWidth, p.stripHeight, dc, p.disabledPicture, FALSE);
    HBITMAP normalBitmap = normalStrip.Load(p.stripWidth, p.stripHeight, dc, p.normalPicture, FALSE);
    ReleaseDC(dialog->m_hWnd, dc);
    const BOOL created = bar.Create(dialog, WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT);
    if (!created || disabledBitmap == nullptr || normalBitmap == nullptr)
        return FALSE;
    {
        ResourceModuleScope scope(context.module);
        if (!bar.LoadToolBar(p.toolBarId))
            return FALSE;
    }
    const int cell = static_cast<int>(p.cell * imageScale);
    const int count = static_cast<int>(p.stripWidth / p.cell);
    disabled.m_hImageList = MakeImages(disabledBitmap, cell, count);
    normal.m_hImageList = MakeImages(normalBitmap, cell, count);
    bar.SendMessage(TB_SETBITMAPSIZE, 0, MAKELPARAM(cell, cell));
    bar.SetDisabledImageList(&disabled);
    bar.SetImageList(&normal);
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
