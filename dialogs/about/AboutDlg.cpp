#include "dialogs/about/AboutDlg.h"

#include "dialogs/common/DialogGeometry.h"

#include "platform/gdi/Gdi.h"
#include "platform/kernel/KernelObject.h"
#include "platform/kernel/Process.h"
#include "platform/kernel/SystemInfo.h"
#include "platform/kernel/WideString.h"
#include "platform/resources/ResourceLoader.h"
#include "platform/shell/FullScreenDialogs.h"
#include "platform/user/Dialogs.h"
#include "resources/app/AppResourceIds.h"
#include "resources/lang/MakerSite.h"

#include <algorithm>

namespace {

constexpr COLORREF kLightYellow = 0xCCFFFF;
constexpr COLORREF kLinkBlue = 0xFF0000;
constexpr int kPictures[] = {IDC_ABOUT_LOGO, IDC_ABOUT_LOGO_HIGH, IDC_ABOUT_SIDE, IDC_ABOUT_SIDE_HIGH};
constexpr const char16_t* kSupportAddress = u"" MAKER_SUPPORT_ADDRESS;
constexpr const char16_t* kSite = u"http://" MAKER_WEB_HOST;

// Every byte of the UTF-8 text but the unreserved characters as "%XX".
std::u16string PercentEncoded(const std::u16string& text)
{
    static const char digits[] = "0123456789ABCDEF";
    std::u16string out;
    for (unsigned char c : Utf16ToUtf8(text)) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
            c == '_' || c == '~') {
            out.push_back(c);
        } else {
            out.push_back(u'%');
            out.push_back(static_cast<char16_t>(digits[c >> 4]));
            out.push_back(static_cast<char16_t>(digits[c & 15]));
        }
    }
    return out;
}

void Start(const char16_t* program, std::u16string commandLine)
{
    PROCESS_INFORMATION info{};
    if (CreateProcessW(program, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, nullptr, &info)) {
        CloseHandle(info.hProcess);
        CloseHandle(info.hThread);
    }
}

bool Portrait() { return GetSystemMetrics(SM_CYSCREEN) > GetSystemMetrics(SM_CXSCREEN); }

// A picture's tap tells the dialog as a tap on the logo; its own procedure is kept in its
// user-data slot.
LRESULT PictureProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto own = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(hwnd, GWL_USERDATA));
    if (message == WM_LBUTTONUP)
        SendMessageW(GetParent(hwnd), WM_COMMAND, MAKEWPARAM(IDC_ABOUT_LOGO, 0), 0);
    return own != nullptr ? CallWindowProcW(own, hwnd, message, wParam, lParam) : 0;
}

} // namespace

CAboutDlg::CAboutDlg() = default;

CAboutDlg::~CAboutDlg()
{
    if (textFont != nullptr)
        DeleteObject(textFont);
    if (backgroundBrush != nullptr)
        DeleteObject(backgroundBrush);
    if (markerPicture != nullptr)
        DeleteObject(markerPicture);
}

std::u16string CAboutDlg::VersionOf(const std::u16string& code)
{
    if (code.size() < 2)
        return {};
    const size_t dash = code.rfind(u'-', code.size() - 2);
    if (dash == std::u16string::npos)
        return {};
    const std::u16string digits = code.substr(dash + 1);
    std::u16string version;
    if (!digits.empty())
        version += digits.substr(0, 1);
    if (digits.size() > 1)
        version += u"." + digits.substr(1, 1);
    if (digits.size() > 2)
        version += u"." + digits.substr(2, 2);
    return version;
}

UINT CAboutDlg::TextBase(WORD language)
{
    switch (language) {
    case 7: return IDS_ABOUT_GERMAN;
    case 10: return IDS_ABOUT_SPANISH;
    case 12: return IDS_ABOUT_FRENCH;
    case 16: return IDS_ABOUT_ITALIAN;
    case 19: return IDS_ABOUT_DUTCH;
    case 21: return IDS_ABOUT_POLISH;
    case 22: return IDS_ABOUT_PORTUGUESE;
    case 25: return IDS_ABOUT_RUSSIAN;
    case 31: return IDS_ABOUT_TURKISH;
    default: return IDS_ABOUT_ENGLISH;
    }
}

