#include "controls/small/Poloska.h"

#include <cstdlib>

IMPLEMENT_DYNAMIC(CPoloska, CStatic)

BEGIN_MESSAGE_MAP(CPoloska, CStatic)
ON_WM_PAINT()
ON_PLAIN_TAPS()
END_MESSAGE_MAP()

void CPoloska::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    CDC memory;
    if (!memory.CreateCompatibleDC(&dc))
        return;
    CBitmap canvas;
    if (!canvas.CreateCompatibleBitmap(&dc, client.Width(), client.Height()))
        return;
    CBitmap* oldCanvas = memory.SelectObject(&canvas);
    // The copy of the screen goes back as it was when there is no picture to draw.
    memory.BitBlt(0, 0, client.Width(), client.Height(), &dc, 0, 0, SRCCOPY);
    if (m_pictureId != 0) {
        HBITMAP picture = m_skin.Load(kPictureWidth, kPictureHeight, dc.m_hDC, m_pictureId, TRUE);
        BITMAP info{};
        CDC source;
        if (picture != nullptr && GetObjectW(picture, sizeof info, &info) != 0 && source.CreateCompatibleDC(&dc)) {
            HGDIOBJ oldPicture = source.SelectObject(picture);
            memory.StretchBlt(0, 0, client.Width(), client.Height(), &source, 0, 0, info.bmWidth,
                              std::abs(info.bmHeight), SRCCOPY);
            source.SelectObject(oldPicture);
        }
    }
    dc.BitBlt(client.left, client.top, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
    memory.SelectObject(oldCanvas);
}
