#include "dialogs/options/MyTabCtrl2.h"

#include "appcore/fonts/LanguageNames.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/Dialogs.h"
#include "resources/lang/LangResourceIds.h"

#include <string>

namespace {

constexpr int kChecks[] = {832, 834, 835, 836, 837, 917};
constexpr const char16_t* kInterfaceLanguages[] = {u"English",    u"Deutsch",  u"Русский", u"Française",
                                                   u"Española",   u"Nederlands", u"Italiano", u"Polski",
                                                   u"Português", u"Türkçe"};
constexpr int kFontSizes[] = {8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 22, 24};

DWORD* CheckField(CAppSettings& a, int i)
{
    DWORD* fields[] = {&a.tab1_check_0, &a.tab1_check_1, &a.tab1_check_2,
                       &a.tab1_check_3, &a.tab1_check_4, &a.tab1_check_5};
    return fields[i];
}

std::u16string ItemText(HWND list, LRESULT index)
{
    const LRESULT length = ::SendMessageW(list, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length <= 0)
        return {};
    std::u16string text(static_cast<size_t>(length) + 1, u'\0');
    ::SendMessageW(list, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(length));
    return text;
}

// The selected entry's text; empty when nothing is selected.
std::u16string SelectedText(HWND list)
{
    const LRESULT index = ::SendMessageW(list, CB_GETCURSEL, 0, 0);
    return index < 0 ? std::u16string() : ItemText(list, index);
}

} // namespace

IMPLEMENT_DYNAMIC(CMyTabCtrl2, CTabCtrl)
BEGIN_MESSAGE_MAP(CMyTabCtrl2, CTabCtrl)
    ON_WM_LBUTTONDOWN()
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CMyTabCtrl2::CMyTabCtrl2()
    : page1(std::make_unique<CTabOptions1>(this)), page2(std::make_unique<CTabOptions2>()),
      page3(std::make_unique<CTabOptions3>())
{
}

CMyTabCtrl2::~CMyTabCtrl2() = default;

CDialog* CMyTabCtrl2::Page(int index) const
{
    switch (index) {
    case 0: return page1.get();
    case 1: return page2.get();
    case 2: return page3.get();
    default: return nullptr;
    }
}

HWND CMyTabCtrl2::PageWindow(int index) const
{
    CDialog* page = Page(index);
    return page != nullptr ? page->m_hWnd : nullptr;
}

