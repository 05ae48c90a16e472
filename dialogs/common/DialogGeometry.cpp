#include "dialogs/common/DialogGeometry.h"

#include "platform/shell/FullScreenDialogs.h"

UINT DialogScreenFactor()
{
    return GetSystemMetrics(SM_CXSCREEN) >= 330 || GetSystemMetrics(SM_CYSCREEN) >= 330 ? 2 : 1;
}

int SquareScreenOffset(UINT factor)
{
    const bool square = GetSystemMetrics(SM_CXSCREEN) == 320 && GetSystemMetrics(SM_CYSCREEN) == 320;
    return square ? 5 * static_cast<int>(factor) : 0;
}

void InitFullScreenDialog(HWND dialog)
{
    SHINITDLGINFO info{SHIDIM_FLAGS, dialog, SHIDIF_DONEBUTTON | SHIDIF_SIZEDLGFULLSCREEN};
    SHInitDialog(&info);
}

void InitFullScreenPage(HWND dialog)
{
    SHINITDLGINFO info{SHIDIM_FLAGS, dialog, SHIDIF_DONEBUTTON | SHIDIF_SIZEDLGFULLSCREEN | SHIDIF_SIPDOWN};
    SHInitDialog(&info);
}
