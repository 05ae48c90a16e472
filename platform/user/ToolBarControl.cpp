// The tool bar (CommonControls.h says what it does). Buttons are laid out left to right:
// a button is as wide as the button size (or its text with TBSTYLE_AUTOSIZE), a separator
// a quarter of that.

#include "platform/user/CommonControls.h"
#include "platform/user/ControlSupport.h"
#include "platform/user/SystemClasses.h"
#include "platform/user/ToolBarInternal.h"

#include "platform/resources/ResourceToolBar.h"

#include <algorithm>
#include <vector>

namespace {

struct Button {
    TBBUTTON b{};
    std::u16string text;
};

struct ToolBarState {
    std::vector<Button> buttons;
    SIZE bitmap{16, 16};
    SIZE button{0, 0}; // 0: the bitmap size plus the padding
    HIMAGELIST images = nullptr;
    bool ownsImages = false;
    HIMAGELIST disabled = nullptr;
    int pressed = -1; // the button the pen went down on
    bool inside = false;
    HFONT font = nullptr;

    ToolBarState() = default;
    ToolBarState(const ToolBarState&) = delete;
    ToolBarState& operator=(const ToolBarState&) = delete;
    // The image list the tool bar made for itself goes with it.
    ~ToolBarState()
    {
        if (ownsImages)
            ImageList_Destroy(images);
    }
};

using State = ControlState<ToolBarState>;

int Count(const ToolBarState* s) { return static_cast<int>(s->buttons.size()); }
bool Separator(const Button& b) { return (b.b.fsStyle & TBSTYLE_SEP) != 0; }

SIZE ButtonSize(const ToolBarState* s)
{
    if (s->button.cx > 0 && s->button.cy > 0)
        return s->button;
    return SIZE{s->bitmap.cx + 7 * ControlScale(), s->bitmap.cy + 6 * ControlScale()};
}

int TextWidth(const ToolBarState* s, const std::u16string& t) { return FontMeasure(s->font).Width(t); }

std::vector<RECT> Layout(const ToolBarState* s)
{
    std::vector<RECT> rects;
    SIZE size = ButtonSize(s);
    int x = 0;
    for (const Button& b : s->buttons) {
        int w = size.cx;
        if ((b.b.fsState & TBSTATE_HIDDEN) != 0)
            w = 0;
        else if (Separator(b))
            w = std::max(2, static_cast<int>(size.cx / 4));
        else if (!b.text.empty() && (b.b.fsStyle & TBSTYLE_AUTOSIZE) != 0)
            w = TextWidth(s, b.text) + 12 * ControlScale();
        rects.push_back(RECT{x, 0, x + w, size.cy});
        x += w;
    }
    return rects;
}

int IndexOf(const ToolBarState* s, WPARAM id)
{
    for (int i = 0; i < Count(s); ++i)
        if (!Separator(s->buttons[static_cast<size_t>(i)]) &&
            s->buttons[static_cast<size_t>(i)].b.idCommand == static_cast<int>(id))
            return i;
    return -1;
}

void Paint(HWND hwnd, ToolBarState* s)
{
    ControlPaint p(hwnd, s->font, WM_CTLCOLORBTN);
    HDC dc = p.dc();
    if (dc == nullptr)
        return;
    RECT c = p.client();
    FillRect(dc, &c, GetSysColorBrush(COLOR_BTNFACE));
    std::vector<RECT> rects = Layout(s);
    int scale = ControlScale();
    for (int i = 0; i < Count(s); ++i) {
        const Button& b = s->buttons[static_cast<size_t>(i)];
        RECT r = rects[static_cast<size_t>(i)];
        r.bottom = c.bottom;
        if (r.right <= r.left)
            continue;
        if (Separator(b)) {
            RECT line{(r.left + r.right) / 2, r.top + 3 * scale, (r.left + r.right) / 2 + scale, r.bottom - 3 * scale};
            FillRect(dc, &line, GetSysColorBrush(COLOR_BTNSHADOW));
            continue;
        }
        bool enabled = (b.b.fsState & TBSTATE_ENABLED) != 0;
        bool down = (i == s->pressed && s->inside) || (b.b.fsState & (TBSTATE_PRESSED | TBSTATE_CHECKED)) != 0;
        if (down) {
            RECT in = r;
            InflateRect(&in, -scale, -scale);
            FillRect(dc, &in, GetSysColorBrush(COLOR_BTNSHADOW));
        }
        if (!b.text.empty() && b.b.iBitmap < 0) {
            SetTextColor(dc, GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
            DrawTextW(dc, b.text.c_str(), static_cast<int>(b.text.size()), &r,
                      DT_SINGLELINE | DT_VCENTER | DT_CENTER);
            continue;
        }
        int x = r.left + (r.right - r.left - s->bitmap.cx) / 2 + (down ? scale : 0);
        int y = r.top + (r.bottom - r.top - s->bitmap.cy) / 2 + (down ? scale : 0);
        HIMAGELIST list = !enabled && s->disabled != nullptr ? s->disabled : s->images;
        if (list != nullptr && b.b.iBitmap >= 0)
            ImageList_Draw(list, b.b.iBitmap, dc, x, y, ILD_TRANSPARENT);
        if (!enabled && s->disabled == nullptr) {
            // Greyed: the button's face over every other pixel of the image.
            HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);
            for (int yy = 0; yy < s->bitmap.cy; ++yy)
                for (int xx = (yy % 2); xx < s->bitmap.cx; xx += 2) {
                    RECT dot{x + xx, y + yy, x + xx + 1, y + yy + 1};
                    FillRect(dc, &dot, face);
                }
        }
    }
}

int ButtonAt(const ToolBarState* s, POINT p)
{
    std::vector<RECT> rects = Layout(s);
    for (int i = 0; i < Count(s); ++i)
        if (PtInRect(&rects[static_cast<size_t>(i)], p))
            return i;
    return -1;
}

void Clicked(HWND hwnd, ToolBarState* s, int i)
{
    Button& b = s->buttons[static_cast<size_t>(i)];
    if ((b.b.fsStyle & TBSTYLE_CHECK) != 0)
        b.b.fsState ^= TBSTATE_CHECKED;
    InvalidateRect(hwnd, nullptr, TRUE);
    SendMessageW(hwnd, kToolBarClicked, static_cast<WPARAM>(b.b.idCommand), 0);
}

bool Insert(HWND hwnd, ToolBarState* s, int at, const TBBUTTON* buttons, int count)
{
    if (buttons == nullptr || count < 0)
        return false;
    at = std::clamp(at, 0, Count(s));
    for (int k = 0; k < count; ++k) {
        Button b;
        b.b = buttons[k];
        if (b.b.iString != 0 && !IS_INTRESOURCE(reinterpret_cast<LPCWSTR>(b.b.iString)))
            b.text = reinterpret_cast<LPCWSTR>(b.b.iString);
        s->buttons.insert(s->buttons.begin() + at + k, std::move(b));
    }
    InvalidateRect(hwnd, nullptr, TRUE);
    return true;
}

LRESULT AddBitmap(ToolBarState* s, int count, const TBADDBITMAP* add)
{
    if (add == nullptr)
        return -1;
    HBITMAP bitmap = add->hInst == nullptr ? reinterpret_cast<HBITMAP>(add->nID)
                                           : LoadBitmapW(add->hInst, MAKEINTRESOURCEW(add->nID));
    if (bitmap == nullptr)
        return -1;
    if (s->images == nullptr) {
        s->images = ImageList_Create(s->bitmap.cx, s->bitmap.cy, ILC_COLOR32, count, 4);
        s->ownsImages = true;
    }
    int first = ImageList_Add(s->images, bitmap, nullptr);
    if (add->hInst != nullptr)
        DeleteObject(bitmap);
    return first;
}

} // namespace

