#include "dialogs/options/TabOptions.h"

#include "dialogs/common/AppMessages.h"
#include "resources/lang/LangResourceIds.h"

namespace {

// Page 1.
constexpr int kSearchGroup = 878;
constexpr int kWord = 830;
constexpr int kSubword = 831;
constexpr int kChecks[] = {832, 834, 835, 836, 837, 917};
// Page 2.
constexpr int kFontLabels[] = {805, 806, 807};
constexpr int kSizeLabels[] = {808, 809, 810};
constexpr int kFaceLists[] = {814, 816, 818};
constexpr int kSizeLists[] = {815, 817, 819};
// Page 3.
constexpr int kSchemeLabel = 802;
constexpr int kScheme = 814;
constexpr int kLanguageLabel = 875;
constexpr int kLanguage = 815;
constexpr int kInputGroup = 876;
constexpr int kInputTop = 826;
constexpr int kInputBottom = 827;
constexpr int kListGroup = 877;
constexpr int kListTop = 828;
constexpr int kListBottom = 829;

} // namespace

IMPLEMENT_DYNAMIC(CTabOptions1, COptionsPage)

CTabOptions1::CTabOptions1(CWnd*) : COptionsPage(IDD_OPTIONS_SEARCH, IDC_SEARCH_PAGE_SCROLL) {}

std::span<const int> CTabOptions1::ControlIds() const
{
    static constexpr int ids[] = {kSearchGroup, kWord, kSubword, 832, 834, 835, 836, 837, 917};
    return ids;
}

void CTabOptions1::LayoutRows(int W, int y)
{
    const int H = (W - 2 * s) / 2;
    const int row = 15 * s + o;
    Place(kSearchGroup, s, y, W - s, 45 * s + 2 * o);
    const int y1 = y + 20 * s + o;
    Place(kWord, 5 * s, y1, H - 7 * s, row);
    Place(kSubword, H + 7 * s, y1, H - 7 * s, row);
    const int y2 = y1 + 30 * s + o;
    for (int i = 0; i < 6; ++i)
        Place(kChecks[i], s, y2 + i * (20 * s + o), W - 5 * s, row);
}

IMPLEMENT_DYNAMIC(CTabOptions2, COptionsPage)

CTabOptions2::CTabOptions2() : COptionsPage(IDD_OPTIONS_FONTS, IDC_FONTS_PAGE_SCROLL) {}

void CTabOptions2::DoDataExchange(CDataExchange* dx)
{
    COptionsPage::DoDataExchange(dx);
    for (int i = 0; i < 6; ++i)
        DDX_Control(dx, 814 + i, lists[i]);
}

std::span<const int> CTabOptions2::ControlIds() const
{
    static constexpr int ids[] = {805, 806, 807, 808, 809, 810, 814, 815, 816, 817, 818, 819};
    return ids;
}

void CTabOptions2::LayoutRows(int W, int y)
{
    const int T = 2 * (W - 2 * s) / 3;
    const int U = (W - 2 * s) / 3;
    const int row = 15 * s + o;
    int labels = y + 12 * s + o;
    for (int i = 0; i < 3; ++i) {
        if (i > 0)
            labels += 30 * s + o;
        Place(kFontLabels[i], 5 * s, labels, T - 10 * s, row);
        Place(kSizeLabels[i], T + 5 * s, labels, U - 5 * s, row);
        labels += row;
        Place(kFaceLists[i], 5 * s, labels, T - 10 * s, row);
        Place(kSizeLists[i], T + 5 * s, labels, U - 7 * s, row);
    }
}

IMPLEMENT_DYNAMIC(CTabOptions3, COptionsPage)
BEGIN_MESSAGE_MAP(CTabOptions3, COptionsPage)
    ON_CBN_SELCHANGE(kScheme, OnSchemeChanged)
    ON_CBN_SELCHANGE(kLanguage, OnLanguageChanged)
END_MESSAGE_MAP()

CTabOptions3::CTabOptions3() : COptionsPage(IDD_OPTIONS_VIEW, IDC_VIEW_PAGE_SCROLL) {}

void CTabOptions3::DoDataExchange(CDataExchange* dx)
{
    COptionsPage::DoDataExchange(dx);
    DDX_Control(dx, kScheme, schemeList);
    DDX_Control(dx, kLanguage, languageList);
}

std::span<const int> CTabOptions3::ControlIds() const
{
    static constexpr int ids[] = {kSchemeLabel, kScheme,      kLanguageLabel, kLanguage, kInputGroup,
                                  kInputTop,    kInputBottom, kListGroup,     kListTop,  kListBottom};
    return ids;
}

void CTabOptions3::LayoutRows(int W, int y)
{
    const int H = (W - 2 * s) / 2;
    const int row = 15 * s + o;
    Place(kSchemeLabel, s, y, H - 3 * s, row);
    Place(kScheme, H + 3 * s, y, H - 3 * s, row);
    const int y1 = y + 25 * s + o;
    Place(kLanguageLabel, s, y1, H - 3 * s, row);
    Place(kLanguage, H + 3 * s, y1, H - 3 * s, row);
    const int y2 = y1 + 20 * s + o;
    Place(kInputGroup, s, y2, W - s, 45 * s + 2 * o);
    const int y3 = y2 + 20 * s + o;
    Place(kInputTop, 5 * s, y3, H - 7 * s, row);
    Place(kInputBottom, H + 7 * s, y3, H - 7 * s, row);
    const int y4 = y3 + 25 * s + o;
    Place(kListGroup, s, y4, W - s, 45 * s + 2 * o);
    const int y5 = y4 + 20 * s + o;
    Place(kListTop, 5 * s, y5, H - 7 * s, row);
    Place(kListBottom, H + 7 * s, y5, H - 7 * s, row);
}

void CTabOptions3::Report(UINT message, int listId)
{
    const LRESULT index = ::SendDlgItemMessageW(m_hWnd, listId, CB_GETCURSEL, 0, 0);
    HWND tab = ::GetParent(m_hWnd);
    HWND options = tab != nullptr ? ::GetParent(tab) : nullptr;
    if (options == nullptr)
        return;
    ::SendMessageW(options, message, 0, index);
    HWND main = ::GetParent(options);
    if (main == nullptr)
        main = ::GetWindow(options, GW_OWNER);
    if (main != nullptr)
        ::SendMessageW(main, message, 0, 0);
}

void CTabOptions3::OnSchemeChanged() { Report(WM_APP_SKIN_CHANGED, kScheme); }

void CTabOptions3::OnLanguageChanged() { Report(WM_APP_UI_LANGUAGE_CHANGED, kLanguage); }