std::u16string CAboutDlg::SupportMailAddress() const
{
    return u"mailto:" + std::u16string(kSupportAddress) + u"?subject=Technical%20Support&body=Product%20ID%3A%20" +
           PercentEncoded(productCode) + u"%0A%0APlease%20do%20not%20change%20first%20lines%20and%20subject!%0A%0A";
}

std::u16string CAboutDlg::RelatedProductsAddress() const
{
    return std::u16string(kSite) + u"/related-products/?softId=" + PercentEncoded(productCode) + u"&mobile=yes";
}

std::u16string CAboutDlg::SiteStartAddress() { return std::u16string(kSite) + u"/?mobile=yes"; }

std::u16string CAboutDlg::Text(UINT id) const
{
    WCHAR buffer[512] = {};
    LoadStringW(reinterpret_cast<HINSTANCE>(module), id, buffer, 512);
    return buffer;
}

std::u16string CAboutDlg::ItemText(int id) const
{
    WCHAR buffer[256] = {};
    GetDlgItemTextW(window, id, buffer, 256);
    return buffer;
}

RECT CAboutDlg::ItemRect(int id) const
{
    RECT r{};
    HWND item = GetDlgItem(window, id);
    if (item != nullptr) {
        GetWindowRect(item, &r);
        MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&r), 2);
    }
    return r;
}

void CAboutDlg::MoveItem(int id, const RECT& r)
{
    HWND item = GetDlgItem(window, id);
    if (item != nullptr)
        MoveWindow(item, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
}

int CAboutDlg::TextWidth(const std::u16string& text) const
{
    HDC dc = GetDC(window);
    HGDIOBJ previous = SelectObject(dc, textFont);
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, previous);
    ReleaseDC(window, dc);
    return size.cx;
}

int CAboutDlg::LineHeight() const
{
    HDC dc = GetDC(window);
    HGDIOBJ previous = SelectObject(dc, textFont);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, previous);
    ReleaseDC(window, dc);
    return metrics.tmHeight;
}

