#pragma once
// Dialog templates laid out at scale 1 the way a dialog manager would place them: dialog
// units turned into pixels by the base units of the template's font, each control drawn
// as a plain sketch of its kind with its text in that font. The sketch also measures
// whether a control's text fits the room the control leaves for it.

#include "platform/gdi/Gdi.h"
#include "platform/kernel/WideString.h"
#include "platform/resources/ResourceDialogTemplate.h"

#include <string>
#include <vector>

class DialogSketch {
public:
    // Room a check box or an option button takes before its text, in pixels.
    static constexpr int kMarkRoom = 16;

    DialogSketch(HDC dc, const DialogTemplate& dialog) : dc_(dc), dialog_(dialog)
    {
        // The template's point size at the screen's 96 pixels an inch.
        font_ = CreateFontW(-(dialog.pointSize * 96 + 36) / 72, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0,
                            DEFAULT_QUALITY, 0, dialog.faceName.c_str());
        HGDIOBJ old = SelectObject(dc_, font_);
        SIZE letters{};
        const std::u16string alphabet = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
        GetTextExtentPoint32W(dc_, alphabet.c_str(), static_cast<int>(alphabet.size()), &letters);
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc_, &metrics);
        SelectObject(dc_, old);
        baseX_ = (letters.cx / 26 + 1) / 2;
        baseY_ = metrics.tmHeight;
        lineHeight_ = metrics.tmHeight;
    }
    ~DialogSketch() { DeleteObject(font_); }
    DialogSketch(const DialogSketch&) = delete;
    DialogSketch& operator=(const DialogSketch&) = delete;

    int baseX() const { return baseX_; }
    int baseY() const { return baseY_; }
    int Width() const { return X(dialog_.cx); }
    int Height() const { return Y(dialog_.cy); }

    RECT ItemRect(const DialogItemTemplate& item, int left, int top) const
    {
        return RECT{left + X(item.x), top + Y(item.y), left + X(item.x + item.cx), top + Y(item.y + item.cy)};
    }

    // A text control whose text needs more room than it has: the needed and the given
    // width in pixels (or lines, for a text that wraps).
    struct Overflow {
        DWORD id;
        std::u16string text;
        int needed;
        int available;
        bool lines;
    };

    std::vector<Overflow> Overflows() const
    {
        std::vector<Overflow> found;
        HGDIOBJ old = SelectObject(dc_, font_);
        for (const DialogItemTemplate& item : dialog_.items) {
            if (!item.text.IsName() || item.text.name.empty() || item.text.name == u" ")
                continue;
            RECT r = ItemRect(item, 0, 0);
            int width = r.right - r.left;
            int height = r.bottom - r.top;
            Kind kind = KindOf(item);
            int room = width;
            if (kind == Kind::Check || kind == Kind::Radio)
                room -= kMarkRoom;
            else if (kind == Kind::Group)
                room -= 12;
            else if (kind == Kind::Push)
                room -= 4;
            int rowsGiven = height / lineHeight_;
            bool wraps = (kind == Kind::Text || (item.style & 0x2000) != 0) && rowsGiven >= 2; // BS_MULTILINE
            if (wraps) {
                RECT calc{0, 0, room, 0};
                DrawTextW(dc_, item.text.name.c_str(), -1, &calc, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
                int rows = (calc.bottom - calc.top + lineHeight_ - 1) / lineHeight_;
                if (rows > rowsGiven || calc.right > room)
                    found.push_back({item.id, item.text.name, rows, rowsGiven, true});
            } else {
                SIZE extent{};
                GetTextExtentPoint32W(dc_, item.text.name.c_str(), static_cast<int>(item.text.name.size()), &extent);
                if (extent.cx > room)
                    found.push_back({item.id, item.text.name, static_cast<int>(extent.cx), room, false});
            }
        }
        SelectObject(dc_, old);
        return found;
    }

    // Draws the dialog's client area with its controls at (left, top); hidden controls are
    // drawn as grey outlines.
    void Draw(int left, int top) const
    {
        RECT client{left, top, left + Width(), top + Height()};
        Fill(client, RGB(0xF4, 0xF4, 0xF0));
        Frame(client, RGB(0x60, 0x60, 0x60));
        HGDIOBJ old = SelectObject(dc_, font_);
        SetBkMode(dc_, TRANSPARENT);
        for (const DialogItemTemplate& item : dialog_.items)
            DrawItem(item, ItemRect(item, left, top));
        SelectObject(dc_, old);
    }

private:
    enum class Kind { Text, Check, Radio, Group, Push, OwnerDrawn, Edit, List, Combo, ScrollBar, Picture, Other };

    static Kind KindOf(const DialogItemTemplate& item)
    {
        std::u16string cls = DialogItemClassName(item.windowClass);
        DWORD type = item.style & 0x0F;
        if (cls == u"Button") {
            if (type == 2 || type == 3 || type == 5 || type == 6)
                return Kind::Check;
            if (type == 4 || type == 9)
                return Kind::Radio;
            if (type == 7)
                return Kind::Group;
            if (type == 0x0B)
                return Kind::OwnerDrawn;
            return Kind::Push;
        }
        if (cls == u"Static")
            return (type == 0x0E || type == 0x03) ? Kind::Picture : Kind::Text;
        if (cls == u"Edit")
            return Kind::Edit;
        if (cls == u"ListBox" || cls == u"SysListView32")
            return Kind::List;
        if (cls == u"ComboBox")
            return Kind::Combo;
        if (cls == u"ScrollBar")
            return Kind::ScrollBar;
        return Kind::Other;
    }

    int X(int units) const { return (units * baseX_ + 2) / 4; }
    int Y(int units) const { return (units * baseY_ + 4) / 8; }

    void Fill(const RECT& r, COLORREF colour) const
    {
        HBRUSH brush = CreateSolidBrush(colour);
        FillRect(dc_, &r, brush);
        DeleteObject(brush);
    }
    void Frame(const RECT& r, COLORREF colour) const
    {
        HBRUSH brush = CreateSolidBrush(colour);
        FrameRect(dc_, &r, brush);
        DeleteObject(brush);
    }
    void Text(const std::u16string& text, RECT r, UINT format, COLORREF colour) const
    {
        SetTextColor(dc_, colour);
        DrawTextW(dc_, text.c_str(), -1, &r, format | DT_NOPREFIX);
    }

    void DrawItem(const DialogItemTemplate& item, RECT r) const
    {
        const bool visible = (item.style & 0x10000000) != 0;
        const std::u16string text = item.text.IsName() ? item.text.name : std::u16string();
        const COLORREF ink = RGB(0, 0, 0);
        if (!visible) {
            Frame(r, RGB(0xC8, 0xC8, 0xC8));
            return;
        }
        switch (KindOf(item)) {
        case Kind::Text: {
            DWORD align = item.style & 0x03;
            UINT format = DT_WORDBREAK | (align == 1 ? DT_CENTER : align == 2 ? DT_RIGHT : DT_LEFT);
            Text(text, r, format, ink);
            break;
        }
        case Kind::Check:
        case Kind::Radio: {
            int box = 11;
            int mid = (r.top + r.bottom) / 2;
            RECT mark{r.left + 1, mid - box / 2, r.left + 1 + box, mid - box / 2 + box};
            Fill(mark, RGB(0xFF, 0xFF, 0xFF));
            Frame(mark, RGB(0x30, 0x30, 0x30));
            RECT label{r.left + kMarkRoom, r.top, r.right, r.bottom};
            bool multiline = (item.style & 0x2000) != 0;
            Text(text, label, multiline ? DT_WORDBREAK : (DT_SINGLELINE | DT_VCENTER), ink);
            break;
        }
        case Kind::Group: {
            RECT frame{r.left, r.top + lineHeight_ / 2, r.right, r.bottom};
            Frame(frame, RGB(0x80, 0x80, 0x80));
            SIZE extent{};
            GetTextExtentPoint32W(dc_, text.c_str(), static_cast<int>(text.size()), &extent);
            RECT gap{r.left + 5, r.top, r.left + 9 + extent.cx, r.top + lineHeight_};
            Fill(gap, RGB(0xF4, 0xF4, 0xF0));
            RECT label{r.left + 7, r.top, r.right, r.top + lineHeight_};
            Text(text, label, DT_SINGLELINE, ink);
            break;
        }
        case Kind::Push:
            Fill(r, RGB(0xE0, 0xE0, 0xE0));
            Frame(r, RGB(0x30, 0x30, 0x30));
            Text(text, r, DT_SINGLELINE | DT_CENTER | DT_VCENTER, ink);
            break;
        case Kind::OwnerDrawn:
            Frame(r, RGB(0x1F, 0x6F, 0xB2));
            Text(text, r, DT_SINGLELINE | DT_CENTER | DT_VCENTER, RGB(0x1F, 0x6F, 0xB2));
            break;
        case Kind::Edit:
        case Kind::List:
            Fill(r, RGB(0xFF, 0xFF, 0xFF));
            Frame(r, RGB(0x70, 0x70, 0x70));
            break;
        case Kind::Combo: {
            RECT field{r.left, r.top, r.right, std::min<LONG>(r.bottom, r.top + lineHeight_ + 6)};
            Fill(field, RGB(0xFF, 0xFF, 0xFF));
            Frame(field, RGB(0x70, 0x70, 0x70));
            RECT arrow{field.right - (field.bottom - field.top), field.top, field.right, field.bottom};
            Fill(arrow, RGB(0xC0, 0xC0, 0xC0));
            Frame(arrow, RGB(0x70, 0x70, 0x70));
            break;
        }
        case Kind::ScrollBar:
            Fill(r, RGB(0xD0, 0xD0, 0xD0));
            Frame(r, RGB(0x90, 0x90, 0x90));
            break;
        case Kind::Picture:
            Fill(r, RGB(0xBF, 0xE8, 0xF5));
            Frame(r, RGB(0x1F, 0x6F, 0xB2));
            break;
        case Kind::Other:
            Frame(r, RGB(0x50, 0x50, 0x50));
            Text(DialogItemClassName(item.windowClass), r, DT_SINGLELINE | DT_CENTER | DT_VCENTER,
                 RGB(0x90, 0x90, 0x90));
            break;
        }
    }

    HDC dc_;
    const DialogTemplate& dialog_;
    HFONT font_;
    int baseX_ = 0;
    int baseY_ = 0;
    int lineHeight_ = 0;
};
