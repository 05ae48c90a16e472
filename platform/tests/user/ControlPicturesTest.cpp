// One picture per control kind at scale 1 and 2, written to the tests' output folder for a
// person to look at, with the checks that catch the grossest faults: every control lies on
// the screen and draws something other than its parent's background.

#include "ControlTestSupport.h"

#include "platform/user/CommandBar.h"
#include "platform/user/CommonControls.h"


namespace {

struct PictureCase {
    std::string name;
    int scale;
};

class ControlPictures : public ControlTest, public ::testing::WithParamInterface<PictureCase> {
protected:
    void ConfigureProfile(DeviceProfile& p) override
    {
        p.screenWidth = 240 * GetParam().scale;
        p.screenHeight = 320 * GetParam().scale;
    }
    void SetUp() override
    {
        ControlTest::SetUp();
        s_ = GetParam().scale;
        parent_ = MakeTop(u"Controls", GetScreenLayout().workArea);
        Pump();
    }
    HWND Make(const WCHAR* cls, const WCHAR* text, DWORD style, int x, int y, int w, int h, DWORD exStyle = 0)
    {
        HWND c = CreateWindowExW(exStyle, cls, text, WS_CHILD | WS_VISIBLE | style, x * s_, y * s_, w * s_, h * s_,
                                 parent_, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(++id_)), nullptr, nullptr);
        EXPECT_NE(c, nullptr) << Name();
        made_.push_back(c);
        return c;
    }
    std::string Name() const { return GetParam().name; }
    // Checks and writes the picture.
    void Picture()
    {
        Pump();
        Surface screen = CaptureScreen();
        RECT work = GetScreenLayout().workArea;
        for (HWND c : made_) {
            if (!IsWindowVisible(c))
                continue;
            RECT r = ScreenRect(c);
            EXPECT_GE(r.left, 0) << Name();
            EXPECT_LE(r.right, work.right) << Name();
            EXPECT_LE(r.bottom, work.bottom) << Name();
            // The parent's background is white: a control that drew leaves other pixels.
            bool drew = false;
            for (int y = std::max(r.top, work.top); y < r.bottom && !drew; ++y)
                for (int x = r.left; x < r.right && !drew; ++x)
                    drew = (screen.At(x, y) & 0xFFFFFF) != 0xFFFFFF;
            EXPECT_TRUE(drew) << Name() << ": control " << GetDlgCtrlID(c) << " drew nothing";
        }
        SaveScreen("control-" + Name() + "-scale" + std::to_string(s_));
    }

    int s_ = 1;
    int id_ = 100;
    std::vector<HWND> made_;
};

