#pragma once
// The user-dictionary check list of the user-dictionary manager: one row per attached
// user dictionary that the engine knows (row k = record k = engine source k + 2), the
// dictionary's name in column 1 and its check box in column 0. A tap on the check box
// plugs the dictionary into the search or takes it out at once (saved first), and writes
// the record's enabled flag; every tap on a row tells the parent.
//
// Invariant: after Fill and after every toggle, the check box of each row equals its
// record's enabled flag (checked in the Debug build).
// Threads: user-interface thread only; the engine, the records, the strings and the
// settings belong to the owner and outlive the list.

#include "appcore/settings/AppSettings.h"
#include "controls/checklist/CheckListBase.h"
#include "controls/checklist/UserDictEntry.h"
#include "dictengine/engine/DictEngine.h"
#include "resources/lang/LangBase.h"

#include <vector>

class CCheckListCtrl : public CCheckListBase {
    DECLARE_DYNAMIC(CCheckListCtrl)
public:
    CCheckListCtrl();

    void Init(CDictEngine* e, std::vector<UserDictEntry>* r, LangBase* s);
    void SetSettings(CAppSettings* s) { settings = s; }
    void Fill();
    // Plugs the row's dictionary in (its check set when the engine could merge it) or out
    // (saved first, its check cleared).
    void ToggleUserDict(int row);
    int GetTappedRow() const { return tappedRow; }
    void OnLButtonDown(UINT flags, CPoint point) override;

    // The fields, in their declared order.
    CDictEngine* engine = nullptr;
    std::vector<UserDictEntry>* records = nullptr;
    int tappedRow = -1;
    DWORD reserved = 0;
    LangBase* strings = nullptr;
    CAppSettings* settings = nullptr;

private:
    void CheckInDebug() const;
};