LRESULT ToolBarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (std::optional<LRESULT> r = State::AnswerLifetime(hwnd, message, wParam, lParam))
        return *r;
    ToolBarState* s = State::Of(hwnd);
    if (HandleTapAndHold(hwnd, message, wParam, lParam)) {
        s->pressed = -1;
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    }
    auto i = static_cast<int>(static_cast<INT_PTR>(wParam));
    switch (message) {
    case WM_SETFONT:
        s->font = reinterpret_cast<HFONT>(wParam);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(s->font);
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
        Paint(hwnd, s);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        int at = ButtonAt(s, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        if (at < 0 || Separator(s->buttons[static_cast<size_t>(at)]) ||
            (s->buttons[static_cast<size_t>(at)].b.fsState & TBSTATE_ENABLED) == 0)
            return 0;
        s->pressed = at;
        s->inside = true;
        SetCapture(hwnd);
        InvalidateRect(hwnd, nullptr, TRUE);
        TapAndHoldPenDown(hwnd, lParam);
        return 0;
    }
    case WM_MOUSEMOVE:
        if (s->pressed >= 0) {
            bool inside = ButtonAt(s, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}) == s->pressed;
            if (inside != s->inside) {
                s->inside = inside;
                InvalidateRect(hwnd, nullptr, TRUE);
            }
        }
        return 0;
    case WM_LBUTTONUP: {
        int at = s->pressed;
        bool inside = at >= 0 && ButtonAt(s, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}) == at;
        s->pressed = -1;
        if (GetCapture() == hwnd)
            ReleaseCapture();
        InvalidateRect(hwnd, nullptr, TRUE);
        if (inside && at < Count(s))
            Clicked(hwnd, s, at);
        return 0;
    }
    case WM_CAPTURECHANGED:
        if (s->pressed >= 0 && reinterpret_cast<HWND>(lParam) != hwnd) {
            s->pressed = -1;
            InvalidateRect(hwnd, nullptr, TRUE);
        }
        return 0;
    case kToolBarClicked: {
        HWND parent = GetParent(hwnd);
        if (parent != nullptr)
            SendMessageW(parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(wParam), 0), reinterpret_cast<LPARAM>(hwnd));
        return 0;
    }
    case TB_BUTTONSTRUCTSIZE:
        return 0;
    case TB_SETBITMAPSIZE:
        s->bitmap = SIZE{LOWORD(lParam), HIWORD(lParam)};
        return TRUE;
    case TB_SETBUTTONSIZE:
        s->button = SIZE{LOWORD(lParam), HIWORD(lParam)};
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    case TB_AUTOSIZE: {
        // The bar takes the whole width of its parent and the height of its buttons.
        HWND parent = GetParent(hwnd);
        RECT pc{}, r{};
        GetClientRect(parent, &pc);
        GetWindowRect(hwnd, &r);
        MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
        SetWindowPos(hwnd, nullptr, 0, r.top, pc.right, ButtonSize(s).cy, SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    case TB_ADDBITMAP:
        return AddBitmap(s, i, reinterpret_cast<const TBADDBITMAP*>(lParam));
    case TB_SETIMAGELIST:
    case TB_SETDISABLEDIMAGELIST: {
        HIMAGELIST& slot = message == TB_SETIMAGELIST ? s->images : s->disabled;
        HIMAGELIST old = slot;
        if (message == TB_SETIMAGELIST && s->ownsImages) {
            ImageList_Destroy(old);
            old = nullptr;
            s->ownsImages = false;
        }
        slot = reinterpret_cast<HIMAGELIST>(lParam);
        if (message == TB_SETIMAGELIST && slot != nullptr) {
            int cx = 0, cy = 0;
            ImageList_GetIconSize(slot, &cx, &cy);
            s->bitmap = SIZE{cx, cy};
        }
        InvalidateRect(hwnd, nullptr, TRUE);
        return reinterpret_cast<LRESULT>(old);
    }
    case TB_ADDBUTTONSW:
        return Insert(hwnd, s, Count(s), reinterpret_cast<const TBBUTTON*>(lParam), i) ? TRUE : FALSE;
    case TB_INSERTBUTTONW:
        return Insert(hwnd, s, i, reinterpret_cast<const TBBUTTON*>(lParam), 1) ? TRUE : FALSE;
    case TB_DELETEBUTTON:
        if (i < 0 || i >= Count(s))
            return FALSE;
        s->buttons.erase(s->buttons.begin() + i);
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    case TB_GETBUTTON:
        if (i < 0 || i >= Count(s) || lParam == 0)
            return FALSE;
        *reinterpret_cast<TBBUTTON*>(lParam) = s->buttons[static_cast<size_t>(i)].b;
        return TRUE;
    case TB_BUTTONCOUNT:
        return Count(s);
    case TB_COMMANDTOINDEX:
        return IndexOf(s, wParam);
    case TB_SETCMDID:
        if (i < 0 || i >= Count(s))
            return FALSE;
        s->buttons[static_cast<size_t>(i)].b.idCommand = static_cast<int>(lParam);
        return TRUE;
    case TB_GETITEMRECT: {
        std::vector<RECT> rects = Layout(s);
        if (i < 0 || i >= Count(s) || lParam == 0)
            return FALSE;
        *reinterpret_cast<RECT*>(lParam) = rects[static_cast<size_t>(i)];
        return TRUE;
    }
    case TB_ENABLEBUTTON:
    case TB_CHECKBUTTON:
    case TB_PRESSBUTTON:
    case TB_HIDEBUTTON: {
        int at = IndexOf(s, wParam);
        if (at < 0)
            return FALSE;
        BYTE flag = message == TB_ENABLEBUTTON  ? TBSTATE_ENABLED
                    : message == TB_CHECKBUTTON ? TBSTATE_CHECKED
                    : message == TB_PRESSBUTTON ? TBSTATE_PRESSED
                                                : TBSTATE_HIDDEN;
        BYTE& state = s->buttons[static_cast<size_t>(at)].b.fsState;
        BYTE next = LOWORD(lParam) != 0 ? static_cast<BYTE>(state | flag) : static_cast<BYTE>(state & ~flag);
        if (next != state) {
            state = next;
            InvalidateRect(hwnd, nullptr, TRUE);
        }
        return TRUE;
    }
    case TB_ISBUTTONENABLED:
    case TB_ISBUTTONCHECKED:
    case TB_ISBUTTONPRESSED: {
        int at = IndexOf(s, wParam);
        if (at < 0)
            return FALSE;
        BYTE flag = message == TB_ISBUTTONENABLED   ? TBSTATE_ENABLED
                    : message == TB_ISBUTTONCHECKED ? TBSTATE_CHECKED
                                                    : TBSTATE_PRESSED;
        return (s->buttons[static_cast<size_t>(at)].b.fsState & flag) != 0 ? TRUE : FALSE;
    }
    case TB_GETSTATE: {
        int at = IndexOf(s, wParam);
        return at < 0 ? -1 : s->buttons[static_cast<size_t>(at)].b.fsState;
    }
    case TB_SETSTATE: {
        int at = IndexOf(s, wParam);
        if (at < 0)
            return FALSE;
        s->buttons[static_cast<size_t>(at)].b.fsState = static_cast<BYTE>(LOWORD(lParam));
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    }
    default:
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

BOOL ToolBarFromResource(HWND toolBar, HINSTANCE instance, LPCWSTR name)
{
    ToolBarResource resource;
    if (!FindToolBarResource(instance, name, resource))
        return FALSE;
    SendMessageW(toolBar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    SendMessageW(toolBar, TB_SETBITMAPSIZE, 0, MAKELPARAM(resource.width, resource.height));
    LRESULT first = 0;
    if (HBITMAP strip = LoadBitmapW(instance, name); strip != nullptr) {
        int images =
            static_cast<int>(std::count_if(resource.ids.begin(), resource.ids.end(), [](WORD id) { return id != 0; }));
        TBADDBITMAP add{nullptr, reinterpret_cast<UINT_PTR>(strip)};
        first = SendMessageW(toolBar, TB_ADDBITMAP, static_cast<WPARAM>(images), reinterpret_cast<LPARAM>(&add));
        DeleteObject(strip);
        if (first < 0)
            return FALSE;
    }
    std::vector<TBBUTTON> buttons;
    int image = static_cast<int>(first);
    for (WORD id : resource.ids) {
        TBBUTTON b{};
        if (id == 0) {
            b.fsStyle = TBSTYLE_SEP;
        } else {
            b.iBitmap = image++;
            b.idCommand = id;
            b.fsState = TBSTATE_ENABLED;
            b.fsStyle = TBSTYLE_BUTTON;
        }
        buttons.push_back(b);
    }
    return static_cast<BOOL>(SendMessageW(toolBar, TB_ADDBUTTONSW, buttons.size(), reinterpret_cast<LPARAM>(buttons.data())));
}
