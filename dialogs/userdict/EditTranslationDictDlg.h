#pragma once
// The translation editor: one translation of the word open in the word editor, with its
// part of speech, the gender of the translation and the gender of the headword as it goes
// with this translation; the headword is shown but not editable. The word editor opens it
// empty for a new translation and filled for an edit, runs it modally and reads the four
// values after IDOK. It touches the engine only for the tag texts and the script test.
//
// Layout: skin template 121; menu bar 203 and context menu 211 of the interface-language
// module; tool bar 403 with the skin's pictures 527 and 528.
//
// Threads: user-interface thread, inside its modal loop.

#include "controls/edit/EditNotDot.h"
#include "dialogs/common/EditFormDlg.h"
#include "dialogs/userdict/TranslationRecords.h"

class CEditTranslationDictDlg : public CEditFormDlg {
    DECLARE_DYNAMIC(CEditTranslationDictDlg)
    DECLARE_MESSAGE_MAP()
public:
    explicit CEditTranslationDictDlg(CWnd* parent = nullptr);
    ~CEditTranslationDictDlg() override;

    void SetWord(const std::u16string& w) { word = w; }
    // A list line: translation, gender and part of speech split from it.
    void SetTranslationText(const std::u16string& line);
    // The three fields of a record as they stand (no line in between, so no text is lost).
    void SetTranslationFields(const TranslationRecord& record);
    void SetHeadwordGender(const std::u16string& g) { headwordGender = g; }

    std::u16string GetTranslation() const { return translation; }
    std::u16string GetPartOfSpeech() const { return partOfSpeech; }
    std::u16string GetTranslationGender() const { return translationGender; }
    std::u16string GetHeadwordGender() const { return headwordGender; }

    // The text of the "no tag" item of the three lists.
    static constexpr const char16_t* kNoneItem = u"(none)";

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void LayoutControls() override;
    void UpdateCommandState() override;
    void ReadBack() override;

private:
    void FillControls();

    CEditNotDot wordEdit;        // 853, the headword, disabled
    CEditNotDot translationEdit; // 856
    CComboBoxPropert posCombo;               // 863
    CComboBoxPropert translationGenderCombo; // 861
    CComboBoxPropert headwordGenderCombo;    // 918
    CStaticEx posLabel;                      // 862
    CStaticEx translationGenderLabel;        // 860
    CStaticEx headwordGenderLabel;           // 919
    std::u16string word;
    std::u16string translation;
    std::u16string partOfSpeech;
    std::u16string translationGender;
    std::u16string headwordGender;
};
