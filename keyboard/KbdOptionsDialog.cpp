// The keyboard's options dialog: key repeat with its delay and rate, coloured keys and
// the font, written to the settings when the user confirms. It runs modally from the
// library's own template over the window the host passes.

#include "keyboard/CKbdModule.h"
#include "keyboard/DialogHelpers.h"

#include "platform/resources/ResourceLoader.h"
#include "platform/shell/FullScreenDialogs.h"
#include "platform/user/CommonControls.h"
#include "platform/user/Dialogs.h"

#include <cstdio>

namespace {

constexpr DialogText kEnglishTexts[] = {
    {IDC_KBD_REPEAT, u"Character repeating"}, {IDC_KBD_DELAY_LABEL, u"Repeat delay:"}, {IDC_KBD_LONG, u"Long"},
    {IDC_KBD_SHORT, u"Short"},                {IDC_KBD_RATE_LABEL, u"Repeat rate:"},   {IDC_KBD_SLOW, u"Slow"},
    {IDC_KBD_FAST, u"Fast"},                  {IDC_KBD_COLORED, u"Use colored keyboard"},
};
constexpr DialogTextRow kTextRows[] = {{1033, kEnglishTexts, std::size(kEnglishTexts)}};
constexpr DialogTextTable kDialogTextTable{kTextRows, std::size(kTextRows)};

constexpr int kFontSizes[] = {8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 20, 22, 24, 26, 28, 30, 32, 34, 36};

// The controls that follow the repeat check box.
constexpr int kRepeatControls[] = {IDC_KBD_DELAY, IDC_KBD_RATE, IDC_KBD_DELAY_LABEL, IDC_KBD_LONG,
                                   IDC_KBD_SHORT, IDC_KBD_RATE_LABEL, IDC_KBD_SLOW, IDC_KBD_FAST};

bool BindsCharacters(DWORD language) { return language == 1025 || language == 1065; }

void EnableRepeatControls(HWND dialog, bool enable)
{
    for (int id : kRepeatControls)
        EnableWindow(GetDlgItem(dialog, id), enable ? TRUE : FALSE);
}

int ParseDecimal(const WCHAR* text)
{
    int value = 0;
    for (; *text >= u'0' && *text <= u'9'; ++text)
        value = value * 10 + (*text - u'0');
    return value;
}

void InitDialog(CKbdModule& m, HWND dialog)
{
    CKbdSettings& s = m.GetSettings();
    SHINITDLGINFO init{SHIDIM_FLAGS, dialog, SHIDIF_DONEBUTTON | SHIDIF_SIZEDLGFULLSCREEN | SHIDIF_SIPDOWN};
    SHInitDialog(&init);

    CheckDlgButton(dialog, IDC_KBD_REPEAT, s.KbdRepeat.Value() ? BST_CHECKED : BST_UNCHECKED);
    EnableRepeatControls(dialog, s.KbdRepeat.Value());

    HWND autobind = GetDlgItem(dialog, IDC_KBD_AUTOBIND);
    if (BindsCharacters(m.GetLangId())) {
        ShowWindow(autobind, SW_SHOW);
        CheckDlgButton(dialog, IDC_KBD_AUTOBIND, s.Autobind.Value() ? BST_CHECKED : BST_UNCHECKED);
    } else {
        ShowWindow(autobind, SW_HIDE);
    }

    HWND fonts = GetDlgItem(dialog, IDC_KBD_FONT);
    HDC dc = GetDC(dialog);
    FillFontCombo(dc, fonts);
    ReleaseDC(dialog, dc);
    SendMessageW(fonts, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(s.EastFontName.Value()));

    HWND sizes = GetDlgItem(dialog, IDC_KBD_FONT_SIZE);
    for (int size : kFontSizes) {
        WCHAR text[8];
        char narrow[8];
        std::snprintf(narrow, sizeof(narrow), "%d", size);
        int i = 0;
        for (; narrow[i] != 0; ++i)
            text[i] = static_cast<WCHAR>(narrow[i]);
        text[i] = 0;
        const LRESULT index = SendMessageW(sizes, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
        if (size == s.EastFontSize.Value())
            SendMessageW(sizes, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    }

    // The sliders run 0-8 (the setting allows 9); the left end is the long delay, the slow rate.
    SendDlgItemMessageW(dialog, IDC_KBD_DELAY, TBM_SETRANGE, FALSE, MAKELONG(0, 8));
    SendDlgItemMessageW(dialog, IDC_KBD_DELAY, TBM_SETPOS, TRUE, s.KbdRepeatDelay.Value());
    SendDlgItemMessageW(dialog, IDC_KBD_RATE, TBM_SETRANGE, FALSE, MAKELONG(0, 8));
    SendDlgItemMessageW(dialog, IDC_KBD_RATE, TBM_SETPOS, TRUE, s.KbdRepeatRate.Value());

    CheckDlgButton(dialog, IDC_KBD_COLORED, s.KbdColored.Value() ? BST_CHECKED : BST_UNCHECKED);
    m.LocaliseDialog(dialog, IDD_KBD_OPTIONS, static_cast<DWORD>(s.InterfaceLang.Value()));
}

void Confirm(CKbdModule& m, HWND dialog)
{
    CKbdSettings& s = m.GetSettings();
    s.KbdRepeat.Assign(SendDlgItemMessageW(dialog, IDC_KBD_REPEAT, BM_GETCHECK, 0, 0) == BST_CHECKED);
    s.KbdRepeatDelay.Assign(static_cast<int>(SendDlgItemMessageW(dialog, IDC_KBD_DELAY, TBM_GETPOS, 0, 0)));
    s.KbdRepeatRate.Assign(static_cast<int>(SendDlgItemMessageW(dialog, IDC_KBD_RATE, TBM_GETPOS, 0, 0)));
    s.KbdColored.Assign(SendDlgItemMessageW(dialog, IDC_KBD_COLORED, BM_GETCHECK, 0, 0) == BST_CHECKED);
    WCHAR face[100] = {};
    GetDlgItemTextW(dialog, IDC_KBD_FONT, face, 100);
    s.EastFontName.Assign(face);
    WCHAR size[10] = {};
    GetDlgItemTextW(dialog, IDC_KBD_FONT_SIZE, size, 10);
    s.EastFontSize.Assign(ParseDecimal(size));  // no digits: 0, which the setting clamps to 8
    if (BindsCharacters(m.GetLangId()))
        s.Autobind.Assign(SendDlgItemMessageW(dialog, IDC_KBD_AUTOBIND, BM_GETCHECK, 0, 0) != 0);
}

} // namespace

bool CKbdModule::RunOptionsDialog(HWND parent)
{
    HRSRC found = FindResourceW(instance, MAKEINTRESOURCE(IDD_KBD_OPTIONS), RT_DIALOG);
    if (found == nullptr)
        return false;
    HGLOBAL loaded = LoadResource(instance, found);
    if (loaded == nullptr)
        return false;
    const auto* dialogTemplate = static_cast<LPCDLGTEMPLATE>(LockResource(loaded));
    return DialogBoxIndirectParamW(instance, dialogTemplate, parent, OptionsDialogThunk,
                                   reinterpret_cast<LPARAM>(this)) == IDOK;
}

INT_PTR CKbdModule::OptionsDialogThunk(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG)
        SetWindowLongPtrW(dialog, GWL_USERDATA, lParam);
    auto* module = reinterpret_cast<CKbdModule*>(GetWindowLongPtrW(dialog, GWL_USERDATA));
    if (module == nullptr)
        return FALSE;
    return module->OptionsDialogProc(dialog, message, wParam, lParam);
}

INT_PTR CKbdModule::OptionsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        InitDialog(*this, dialog);
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK:
            Confirm(*this, dialog);
            EndDialog(dialog, IDOK);
            return TRUE;
        case IDC_KBD_REPEAT:
            EnableRepeatControls(dialog, IsDlgButtonChecked(dialog, IDC_KBD_REPEAT) == BST_CHECKED);
            return TRUE;
        default:
            return FALSE;
        }
    case WM_PAINT: {
        WCHAR title[256 + 64] = {};
        GetDlgItemTextW(dialog, IDC_KBD_TITLE, title, 256);
        size_t n = 0;
        while (title[n] != 0)
            ++n;
        for (const WCHAR* name = GetName(); *name != 0 && n + 1 < std::size(title); ++name)
            title[n++] = *name;
        title[n] = 0;
        return PaintDialogHeader(title, dialog);
    }
    case WM_HELP:
        return TRUE;  // the keyboard opens no help
    default:
        return FALSE;
    }
}

void CKbdModule::LocaliseDialog(HWND dialog, UINT dialogId, DWORD language)
{
    if (language == 1025 || language == 1037 || language == 1065)
        MirrorDialogControls(dialog);
    SetDialogTexts(dialog, static_cast<int>(dialogId), language, kDialogTextTable);
}
