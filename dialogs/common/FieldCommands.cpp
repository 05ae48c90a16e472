#include "dialogs/common/FieldCommands.h"

#include "appcore/helpers/ClipboardText.h"

namespace {

std::u16string SelectedText(const FieldCommands::Field& f, int& start, int& end)
{
    f.edit->GetSel(start, end);
    const std::u16string text = WindowText(f.edit->m_hWnd);
    start = std::max(0, std::min(start, static_cast<int>(text.size())));
    end = std::max(start, std::min(end, static_cast<int>(text.size())));
    return text.substr(static_cast<size_t>(start), static_cast<size_t>(end - start));
}

bool ClipboardHoldsText() { return !GetClipboardText().empty(); }

} // namespace

std::u16string WindowText(HWND hwnd)
{
    const int length = GetWindowTextLengthW(hwnd);
    std::u16string text(static_cast<size_t>(length) + 1, u'\0');
    const int got = GetWindowTextW(hwnd, text.data(), length + 1);
    text.resize(static_cast<size_t>(std::max(0, got)));
    return text;
}

const FieldCommands::Field* FieldCommands::Focused() const
{
    const HWND focus = GetFocus();
    for (const Field& f : fields_)
        if (f.edit->m_hWnd != nullptr && f.edit->m_hWnd == focus)
            return &f;
    return nullptr;
}

void FieldCommands::Copy()
{
    const Field* f = Focused();
    if (f == nullptr)
        return;
    int start = 0;
    int end = 0;
    const std::u16string selected = SelectedText(*f, start, end);
    if (!selected.empty())
        CopyToClipboard(selected.c_str());
}

void FieldCommands::Cut()
{
    const Field* f = Focused();
    if (f == nullptr)
        return;
    int start = 0;
    int end = 0;
    const std::u16string selected = SelectedText(*f, start, end);
    if (selected.empty())
        return;
    CopyToClipboard(selected.c_str());
    std::u16string text = WindowText(f->edit->m_hWnd);
    text.erase(static_cast<size_t>(start), static_cast<size_t>(end - start));
    f->edit->SetWindowText(text.c_str());
}

void FieldCommands::Paste()
{
    const Field* f = Focused();
    if (f == nullptr)
        return;
    int start = 0;
    int end = 0;
    SelectedText(*f, start, end);
    std::u16string text = WindowText(f->edit->m_hWnd);
    text.replace(static_cast<size_t>(start), static_cast<size_t>(end - start), GetClipboardText());
    if (static_cast<int>(text.size()) > f->limit) {
        MessageBeep(0);
        text.resize(static_cast<size_t>(f->limit));
    }
    f->edit->SetWindowText(text.c_str());
    if (start < static_cast<int>(text.size()))
        f->edit->SetSel(start, start);
}

void FieldCommands::Clear()
{
    if (const Field* f = Focused())
        f->edit->SetWindowText(u"");
}

void FieldCommands::SelectAll()
{
    const Field* f = Focused();
    if (f == nullptr)
        return;
    const int end = f->multiLine ? 512 : static_cast<int>(WindowText(f->edit->m_hWnd).size());
    f->edit->SetSel(0, end);
    f->edit->SendMessage(EM_SCROLLCARET);
}

FieldCommandStates FieldCommands::States() const
{
    FieldCommandStates s;
    s.paste = ClipboardHoldsText();
    const Field* f = Focused();
    if (f == nullptr)
        return s;
    int start = 0;
    int end = 0;
    const std::u16string selected = SelectedText(*f, start, end);
    const std::u16string text = WindowText(f->edit->m_hWnd);
    s.copy = !selected.empty() && !(f->multiLine && selected == u"\r\n");
    s.clear = !text.empty();
    s.selectAll = !text.empty() && !(start == 0 && end >= static_cast<int>(text.size()));
    return s;
}
