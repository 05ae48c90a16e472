#include "dialogs/options/OptionsDlg.h"

#include "appcore/pictures/BitmapScaling.h"
#include "dialogs/common/AppMessages.h"
#include "dialogs/common/HelpContents.h"
#include "platform/afx/AfxApp.h"
#include "platform/gdi/Gdi.h"
#include "platform/shell/FullScreenDialogs.h"
#include "platform/user/CommonControls.h"
#include "resources/skin/SkinResourceIds.h"

namespace {

constexpr int IDC_OPTIONS_TABS = 825;
constexpr WPARAM kCommonControlsVersion = 0x20c;

} // namespace

IMPLEMENT_DYNAMIC(COptionsDlg, CDialog)
BEGIN_MESSAGE_MAP(COptionsDlg, CDialog)
    ON_WM_DESTROY()
    ON_MESSAGE(WM_APP_UI_LANGUAGE_CHANGED, OnUiLanguageChanged)
    ON_MESSAGE(WM_APP_SKIN_CHANGED, OnSkinChanged)
    ON_MESSAGE(WM_HELP, OnHelp)
    ON_WM_SIZE()
END_MESSAGE_MAP()

COptionsDlg::COptionsDlg(CWnd* parent) : CDialog(IDD_OPTIONS, parent) {}

COptionsDlg::~COptionsDlg() = default;

void COptionsDlg::DoDataExchange(CDataExchange* dx) { DDX_Control(dx, IDC_OPTIONS_TABS, tabs); }

void COptionsDlg::AddTabs()
{
    for (int i = 0; i < 3; ++i) {
        WCHAR text[50] = {};
        if (strings != nullptr) {
            const WCHAR* s = strings->GetString(1082 + static_cast<UINT>(i));
            for (int k = 0; k < 49 && s[k] != 0; ++k)
                text[k] = s[k];
        }
        tabs.InsertItem(i, text, i);
    }
}

BOOL COptionsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    tabs.SendMessage(CCM_SETVERSION, kCommonControlsVersion, 0);
    const int f = settings != nullptr ? static_cast<int>(settings->scale) : 1;
    HDC dc = ::GetDC(tabs.m_hWnd);
    // 24-bit, so that a low-resolution skin's strip can be enlarged to the images' size.
    HBITMAP strip = skinPicture.Load(45, 15, dc, IDR_OPTIONS_TABS, TRUE);
    ::ReleaseDC(tabs.m_hWnd, dc);
    BITMAP size{};
    HBITMAP enlarged = nullptr;
    if (strip != nullptr && GetObjectW(strip, sizeof(size), &size) != 0 && size.bmHeight < 15 * f)
        enlarged = ScaleBitmap(strip, static_cast<UINT>(45 * f), static_cast<UINT>(15 * f));
    if (strip != nullptr && tabImages.Create(15 * f, 15 * f, ILC_MASK | ILC_COLOR24, 3, 0)) {
        ImageList_AddMasked(tabImages.m_hImageList, enlarged != nullptr ? enlarged : strip, RGB(0, 0, 0));
        tabs.SendMessage(TCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(tabImages.m_hImageList));
    }
    if (enlarged != nullptr)
        DeleteObject(enlarged);
    RECT window{};
    GetWindowRect(&window);
    tabs.MoveWindow(0, 0, window.right, window.bottom - 26 * f, TRUE);
    AddTabs();
    tabs.SetSettings(settings);
    tabs.SetStrings(strings);
    settings->Load();
    HINSTANCE previous = AfxGetResourceHandle();
    HMODULE module = strings != nullptr ? strings->GetModule() : nullptr;
    if (module != nullptr)
        AfxSetResourceHandle(reinterpret_cast<HINSTANCE>(module));
    tabs.FillPages();
    AfxSetResourceHandle(previous);
    SHINITDLGINFO info{SHIDIM_FLAGS, m_hWnd, SHIDIF_DONEBUTTON | SHIDIF_SIZEDLGFULLSCREEN | SHIDIF_SIPDOWN};
    SHInitDialog(&info);
    SHMENUBARINFO bar{};
    bar.cbSize = sizeof(bar);
    bar.hwndParent = m_hWnd;
    bar.dwFlags = SHCMBF_EMPTYBAR | SHCMBF_HIDESIPBUTTON;
    bar.hInstRes = reinterpret_cast<HINSTANCE>(module);
    if (SHCreateMenuBar(&bar))
        menuBar = bar.hwndMB;
    SendMessage(WM_SIZE);
    return TRUE;
}

void COptionsDlg::OnSize(UINT, int, int)
{
    Default();
    if (tabs.m_hWnd == nullptr)
        return;
    RECT client{};
    GetClientRect(&client);
    // The shell's menu bar stands inside the client area, along its bottom.
    RECT bar{};
    if (menuBar != nullptr && ::GetWindowRect(menuBar, &bar)) {
        POINT top{bar.left, bar.top};
        ::ScreenToClient(m_hWnd, &top);
        if (top.y < client.bottom)
            client.bottom = top.y;
    }
    tabs.MoveWindow(0, 0, client.right, client.bottom, TRUE);
}

void COptionsDlg::OnOK()
{
    tabs.ReadPages();
    settings->Save();
    EndDialog(IDOK);
}

void COptionsDlg::OnDestroy()
{
    CWnd* parent = GetParent();
    HWND target = parent != nullptr ? parent->m_hWnd : ::GetWindow(m_hWnd, GW_OWNER);
    if (target != nullptr)
        ::SendMessageW(target, WM_APP_OPTIONS_CLOSED, 0, 0);
    Default();
}

LRESULT COptionsDlg::OnUiLanguageChanged(WPARAM, LPARAM index)
{
    settings->tab1_lang = static_cast<DWORD>(index);
    return 0;
}

LRESULT COptionsDlg::OnSkinChanged(WPARAM, LPARAM index)
{
    settings->tab3_combo_0 = static_cast<DWORD>(index);
    return 0;
}

LRESULT COptionsDlg::OnHelp(WPARAM, LPARAM)
{
    OpenHelpContents(*settings);
    return TRUE;
}
