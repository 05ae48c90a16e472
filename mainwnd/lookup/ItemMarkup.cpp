#include "mainwnd/lookup/ItemMarkup.h"

#include "dictengine/language/RtlText.h"

namespace {
constexpr WCHAR kTranscriptOpen[] = u"<transcript>";
constexpr WCHAR kTranscriptClose[] = u"</transcript>";
constexpr WCHAR kCommentOpen[] = u"<comment>";
constexpr int kTranscriptOpenLength = 12;   // "<transcript>"
constexpr int kTranscriptMarkupLength = 25; // "<transcript>" and "</transcript>"
// The comment's inside is taken from ten characters after the field's start up to the
// field's ten-character closing tag "</comment>".
constexpr int kCommentSkip = 10;
constexpr int kCommentMarkupLength = 20;
} // namespace

CString BuildItemText(LPCWSTR word, LPCWSTR transcription)
{
    CString row(word);
    row += kTranscriptOpen;
    if (transcription != nullptr && transcription[0] != 0) {
        row += u" (";
        row += transcription;
        row += u")";
    }
    row += kTranscriptClose;
    return row;
}

CString& StripItemMarkup(CString& item)
{
    int p = item.Find(kCommentOpen);
    if (p >= 0)
        item = item.Left(p);
    p = item.Find(kTranscriptOpen);
    if (p >= 0)
        item = item.Left(p);
    return item;
}

CString& ExtractItemExtra(CString& item)
{
    int p = item.Find(kCommentOpen);
    if (p >= 0)
        item = item.Mid(p + kCommentSkip, item.GetLength() - p - kCommentMarkupLength);
    p = item.Find(kTranscriptOpen);
    if (p >= 0)
        item = item.Mid(p + kTranscriptOpenLength, item.GetLength() - p - kTranscriptMarkupLength);
    return item;
}

CString ReversedMirrored(const CString& text)
{
    CString out(text);
    LPWSTR buffer = out.GetBuffer(out.GetLength());
    ReverseAndMirror(buffer);
    out.ReleaseBuffer(text.GetLength());
    return out;
}