void CMyTabCtrl2::FillPages()
{
    shown = 0;
    page1->Create(IDD_OPTIONS_SEARCH, this);
    page2->Create(IDD_OPTIONS_FONTS, this);
    page3->Create(IDD_OPTIONS_VIEW, this);
    HWND p1 = page1->m_hWnd;
    HWND p2 = page2->m_hWnd;
    HWND p3 = page3->m_hWnd;

    HWND languages = ::GetDlgItem(p3, 815);
    for (const char16_t* text : kInterfaceLanguages)
        ::SendMessageW(languages, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    ::SendMessageW(languages, CB_SETCURSEL, settings->tab1_lang, 0);

    auto radio = [](HWND page, int first, int second, DWORD value) {
        if (value == 0)
            CheckRadioButton(page, first, second, first);
        else if (value == 1)
            CheckRadioButton(page, first, second, second);
    };
    radio(p3, 826, 827, settings->tab1_radio);
    radio(p3, 828, 829, settings->tab1_radio2);
    radio(p1, 830, 831, settings->tab1_radio3);
    for (int i = 0; i < 6; ++i)
        CheckDlgButton(p1, kChecks[i], *CheckField(*settings, i) != 0 ? BST_CHECKED : BST_UNCHECKED);

    FillFaceCombo(814, 0);
    FillSizeCombo(815, 0);
    FillFaceCombo(816, 1);
    FillSizeCombo(817, 1);
    if (!settings->transcriptionAvailable)
        for (int id : {818, 819, 807, 810})
            ::EnableWindow(::GetDlgItem(p2, id), FALSE);
    FillFaceCombo(818, 3);
    FillSizeCombo(819, 3);
    ::SetDlgItemTextW(p2, 805, GetLanguageName(settings->GetLanguageId(TRUE), strings));
    ::SetDlgItemTextW(p2, 806, GetLanguageName(settings->GetLanguageId(FALSE), strings));
    ::SetDlgItemTextW(p2, 807, strings != nullptr ? strings->GetString(1268) : u"");

    HWND schemes = ::GetDlgItem(p3, 814);
    for (UINT id : {1099u, 1101u, 1102u}) {
        const std::u16string text = strings != nullptr ? std::u16string(strings->GetString(id)) : std::u16string();
        ::SendMessageW(schemes, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    ::SendMessageW(schemes, CB_SETCURSEL, settings->tab3_combo_0, 0);

    ::ShowWindow(p1, SW_SHOW);
    ::ShowWindow(p2, SW_HIDE);
    ::ShowWindow(p3, SW_HIDE);
    PlacePages();
}

int CMyTabCtrl2::AddFontFace(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM list)
{
    HWND combo = reinterpret_cast<HWND>(list);
    if (::SendMessageW(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(font->lfFaceName)) < 0)
        ::SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(font->lfFaceName));
    return 1;
}

void CMyTabCtrl2::FillFaceCombo(int comboId, int font)
{
    HWND combo = ::GetDlgItem(page2->m_hWnd, comboId);
    HDC dc = ::GetDC(m_hWnd);
    EnumFontsW(dc, nullptr, &CMyTabCtrl2::AddFontFace, reinterpret_cast<LPARAM>(combo));
    ::ReleaseDC(m_hWnd, dc);
    const std::u16string face = settings->GetFontName(font);
    ::SendMessageW(combo, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(face.c_str()));
}

void CMyTabCtrl2::FillSizeCombo(int comboId, int font)
{
    HWND combo = ::GetDlgItem(page2->m_hWnd, comboId);
    const int size = static_cast<int>(settings->GetFontSize(font));
    for (int i = 0; i < static_cast<int>(std::size(kFontSizes)); ++i) {
        const std::string digits = std::to_string(kFontSizes[i]);
        const std::u16string text(digits.begin(), digits.end());
        ::SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        if (kFontSizes[i] == size)
            ::SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
    }
}

void CMyTabCtrl2::ReadFaceCombo(int comboId, int font)
{
    const std::u16string face = SelectedText(::GetDlgItem(page2->m_hWnd, comboId));
    if (!face.empty())
        settings->SetFontName(font, face);
}

void CMyTabCtrl2::ReadSizeCombo(int comboId, int font)
{
    const std::u16string text = SelectedText(::GetDlgItem(page2->m_hWnd, comboId));
    DWORD size = 0;
    for (char16_t c : text) {
        if (c < u'0' || c > u'9') {
            size = 0;
            break;
        }
        size = size * 10 + static_cast<DWORD>(c - u'0');
    }
    if (size != 0)
        settings->SetFontSize(font, size);
}

void CMyTabCtrl2::ReadPages()
{
    HWND p1 = page1->m_hWnd;
    HWND p3 = page3->m_hWnd;
    settings->tab1_lang = static_cast<DWORD>(::SendDlgItemMessageW(p3, 815, CB_GETCURSEL, 0, 0));
    settings->tab1_radio = IsDlgButtonChecked(p3, 826) == BST_CHECKED ? 0 : 1;
    settings->tab1_radio2 = IsDlgButtonChecked(p3, 828) == BST_CHECKED ? 0 : 1;
    settings->tab1_radio3 = IsDlgButtonChecked(p1, 830) == BST_CHECKED ? 0 : 1;
    for (int i = 0; i < 6; ++i)
        *CheckField(*settings, i) = IsDlgButtonChecked(p1, kChecks[i]) == BST_CHECKED ? 1 : 0;
    for (int font : {0, 1, 3})
        settings->SetFontClearType(font, FALSE);
    ReadFaceCombo(814, 0);
    ReadSizeCombo(815, 0);
    ReadFaceCombo(816, 1);
    ReadSizeCombo(817, 1);
    ReadFaceCombo(818, 3);
    ReadSizeCombo(819, 3);
    settings->tab3_combo_0 = static_cast<DWORD>(::SendDlgItemMessageW(p3, 814, CB_GETCURSEL, 0, 0));
}

void CMyTabCtrl2::PlacePages()
{
    const int f = settings != nullptr ? static_cast<int>(settings->scale) : 1;
    RECT client{};
    GetClientRect(&client);
    for (int i = 0; i < kPageCount; ++i) {
        HWND page = PageWindow(i);
        if (page != nullptr)
            ::MoveWindow(page, client.left + 5 * f, client.top + 5 * f, client.right - client.left - 10 * f,
                         client.bottom - client.top - 35 * f, TRUE);
    }
}

void CMyTabCtrl2::OnLButtonDown(UINT, CPoint)
{
    Default();
    const int selected = GetCurSel();
    if (selected == shown || selected < 0 || selected >= kPageCount)
        return;
    ::ShowWindow(PageWindow(shown), SW_HIDE);
    shown = selected;
    ::ShowWindow(PageWindow(shown), SW_SHOW);
    ::SetFocus(PageWindow(shown));
}

void CMyTabCtrl2::OnSize(UINT, int, int)
{
    Default();
    if (page1->m_hWnd != nullptr)
        PlacePages();
}

BOOL CMyTabCtrl2::OnEraseBkgnd(CDC* dc)
{
    Default();
    RECT client{};
    GetClientRect(&client);
    ::FillRect(dc->m_hDC, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    return TRUE;
}
