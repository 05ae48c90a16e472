// The main window's menus and bars: the command bar with menu 201 of the
// interface-language module, the owner-drawn "Tools" pop-up (texts, icons and the picture
// band), the enabled states of the commands, the label of a held tool-bar button and
// Concise Entry Mode.

#include "mainwnd/dialog/DictionaryDlg.h"

#include "dialogs/promo/PromoPages.h"

#include "mainwnd/dialog/DisplayText.h"

#include "dictengine/language/RtlText.h"
#include "platform/afx/AfxApp.h"
#include "resources/lang/LangResourceIds.h"
#include "resources/skin/SkinResourceIds.h"

#include <algorithm>
#include <cstring>

namespace {

// The "Tools" entries by command id: interface text and icon (-1 none).
struct ToolsEntry {
    UINT id;
    UINT text;
    int icon;
};
constexpr ToolsEntry kToolsEntries[] = {
    {ID_ABOUT, 1054, 0},          {ID_AWARDS, 1055, -1},         {ID_ABOUT_LANGUAGES, 1056, -1},
    {ID_HELP_CONTENTS, 1057, 2},  {ID_OPTIONS, 1058, 1},         {ID_ADD_EDIT_WORDS, 1059, -1},
    {ID_USER_DICTIONARY, 1060, -1}, {ID_HISTORY, 1078, -1},
};
constexpr ToolsEntry kRelatedEntries[] = {
    {ID_ADD_WORD_TO_MEMORIX, 1072, 4}, {ID_ADD_HISTORY_TO_MEMORIX, 1073, -1},
    {ID_FIND_PHRASES_IN_LOCUTOR, 1074, 3}, {ID_RELATED_SOFTWARE_HELP, 1075, -1},
};
constexpr int kToolsEntryCount = 14;
constexpr UINT kRelatedSubMenuPosition = 11;
constexpr UINT kRelatedSeparatorId = 1114;

// Long-press labels: pen x range (times the scale) and the "Menu" entry there.
struct HoldLabel {
    int from;
    int to;
    int entry;
};
constexpr HoldLabel kHoldLabels[] = {{3, 23, 0},    {31, 51, 2},   {54, 74, 3},   {77, 97, 4},   {100, 120, 5},
                                     {129, 149, 7}, {157, 177, 9}, {180, 200, 10}, {209, 229, 12}};

WCHAR* CopyText(const WCHAR* text)
{
    size_t n = 0;
    while (text != nullptr && text[n] != 0)
        ++n;
    WCHAR* copy = new WCHAR[n + 1];
    std::copy_n(text != nullptr ? text : u"", n, copy);
    copy[n] = 0;
    return copy;
}

} // namespace

void CDictionaryDlg::SetUpCommandBar()
{
    const HMODULE skin = AfxGetResourceHandle();
    LangBase* strings = langBase();
    if (modules.langModule != nullptr && strings != nullptr && strings->GetModule() != nullptr)
        AfxSetResourceHandle(strings->GetModule());

    menuBackground.module = skin;
    menuBackground.scale = scale;
    if (menuIcons.band != nullptr)
        DeleteObject(menuIcons.band);
    menuIcons.band = LoadScaledPicture(menuBackground, 20, 100, IDR_MENU_BAND);
    BuildMenuIconLists();

    const BOOL inserted = commandBar.InsertMenuBar(IDR_MAIN_MENUBAR, 0xFFFF) && commandBar.AddAdornments(0);
    AfxSetResourceHandle(skin);
    if (inserted) {
        TBBUTTON button{};
        if (commandBar.GetButton(1, &button))
            menuPopup = reinterpret_cast<HMENU>(button.dwData);
        if (commandBar.GetButton(0, &button))
            toolsPopup = reinterpret_cast<HMENU>(button.dwData);
        if (toolsPopup != nullptr) {
            SetMenuTexts(toolsPopup);
            menuIcons.LoadCommandIds(toolsPopup);
        }
        commandBar.SendMessage(TB_SETCMDID, 0, 0);
        commandBar.SendMessage(TB_SETCMDID, 1, 1);
    }
    articleView.strings = strings;
    UpdateMenuState();
    // The local copies of the promotional pages are those of the interface language.
    if (promoPages != nullptr) {
        const WCHAR* suffix = strings != nullptr ? strings->GetString(1041) : nullptr;
        if (suffix != nullptr)
            promoPages->SetPageSuffix(suffix);
    }
}

