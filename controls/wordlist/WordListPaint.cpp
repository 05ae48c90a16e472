// The word list's drawing: the double-buffered page, the rows with their transcriptions,
// the list box's own selection redrawing, and the width test of a row.

#include "controls/wordlist/WordListBox.h"

#include "controls/paint/PaintBuffer.h"
#include "dictengine/language/RtlDrawing.h"
#include "dictengine/language/RtlText.h"
#include "platform/gdi/Rects.h"

#include <algorithm>

namespace {

const CString kEllipsis(u"...");
const CString kTranscriptOpen(u"<transcript>");
const CString kTranscriptClose(u"</transcript>");
const CString kCommentOpen(u"<comment>");
// The comment's closing tag, "</comment>", is always the last ten characters.
constexpr int kCommentCloseLength = 10;

void FillColour(HDC dc, const RECT& rect, COLORREF colour)
{
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

int TextWidth(HDC dc, const CString& text)
{
    SIZE size{};
    GetTextExtentPoint32W(dc, text.GetString(), text.GetLength(), &size);
    return size.cx;
}

// How many characters from the start of text fit into width (at least 1).
int FittingCount(HDC dc, const CString& text, int width)
{
    int fit = 0;
    SIZE size{};
    GetTextExtentExPointW(dc, text.GetString(), text.GetLength(), std::max(width, 0), &fit, nullptr, &size);
    return std::clamp(fit, 1, std::max(text.GetLength(), 1));
}

// The even rows' colour of a colour scheme (0 default, 1 green, 2 blue).
COLORREF EvenRowColour(DWORD scheme)
{
    switch (scheme) {
    case 1: return 0xDDFDDA;
    case 2: return 0xFCFDE2;
    default: return 0xD6FBFE;
    }
}

// Hebrew is drawn from the right, so the brackets are mirrored in the text itself.
void SwapBrackets(CString& text)
{
    for (int i = 0; i < text.GetLength(); ++i)
        text.SetAt(i, MirroredBracket(text.GetAt(i)));
}

// Fonts are selected only when the settings gave them; without settings the context's
// own font stays.
void SelectFont(HDC dc, HFONT font)
{
    if (font != nullptr)
        SelectObject(dc, font);
}

} // namespace

HFONT CWordListBox::ListFont() const
{
    if (settings == nullptr)
        return nullptr;
    return direction1 ? settings->inputFont : settings->listFont;
}

HFONT CWordListBox::TranscriptionFont() const
{
    if (settings == nullptr)
        return nullptr;
    return direction1 ? settings->transcriptionFont1 : settings->transcriptionFont2;
}

LanguageId CWordListBox::ListLanguage() const
{
    return settings != nullptr ? settings->GetLanguageId(direction1 ? TRUE : FALSE) : 0;
}

bool CWordListBox::ListIsRightToLeft() const
{
    return settings != nullptr && settings->rtl[direction1 ? 0 : 1] != 0;
}

int CWordListBox::ScrollBarWindowWidth() const
{
    if (scrollBar.m_hWnd == nullptr)
        return 0;
    RECT r{};
    scrollBar.GetWindowRect(&r);
    return r.right - r.left;
}

RECT CWordListBox::DrawnRowRect(int index, int rowHeight) const
{
    RECT r{};
    if (index < 0 || GetItemRect(index, &r) == LB_ERR) {
        RECT client{};
        GetClientRect(&client);
        r = RECT{0, index * rowHeight, client.right, (index + 1) * rowHeight};
    }
    OffsetRect(&r, 0, -rowHeight * firstDrawnItem);
    return r;
}

void CWordListBox::OnPaint()
{
    ReadFactor();
    const int f = static_cast<int>(screenFactor);
    CPaintDC paint(this);

    const int fontIndex = direction1 ? 0 : 1;
    int size = 10;
    if (settings != nullptr) {
        lastFace = settings->GetFontName(fontIndex);
        size = static_cast<int>(settings->GetFontSize(fontIndex));
        // English rows also carry transcriptions in a font that may be the larger one.
        if (ListLanguage() == kEnglish)
            size = std::max(size, static_cast<int>(settings->GetFontSize(3)));
    }
    itemFontHeight = f * size;

    RECT client{};
    GetClientRect(&client);
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;
    // Every pixel of the bitmap that goes back to the screen is drawn below (the rows, and
    // white under them), so the screen's content is not copied in first.
    const PaintBuffer memory(paint, width, height, PaintBuffer::Start::Blank);
    if (memory == nullptr)
        return;

    evenRowColour = EvenRowColour(settings != nullptr ? settings->tab3_combo_0 : 0);
    const int top = firstDrawnItem;
    const int count = GetCount();
    const int sel = currentItem >= 0 ? currentItem : GetCurSel();
    const int rowHeight = itemFontHeight + 4 * f;

    // The bar stands for the whole headword list: it shows whenever the page is full.
    const bool showBar = top >= 0 && height / rowHeight <= count;
    if (scrollBar.m_hWnd != nullptr && (scrollBar.IsWindowVisible() != FALSE) != showBar)
        scrollBar.ShowWindow(showBar ? SW_SHOW : SW_HIDE);
    const int drawRight = client.right - (showBar ? kScrollBarWidth * f : 0);

    // The client area is white where no row covers it.
    int rowsTop = height;
    int rowsBottom = 0;
    if (count > 0) {
        for (int i = top;; ++i) {
            SelectFont(memory, ListFont());
            // The list box redraws itself when told a height, so it is told only a new one.
            if (i >= 0 && GetItemHeight(i) != rowHeight)
                SetItemHeight(i, static_cast<UINT>(rowHeight));
            const RECT row = DrawnRowRect(i, rowHeight);
            // A row above the client area means the list box has scrolled its rows: the
            // page holds one row too many, which is dropped.
            if (row.top < 0) {
                DeleteString(static_cast<UINT>(i));
                currentItem = -1;
                --pageRows;
                break;
            }
            DrawRow(memory, i, row, drawRight, i == sel);
            rowsTop = std::min(rowsTop, static_cast<int>(row.top));
            rowsBottom = std::max(rowsBottom, static_cast<int>(row.bottom));
            if (i >= count - 1 || row.bottom >= client.bottom)
                break;
        }
    }
    if (rowsBottom <= rowsTop) {
        FillColour(memory, client, currentTextColour);
    } else {
        if (rowsTop > 0)
            FillColour(memory, RECT{0, 0, width, rowsTop}, currentTextColour);
        if (rowsBottom < height)
            FillColour(memory, RECT{0, rowsBottom, width, height}, currentTextColour);
    }

    // The bar's strip is left to the bar, which paints itself.
    memory.CopyToScreen(drawRight - client.left);
}

void CWordListBox::DrawRow(HDC dc, int index, const RECT& row, int fillRight, bool current)
{
    RECT fill = row;
    fill.right = std::min(fill.right, static_cast<LONG>(fillRight));
    COLORREF back = current ? currentBackColour : (index % 2 == 0 ? evenRowColour : oddRowColour);
    FillColour(dc, fill, back);
    SetBkColor(dc, back);
    SetTextColor(dc, current ? currentTextColour : currentBackColour);
    CString text;
    GetItemText(index, text);
    DrawItemText(dc, text, row);
}

void CWordListBox::DrawItemText(HDC dc, const CString& itemText, const RECT& row)
{
    const int f = static_cast<int>(screenFactor);
    CString text = itemText;
    text.Replace(u"&", u"&&");

    CString head = text;
    CString transcription;
    const int open = text.Find(kTranscriptOpen);
    if (open >= 0) {
        head = text.Left(open);
        const int from = open + kTranscriptOpen.GetLength();
        const int close = text.Find(kTranscriptClose, from);
        transcription = close >= 0 ? text.Mid(from, close - from) : text.Mid(from);
    }

    RECT textRect{row.left + 3 * f, row.top + 2 * f, row.right - 3 * f, row.bottom - 2 * f};
    const int textLeft = static_cast<int>(textRect.left);
    SelectFont(dc, ListFont());
    const int rightLimit = static_cast<int>(row.right) - 3 * f - ScrollBarWindowWidth();

    const bool hebrew = ListLanguage() == kHebrew;
    const bool rightToLeft = ListIsRightToLeft();
    auto measureHead = [&]() {
        if (!hebrew)
            return TextWidth(dc, head);
        SIZE size{};
        GetTextExtentNoPoints(dc, head.GetString(), head.GetLength(), &size);
        return static_cast<int>(size.cx);
    };
    int headWidth = measureHead();

    bool shortened = false;
    if (headWidth > rightLimit - textLeft) {
        const int n = FittingCount(dc, head, rightLimit - TextWidth(dc, kEllipsis) - textLeft);
        if (rightToLeft && !hebrew)
            head = kEllipsis + head.Right(n);
        else
            head = head.Left(n) + kEllipsis;
        shortened = true;
        headWidth = measureHead();
    }

    if (rightToLeft) {
        textRect.right = row.right - 3 * f - ScrollBarWindowWidth();
        textRect.left = textRect.right - headWidth;
    }
    if (hebrew) {
        SwapBrackets(head);
        DrawRtlText(dc, &textRect, head.GetString());
    } else {
        DrawTextW(dc, head.GetString(), head.GetLength(), &textRect, DT_SINGLELINE | DT_VCENTER);
    }

    if (transcription.IsEmpty() || transcription == u"()" || shortened)
        return;
    SelectFont(dc, TranscriptionFont());
    SetTextColor(dc, GetTextColor(dc) == currentTextColour ? currentTextColour : kTranscriptionColour);
    transcription = CString(u" ") + transcription;

    // Left to right the transcription follows the head; right to left it stands left of
    // the right-aligned head, right-aligned against it, so that it stays in the row.
    RECT partRect = textRect;
    int available = 0;
    if (rightToLeft) {
        partRect.right = textRect.left;
        partRect.left = textLeft;
        available = static_cast<int>(partRect.right) - textLeft;
    } else {
        partRect.left = textLeft + headWidth;
        available = rightLimit - textLeft - headWidth;
    }
    if (TextWidth(dc, transcription) > available) {
        const int n = FittingCount(dc, transcription, available - TextWidth(dc, kEllipsis));
        transcription = transcription.Left(n) + kEllipsis;
    }
    DrawTextW(dc, transcription.GetString(), transcription.GetLength(), &partRect,
              DT_SINGLELINE | DT_VCENTER | (rightToLeft ? DT_RIGHT : DT_LEFT));
}

void CWordListBox::DrawItem(LPDRAWITEMSTRUCT item)
{
    if (justScrolled != 0) {
        justScrolled = 0;
        return;
    }
    const int count = GetCount();
    int index = static_cast<int>(item->itemID);
    if (index > count)
        index = 0;
    if (userTouched == 0 || item->itemAction != ODA_FOCUS || (item->itemState & ODS_SELECTED) == 0)
        return;

    const int f = static_cast<int>(screenFactor);
    const int rowHeight = itemFontHeight + 4 * f;
    RECT client{};
    GetClientRect(&client);
    const int fillRight = client.right - (scrollBar.m_hWnd != nullptr && scrollBar.IsWindowVisible()
                                              ? kScrollBarWidth * f
                                              : 0);
    previousRow = currentItem;
    SelectFont(item->hDC, ListFont());
    if (previousRow >= 0 && previousRow != index)
        DrawRow(item->hDC, previousRow, DrawnRowRect(previousRow, rowHeight), fillRight, false);
    currentItem = index;
    DrawRow(item->hDC, index, DrawnRowRect(index, rowHeight), fillRight, true);
}

BOOL CWordListBox::IsItemTooWide(int index)
{
    ReadFactor();
    const int f = static_cast<int>(screenFactor);
    Invalidate(FALSE);
    UpdateWindow();
    CString text;
    GetItemText(index, text);
    if (text.IsEmpty())
        return 0;

    HDC dc = ::GetDC(m_hWnd);
    if (dc == nullptr)
        return 0;
    HGDIOBJ oldFont = GetCurrentObject(dc, OBJ_FONT);
    SelectFont(dc, ListFont());
    // The head is the word as the row shows it: the markup that follows it is no text of
    // the row (measured with its tags, every row with a transcription part would count as
    // too wide).
    CString head = text;
    CString comment;
    const int open = text.Find(kCommentOpen);
    if (open >= 0) {
        head = text.Left(open);
        const int from = open + kCommentOpen.GetLength();
        comment = text.Mid(from, std::max(text.GetLength() - kCommentCloseLength - from, 0));
    }
    const int transcript = head.Find(kTranscriptOpen);
    if (transcript >= 0)
        head = head.Left(transcript);
    int needed = TextWidth(dc, head) + 3;
    if (!comment.IsEmpty()) {
        SelectFont(dc, TranscriptionFont());
        needed += TextWidth(dc, comment);
        SelectFont(dc, ListFont());
    }
    RECT row{};
    GetItemRect(index, &row);
    const int available = (static_cast<int>(row.right) - 3 * f - ScrollBarWindowWidth()) - TextWidth(dc, kEllipsis) -
                          (static_cast<int>(row.left) + 3 * f);
    SelectObject(dc, oldFont);
    ::ReleaseDC(m_hWnd, dc);
    return needed > available ? 1 : 0;
}
