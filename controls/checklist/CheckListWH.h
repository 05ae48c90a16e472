#pragma once
// The history check list of the history window: the look-up history of the current
// direction, most looked-up first (equal counts in the ascending order of their texts),
// with the number of look-ups in column 1 and the entry in column 2. A tap anywhere on a
// row toggles its check; the checked entries can be deleted together, single entries by
// the last tapped row, or all of them, each from the history at once.
//
// Invariants (checked in the Debug build after every change): checkedCount equals the
// size of checkedPairs; every checked pair is one of pairs; pairs and rates have one
// entry per row.
// Threads: user-interface thread only; the strings, settings and engine belong to the
// owner and outlive the list.

#include "appcore/settings/AppSettings.h"
#include "controls/checklist/CheckListBase.h"
#include "dictengine/engine/DictEngine.h"
#include "resources/lang/LangBase.h"

#include <string>
#include <vector>

class CCheckListWH : public CCheckListBase {
    DECLARE_DYNAMIC(CCheckListWH)
public:
    CCheckListWH();

    void Init(LangBase* s, CAppSettings* a, CDictEngine* e);
    void Fill();
    void DeleteCurRow();
    void DeleteCheckedRows();
    void DeleteAllRows();
    int GetCurRow() const { return curRow; }
    DWORD GetCheckedCount() const { return checkedCount; }
    const std::vector<std::u16string>& GetCheckedPairs() const { return checkedPairs; }
    const std::vector<std::u16string>& GetPairs() const { return pairs; }
    void OnLButtonDown(UINT flags, CPoint point) override;

    static constexpr LanguageId kHebrew = 13;

    // The fields, in their declared order.
    std::vector<std::u16string> pairs;
    std::vector<DWORD> rates;
    std::vector<std::u16string> checkedPairs;
    LangBase* strings = nullptr;
    CAppSettings* settings = nullptr;
    CDictEngine* engine = nullptr;
    int curRow = -1;
    DWORD checkedCount = 0;

private:
    // The entry as its row shows it: Hebrew mirrored, brackets exchanged, no points.
    std::u16string DisplayText(const std::u16string& entry) const;
    void CheckInDebug() const;
};
