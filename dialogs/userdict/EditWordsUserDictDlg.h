#pragma once
// The word editor: one word of a user dictionary with its transcription, comment and
// translations (each with part of speech and gender, and the headword's gender with it),
// and the choice of the user dictionary that holds it. It reads the word from the chosen
// dictionary when it is there, lets the user change every field and the translation list
// (the translation editor edits one translation), and hands its fields back after IDOK; it
// writes nothing by itself: the caller selects the dictionary, removes an old entry and
// calls StoreEntry, which writes one pair per translation and saves after each.
//
// Invariants: the translation list shows exactly the lines of `translations` (each record
// once, in the list's sorted order); existingWord is TRUE only while the chosen dictionary
// was found to hold the word. The records are kept beside the list and a line's record is
// found by formatting, never by splitting the line, so translations with brackets of their
// own survive an edit unchanged.
//
// Layout: skin template 112; menu bar 210 and context menus 211 and 213 of the
// interface-language module; tool bar 406 with the skin's pictures 534 and 535.
//
// Threads: user-interface thread, inside its modal loop; the engine is used without a lock.

#include "controls/edit/EditNotDot.h"
#include "dialogs/common/EditFormDlg.h"
#include "dialogs/userdict/TranslationRecords.h"
#include "platform/com/Guid.h"

class CEditWordsUserDictDlg : public CEditFormDlg {
    DECLARE_DYNAMIC(CEditWordsUserDictDlg)
    DECLARE_MESSAGE_MAP()
public:
    explicit CEditWordsUserDictDlg(CWnd* parent = nullptr);
    ~CEditWordsUserDictDlg() override;

    // TRUE: only the caller's dictionary, the engine's current source, is offered (the
    // engine does not tell its current source, so the caller names it).
    void SetFixedDictionary(BOOL fixed, LONG source = 0)
    {
        fixedDictionary = fixed;
        fixedSource = source;
    }
    // A Hebrew source side gets the word reversed with its bracket pairs swapped.
    void SetWord(const std::u16string& text);
    void SetTranscription(const std::u16string& text) { transcription = text; }
    void SetComment(const std::u16string& text) { comment = text; }

    std::u16string GetWord() const { return word; }
    std::u16string GetTranscription() const { return transcription; }
    std::u16string GetComment() const { return comment; }
    std::vector<TranslationRecord> GetTranslations() const { return translations; }
    HeadwordGenderMap GetTranslationMap() const { return headwordGenders; }
    BOOL IsExistingWord() const { return existingWord; }
    LONG GetDictionarySource() const { return dictionarySource; }

    // Writes the word with one pair per translation into the engine's current source and
    // saves after each pair; the result of the last pair, 0 when none was written.
    int StoreEntry(std::u16string word, std::u16string transcription, const std::vector<TranslationRecord>& list,
                   std::u16string comment);
    // The same with the headwords' genders of the given map instead of the dialog's.
    int StoreEntry(std::u16string word, std::u16string transcription, const std::vector<TranslationRecord>& list,
                   std::u16string comment, const HeadwordGenderMap& genders);

    static constexpr int kWordLimit = 255;
    static constexpr int kTranscriptionLimit = 254;
    static constexpr int kCommentLimit = 511;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void LayoutControls() override;
    void UpdateCommandState() override;
    void ReadBack() override;
    std::vector<HeldButtonSpan> ButtonSpans() const override;
    UINT ContextMenuFor(CWnd* w) const override;
    void RunContextCommand(UINT command) override;

    LRESULT OnDictionaryChanged(WPARAM, LPARAM);
    void OnNewTranslation();
    void OnEditTranslation();
    void OnDeleteTranslation();

private:
    void FillCombo();
    void FillFields();
    void LoadEntry();
    void DisableEverything();
    std::u16string ConvertedWord() const;
    // The record shown by list line index; null when it has none.
    const TranslationRecord* RecordOfListLine(int index) const;
    void InsertLine(const std::u16string& line);
    void RemoveRecord(const TranslationRecord& record);
    // The invariant of the list and the records, checked in the Debug build.
    void CheckInDebug() const;
    void InitKeyboards();
    void SwitchKeyboard(int side);

    BOOL fixedDictionary = FALSE;
    LONG fixedSource = 0;
    BOOL noDictionary = FALSE;
    BOOL existingWord = FALSE;
    CEditNotDot wordEdit;          // 853
    CEditNotDot commentEdit;       // 821
    CEditNotDot transcriptionEdit; // 916
    CListBox translationList; // 913
    CDictCombo dictionaryCombo; // 813
    CStaticEx wordLabel;          // 852
    CStaticEx transcriptionLabel; // 915
    CStaticEx commentLabel;       // 881
    CStaticEx translationsLabel;  // 914
    std::u16string word;
    std::u16string transcription;
    std::u16string comment;
    std::vector<TranslationRecord> translations;
    HeadwordGenderMap headwordGenders;
    LONG dictionarySource = 0;
    GUID keyboard1{};
    GUID keyboard2{};
    BOOL hasKeyboard[2] = {FALSE, FALSE};
    BOOL sourceIsSide1 = TRUE;
};
