#include "dialogs/common/EditFormDlg.h"

#include "appcore/helpers/CoreMessages.h"
#include "controls/messages/ControlMessages.h"
#include "dialogs/common/DialogGeometry.h"
#include "dialogs/common/DialogPopup.h"
#include "dialogs/common/HelpContents.h"
#include "platform/user/Menus.h"

namespace {

constexpr UINT kEditPopupMenu = 211;

} // namespace

BEGIN_MESSAGE_MAP(CEditFormDlg, CDialog)
    ON_PLAIN_TAPS()
    ON_WM_SIZE()
    ON_WM_VSCROLL()
    ON_WM_CONTEXTMENU()
    ON_MESSAGE(WM_CANCELMODE, OnCancelModeMessage)
    ON_MESSAGE(WM_HELP, OnHelpMessage)
    ON_MESSAGE(WM_APP_TOOLBAR_HOLD, OnToolBarHold)
    ON_MESSAGE(WM_APP_TOOLBAR_RELEASE, OnToolBarRelease)
    ON_COMMAND(ID_TB_COPY, OnCopy)
    ON_COMMAND(ID_EDIT_COPY_CMD, OnCopy)
    ON_COMMAND(ID_TB_PASTE, OnPaste)
    ON_COMMAND(ID_EDIT_PASTE_CMD, OnPaste)
    ON_COMMAND(ID_TB_CUT, OnCut)
    ON_COMMAND(ID_EDIT_CUT_CMD, OnCut)
    ON_COMMAND(ID_TB_CLEAR, OnClear)
    ON_COMMAND(ID_EDIT_CLEAR_CMD, OnClear)
    ON_COMMAND(ID_TB_SELECT_ALL, OnSelectAll)
    ON_COMMAND(ID_EDIT_SELECT_ALL_CMD, OnSelectAll)
    ON_COMMAND(ID_CANCEL_CMD, OnCancelCommand)
END_MESSAGE_MAP()

CEditFormDlg::CEditFormDlg(UINT templateId, CWnd* parent)
    : CDialog(templateId, parent), factor(DialogScreenFactor()), squareOffset(SquareScreenOffset(factor))
{
}

CEditFormDlg::~CEditFormDlg() = default;

int CEditFormDlg::ScrollPage(int) const { return 10 * static_cast<int>(factor); }

std::vector<HeldButtonSpan> CEditFormDlg::ButtonSpans() const
{
    return {{3, 23, 0}, {25, 46, 1}, {49, 68, 2}, {70, 91, 3}, {93, 114, 4}};
}

UINT CEditFormDlg::ContextMenuFor(CWnd*) const { return kEditPopupMenu; }

void CEditFormDlg::RunContextCommand(UINT command)
{
    switch (command) {
    case ID_EDIT_CUT_CMD: OnCut(); break;
    case ID_EDIT_SELECT_ALL_CMD: OnSelectAll(); break;
    case ID_EDIT_COPY_CMD: OnCopy(); break;
    case ID_EDIT_PASTE_CMD: OnPaste(); break;
    case ID_EDIT_CLEAR_CMD: OnClear(); break;
    default: break;
    }
}

void CEditFormDlg::CreateMenuBar(UINT menuId)
{
    CreateDialogMenuBar(this, menuBar, menuId, strings, FALSE);
    editMenu = MenuBarPopup(menuBar, 0);
}

BOOL CEditFormDlg::CreateToolBar(const ToolBarPictures& pictures)
{
    const DWORD scale = settings != nullptr ? settings->scale : 1;
    const BOOL made = CreateDialogToolBar(this, toolBar, skinPicture, pictures, scale, images, disabledImages);
    Relayout();
    return made;
}

void CEditFormDlg::MakeSideFonts(CWnd& model)
{
    LOGFONTW font{};
    CFont* current = model.GetFont();
    if (current == nullptr || !current->GetLogFont(&font))
        return;
    auto make = [&](int index) {
        LOGFONTW f = font;
        const std::u16string face = settings != nullptr ? settings->GetFontName(index) : std::u16string();
        const size_t n = std::min(face.size(), static_cast<size_t>(LF_FACESIZE - 1));
        std::fill(std::begin(f.lfFaceName), std::end(f.lfFaceName), u'\0');
        std::copy(face.begin(), face.begin() + static_cast<std::ptrdiff_t>(n), f.lfFaceName);
        auto made = std::make_unique<CFont>();
        made->CreateFontIndirect(&f);
        return made;
    };
    side1Font = make(0);
    side2Font = make(1);
}