void CDictionaryDlg::BuildMenuIconLists()
{
    const UINT pictures[2] = {IDR_MENU_ICONS_DISABLED, IDR_MENU_ICONS_NORMAL};
    const int s = static_cast<int>(scale);
    for (int i = 0; i < 2; ++i) {
        menuIconPictures[i].module = skinBase() != nullptr ? skinBase()->GetModule() : nullptr;
        menuIconPictures[i].scale = scale;
        HBITMAP strip = LoadScaledPicture(menuIconPictures[i], 144, 16, pictures[i]);
        menuIconLists[i].DeleteImageList();
        menuIconLists[i].Create(16 * s, 16 * s, ILC_MASK | ILC_COLOR24, 1, 0);
        if (strip != nullptr) {
            ImageList_AddMasked(menuIconLists[i].m_hImageList, strip, RGB(255, 255, 255));
            DeleteObject(strip);
        }
    }
}

void CDictionaryDlg::SetOwnerDrawItem(HMENU menu, UINT item, BOOL byPosition, int icon, const WCHAR* text)
{
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_DATA;
    if (!GetMenuItemInfoW(menu, item, byPosition, &info))
        return;
    if (info.dwItemData > kRelatedSeparatorData) {
        MenuItemRecord* old = reinterpret_cast<MenuItemRecord*>(info.dwItemData);
        menuItems.erase(std::remove(menuItems.begin(), menuItems.end(), old), menuItems.end());
        delete[] old->text;
        delete old;
    }
    MenuItemRecord* record = new MenuItemRecord{CopyText(text), icon};
    menuItems.push_back(record);
    info.fMask = MIIM_DATA | MIIM_TYPE;
    info.fType = MFT_OWNERDRAW;
    info.dwItemData = reinterpret_cast<ULONG_PTR>(record);
    SetMenuItemInfoW(menu, item, byPosition, &info);
}

void CDictionaryDlg::MarkSeparator(HMENU menu, UINT position, UINT id, UINT data)
{
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_TYPE | MIIM_ID;
    if (!GetMenuItemInfoW(menu, position, TRUE, &info))
        return;
    info.fMask = MIIM_ID | MIIM_DATA;
    info.wID = id;
    info.dwItemData = data;
    SetMenuItemInfoW(menu, position, TRUE, &info);
}

void CDictionaryDlg::SetMenuTexts(HMENU tools)
{
    for (MenuItemRecord* record : menuItems) {
        delete[] record->text;
        delete record;
    }
    menuItems.clear();
    LangBase* strings = langBase();
    auto text = [&](UINT id) -> const WCHAR* {
        const WCHAR* t = strings != nullptr ? strings->GetString(id) : nullptr;
        return t != nullptr ? t : u"";
    };
    for (const ToolsEntry& e : kToolsEntries)
        SetOwnerDrawItem(tools, e.id, FALSE, e.icon, text(e.text));
    SetOwnerDrawItem(tools, kRelatedSubMenuPosition, TRUE, -1, text(1071));
    SetOwnerDrawItem(tools, ID_EXIT, FALSE, -1, text(1076));
    if (HMENU related = GetSubMenu(tools, static_cast<int>(kRelatedSubMenuPosition)); related != nullptr) {
        for (const ToolsEntry& e : kRelatedEntries)
            SetOwnerDrawItem(related, e.id, FALSE, e.icon, text(e.text));
        MarkSeparator(related, 3, kRelatedSeparatorId, kRelatedSeparatorData);
    }
    MarkSeparator(tools, 5, 1115, kToolsSeparatorData);
    MarkSeparator(tools, 8, 1116, kToolsSeparatorData);
    MarkSeparator(tools, 10, 1112, kToolsSeparatorData);
    MarkSeparator(tools, 12, 1111, kToolsSeparatorData);
    MakeOwnerDraw(tools, kToolsEntryCount);
}

