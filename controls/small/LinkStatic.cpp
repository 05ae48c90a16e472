#include "controls/small/LinkStatic.h"

#include "platform/shell/ShellExecute.h"

IMPLEMENT_DYNAMIC(CLinkStatic, CStatic)

BEGIN_MESSAGE_MAP(CLinkStatic, CStatic)
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_TIMER()
END_MESSAGE_MAP()

namespace {

constexpr UINT kPressTimerMilliseconds = 100;

} // namespace

void CLinkStatic::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    LOGFONTW description{};
    CFont* given = GetFont();
    if (given != nullptr)
        given->GetLogFont(&description);
    description.lfItalic = (m_style & kItalic) != 0 ? 1 : 0;
    description.lfUnderline = (m_style & kUnderline) != 0 ? 1 : 0;
    if ((m_style & kLink) != 0)
        description.lfWeight = FW_LIGHT;
    if ((m_style & kBold) != 0)
        description.lfWeight = FW_SEMIBOLD;
    CFont font;
    const bool own = font.CreateFontIndirect(&description) != FALSE;
    CFont* old = own ? dc.SelectObject(&font) : nullptr;
    HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
    FillRect(dc.m_hDC, &client, white);
    DeleteObject(white);
    SetBkMode(dc.m_hDC, TRANSPARENT);
    if ((m_style & kLink) != 0)
        SetTextColor(dc.m_hDC, m_pressed != 0 ? kPressedColour : kLinkColour);
    CString text;
    GetWindowText(text);
    DrawTextW(dc.m_hDC, text, text.GetLength(), &client, DT_CENTER | DT_WORDBREAK);
    if (old != nullptr)
        dc.SelectObject(old);
}

void CLinkStatic::OnLButtonDown(UINT, CPoint)
{
    if ((m_style & kLink) == 0)
        return;
    m_pressed = 1;
    SetTimer(m_timerId, kPressTimerMilliseconds);
    Invalidate(FALSE);
}

void CLinkStatic::OnTimer(UINT_PTR id)
{
    if (id == m_timerId) {
        const DWORD at = GetMessagePos();
        POINT pen{GET_X_LPARAM(at), GET_Y_LPARAM(at)};
        ScreenToClient(&pen);
        CRect client;
        GetClientRect(&client);
        if (pen.x < client.left || pen.x >= client.right || pen.y < client.top || pen.y >= client.bottom) {
            KillTimer(m_timerId);
            m_pressed = 0;
            Invalidate(TRUE);
        }
    }
    Default();
}

void CLinkStatic::OnLButtonUp(UINT, CPoint)
{
    if (m_pressed != 0) {
        KillTimer(m_timerId);
        if (!m_file.IsEmpty()) {
            SHELLEXECUTEINFOW info{};
            info.cbSize = kShellExecuteInfoSize;
            info.lpVerb = u"open";
            info.lpFile = m_file;
            info.lpParameters = m_parameters;
            info.nShow = SW_SHOW;
            ShellExecuteExW(&info);
        }
        m_pressed = 0;
        Invalidate(FALSE);
    }
    Default();
}
