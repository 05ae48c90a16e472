#include "dialogs/history/HistoryDlg.h"

#include "appcore/fonts/LanguageNames.h"
#include "dialogs/common/DialogBars.h"
#include "dialogs/common/DialogGeometry.h"
#include "dialogs/common/DialogPopup.h"
#include "dialogs/common/HeldButtonLabel.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/Dialogs.h"
#include "resources/lang/LangResourceIds.h"
#include "resources/skin/SkinResourceIds.h"

#include <algorithm>
#include <cassert>

namespace {

constexpr int IDC_HISTORY_LABEL = 906;
constexpr int IDC_DIRECTION_COMBO = 911;
constexpr int IDC_HISTORY_LIST = 912;
constexpr UINT kHistoryMenuBar = 208;
constexpr UINT kHistoryPopup = 209;
constexpr UINT kSaveConfirmation = 120;
constexpr UINT ID_TB_HISTORY_ADD_SELECTED = 626;
constexpr UINT ID_TB_HISTORY_ADD_ALL = 627;
constexpr UINT ID_TB_HISTORY_DELETE_SELECTED = 628;
constexpr UINT ID_TB_HISTORY_DELETE_ALL = 629;
constexpr DWORD kGridLines = 1;
constexpr DWORD kCheckBoxes = 4;
constexpr DWORD kFullRowSelect = 32;

INT_PTR SaveHistoryConfirmProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    if (message != WM_COMMAND)
        return FALSE;
    const UINT id = LOWORD(wParam);
    if (id != IDOK && id != IDCANCEL)
        return FALSE;
    EndDialog(dialog, id);
    return TRUE;
}

} // namespace

IMPLEMENT_DYNAMIC(CHistoryDlg, CDialog)
BEGIN_MESSAGE_MAP(CHistoryDlg, CDialog)
    ON_WM_SIZE()
    ON_WM_CONTEXTMENU()
    ON_CBN_SELCHANGE(IDC_DIRECTION_COMBO, OnDirectionChanged)
    ON_MESSAGE(WM_APP_TOOLBAR_HOLD, OnToolBarHold)
    ON_MESSAGE(WM_APP_TOOLBAR_RELEASE, OnToolBarRelease)
    ON_MESSAGE(WM_APP_CHECKS_CHANGED, OnChecksChanged)
    ON_COMMAND(ID_HISTORY_ADD_SELECTED_TO_MEMORIX, OnAddSelectedToMemorix)
    ON_COMMAND(ID_TB_HISTORY_ADD_SELECTED, OnAddSelectedToMemorix)
    ON_COMMAND(ID_HISTORY_ADD_ALL_TO_MEMORIX, OnAddAllToMemorix)
    ON_COMMAND(ID_TB_HISTORY_ADD_ALL, OnAddAllToMemorix)
    ON_COMMAND(ID_HISTORY_DELETE_SELECTED, OnDeleteSelected)
    ON_COMMAND(ID_TB_HISTORY_DELETE_SELECTED, OnDeleteSelected)
    ON_COMMAND(ID_HISTORY_DELETE_ALL, OnDeleteAll)
    ON_COMMAND(ID_TB_HISTORY_DELETE_ALL, OnDeleteAll)
END_MESSAGE_MAP()

CHistoryDlg::CHistoryDlg(CWnd* parent) : CDialog(IDD_HISTORY, parent), screenFactor(DialogScreenFactor()) {}

CHistoryDlg::~CHistoryDlg()
{
    if (labelFont != nullptr)
        DeleteObject(labelFont);
}

void CHistoryDlg::SetContext(LangBase* s, CAppSettings* a, SkinBase* k, const CSkinPicture& p, CDictEngine* e,
                             RelatedSoftware* r, HWND request)
{
    strings = s;
    settings = a;
    skin = k;
    picture.CopyContextFrom(p);
    engine = e;
    related = r;
    requestWindow = request;
    TakeUndoCopy();
}

void CHistoryDlg::TakeUndoCopy()
{
    savedHistory = settings->GetHistoryPairs();
    savedRates = settings->GetHistoryRates();
}

void CHistoryDlg::DoDataExchange(CDataExchange* dx)
{
    DDX_Control(dx, IDC_HISTORY_LIST, list);
    DDX_Control(dx, IDC_DIRECTION_COMBO, directionCombo);
}

SiblingContext CHistoryDlg::Siblings() const
{
    return {settings, engine, related, requestWindow, strings, skin, appModule};
}

void CHistoryDlg::CheckInDebug() const
{
    assert(settings == nullptr || settings->GetHistoryPairs().size() == static_cast<size_t>(kHistorySize));
}