BOOL CAboutDlg::OnInitDialog(LPARAM)
{
    const int cx = GetSystemMetrics(SM_CXSCREEN);
    const int cy = GetSystemMetrics(SM_CYSCREEN);
    HFONT font = reinterpret_cast<HFONT>(SendDlgItemMessageW(window, IDC_ABOUT_LEGAL, WM_GETFONT, 0, 0));
    LOGFONTW lf{};
    if (font == nullptr || GetObjectW(font, sizeof(lf), &lf) == 0)
        GetObjectW(GetStockObject(SYSTEM_FONT), sizeof(lf), &lf);
    const int shrink = cx == cy && cx == 240 ? 2 : cx == cy && (cx == 320 || cx == 480) ? 3 : 0;
    lf.lfHeight = lf.lfHeight > 0 ? std::max(0, static_cast<int>(lf.lfHeight) - shrink)
                                  : std::min(0, static_cast<int>(lf.lfHeight) + shrink);
    textFont = CreateFontIndirectW(&lf);
    for (int id : {IDC_ABOUT_LEGAL, IDC_ABOUT_SUPPORT_TEXT, IDC_ABOUT_TITLE, IDC_ABOUT_PRODUCT_ID_LABEL,
                   IDC_ABOUT_PRODUCT_ID, IDC_ABOUT_SITE_LINK, IDC_ABOUT_SUPPORT_LINK})
        SendDlgItemMessageW(window, id, WM_SETFONT, reinterpret_cast<WPARAM>(textFont), FALSE);
    backgroundBrush = CreateSolidBrush(kLightYellow);
    markerPicture = LoadBitmapW(reinterpret_cast<HINSTANCE>(module),
                                MAKEINTRESOURCEW(cx >= 480 ? IDB_ABOUT_MARKER_HIGH : IDB_ABOUT_MARKER));
    SHMENUBARINFO bar{};
    bar.cbSize = sizeof(bar);
    bar.hwndParent = window;
    bar.dwFlags = SHCMBF_EMPTYBAR | SHCMBF_HIDESIPBUTTON;
    bar.hInstRes = reinterpret_cast<HINSTANCE>(module);
    if (SHCreateMenuBar(&bar))
        menuBar = bar.hwndMB;
    InitFullScreenPage(window);

    const UINT base = TextBase(languageNumber);
    std::u16string title = productTitle + u" " + Text(base) + u" " + VersionOf(productCode);
    if (pairText != nullptr)
        title += pairText;
    title += u"\n";
    SetDlgItemTextW(window, IDC_ABOUT_TITLE, title.c_str());
    SetDlgItemTextW(window, IDC_ABOUT_RELATED_LINK, Text(base + 3).c_str());
    SetDlgItemTextW(window, IDC_ABOUT_SUPPORT_TEXT, Text(base + 4).c_str());
    SetDlgItemTextW(window, IDC_ABOUT_LEGAL, Text(base + 5).c_str());
    SetDlgItemTextW(window, IDC_ABOUT_PRODUCT_ID_LABEL, Text(base + 6).c_str());
    ShowPictures();
    RECT support = ItemRect(IDC_ABOUT_SUPPORT_TEXT);
    support.bottom = support.top + 2 * (support.bottom - support.top);
    MoveItem(IDC_ABOUT_SUPPORT_TEXT, support);
    SetSupportTextBreak(TRUE);
    for (int id : {IDC_ABOUT_RELATED_LINK, IDC_ABOUT_SUPPORT_LINK, IDC_ABOUT_SITE_LINK})
        SizeLinkToText(id);
    SetDlgItemTextW(window, IDC_ABOUT_PRODUCT_ID, productCode.c_str());
    SubclassPictures();
    FitToWorkArea(TRUE);
    return TRUE;
}

void CAboutDlg::ShowPictures()
{
    const bool portrait = Portrait();
    const bool high = GetSystemMetrics(SM_CXSCREEN) >= 480;
    const int shown = portrait ? (high ? IDC_ABOUT_LOGO_HIGH : IDC_ABOUT_LOGO)
                               : (high ? IDC_ABOUT_SIDE_HIGH : IDC_ABOUT_SIDE);
    for (int id : kPictures)
        ShowWindow(GetDlgItem(window, id), id == shown ? SW_SHOW : SW_HIDE);
}

void CAboutDlg::SubclassPictures()
{
    for (int id : kPictures) {
        HWND picture = GetDlgItem(window, id);
        if (picture == nullptr)
            continue;
        const LONG_PTR own = GetWindowLongPtrW(picture, GWL_WNDPROC);
        SetWindowLongPtrW(picture, GWL_USERDATA, own);
        SetWindowLongPtrW(picture, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&PictureProc));
    }
}

void CAboutDlg::RestorePictureProcs()
{
    for (int id : kPictures) {
        HWND picture = GetDlgItem(window, id);
        const LONG_PTR own = picture != nullptr ? GetWindowLongPtrW(picture, GWL_USERDATA) : 0;
        if (own != 0)
            SetWindowLongPtrW(picture, GWL_WNDPROC, own);
    }
}

BOOL CAboutDlg::Cleanup()
{
    RestorePictureProcs();
    // The pictures that the template's statics loaded are the dialog's to free: each is
    // taken out of its static first, so that no control is left with a freed bitmap.
    for (int id : kPictures) {
        HWND picture = GetDlgItem(window, id);
        if (picture == nullptr)
            continue;
        auto bitmap = reinterpret_cast<HGDIOBJ>(SendMessageW(picture, STM_SETIMAGE, IMAGE_BITMAP, 0));
        if (bitmap != nullptr)
            DeleteObject(bitmap);
    }
    return TRUE;
}

