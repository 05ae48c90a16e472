#include "dialogs/links/OnlineLoadDlg.h"

#include "dialogs/common/DialogGeometry.h"
#include "platform/gdi/Gdi.h"
#include "resources/app/AppResourceIds.h"
#include "resources/skin/SkinResourceIds.h"

#include <vector>

namespace {

constexpr int IDC_NEED = 870;
constexpr int IDC_WEB_LINK = 871;
constexpr int IDC_MORE_INFO = 872;
constexpr int IDC_TITLE = 873;
constexpr int IDC_HELP_LINK = 874;
constexpr int IDC_PICTURE = 902;
constexpr int IDC_INSTALLED = 909;
constexpr int IDC_IN_HELP = 910;
constexpr UINT ID_CANCEL_CMD = 307;

} // namespace

IMPLEMENT_DYNAMIC(COnlineLoadDLG, CDialog)
BEGIN_MESSAGE_MAP(COnlineLoadDLG, CDialog)
    ON_WM_SIZE()
    ON_COMMAND(ID_CANCEL_CMD, OnCancelCommand)
END_MESSAGE_MAP()

COnlineLoadDLG::COnlineLoadDLG(CWnd* parent) : CDialog(IDD_ONLINE_LOAD, parent) {}

COnlineLoadDLG::~COnlineLoadDLG()
{
    if (bitmap != nullptr)
        DeleteObject(bitmap);
}

void COnlineLoadDLG::DoDataExchange(CDataExchange* dx)
{
    DDX_Control(dx, IDC_NEED, needLabel);
    DDX_Control(dx, IDC_TITLE, titleLabel);
    DDX_Control(dx, IDC_HELP_LINK, helpLink);
    DDX_Control(dx, IDC_WEB_LINK, webLink);
    DDX_Control(dx, IDC_MORE_INFO, moreInfoLabel);
    DDX_Control(dx, IDC_INSTALLED, installedLabel);
    DDX_Control(dx, IDC_IN_HELP, inHelpLabel);
    DDX_Control(dx, IDC_PICTURE, picture);
}

std::u16string COnlineLoadDLG::String(UINT id) const
{
    return strings != nullptr ? std::u16string(strings->GetString(id)) : std::u16string();
}

void COnlineLoadDLG::SetTexts()
{
    needText = String(1086);
    // The title goes into the format as an argument, never as a format of its own.
    const std::u16string format = String(1087);
    const size_t at = format.find(u"%s");
    visitText = at == std::u16string::npos ? format : format.substr(0, at) + title + format.substr(at + 2);
    installedLabel.SetWindowText(String(1090).c_str());
    inHelpLabel.SetWindowText(String(1091).c_str());
    moreInfoText = String(1089);
}

BOOL COnlineLoadDLG::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetTexts();
    const DWORD scale = settings != nullptr ? settings->scale : 1;
    bitmap = LoadBitmapW(reinterpret_cast<HINSTANCE>(appModule),
                         MAKEINTRESOURCEW(scale == 1 ? IDB_OFFER : IDB_OFFER_HIGH));
    if (bitmap != nullptr)
        picture.SendMessage(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap));
    webLink.SetStyle(CLinkStatic::kLink | CLinkStatic::kUnderline);
    webLink.SetParameters(CString(webPage.c_str()));
    webLink.SetFile(CString(u"iexplore.exe"));
    webLink.SetWindowText(visitText.c_str());
    needLabel.SetWindowText(needText.c_str());
    titleLabel.SetStyle(CLinkStatic::kBold);
    titleLabel.SetWindowText(title.c_str());
    helpLink.ShowWindow(SW_HIDE);
    helpLink.SetStyle(CLinkStatic::kLink | CLinkStatic::kBold | CLinkStatic::kUnderline);
    helpLink.SetWindowText(title.c_str());
    helpLink.SetParameters(CString(helpPage.c_str()));
    helpLink.SetFile(CString(u"peghelp.exe"));
    moreInfoLabel.SetWindowText(moreInfoText.c_str());
    InitFullScreenPage(m_hWnd);
    SendMessage(WM_SIZE);
    return TRUE;
}

void COnlineLoadDLG::OnSize(UINT, int, int)
{
    Default();
    if (picture.m_hWnd == nullptr)
        return;
    const int s = settings != nullptr ? static_cast<int>(settings->scale) : 1;
    const int e = settings != nullptr && settings->square320 ? 5 * s : 0;
    const int h = 13 * s + e;
    RECT client{};
    GetClientRect(&client);
    const std::vector<CWnd*> all = {&picture,    &needLabel, &titleLabel,    &installedLabel,
                                    &webLink,    &moreInfoLabel, &helpLink, &inHelpLabel};
    for (CWnd* w : all)
        w->ShowWindow(SW_HIDE);
    BITMAP info{};
    if (bitmap == nullptr || GetObjectW(bitmap, sizeof(info), &info) == 0)
        info = BITMAP{};
    picture.MoveWindow((client.right - info.bmWidth) / 2, 0, info.bmWidth, info.bmHeight, FALSE);
    const int x = 5 * s;
    const int w = client.right - 5 * s;
    int y = info.bmHeight + 1;
    needLabel.MoveWindow(x, y, w, h, FALSE);
    titleLabel.MoveWindow(x, y += h, w, h, FALSE);
    installedLabel.MoveWindow(x, y += h, w, h, FALSE);
    webLink.MoveWindow(x, y += h + 10, w, 26 * s + 3 * e, FALSE);
    moreInfoLabel.MoveWindow(x, y += 26 * s + e + 10, w, h, FALSE);
    helpLink.MoveWindow(x, y += h, w, h, FALSE);
    inHelpLabel.MoveWindow(x, y += h, w, h, FALSE);
    for (CWnd* w2 : all)
        w2->ShowWindow(SW_SHOW);
    Invalidate();
}

void COnlineLoadDLG::OnCancelCommand() { EndDialog(IDCANCEL); }