BOOL CHistoryDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    InitFullScreenPage(m_hWnd);
    CreateDialogMenuBar(this, menuBar, kHistoryMenuBar, strings, TRUE);
    const int titled = SettleMenuBarPlaceholder(menuBar, settings->oldOs);
    historyMenu = MenuBarPopup(menuBar, titled);

    list.Init(strings, settings, engine);
    list.AddExtendedStyle(kCheckBoxes | kFullRowSelect | (settings->oldOs ? 0 : kGridLines));
    const int f = static_cast<int>(screenFactor);
    list.InsertColumn(0, u"");
    list.InsertColumn(1, strings != nullptr ? strings->GetString(1079) : u"");
    list.InsertColumn(2, strings != nullptr ? strings->GetString(1051) : u"");
    list.Fill();
    list.SetColumnWidth(0, (settings->square320 ? 27 : 20) * f);
    list.SetColumnWidth(1, LVSCW_AUTOSIZE_USEHEADER);
    list.SetColumnWidth(2, LVSCW_AUTOSIZE_USEHEADER);

    // The window stays usable without its tool bar: the steps after it do not need it.
    CreateDialogToolBar(this, toolBar, picture,
                        {IDR_HISTORY_TOOLBAR, IDR_HISTORY_TOOLBAR_NORMAL, IDR_HISTORY_TOOLBAR_DISABLED, 72, 18, 18},
                        settings->scale, normalImages, disabledImages);

    if (list.GetItemCount() > 0) {
        list.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        list.SetSelectionMark(0);
        list.SetFocus();
    }
    if (settings->listFont != nullptr)
        list.SetFont(CFont::FromHandle(settings->listFont));

    const std::u16string name1 = GetLanguageName(settings->GetLanguageId(TRUE), strings);
    const std::u16string name2 = GetLanguageName(settings->GetLanguageId(FALSE), strings);
    directionCombo.AddString((name1 + u" - " + name2).c_str());
    directionCombo.AddString((name2 + u" - " + name1).c_str());
    directionCombo.SetCurSel(settings->direct_save ? 0 : 1);
    directionAtOpening = settings->direct_save ? 1 : 0;
    engineDirection1AtOpening = engine != nullptr && engine->IsDirection1() ? 1 : 0;

    HWND label = ::GetDlgItem(m_hWnd, IDC_HISTORY_LABEL);
    LOGFONTW font{};
    if (label != nullptr &&
        GetObjectW(reinterpret_cast<HGDIOBJ>(::SendMessageW(label, WM_GETFONT, 0, 0)), sizeof(font), &font) != 0) {
        const std::u16string face = settings->GetFontName(0);
        std::fill(std::begin(font.lfFaceName), std::end(font.lfFaceName), u'\0');
        std::copy_n(face.begin(), std::min(face.size(), static_cast<size_t>(LF_FACESIZE - 1)), font.lfFaceName);
        labelFont = CreateFontIndirectW(&font);
        ::SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(labelFont), FALSE);
    }
    ChecksChanged();
    SendMessage(WM_SIZE);
    return TRUE;
}

void CHistoryDlg::OnSize(UINT, int, int)
{
    Default();
    const RECT client = DialogFormRect(this, menuBar);
    const int f = static_cast<int>(screenFactor);
    const int e = settings != nullptr && settings->square320 ? 5 * f : 0;
    const int W = client.right;
    const int H = client.bottom;
    if (directionCombo.m_hWnd != nullptr)
        directionCombo.MoveWindow(5 * f, 5 * f, W - 10 * f, 20 * f, TRUE);
    if (list.m_hWnd != nullptr) {
        list.MoveWindow(5 * f, 30 * f + e, W - 10 * f, H - 60 * f - e, TRUE);
        list.SetColumnWidth(0, (settings != nullptr && settings->square320 ? 27 : 20) * f);
        list.SetColumnWidth(1, LVSCW_AUTOSIZE_USEHEADER);
        list.SetColumnWidth(2, LVSCW_AUTOSIZE_USEHEADER);
    }
    if (toolBar.m_hWnd != nullptr)
        toolBar.MoveWindow(0, H - 25 * f, W, 25 * f + e, TRUE);
}

LRESULT CHistoryDlg::OnChecksChanged(WPARAM count, LPARAM)
{
    static const UINT buttons[] = {ID_TB_HISTORY_ADD_SELECTED, ID_TB_HISTORY_ADD_ALL, ID_TB_HISTORY_DELETE_SELECTED,
                                   ID_TB_HISTORY_DELETE_ALL};
    static const UINT items[] = {ID_HISTORY_ADD_SELECTED_TO_MEMORIX, ID_HISTORY_ADD_ALL_TO_MEMORIX,
                                 ID_HISTORY_DELETE_SELECTED, ID_HISTORY_DELETE_ALL};
    CToolBarCtrl* bar = toolBar.m_hWnd != nullptr ? &toolBar : nullptr;
    if (count == 1 && nothingChecked) {
        for (int i = 0; i < 4; ++i)
            SetCommandState(bar, buttons[i], items[i], TRUE, historyMenu);
        nothingChecked = 0;
    } else if (count == 0) {
        for (int i = 0; i < 4; ++i)
            SetCommandState(bar, buttons[i], items[i], i == 1 || i == 3, historyMenu);
        nothingChecked = 1;
    }
    if (list.m_hWnd != nullptr && list.GetItemCount() == 0)
        for (int i = 0; i < 4; ++i)
            SetCommandState(bar, buttons[i], items[i], FALSE, historyMenu);
    return 0;
}

