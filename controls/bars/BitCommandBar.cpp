#include "controls/bars/BitCommandBar.h"

IMPLEMENT_DYNAMIC(CBitCommandBar, CCommandBar)

BEGIN_MESSAGE_MAP(CBitCommandBar, CCommandBar)
ON_WM_MEASUREITEM()
END_MESSAGE_MAP()

void CBitCommandBar::OnMeasureItem(int id, LPMEASUREITEMSTRUCT item)
{
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_MEASUREITEM, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(item));
}
