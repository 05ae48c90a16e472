// The Say commands: the current headword, or the word picked in the article or the
// current word-list row, handed to the speaker, which speaks it on its own thread with
// the speech module of the word's side.

#include "mainwnd/dialog/DictionaryDlg.h"

namespace {
// The Japanese script forms whose reading is spoken instead of the written form.
bool SpeaksReading(LanguageId id) { return id == 236 || id == 237; }
} // namespace

void CDictionaryDlg::OnSay()
{
    if (!HasCurrentWord())
        return;
    LONG index = CurrentRowHeadword();
    WCHAR text[512] = {};
    engine.GetHeadword(index, text);
    CString spoken(text);
    if (SpeaksReading(settings->GetLanguageId(engine.IsDirection1()))) {
        const int open = spoken.Find(u"<transcript>");
        if (open >= 0) {
            const int close = spoken.Find(u"</transcript>", open);
            spoken = close >= 0 ? spoken.Mid(open + 12, close - open - 12) : CString();
        }
    }
    speaker.speechText = std::u16string(spoken.View());
    speaker.speechSide2 = engine.IsDirection1() ? FALSE : TRUE;
    speaker.StartSpeaking();
}

void CDictionaryDlg::OnSayText()
{
    if (!HasCurrentWord())
        return;
    const BOOL direction1 = engine.IsDirection1();
    if (popupOverArticle) {
        std::u16string word;
        articleView.GetSelectedWord(word);
        const bool marked = word.rfind(u"- ", 0) == 0 || word.rfind(u"# ", 0) == 0;
        if (marked)
            word = word.substr(2);
        speaker.speechText = word;
        // An unmarked word of the article is a translation, of the other side.
        speaker.speechSide2 = (direction1 != FALSE) == !marked ? TRUE : FALSE;
    } else {
        CString row = CurrentRowText();
        if (SpeaksReading(settings->GetLanguageId(direction1))) {
            const int open = row.Find(u'(');
            if (open >= 0) {
                const int close = row.Find(u')', open + 1);
                row = close >= 0 ? row.Mid(open + 1, close - open - 1) : CString();
            }
        }
        speaker.speechText = std::u16string(row.View());
        speaker.speechSide2 = direction1 ? FALSE : TRUE;
    }
    speaker.StartSpeaking();
}