void CDictionaryDlg::MakeOwnerDraw(HMENU menu, int count)
{
    for (int p = 0; p < count; ++p) {
        MENUITEMINFOW info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_TYPE | MIIM_ID | MIIM_DATA | MIIM_SUBMENU | MIIM_STATE;
        if (!GetMenuItemInfoW(menu, static_cast<UINT>(p), TRUE, &info))
            continue;
        MENUITEMINFOW copy{};
        copy.cbSize = sizeof copy;
        copy.fMask = MIIM_TYPE | MIIM_ID | MIIM_DATA | MIIM_STATE;
        copy.fState = info.fState;
        copy.wID = info.wID;
        if (info.fType & MFT_SEPARATOR) {
            copy.fType = MFT_OWNERDRAW | MFT_SEPARATOR;
            copy.dwItemData = info.wID == kRelatedSeparatorId ? kRelatedSeparatorData : kToolsSeparatorData;
        } else if (info.hSubMenu != nullptr) {
            // The sub-menu is rebuilt from owner-drawn copies of its first five entries.
            HMENU fresh = CreatePopupMenu();
            for (int q = 0; q < 5; ++q) {
                MENUITEMINFOW sub{};
                sub.cbSize = sizeof sub;
                sub.fMask = MIIM_TYPE | MIIM_ID | MIIM_DATA | MIIM_STATE;
                if (!GetMenuItemInfoW(info.hSubMenu, static_cast<UINT>(q), TRUE, &sub))
                    break;
                MENUITEMINFOW subCopy{};
                subCopy.cbSize = sizeof subCopy;
                subCopy.fMask = MIIM_TYPE | MIIM_ID | MIIM_DATA | MIIM_STATE;
                subCopy.fType = MFT_OWNERDRAW | (sub.fType & MFT_SEPARATOR);
                subCopy.fState = sub.fState;
                subCopy.wID = sub.wID;
                subCopy.dwItemData = sub.dwItemData;
                InsertMenuItemW(fresh, static_cast<UINT>(q), TRUE, &subCopy);
            }
            DestroyMenu(info.hSubMenu);
            copy.fMask |= MIIM_SUBMENU;
            copy.hSubMenu = fresh;
            // The system reports an entry with a sub-menu by the sub-menu's handle.
            copy.wID = static_cast<UINT>(reinterpret_cast<UINT_PTR>(fresh));
            copy.fType = MFT_OWNERDRAW;
            copy.dwItemData = info.dwItemData;
        } else {
            copy.fType = MFT_OWNERDRAW;
            copy.dwItemData = info.dwItemData;
        }
        InsertMenuItemW(menu, static_cast<UINT>(p), TRUE, &copy);
        // The old entry is now one further down; its sub-menu (if any) is already gone.
        if (info.hSubMenu != nullptr) {
            MENUITEMINFOW detach{};
            detach.cbSize = sizeof detach;
            detach.fMask = MIIM_SUBMENU;
            detach.hSubMenu = nullptr;
            SetMenuItemInfoW(menu, static_cast<UINT>(p + 1), TRUE, &detach);
        }
        RemoveMenu(menu, static_cast<UINT>(p + 1), MF_BYPOSITION);
    }
}