TEST_P(ControlPictures, Draws)
{
    const std::string kind = Name();
    if (kind == "buttons") {
        Make(WC_BUTTON, u"Push", BS_PUSHBUTTON, 8, 8, 70, 22);
        Make(WC_BUTTON, u"Default", BS_DEFPUSHBUTTON, 86, 8, 70, 22);
        EnableWindow(Make(WC_BUTTON, u"Disabled", BS_PUSHBUTTON, 164, 8, 70, 22), FALSE);
        HWND check = Make(WC_BUTTON, u"Paste on activating", BS_AUTOCHECKBOX, 8, 40, 200, 16);
        SendMessageW(check, BM_SETCHECK, BST_CHECKED, 0);
        HWND three = Make(WC_BUTTON, u"Partly", BS_AUTO3STATE, 8, 60, 200, 16);
        SendMessageW(three, BM_SETCHECK, BST_INDETERMINATE, 0);
        Make(WC_BUTTON, u"Search Mode", BS_GROUPBOX, 8, 82, 224, 60);
        HWND radio = Make(WC_BUTTON, u"Words", BS_AUTORADIOBUTTON | WS_GROUP, 16, 100, 200, 16);
        Make(WC_BUTTON, u"Translations", BS_AUTORADIOBUTTON, 16, 120, 200, 16);
        SendMessageW(radio, BM_SETCHECK, BST_CHECKED, 0);
        Make(WC_BUTTON, u"A button whose text runs over two lines", BS_PUSHBUTTON | BS_MULTILINE, 8, 150, 120, 34);
    } else if (kind == "statics") {
        Make(WC_STATIC, u"Left aligned label", SS_LEFT, 8, 8, 224, 16);
        Make(WC_STATIC, u"Centred", SS_CENTER, 8, 28, 224, 16);
        Make(WC_STATIC, u"Right", SS_RIGHT, 8, 48, 224, 16);
        Make(WC_STATIC, u"A longer label that wraps onto a second line in its rectangle", SS_LEFT, 8, 70, 150, 32);
        Make(WC_STATIC, u"", SS_BLACKFRAME, 8, 110, 100, 30);
        Make(WC_STATIC, u"", SS_GRAYRECT, 120, 110, 100, 30);
    } else if (kind == "edits") {
        HWND e = Make(WC_EDIT, u"Hausfrau", ES_AUTOHSCROLL | WS_BORDER, 8, 8, 224, 22);
        SetFocus(e);
        SendMessageW(e, EM_SETSEL, 0, 4);
        Make(WC_EDIT, u"", ES_MULTILINE | ES_READONLY | WS_BORDER, 8, 40, 224, 60);
        SetWindowTextW(made_.back(), u"A read-only text of several lines that wraps at the edge of the edit.");
        EnableWindow(Make(WC_EDIT, u"disabled", WS_BORDER, 8, 110, 224, 22), FALSE);
        Make(WC_EDIT, u"right to left", ES_AUTOHSCROLL | WS_BORDER, 8, 140, 224, 22, WS_EX_RTLREADING);
    } else if (kind == "listbox") {
        HWND l = Make(WC_LISTBOX, u"", LBS_NOTIFY | WS_VSCROLL | WS_BORDER, 8, 8, 224, 100);
        for (const char16_t* w : {u"Haus", u"Hausaufgabe", u"Hausfrau", u"Haushalt", u"Hausmeister", u"Haustier",
                                  u"Haut", u"Hautarzt", u"Hautfarbe"})
            SendMessageW(l, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(w));
        SendMessageW(l, LB_SETCURSEL, 2, 0);
        SetFocus(l);
    } else if (kind == "combo") {
        HWND c = Make(WC_COMBOBOX, u"", CBS_DROPDOWNLIST, 8, 8, 224, 100);
        for (const char16_t* w : {u"Deutsch - Russisch", u"Russisch - Deutsch"})
            SendMessageW(c, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(w));
        SendMessageW(c, CB_SETCURSEL, 0, 0);
        HWND owner = Make(WC_COMBOBOX, u"", CBS_DROPDOWNLIST | CBS_SORT, 8, 120, 224, 100);
        for (const char16_t* w : {u"Tahoma", u"Arial", u"Courier New"})
            SendMessageW(owner, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(w));
        SendMessageW(owner, CB_SETCURSEL, 0, 0);
        Pump();
        TapOn(c);
    } else if (kind == "scrollbars") {
        HWND v = Make(WC_SCROLLBAR, u"", SBS_VERT, 8, 8, 13, 150);
        HWND h = Make(WC_SCROLLBAR, u"", SBS_HORZ, 30, 8, 200, 13);
        SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 20, 30, 0};
        SetScrollInfo(v, SB_CTL, &si, TRUE);
        SetScrollInfo(h, SB_CTL, &si, TRUE);
    } else if (kind == "progress") {
        HWND p = Make(PROGRESS_CLASS, u"", PBS_SMOOTH | WS_BORDER, 8, 8, 224, 12);
        SendMessageW(p, PBM_SETPOS, 60, 0);
        HWND t = Make(TRACKBAR_CLASS, u"Slider1", TBS_AUTOTICKS, 8, 30, 224, 20);
        SendMessageW(t, TBM_SETRANGE, FALSE, MAKELPARAM(0, 8));
        SendMessageW(t, TBM_SETPOS, TRUE, 3);
    } else if (kind == "listview") {
        HWND l = Make(WC_LISTVIEW, u"", LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER, 8, 8, 224, 120);
        SendMessageW(l, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
        LVCOLUMNW col{LVCF_TEXT | LVCF_WIDTH, 0, 150 * s_, const_cast<LPWSTR>(u"Dictionary"), 0, 0};
        SendMessageW(l, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&col));
        int n = 0;
        for (const char16_t* w : {u"Main dictionary", u"My words", u"Travel"}) {
            LVITEMW item{LVIF_TEXT, n++, 0, 0, 0, const_cast<LPWSTR>(w), 0, 0, 0, 0};
            SendMessageW(l, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
        }
        LVITEMW checked{0, 0, 0, INDEXTOSTATEIMAGEMASK(2) | LVIS_SELECTED, LVIS_STATEIMAGEMASK | LVIS_SELECTED,
                        nullptr, 0, 0, 0, 0};
        SendMessageW(l, LVM_SETITEMSTATE, 1, reinterpret_cast<LPARAM>(&checked));
    } else if (kind == "tabs") {
        HWND t = Make(WC_TABCONTROL, u"", 0, 0, 0, 240, 150);
        for (const char16_t* w : {u"General", u"Search", u"Fonts"}) {
            TCITEMW item{TCIF_TEXT, 0, 0, const_cast<LPWSTR>(w), 0, -1, 0};
            SendMessageW(t, TCM_INSERTITEMW, 9, reinterpret_cast<LPARAM>(&item));
        }
        HWND b = Make(WC_TABCONTROL, u"", TCS_BOTTOM, 0, 160, 240, 100);
        for (const char16_t* w : {u"One", u"Two"}) {
            TCITEMW item{TCIF_TEXT, 0, 0, const_cast<LPWSTR>(w), 0, -1, 0};
            SendMessageW(b, TCM_INSERTITEMW, 9, reinterpret_cast<LPARAM>(&item));
        }
        SendMessageW(b, TCM_SETCURSEL, 1, 0);
    } else if (kind == "bars") {
        HWND tool = Make(TOOLBARCLASSNAME, u"", TBSTYLE_FLAT, 0, 0, 240, 24);
        EXPECT_TRUE(ToolBarFromResource(tool, Module(), MAKEINTRESOURCEW(IDR_TOOLBAR)));
        SendMessageW(tool, TB_ENABLEBUTTON, ID_TOOL_SECOND, FALSE);
        HWND command = CommandBar_Create(Module(), parent_, 101);
        EXPECT_TRUE(CommandBar_InsertMenubar(command, Module(), IDM_POPUP, 0));
        CommandBar_AddAdornments(command, 0, 0);
        made_.push_back(command);
    }
    Picture();
}

std::vector<PictureCase> Cases()
{
    std::vector<PictureCase> out;
    for (const char* k : {"buttons", "statics", "edits", "listbox", "combo", "scrollbars", "progress", "listview",
                          "tabs", "bars"})
        for (int s : {1, 2})
            out.push_back(PictureCase{k, s});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Kinds, ControlPictures, ::testing::ValuesIn(Cases()), [](const auto& info) {
    return info.param.name + "_scale" + std::to_string(info.param.scale);
});

} // namespace