BOOL CAboutDlg::OnCommand(WPARAM wParam, LPARAM)
{
    switch (LOWORD(wParam)) {
    case IDOK:
        Cleanup();
        EndDialog(window, 1);
        break;
    case IDC_ABOUT_SUPPORT_LINK: Start(u"\\Windows\\tmail.exe", SupportMailAddress()); break;
    case IDC_ABOUT_LOGO:
    case IDC_ABOUT_SITE_LINK: Start(u"\\Windows\\iexplore.exe", SiteStartAddress()); break;
    case IDC_ABOUT_RELATED_LINK: Start(u"\\Windows\\iexplore.exe", RelatedProductsAddress()); break;
    default: break;
    }
    return TRUE;
}

BOOL CAboutDlg::OnDrawItem(WPARAM, LPARAM lParam)
{
    const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    if (item == nullptr || (item->CtlID != IDC_ABOUT_RELATED_LINK && item->CtlID != IDC_ABOUT_SUPPORT_LINK &&
                            item->CtlID != IDC_ABOUT_SITE_LINK))
        return TRUE;
    HDC dc = item->hDC;
    LOGFONTW lf{};
    GetObjectW(textFont, sizeof(lf), &lf);
    lf.lfUnderline = (item->itemState & ODS_SELECTED) != 0 ? 1 : 0;
    HFONT font = CreateFontIndirectW(&lf);
    HGDIOBJ previous = SelectObject(dc, font);
    RECT r = item->rcItem;
    HBRUSH yellow = CreateSolidBrush(kLightYellow);
    FillRect(dc, &r, yellow);
    DeleteObject(yellow);
    WCHAR text[128] = {};
    GetWindowTextW(item->hwndItem, text, 128);
    SetTextColor(dc, kLinkBlue);
    SetBkMode(dc, TRANSPARENT);
    ExtTextOutW(dc, r.left, r.top, 0, nullptr, text, static_cast<UINT>(WideLength(text)), nullptr);
    if (item->CtlID == IDC_ABOUT_RELATED_LINK && markerPicture != nullptr) {
        SIZE whole{};
        SIZE dots{};
        GetTextExtentPoint32W(dc, text, static_cast<int>(WideLength(text)), &whole);
        GetTextExtentPoint32W(dc, u"...", 3, &dots);
        BITMAP marker{};
        GetObjectW(markerPicture, sizeof(marker), &marker);
        const RECT at{r.left + whole.cx - dots.cx, r.bottom - 2 - marker.bmHeight, r.right, r.bottom};
        DrawBitmapInRect(dc, markerPicture, at, FALSE);
    }
    SelectObject(dc, previous);
    DeleteObject(font);
    return TRUE;
}

INT_PTR CAboutDlg::OnEraseBkgnd(WPARAM wParam, LPARAM)
{
    RECT client{};
    GetClientRect(window, &client);
    FillRect(reinterpret_cast<HDC>(wParam), &client, backgroundBrush);
    return TRUE;
}

INT_PTR CAboutDlg::OnCtlColorStatic(WPARAM wParam, LPARAM)
{
    SetBkColor(reinterpret_cast<HDC>(wParam), kLightYellow);
    return reinterpret_cast<INT_PTR>(backgroundBrush);
}

BOOL CAboutDlg::OnSettingChange(WPARAM wParam, LPARAM)
{
    if (wParam == SETTINGCHANGE_RESET)
        FitToWorkArea(FALSE);
    return TRUE;
}

BOOL CAboutDlg::OnSize(WPARAM, LPARAM)
{
    LayoutControls();
    return TRUE;
}

void CAboutDlg::FitToWorkArea(BOOL force)
{
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    const int width = work.right - work.left + GetSystemMetrics(SM_CXVSCROLL);
    int height = work.bottom - work.top;
    RECT bar{};
    if (menuBar != nullptr && GetWindowRect(menuBar, &bar))
        height -= bar.bottom - bar.top;
    if (!force && width == lastWidth && height == lastHeight)
        return;
    lastWidth = width;
    lastHeight = height;
    MoveWindow(window, work.left, work.top, width, height, TRUE);
    LayoutForOrientation(Portrait() ? TRUE : FALSE);
}