void CEditFormDlg::ApplyFieldCommandStates(BOOL pasteAllowed)
{
    const FieldCommandStates s = fields.States();
    SetCommandState(&toolBar, ID_TB_PASTE, ID_EDIT_PASTE_CMD, s.paste && pasteAllowed, editMenu, popupMenu);
    SetCommandState(&toolBar, ID_TB_COPY, ID_EDIT_COPY_CMD, s.copy, editMenu, popupMenu);
    SetCommandState(&toolBar, ID_TB_CUT, ID_EDIT_CUT_CMD, s.copy, editMenu, popupMenu);
    SetCommandState(&toolBar, ID_TB_CLEAR, ID_EDIT_CLEAR_CMD, s.clear, editMenu, popupMenu);
    SetCommandState(&toolBar, ID_TB_SELECT_ALL, ID_EDIT_SELECT_ALL_CMD, s.selectAll, editMenu, popupMenu);
}

void CEditFormDlg::PlaceControl(int id, int x, int y, int w, int h)
{
    HWND item = ::GetDlgItem(m_hWnd, id);
    if (item == nullptr)
        return;
    ::ShowWindow(item, SW_HIDE);
    ::MoveWindow(item, x, y, w, h, FALSE);
    ::ShowWindow(item, SW_SHOW);
}

void CEditFormDlg::PlaceToolBar(int width, int clientHeight)
{
    if (toolBar.m_hWnd == nullptr)
        return;
    const int s = static_cast<int>(factor);
    toolBar.MoveWindow(0, clientHeight - 25 * s, width, 25 * s + squareOffset, TRUE);
    ::SetWindowPos(toolBar.m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
}

std::u16string CEditFormDlg::String(UINT id) const
{
    return strings != nullptr ? std::u16string(strings->GetString(id)) : std::u16string();
}

void CEditFormDlg::ShowMessage(UINT textId, UINT captionId)
{
    const std::u16string text = String(textId);
    const std::u16string caption = String(captionId);
    ShowCoreMessage(m_hWnd, text, caption, kMessageOk);
}

BOOL CEditFormDlg::PreTranslateMessage(MSG* msg)
{
    switch (msg->message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_KEYDOWN:
    case WM_KEYUP: UpdateCommandState(); break;
    default: break;
    }
    return CDialog::PreTranslateMessage(msg);
}

void CEditFormDlg::OnSize(UINT, int, int)
{
    Default();
    const HWND focus = ::GetFocus();
    Relayout();
    if (focus != nullptr && ::IsChild(m_hWnd, focus))
        ::SetFocus(focus);
    UpdateCommandState();
    const LONG style = GetWindowLongW(m_hWnd, GWL_STYLE);
    if ((style & WS_VSCROLL) != 0) {
        SetWindowLongW(m_hWnd, GWL_STYLE, style & ~static_cast<LONG>(WS_VSCROLL));
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                       SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    }
}

void CEditFormDlg::Relayout()
{
    const RECT client = FormRect();
    form.Resize(formScrollBar, client, FormHeight(), factor, ScrollPage(client.bottom - client.top), true);
    LayoutControls();
}

void CEditFormDlg::OnVScroll(UINT code, UINT position, CScrollBar*)
{
    if (form.Scroll(formScrollBar, code, static_cast<int>(position), factor))
        LayoutControls();
}

LRESULT CEditFormDlg::OnCancelModeMessage(WPARAM, LPARAM)
{
    ReadBack();
    return Default();
}

LRESULT CEditFormDlg::OnHelpMessage(WPARAM, LPARAM)
{
    if (settings != nullptr)
        OpenHelpContents(*settings);
    return 0;
}

LRESULT CEditFormDlg::OnToolBarHold(WPARAM x, LPARAM)
{
    const std::vector<HeldButtonSpan> spans = ButtonSpans();
    const std::u16string text =
        HeldButtonText(editMenu, spans.data(), static_cast<int>(spans.size()), static_cast<int>(x), factor, 30);
    ShowHeldButtonLabel(::GetDlgItem(m_hWnd, IDC_BUTTON_LABEL), toolBar.m_hWnd, text, static_cast<int>(x), factor);
    return 0;
}

LRESULT CEditFormDlg::OnToolBarRelease(WPARAM, LPARAM)
{
    ::ShowWindow(::GetDlgItem(m_hWnd, IDC_BUTTON_LABEL), SW_HIDE);
    return 0;
}

void CEditFormDlg::OnContextMenu(CWnd* w, CPoint point)
{
    Default();
    DialogPopupRequest r{this, w, strings, ContextMenuFor(w), POINT{point.x, point.y}, &skipContextMenu, &popupMenu,
                         [this](HMENU) { UpdateCommandState(); }};
    const UINT command = TrackDialogPopup(r);
    if (command != 0)
        RunContextCommand(command);
}

void CEditFormDlg::OnCopy()
{
    fields.Copy();
    UpdateCommandState();
}

void CEditFormDlg::OnPaste()
{
    fields.Paste();
    UpdateCommandState();
}

void CEditFormDlg::OnCut()
{
    fields.Cut();
    UpdateCommandState();
}

void CEditFormDlg::OnClear()
{
    fields.Clear();
    UpdateCommandState();
}

void CEditFormDlg::OnSelectAll()
{
    fields.SelectAll();
    UpdateCommandState();
}

void CEditFormDlg::OnCancelCommand() { EndDialog(IDCANCEL); }