void CDictionaryDlg::OnMeasureItem(int id, LPMEASUREITEMSTRUCT item)
{
    (void)id;
    if (item == nullptr || item->CtlType != ODT_MENU)
        return;
    const int s = static_cast<int>(scale);
    HDC dc = ::GetDC(m_hWnd);
    const int saved = SaveDC(dc);
    if (item->itemData > kRelatedSeparatorData) {
        const MenuItemRecord* record = reinterpret_cast<const MenuItemRecord*>(item->itemData);
        SIZE size{};
        const WCHAR* text = record->text != nullptr ? record->text : u"";
        int length = 0;
        while (text[length] != 0)
            ++length;
        GetTextExtentPoint32W(dc, text, length, &size);
        item->itemWidth = static_cast<UINT>(size.cx + 32 * s + 5);
        item->itemHeight = static_cast<UINT>(size.cy + 4 * s);
    } else {
        item->itemHeight = scale == 2 ? 16 : 8;
    }
    if (menuIcons.FindCommand(item->itemID))
        item->itemWidth += 40;
    RestoreDC(dc, saved);
    ::ReleaseDC(m_hWnd, dc);
    menuIcons.SetImageCount(item->itemID, static_cast<int>(item->itemHeight));
}

void CDictionaryDlg::OnDrawItem(int id, LPDRAWITEMSTRUCT item)
{
    (void)id;
    if (item != nullptr && item->CtlType == ODT_MENU)
        DrawMenuItem(item);
    else
        Default();
}

void CDictionaryDlg::DrawMenuItem(LPDRAWITEMSTRUCT item)
{
    const int s = static_cast<int>(scale);
    RECT r = item->rcItem;
    HDC dc = item->hDC;
    if (menuIcons.FindCommand(item->itemID)) {
        RECT band{r.left, r.top, r.left + 40, r.bottom};
        HBRUSH brush = CreateSolidBrush(RGB(255, 255, 140));
        FillRect(dc, &band, brush);
        DeleteObject(brush);
        menuIcons.DrawIcon(dc, &item->rcItem, item->itemID);
        r.left += scale == 2 ? 40 : 20;
    }
    bool separator = false;
    if (item->itemData == kToolsSeparatorData) {
        r.left += scale == 2 ? 40 : 20;
        separator = true;
    } else if (item->itemData == kRelatedSeparatorData || item->itemData == 0) {
        separator = true;
    } else {
        const MenuItemRecord* record = reinterpret_cast<const MenuItemRecord*>(item->itemData);
        if (record->text == nullptr)
            return;
        const bool grayed = (item->itemState & ODS_GRAYED) != 0;
        DrawMenuText(dc, record->text, grayed ? RGB(136, 136, 136) : RGB(0, 0, 0), 0, &r, TRUE, r.left + 22 * s,
                     item->rcItem.top);
        if (record->icon != -1)
            ImageList_Draw(menuIconLists[grayed ? 0 : 1].m_hImageList, record->icon, dc, r.left + 2 * s,
                           item->rcItem.top + 2, ILD_TRANSPARENT);
        return;
    }
    if (separator) {
        HBRUSH menu = GetSysColorBrush(COLOR_MENU);
        FillRect(dc, &r, menu);
        const int thickness = std::max(1, s);
        const int w = r.right - r.left;
        const int y = r.top + (r.bottom - r.top) / 2 - s + 1;
        RECT line{r.left + w / 8, y, r.right - w / 8, y + thickness};
        HBRUSH text = CreateSolidBrush(GetSysColor(COLOR_MENUTEXT));
        FillRect(dc, &line, text);
        DeleteObject(text);
    }
}