LRESULT CHistoryDlg::OnToolBarHold(WPARAM x, LPARAM)
{
    static const HeldButtonSpan spans[] = {{3, 25, 0}, {32, 55, 1}, {58, 80, 3}, {82, 105, 4}};
    const std::u16string text = HeldButtonText(historyMenu, spans, 4, static_cast<int>(x), screenFactor, 50);
    ShowHeldButtonLabel(::GetDlgItem(m_hWnd, IDC_HISTORY_LABEL), toolBar.m_hWnd, text, static_cast<int>(x),
                        screenFactor);
    return 0;
}

LRESULT CHistoryDlg::OnToolBarRelease(WPARAM, LPARAM)
{
    ::ShowWindow(::GetDlgItem(m_hWnd, IDC_HISTORY_LABEL), SW_HIDE);
    return 0;
}

void CHistoryDlg::OnDeleteSelected()
{
    list.DeleteCheckedRows();
    ChecksChanged();
    CheckInDebug();
}

void CHistoryDlg::OnDeleteAll()
{
    list.DeleteAllRows();
    ChecksChanged();
    CheckInDebug();
}

void CHistoryDlg::OnAddSelectedToMemorix()
{
    HandWordListToMemorix(Siblings(), kWordBlockSize, list.GetCheckedPairs());
}

void CHistoryDlg::OnAddAllToMemorix() { HandWordListToMemorix(Siblings(), kListBlockSize, list.GetPairs()); }

void CHistoryDlg::OnContextMenu(CWnd* window, CPoint point)
{
    if (window == nullptr || window->m_hWnd != list.m_hWnd)
        return;
    DialogPopupRequest r{this, &list, strings, kHistoryPopup, POINT{point.x, point.y}, &skipNextContextMenu,
                         nullptr, nullptr};
    const UINT command = TrackDialogPopup(r);
    if (command == ID_WORD_DELETE) {
        list.DeleteCurRow();
        ChecksChanged();
    } else if (command == ID_ADD_WORD_TO_MEMORIX) {
        const int row = list.GetCurRow();
        const std::u16string word =
            row >= 0 && row < static_cast<int>(list.GetPairs().size()) ? list.GetPairs()[row] : std::u16string();
        HandOverToMemorix(Siblings(), kListBlockSize, [&](const SiblingLanguages& l) {
            AddWordPairToRelated(word, engine, related, l.first, l.second);
        });
    }
    CheckInDebug();
}

BOOL CHistoryDlg::HistoryChanged() const
{
    const std::vector<HistoryPair> now = settings->GetHistoryPairs();
    if (now.size() != savedHistory.size())
        return TRUE;
    for (size_t i = 0; i < now.size(); ++i)
        if (now[i] != savedHistory[i])
            return TRUE;
    return FALSE;
}

void CHistoryDlg::ConfirmAndSave()
{
    if (HistoryChanged()) {
        HMODULE module = strings != nullptr ? strings->GetModule() : nullptr;
        const INT_PTR answer = DialogBoxParamW(reinterpret_cast<HINSTANCE>(module),
                                               MAKEINTRESOURCEW(kSaveConfirmation), m_hWnd, SaveHistoryConfirmProc, 0);
        if (answer == IDCANCEL) {
            settings->SetHistoryPairs(savedHistory);
            settings->SetHistoryRates(savedRates);
        }
    }
    settings->SaveHistory();
}

void CHistoryDlg::OnDirectionChanged()
{
    const int selection = directionCombo.GetCurSel();
    // Item 0 is direction 1: only the other direction than the current one acts.
    if (selection != (settings->direct_save ? 1 : 0))
        return;
    ConfirmAndSave();
    if (engine != nullptr)
        engine->SwapDirection();
    settings->SetDirection(settings->direct_save ? FALSE : TRUE);
    list.Fill();
    list.SetColumnWidth(1, LVSCW_AUTOSIZE_USEHEADER);
    list.SetColumnWidth(2, LVSCW_AUTOSIZE_USEHEADER);
    TakeUndoCopy();
    ChecksChanged();
    CheckInDebug();
}

void CHistoryDlg::OnOK()
{
    ConfirmAndSave();
    settings->SetDirection(directionAtOpening ? TRUE : FALSE);
    if (engine != nullptr && (engine->IsDirection1() ? 1 : 0) != engineDirection1AtOpening)
        engine->SwapDirection();
    settings->LoadHistory();
    ShowWindow(SW_HIDE);
    EndDialog(IDOK);
}