void CAboutDlg::SetSupportTextBreak(BOOL lineBreak)
{
    std::u16string sentence = ItemText(IDC_ABOUT_SUPPORT_TEXT).substr(0, 255);
    const std::u16string address = ItemText(IDC_ABOUT_SUPPORT_LINK);
    const size_t at = address.empty() ? std::u16string::npos : sentence.rfind(address);
    if (at != std::u16string::npos && at > 0)
        sentence[at - 1] = lineBreak ? u'\n' : u' ';
    SetDlgItemTextW(window, IDC_ABOUT_SUPPORT_TEXT, sentence.c_str());
    PlaceLinks(TRUE);
}

void CAboutDlg::SizeLinkToText(int id)
{
    const std::u16string text = ItemText(id).substr(0, 127);
    HWND item = GetDlgItem(window, id);
    if (item == nullptr)
        return;
    HDC dc = GetDC(item);
    HFONT font = reinterpret_cast<HFONT>(SendMessageW(item, WM_GETFONT, 0, 0));
    HGDIOBJ previous = SelectObject(dc, font != nullptr ? static_cast<HGDIOBJ>(font) : GetStockObject(SYSTEM_FONT));
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, previous);
    ReleaseDC(item, dc);
    RECT r = ItemRect(id);
    MoveWindow(item, r.left, r.top, size.cx + 4, size.cy, TRUE);
}

void CAboutDlg::PlaceLinks(BOOL supportOnly)
{
    const int line = LineHeight();
    const RECT sentence = ItemRect(IDC_ABOUT_SUPPORT_TEXT);
    const RECT link = ItemRect(IDC_ABOUT_SUPPORT_LINK);
    const std::u16string text = ItemText(IDC_ABOUT_SUPPORT_TEXT);
    const std::u16string address = ItemText(IDC_ABOUT_SUPPORT_LINK);
    const int width = sentence.right - sentence.left;
    RECT placed = link;
    const int linkWidth = link.right - link.left;
    const int linkHeight = link.bottom - link.top;
    if (text.find(u'\n') != std::u16string::npos) {
        placed.left = sentence.left + (width - TextWidth(address)) / 2;
        placed.top = sentence.top + line;
    } else {
        const std::u16string before = text.size() >= address.size() ? text.substr(0, text.size() - address.size()) : text;
        placed.left = sentence.left + (width - TextWidth(text)) / 2 + TextWidth(before);
        placed.top = sentence.top;
    }
    placed.right = placed.left + linkWidth;
    placed.bottom = placed.top + linkHeight;
    MoveItem(IDC_ABOUT_SUPPORT_LINK, placed);
    if (supportOnly)
        return;
    const std::u16string legal = ItemText(IDC_ABOUT_LEGAL);
    const size_t first = legal.find(u'\n');
    const size_t second = first == std::u16string::npos ? std::u16string::npos : legal.find(u'\n', first + 1);
    if (first == std::u16string::npos)
        return;
    const std::u16string line2 = legal.substr(first + 1, second == std::u16string::npos ? std::u16string::npos
                                                                                        : second - first - 1);
    const std::u16string site = ItemText(IDC_ABOUT_SITE_LINK);
    const RECT notice = ItemRect(IDC_ABOUT_LEGAL);
    const RECT siteLink = ItemRect(IDC_ABOUT_SITE_LINK);
    const std::u16string lead = line2.size() >= site.size() ? line2.substr(0, line2.size() - site.size()) : line2;
    RECT s = siteLink;
    s.left = notice.left + (notice.right - notice.left - TextWidth(line2)) / 2 + TextWidth(lead);
    s.top = notice.top + line;
    s.right = s.left + (siteLink.right - siteLink.left);
    s.bottom = s.top + (siteLink.bottom - siteLink.top);
    MoveItem(IDC_ABOUT_SITE_LINK, s);
}