void CDictionaryDlg::DrawMenuText(HDC dc, const WCHAR* text, COLORREF colour, UINT format, RECT* rect,
                                  BOOL shorten, int x, int y)
{
    SetTextColor(dc, colour);
    SetBkMode(dc, TRANSPARENT);
    std::u16string shown = text;
    if (!shorten) {
        DrawTextW(dc, shown.c_str(), static_cast<int>(shown.size()), rect, format);
        return;
    }
    const int width = rect->right - rect->left;
    SIZE size{};
    GetTextExtentPoint32W(dc, shown.c_str(), static_cast<int>(shown.size()), &size);
    if (size.cx > width - 2) {
        SIZE dots{};
        GetTextExtentPoint32W(dc, u"...", 3, &dots);
        const int room = width - dots.cx - 40;
        while (!shown.empty()) {
            GetTextExtentPoint32W(dc, shown.c_str(), static_cast<int>(shown.size()), &size);
            if (size.cx <= room)
                break;
            shown.pop_back();
        }
        shown += u"...";
        ExtTextOutW(dc, x, y, ETO_CLIPPED, rect, shown.c_str(), static_cast<UINT>(shown.size()), nullptr);
        return;
    }
    if (format == 1) {
        DrawTextW(dc, shown.c_str(), static_cast<int>(shown.size()), rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        return;
    }
    ExtTextOutW(dc, x, y, ETO_CLIPPED, rect, shown.c_str(), static_cast<UINT>(shown.size()), nullptr);
}

void CDictionaryDlg::UpdateMenuState()
{
    if (toolsPopup != nullptr && wordList.m_hWnd != nullptr && wordList.currentItem < 0) {
        if (HMENU related = GetSubMenu(toolsPopup, static_cast<int>(kRelatedSubMenuPosition)); related != nullptr) {
            EnableMenuItem(related, ID_ADD_WORD_TO_MEMORIX, MF_BYCOMMAND | MF_GRAYED);
            EnableMenuItem(related, ID_FIND_PHRASES_IN_LOCUTOR, MF_BYCOMMAND | MF_GRAYED);
        }
    }
    if (toolsPopup != nullptr) {
        if (HMENU related = GetSubMenu(toolsPopup, static_cast<int>(kRelatedSubMenuPosition)); related != nullptr)
            EnableMenuItem(related, ID_ADD_HISTORY_TO_MEMORIX,
                           MF_BYCOMMAND | (CountHistoryWords(u"") > 0 ? MF_ENABLED : MF_GRAYED));
    }
    const LanguageId source = settings->GetLanguageId(settings->direct_save ? TRUE : FALSE);
    const bool sayable = CanSpeakLanguage(source) && !searching;
    if (menuPopup != nullptr)
        EnableMenuItem(menuPopup, ID_SAY, MF_BYCOMMAND | (sayable ? MF_ENABLED : MF_GRAYED));
    if (toolBar.m_hWnd != nullptr)
        toolBar.EnableButton(ID_TB_SAY, sayable);
    if (menuPopup != nullptr && listMode == 1) {
        EnableMenuItem(menuPopup, ID_SEARCH_MODE, MF_BYCOMMAND | MF_ENABLED);
        EnableMenuItem(menuPopup, ID_MAIN_MODE, MF_BYCOMMAND | MF_GRAYED);
    } else if (menuPopup != nullptr && listMode == 2) {
        EnableMenuItem(menuPopup, ID_SEARCH_MODE, MF_BYCOMMAND | MF_GRAYED);
        EnableMenuItem(menuPopup, ID_MAIN_MODE, MF_BYCOMMAND | MF_ENABLED);
    }
}

void CDictionaryDlg::OnConciseEntryMode()
{
    conciseEntryMode = !conciseEntryMode;
    if (menuPopup != nullptr)
        CheckMenuItem(menuPopup, ID_CONCISE_ENTRY_MODE, MF_BYCOMMAND | (conciseEntryMode ? MF_CHECKED : MF_UNCHECKED));
    if (toolBar.m_hWnd != nullptr)
        toolBar.CheckButton(ID_TB_CONCISE_ENTRY_MODE, conciseEntryMode);
    articleView.SetConciseMode(conciseEntryMode ? 1 : 0);
}

LRESULT CDictionaryDlg::OnToolBarHold(WPARAM wParam, LPARAM)
{
    const int s = static_cast<int>(scale);
    const int x = static_cast<int>(wParam);
    RECT bar;
    toolBar.GetWindowRect(&bar);
    const int y0 = bar.top - 20 * s;
    int entry = -1;
    for (const HoldLabel& l : kHoldLabels)
        if (x >= l.from * s && x <= l.to * s)
            entry = l.entry;
    WCHAR text[31] = {};
    if (entry >= 0 && menuPopup != nullptr)
        GetMenuStringW(menuPopup, static_cast<UINT>(entry), text, 30, MF_BYPOSITION);
    CWnd* label = GetDlgItem(static_cast<int>(IDC_BUTTON_LABEL));
    if (label == nullptr || text[0] == 0)
        return 0;
    HDC dc = ::GetDC(label->m_hWnd);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(label->SendMessage(WM_GETFONT)));
    int width = 5 * s;
    for (int i = 0; text[i] != 0; ++i) {
        ABC abc{};
        GetCharABCWidthsW(dc, text[i], text[i], &abc);
        width += abc.abcA + static_cast<int>(abc.abcB) + abc.abcC;
    }
    SelectObject(dc, old);
    ::ReleaseDC(label->m_hWnd, dc);
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    int x0 = std::max(1, x - 10 * s);
    if (x0 + width > screenWidth)
        x0 = std::max(1, screenWidth - width - 1);
    label->SetWindowPos(nullptr, x0, y0 - 15 * s, width, 16 * s, SWP_SHOWWINDOW);
    label->SetWindowText(text);
    label->ShowWindow(SW_SHOW);
    return 0;
}

