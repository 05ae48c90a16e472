// Formatted text in a rectangle: line breaks, word wrapping, alignment, "&" prefixes,
// end ellipsis and measuring the rectangle the text needs.

#include "platform/gdi/Rects.h"
#include "platform/gdi/TextInternal.h"
#include "platform/kernel/LastError.h"
#include "platform/kernel/WideString.h"

#include <algorithm>
#include <string>

namespace {

struct Line {
    std::u16string text;
    int underline = -1; // code unit drawn underlined (the one after a single "&")
    int width = 0;
};

// Removes "&" prefixes: "&&" shows one "&", "&x" shows x underlined, and a lone "&" at
// the end shows nothing.
Line StripPrefixes(std::u16string_view s)
{
    Line line;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == u'&') {
            if (i + 1 == s.size())
                break;
            ++i;
            if (s[i] != u'&')
                line.underline = static_cast<int>(line.text.size());
        }
        line.text += s[i];
    }
    return line;
}

std::u16string ExpandTabs(std::u16string_view s, RealFont* font)
{
    std::u16string out;
    int stop = std::max(1, font->Metrics().aveCharWidth * 8);
    int spaceWidth = std::max(1, font->GetGlyph(u' ').advance);
    for (char16_t c : s) {
        if (c != u'\t') {
            out += c;
            continue;
        }
        int width = TextWidth(font, out);
        int next = (width / stop + 1) * stop;
        out.append(static_cast<size_t>((next - width + spaceWidth - 1) / spaceWidth), u' ');
    }
    return out;
}

// Breaks one paragraph into lines no wider than limit, at blanks. A word wider than the
// limit stays whole on its own line; the blanks at a break are dropped.
void WrapParagraph(const Line& paragraph, int limit, RealFont* font, std::vector<Line>& out)
{
    const std::u16string& t = paragraph.text;
    size_t start = 0;
    while (true) {
        size_t lineEnd = start, pos = start;
        size_t next = t.size();
        bool broke = false;
        while (pos < t.size()) {
            size_t wordEnd = t.find(u' ', pos);
            if (wordEnd == std::u16string::npos)
                wordEnd = t.size();
            if (lineEnd > start &&
                TextWidth(font, std::u16string_view(t).substr(start, wordEnd - start)) > limit) {
                broke = true;
                break;
            }
            lineEnd = wordEnd;
            pos = wordEnd;
            while (pos < t.size() && t[pos] == u' ')
                ++pos;
        }
        if (broke)
            next = pos;
        Line line;
        line.text = t.substr(start, lineEnd - start);
        if (paragraph.underline >= static_cast<int>(start) && paragraph.underline < static_cast<int>(lineEnd))
            line.underline = paragraph.underline - static_cast<int>(start);
        out.push_back(std::move(line));
        if (!broke)
            return;
        start = next;
    }
}

// Cuts a line to fit limit with "..." at its end.
void AddEndEllipsis(Line& line, int limit, RealFont* font)
{
    if (TextWidth(font, line.text) <= limit)
        return;
    int dots = TextWidth(font, u"...");
    while (!line.text.empty() && TextWidth(font, line.text) + dots > limit)
        line.text.pop_back();
    if (line.underline >= static_cast<int>(line.text.size()))
        line.underline = -1;
    line.text += u"...";
}

std::vector<Line> LayOut(std::u16string_view text, UINT format, int limit, RealFont* font)
{
    std::vector<std::u16string> paragraphs;
    if (format & DT_SINGLELINE) {
        std::u16string joined;
        for (char16_t c : text)
            if (c != u'\r' && c != u'\n')
                joined += c;
        paragraphs.push_back(std::move(joined));
    } else {
        std::u16string current;
        for (size_t i = 0; i < text.size(); ++i) {
            char16_t c = text[i];
            if (c == u'\r' || c == u'\n') {
                paragraphs.push_back(current);
                current.clear();
                if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                    ++i;
                continue;
            }
            current += c;
        }
        paragraphs.push_back(current);
    }
    std::vector<Line> lines;
    for (const std::u16string& p : paragraphs) {
        std::u16string expanded = (format & DT_EXPANDTABS) ? ExpandTabs(p, font) : p;
        Line line = (format & DT_NOPREFIX) ? Line{expanded, -1, 0} : StripPrefixes(expanded);
        if ((format & DT_WORDBREAK) && !(format & DT_SINGLELINE))
            WrapParagraph(line, limit, font, lines);
        else
            lines.push_back(std::move(line));
    }
    for (Line& line : lines) {
        if (format & DT_END_ELLIPSIS)
            AddEndEllipsis(line, limit, font);
        line.width = TextWidth(font, line.text);
    }
    return lines;
}

} // namespace

int DrawTextW(HDC dc, LPCWSTR text, int count, LPRECT rect, UINT format)
{
    GdiGuard guard(GdiMutex());
    QxDC* d = FindDC(dc);
    if (d == nullptr || rect == nullptr || (text == nullptr && count != 0)) {
        SetLastError(d == nullptr ? ERROR_INVALID_HANDLE : ERROR_INVALID_PARAMETER);
        return 0;
    }
    RealFont* font = CurrentFont(d);
    if (font == nullptr)
        return 0;
    size_t length = count < 0 ? WideLength(text) : static_cast<size_t>(count);
    std::u16string_view view(text != nullptr ? text : u"", length);
    const FontMetrics& m = font->Metrics();
    int lineHeight = m.height + ((format & DT_EXTERNALLEADING) ? m.externalLeading : 0);
    int limit = rect->right - rect->left;
    std::vector<Line> lines = LayOut(view, format, limit, font);
    int textHeight = lineHeight * static_cast<int>(lines.size());

    if (format & DT_CALCRECT) {
        int widest = 0;
        for (const Line& line : lines)
            widest = std::max(widest, line.width);
        rect->right = rect->left + widest;
        rect->bottom = rect->top + textHeight;
        return textHeight;
    }

    int y = rect->top;
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER)
            y = rect->top + (rect->bottom - rect->top - lineHeight) / 2;
        else if (format & DT_BOTTOM)
            y = rect->bottom - lineHeight;
    }
    RECT clip = *rect;
    POINT o = d->Offset();
    OffsetRect(&clip, o.x, o.y);
    const RECT* clipPtr = (format & DT_NOCLIP) ? nullptr : &clip;
    // The text is placed from its cell's top-left corner, whatever alignment is set.
    UINT savedAlign = d->state.textAlign;
    d->state.textAlign = TA_LEFT | TA_TOP;
    int lineTop = y;
    for (const Line& line : lines) {
        int x = rect->left;
        if (format & DT_CENTER)
            x = rect->left + (limit - line.width) / 2;
        else if (format & DT_RIGHT)
            x = rect->right - line.width;
        DrawTextRun(d, x, lineTop, line.text, nullptr, clipPtr, line.underline);
        lineTop += lineHeight;
    }
    d->state.textAlign = savedAlign;
    return (format & (DT_VCENTER | DT_BOTTOM)) && (format & DT_SINGLELINE) ? y - rect->top + textHeight : textHeight;
}