void CAboutDlg::LayoutControls()
{
    ShowPictures();
    squareScreen = GetSystemMetrics(SM_CXSCREEN) == GetSystemMetrics(SM_CYSCREEN) ? 1 : 0;
    const bool portrait = Portrait();
    RECT client{};
    GetClientRect(window, &client);
    const int available = std::min(static_cast<int>(client.right), GetSystemMetrics(SM_CXSCREEN));
    const int offset = portrait ? 0 : (highResolution ? 50 : 25);
    for (int id : {IDC_ABOUT_LOGO, IDC_ABOUT_LOGO_HIGH, IDC_ABOUT_SIDE, IDC_ABOUT_SIDE_HIGH, IDC_ABOUT_TITLE,
                   IDC_ABOUT_RELATED_LINK, IDC_ABOUT_PRODUCT_ID_LABEL, IDC_ABOUT_LEGAL, IDC_ABOUT_SUPPORT_TEXT}) {
        const bool side = id == IDC_ABOUT_SIDE || id == IDC_ABOUT_SIDE_HIGH;
        const bool logo = id == IDC_ABOUT_LOGO || id == IDC_ABOUT_LOGO_HIGH;
        if ((portrait && side) || (!portrait && logo))
            continue;
        RECT r = ItemRect(id);
        const int w = r.right - r.left;
        if (id == IDC_ABOUT_PRODUCT_ID_LABEL) {
            // The label and the product-ID box as one centred group: label, 4 pixels, box.
            const int labelWidth = highResolution ? 160 : 80;
            RECT box = ItemRect(IDC_ABOUT_PRODUCT_ID);
            const int boxWidth = box.right - box.left;
            const int left = offset + (available - (labelWidth + 4 + boxWidth)) / 2;
            MoveItem(id, RECT{left, r.top, left + labelWidth, r.bottom});
            MoveItem(IDC_ABOUT_PRODUCT_ID, RECT{left + labelWidth + 4, box.top, left + labelWidth + 4 + boxWidth,
                                                box.bottom});
            continue;
        }
        const int x = side ? 0 : offset + (available - w) / 2;
        MoveItem(id, RECT{x, r.top, x + w, r.bottom});
    }
    PlaceLinks(FALSE);
    if (!portrait && squareScreen)
        AdjustSquareLandscape();
}

void CAboutDlg::AdjustSquareLandscape()
{
    const bool high = highResolution != 0;
    const RECT picture = ItemRect(high ? IDC_ABOUT_SIDE_HIGH : IDC_ABOUT_SIDE);
    RECT client{};
    GetClientRect(window, &client);
    const int P = picture.right;
    const int R = client.right;
    for (int id : {IDC_ABOUT_LEGAL, IDC_ABOUT_SUPPORT_TEXT}) {
        RECT r = ItemRect(id);
        r.left = P + (high ? 4 : 2);
        r.right = r.left + R - P - (high ? 8 : 4);
        if (id == IDC_ABOUT_SUPPORT_TEXT) {
            r.top -= high ? 2 : 3;
            r.bottom -= high ? 2 : 3;
        }
        r.bottom += high ? 22 : 11;
        MoveItem(id, r);
    }
    // The links go back over their texts in the widened boxes: this platform's font
    // metrics are not those the fixed offsets were made for.
    PlaceLinks(FALSE);
}