LRESULT CDictionaryDlg::OnToolBarRelease(WPARAM, LPARAM)
{
    CWnd* label = GetDlgItem(static_cast<int>(IDC_BUTTON_LABEL));
    if (label != nullptr && labelFont != nullptr) {
        label->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(labelFont), TRUE);
        labelFont = nullptr;
    }
    if (label != nullptr)
        label->ShowWindow(SW_HIDE);
    return 0;
}

void CDictionaryDlg::ShowSynonyms(BOOL otherDirection)
{
    constexpr int kMost = 20;
    constexpr int kUnits = 25;
    WCHAR buffers[kMost][kUnits] = {};
    WCHAR* pointers[kMost];
    for (int i = 0; i < kMost; ++i)
        pointers[i] = buffers[i];
    if (otherDirection) {
        engine.SwapDirection();
        synonymsForArticle = TRUE;
    }
    // The synonyms are of the source language of the engine's direction now.
    const BOOL side1 = engine.IsDirection1();
    const LanguageId language = settings->GetLanguageId(side1);
    const bool hebrew = language == 13;
    const bool rtl = settings->rtl[side1 ? 0 : 1] != 0;
    std::u16string word = static_cast<LPCWSTR>(popupWord);
    if (hebrew) {
        word.push_back(0);
        StripHebrewPoints(word.data());
        word = word.c_str();
    }
    LONG index = 0;
    LONG n = 0;
    if (engine.FindWordOrNearest(word.c_str(), &index))
        n = engine.FindSynonyms(index, pointers, kMost, kUnits);
    if (n <= 0) {
        // Nothing to show: the engine goes back to the direction the program is in (for a
        // failed search too, so that it never stays in the other direction).
        if (otherDirection) {
            engine.SwapDirection();
            synonymsForArticle = FALSE;
        }
        return;
    }
    similarCombo.ResetContent();
    for (LONG i = 0; i < n; ++i) {
        WCHAR* synonym = pointers[i];
        if (rtl && !hebrew) {
            MakeArabicDisplay(synonym);
            std::u16string shown = synonym;
            MirrorBrackets(shown);
            similarCombo.AddString(shown.c_str());
        } else {
            if (hebrew)
                StripHebrewPoints(synonym);
            similarCombo.AddString(synonym);
        }
    }
    if (otherDirection)
        engine.SwapDirection();
    similarCombo.GetDropList()->SelectRow(0);
    similarCombo.GetDropList()->SetCurRow(0);
    similarCombo.OpenList();
    similarListFilled = TRUE;
}
