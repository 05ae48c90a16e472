#include "controls/buttons/BitButton.h"

#include "controls/messages/ControlMessages.h"

#include <cstdlib>

IMPLEMENT_DYNAMIC(CBitButton, CButton)

BEGIN_MESSAGE_MAP(CBitButton, CButton)
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

void CBitButton::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    HBITMAP picture = m_skin.Load(kPictureWidth, kPictureHeight, dc.m_hDC, m_pictureId, TRUE);
    if (picture == nullptr)
        return;
    BITMAP info{};
    if (GetObjectW(picture, sizeof info, &info) == 0)
        return;
    CDC memory;
    if (!memory.CreateCompatibleDC(&dc))
        return;
    HGDIOBJ old = memory.SelectObject(picture);
    dc.StretchBlt(client.left, client.top, client.Width(), client.Height(), &memory, 0, 0, info.bmWidth,
                  std::abs(info.bmHeight), SRCCOPY);
    memory.SelectObject(old);
}

void CBitButton::OnLButtonDown(UINT, CPoint)
{
    CWnd* parent = GetParent();
    if (parent == nullptr)
        return;
    parent->SendMessage(WM_APP_BUTTON_DOWN, 0, 0);
    parent->SendMessage(WM_APP_USER_ACTIVITY, 0, 0);
}

void CBitButton::OnLButtonUp(UINT, CPoint) {}

void CBitButton::DrawItem(LPDRAWITEMSTRUCT) {}