void CAboutDlg::LayoutForOrientation(BOOL portrait)
{
    if ((portrait ? 1 : 0) == portraitLaidOut)
        return;
    SetSupportTextBreak(TRUE);
    static const int moved[] = {IDC_ABOUT_TITLE,  IDC_ABOUT_RELATED_LINK, IDC_ABOUT_LEGAL,
                                IDC_ABOUT_SITE_LINK, IDC_ABOUT_SUPPORT_TEXT, IDC_ABOUT_SUPPORT_LINK};
    const RECT title = ItemRect(IDC_ABOUT_TITLE);
    auto shift = [this](int id, int dy) {
        RECT r = ItemRect(id);
        r.top += dy;
        r.bottom += dy;
        MoveItem(id, r);
    };
    if (portrait) {
        const int dy = savedTitleTop - title.top;
        for (int id : moved)
            shift(id, dy);
        const int idDy = savedIdTop - ItemRect(IDC_ABOUT_PRODUCT_ID).top;
        shift(IDC_ABOUT_PRODUCT_ID, idDy);
        shift(IDC_ABOUT_PRODUCT_ID_LABEL, idDy);
    } else {
        savedTitleTop = title.top;
        const int dy = 4 - title.top;
        const RECT picture = ItemRect(highResolution ? IDC_ABOUT_SIDE_HIGH : IDC_ABOUT_SIDE);
        RECT client{};
        GetClientRect(window, &client);
        for (int id : moved) {
            RECT r = ItemRect(id);
            r.top += dy;
            r.bottom += dy;
            if (id != IDC_ABOUT_LEGAL && id != IDC_ABOUT_SUPPORT_TEXT && r.left < picture.right) {
                r.left = picture.right + (highResolution ? 2 : 1);
                r.right = client.right - (highResolution ? 30 : 15);
            }
            MoveItem(id, r);
        }
        savedIdTop = ItemRect(IDC_ABOUT_PRODUCT_ID).top;
        if (GetSystemMetrics(SM_CXSCREEN) == GetSystemMetrics(SM_CYSCREEN))
            MoveForSquareLandscape(picture.right, client.right);
        else {
            const int up = highResolution ? 104 : 57;
            shift(IDC_ABOUT_PRODUCT_ID, -up);
            shift(IDC_ABOUT_PRODUCT_ID_LABEL, -up);
        }
    }
    portraitLaidOut = portrait ? 1 : 0;
}

void CAboutDlg::MoveForSquareLandscape(int P, int R)
{
    const bool high = highResolution != 0;
    const bool on320 = square320 != 0;
    RECT title = ItemRect(IDC_ABOUT_TITLE);
    if (title.left < P && !high) {
        title.bottom += 20;
        MoveItem(IDC_ABOUT_TITLE, title);
        for (int id : {IDC_ABOUT_RELATED_LINK, IDC_ABOUT_LEGAL, IDC_ABOUT_SITE_LINK, IDC_ABOUT_SUPPORT_TEXT,
                       IDC_ABOUT_SUPPORT_LINK}) {
            RECT r = ItemRect(id);
            r.top += 20;
            r.bottom += 20;
            MoveItem(id, r);
        }
    }
    RECT box = ItemRect(IDC_ABOUT_PRODUCT_ID);
    const int x = box.left;
    const int boxHeight = box.bottom - box.top;
    if (on320) {
        box.left = x + 45;
        box.top -= 53;
        box.right = box.left + (R - x - 65);
        box.bottom = box.top + boxHeight - 4;
    } else {
        box.left = x + (high ? 40 : 30);
        box.top -= high ? 104 : 37;
        box.right = box.left + (R - x - (high ? 70 : 45));
        box.bottom = box.top + boxHeight;
    }
    MoveItem(IDC_ABOUT_PRODUCT_ID, box);
    RECT label = ItemRect(IDC_ABOUT_PRODUCT_ID_LABEL);
    const int labelWidth = label.right - label.left - (on320 ? 5 : high ? 10 : 0);
    const int labelHeight = label.bottom - label.top;
    label.left = P + (high ? 2 : 1);
    label.top -= on320 ? 57 : high ? 104 : 37;
    label.right = label.left + labelWidth;
    label.bottom = label.top + labelHeight;
    MoveItem(IDC_ABOUT_PRODUCT_ID_LABEL, label);
}

INT_PTR ShowAboutDialog(HWND parent, const WCHAR* productTitle, const WCHAR* productCode, WORD languageNumber,
                        HMODULE module, const WCHAR* pairText)
{
    CAboutDlg dialog;
    dialog.productTitle = productTitle != nullptr ? productTitle : u"";
    dialog.productCode = std::u16string(productCode != nullptr ? productCode : u"").substr(0, 127);
    dialog.languageNumber = languageNumber;
    dialog.pairText = pairText;
    return dialog.DoModal(IDD_ABOUT, parent, module, 0);
}
