#pragma once
// The application-wide settings: the language pair of the installation (from the product
// code in "product.ini"), the option values kept in the registry under
// HKEY_CURRENT_USER\Software\Talvarenix\QX<side 1 code><side 2 code>, the four text fonts
// and the twelve font objects built from them, the screen scale, the Return word and the
// word history of the current direction.
//
// Invariants (CheckInvariants tells the first one broken; the Debug build checks them at
// the end of every Load):
// - every option field holds a value of its range (a stored value of the wrong type or out
//   of range is read as its default and so written back correct by the next Save);
// - after Load, LoadHistory or SetDirection, history holds exactly kHistorySize pairs, and
//   every history operation keeps that size;
// - the twelve font objects exist after Load (CreateFonts), none before.
//
// Threads: created, loaded, saved and changed on the user-interface thread only. The
// speaking thread reads the language ids through GetLanguageId; they change only in Load.
// No lock guards the object.

#include "appcore/settings/LanguageInfo.h"
#include "platform/com/Guid.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/registry/Registry.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

using HistoryPair = std::pair<std::u16string, std::u16string>; // (word, translation)
using HistoryRates = std::map<std::u16string, DWORD>;

constexpr int kHistorySize = 50;
constexpr int kTextFontCount = 4;

class CAppSettings {
public:
    CAppSettings();
    virtual ~CAppSettings();
    CAppSettings(const CAppSettings&) = delete;
    CAppSettings& operator=(const CAppSettings&) = delete;

    // ---- Options and their registry persistence ----
    void Load();
    void Save();
    LanguageId GetLanguageId(BOOL side1) const { return side1 ? lang[0].id : lang[1].id; }
    std::u16string GetDefaultDictName() const { return DefaultDictName; }

    // ---- Product configuration and the names derived from the pair ----
    void ReadProductFile();
    void DecodeProductCode();
    std::u16string GetProductCode() const { return productCode; }
    std::u16string GetLanguageCode(BOOL side1) const { return side1 ? lang[0].code : lang[1].code; }
    std::u16string GetLanguageCode3(BOOL side1) const { return side1 ? lang[0].code3 : lang[1].code3; }
    std::u16string GetPairCode() const { return lang[0].code + lang[1].code; }
    std::u16string GetCaption() const { return GetDirectionCaption(direct_save); }
    std::u16string GetDirectionCaption(BOOL direction1) const;
    std::u16string GetDataFilePrefix() const;
    static std::u16string GetAppDirectory();
    static std::u16string GetProductTitle();
    // Why the last ReadProductFile found no usable product code (empty when it did): the
    // file is missing, empty, or holds no pair field. The start-up shows it.
    const std::u16string& GetProductFileProblem() const { return productFileProblem; }

    // ---- Word history of the direction in direct_save ----
    void LoadHistory();
    void SaveHistory();
    void SetDirection(BOOL direction1);
    void AddHistoryPair(const std::u16string& word, const std::u16string& translation);
    void InsertHistoryPair(int index, const HistoryPair& pair);
    std::u16string GetHistoryWord(int index) const;
    int FindHistoryWord(const std::u16string& word) const;
    // The history words that begin with filter, from index 49 down to 0 (oldest first),
    // empty slots left out; every word when filter is empty. Both are compared lower-cased;
    // a word of a right-to-left source side other than Hebrew is compared reversed and
    // bracket-mirrored, as it reads on the screen. The word lists of the entry and the
    // hand-over of the history to the flash-card program take the words in this order.
    std::vector<std::u16string> GetHistoryWordsBeginningWith(const std::u16string& filter) const;
    void RemoveHistoryWord(const std::u16string& word);
    void ClearHistory();
    std::vector<HistoryPair> GetHistoryPairs() const { return history; }
    void SetHistoryPairs(const std::vector<HistoryPair>& pairs) { history = pairs; }
    HistoryRates GetHistoryRates() const { return historyRates; }
    void SetHistoryRates(const HistoryRates& rates) { historyRates = rates; }
    std::u16string EncodeHistoryWord(const std::u16string& word);
    std::u16string DecodeHistoryWord(const std::u16string& word);

    // ---- Text fonts ----
    void SetDefaultFonts();
    std::u16string GetFontName(int index) const;
    void SetFontName(int index, const std::u16string& face);
    DWORD GetFontSize(int index) const;
    void SetFontSize(int index, DWORD size);
    BOOL GetFontClearType(int index) const;
    void SetFontClearType(int index, BOOL flag);
    void CreateFonts();

    // ---- Keyboards ----
    // Writes the class identifier of the on-screen keyboard of the language code into out
    // and returns out; out is left as it was when the language has no keyboard.
    GUID* GetKeyboardClsid(GUID* out, std::u16string code) const;

    // ---- Return word of the look-up flow ----
    std::u16string GetReturnWord() const { return returnWord; }
    void SetReturnWord(const std::u16string& word, BOOL direction1)
    {
        returnWord = word;
        returnDirection1 = direction1;
    }

    // Empty when every invariant above holds, else the first one found broken.
    const char* CheckInvariants() const;

    // Fields in their declared order; the windows read and write most of them directly.
    std::u16string registryKey;
    BOOL square320 = FALSE;
    std::u16string DefaultDictName;
    HistoryRates historyRates;
    std::u16string returnWord;
    BOOL returnDirection1 = TRUE;
    DWORD scale = 1;
    DWORD progress_pos = 136;
    BOOL direct_save = TRUE;
    DWORD tab1_radio = 0;
    DWORD tab1_radio2 = 0;
    DWORD tab1_radio3 = 1;
    DWORD tab1_check_0 = 1;
    DWORD tab1_check_1 = 1;
    DWORD tab1_check_2 = 1;
    DWORD tab1_check_3 = 0;
    DWORD tab1_check_4 = 0;
    DWORD tab1_check_5 = 1;
    DWORD tab1_lang = 0;
    DWORD tab3_combo_0 = 0;
    DWORD tab3_combo_1 = 0;
    DWORD tab3_combo_2 = 0;
    DWORD tab4_check_0 = 1;
    DWORD tab4_check_1 = 1;
    DWORD tab4_check_2 = 1;
    std::u16string productCode;
    std::vector<HistoryPair> history;
    LanguageInfo lang[2];
    BYTE transcriptionAvailable = 0;
    BYTE rtl[2] = {0, 0};
    std::u16string fontFace[kTextFontCount];
    DWORD fontSize[kTextFontCount] = {14, 14, 14, 14};
    BOOL fontClearType[kTextFontCount] = {0, 0, 0, 0};
    HFONT inputFont = nullptr;
    HFONT listFont = nullptr;
    HFONT inputItalicFont = nullptr;
    HFONT listItalicFont = nullptr;
    HFONT transcriptionFont1 = nullptr;
    HFONT transcriptionFont2 = nullptr;
    HFONT inputBoldFont = nullptr;
    HFONT listBoldFont = nullptr;
    HFONT inputUnderlineFont = nullptr;
    HFONT listUnderlineFont = nullptr;
    HFONT inputSmallFont = nullptr;
    HFONT listSmallFont = nullptr;
    BYTE oldOs = 0;
    BYTE eastAsian = 0;

private:
    void SetScreenFields();
    void SetMissingDefaults();
    void SetNewKeyDefaults();
    void ReadOptions(HKEY key);
    void WriteNewKeyOptions(HKEY key);
    void DeleteFonts();
    void CheckInDebug() const;

    std::u16string productFileProblem;
};
