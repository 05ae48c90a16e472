// The word list's page of headwords in the main list mode: which headwords fill it, the
// text of a row (the headword and its transcription markup), whether the list holds a word
// to show, and the Say commands that follow it.

#include "mainwnd/dialog/DictionaryDlg.h"

#include "mainwnd/dialog/DisplayText.h"

#include "dictengine/language/RtlText.h"
#include "mainwnd/lookup/ItemMarkup.h"
#include "mainwnd/lookup/ListPage.h"
#include "resources/lang/LangResourceIds.h"

#include <algorithm>

namespace {

constexpr int kDetailUnits = 512;

} // namespace

int CDictionaryDlg::FillWordList(int first)
{
    wordList.CalcPageRows();
    engine.SelectSource(0);
    const int n = static_cast<int>(engine.GetHeadwordCount());
    const int r = wordList.GetPageRows();
    wordList.GetScrollBar()->SetRange(0, n - r);
    wordList.ResetContent();
    listDirection1 = engine.IsDirection1();
    // The search worker takes over this fill in search mode.
    if (searchPending) {
        StartSearchWorker();
        return first;
    }

    const int requested = first;
    const ClampedPage page = ClampPage(first, n, r);
    first = page.first;

    const int sourceSide = engine.IsDirection1() ? 0 : 1;
    const bool rtl = settings->rtl[sourceSide] != 0 && settings->GetLanguageId(sourceSide == 0) != 13;
    WCHAR text[kDetailUnits];
    WCHAR transcription[kDetailUnits];
    for (int i = first; i < first + r && i < n; ++i) {
        text[0] = 0;
        transcription[0] = 0;
        WordDetails details;
        details.text = text;
        details.transcription = transcription;
        engine.SelectHeadword(i);
        engine.GetHeadwordDetails(&details);
        if (rtl) {
            MakeArabicDisplay(text);
            MirrorBrackets(text);
        }
        wordList.AddString(BuildItemText(text, transcription));
    }
    wordList.SetFirstDrawnItem(0);
    if (page.clamped)
        wordList.SetCurSel(requested - first);
    wordList.GetScrollBar()->SetPos(first);
    UpdateSayState();
    return first;
}

CString& CDictionaryDlg::StripItemMarkup(CString& item) { return ::StripItemMarkup(item); }

BOOL CDictionaryDlg::HasCurrentWord()
{
    CString row0;
    if (wordList.GetCount() > 0)
        wordList.GetItemText(0, row0);
    const LanguageId source = settings->GetLanguageId(settings->direct_save ? TRUE : FALSE);
    LangBase* strings = langBase();
    const WCHAR* none = strings != nullptr ? strings->GetString(1053) : nullptr;
    const bool singleResult = listMode == 2 && wordList.GetCount() == 1;
    if (source == 13) {
        if (!singleResult)
            return TRUE;
        row0.MakeReverse();
        return !(row0.IsEmpty() || (none != nullptr && row0 == none));
    }
    if (singleResult && none != nullptr && row0 == none)
        return FALSE;
    return row0.IsEmpty() ? FALSE : TRUE;
}

void CDictionaryDlg::UpdateSayState()
{
    if (toolBar.m_hWnd == nullptr)
        return;
    TBBUTTON button{};
    HMENU menu = commandBar.m_hWnd != nullptr && commandBar.GetButton(1, &button)
                     ? reinterpret_cast<HMENU>(button.dwData)
                     : nullptr;
    const LanguageId source = settings->GetLanguageId(settings->direct_save ? TRUE : FALSE);
    const bool sayable = !searching && HasCurrentWord() && CanSpeakLanguage(source);
    toolBar.EnableButton(ID_TB_SAY, sayable);
    if (menu != nullptr)
        EnableMenuItem(menu, ID_SAY, MF_BYCOMMAND | (sayable ? MF_ENABLED : MF_GRAYED));
}
