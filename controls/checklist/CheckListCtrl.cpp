// The user-dictionary check list: its rows from the records, and the tap that plugs a
// dictionary in or out.

#include "controls/checklist/CheckListCtrl.h"

#include "controls/messages/ControlMessages.h"

#include <cassert>

IMPLEMENT_DYNAMIC(CCheckListCtrl, CCheckListBase)

CCheckListCtrl::CCheckListCtrl() = default;

void CCheckListCtrl::Init(CDictEngine* e, std::vector<UserDictEntry>* r, LangBase* s)
{
    engine = e;
    records = r;
    strings = s;
}

void CCheckListCtrl::Fill()
{
    DeleteAllItems();
    if (engine == nullptr || records == nullptr)
        return;
    for (size_t k = 0; k < records->size(); ++k) {
        UserDictInfo info{};
        if (engine->GetUserDictInfo(static_cast<LONG>(k) + 2, &info) != 1)
            continue;
        const int row = InsertItem(static_cast<int>(k), u"");
        SetItemText(row, 1, info.name);
        SetCheck(row, (*records)[k].enabled != 0);
    }
    CheckInDebug();
}

void CCheckListCtrl::ToggleUserDict(int row)
{
    if (engine == nullptr || records == nullptr || row < 0 || static_cast<size_t>(row) >= records->size())
        return;
    const LONG source = row + 2;
    UserDictEntry& record = (*records)[static_cast<size_t>(row)];
    SelectRow(row);
    if (record.enabled != 0) {
        engine->SaveUserDict(source);
        engine->DisableUserDict(source);
        record.enabled = 0;
        SetCheck(row, FALSE);
    } else if (engine->EnableUserDict(source) == 1) {
        record.enabled = 1;
        SetCheck(row, TRUE);
    } else {
        // A dictionary the engine cannot merge (a word outside its side's script) stays out.
        record.enabled = 0;
        SetCheck(row, FALSE);
    }
    CheckInDebug();
}

void CCheckListCtrl::OnLButtonDown(UINT, CPoint point)
{
    UINT flags = 0;
    const int row = RowAt(point, &flags);
    if (row < 0)
        return;
    tappedRow = row;
    SelectRow(row);
    Default();
    const int column0Right = static_cast<int>(SendMessage(LVM_GETCOLUMNWIDTH, 0));
    if (point.x < column0Right && (flags & LVHT_ONITEMSTATEICON) != 0)
        ToggleUserDict(row);
    else if (records != nullptr && static_cast<size_t>(row) < records->size())
        // The list control's own handling may have flipped the box: it shows the record.
        SetCheck(row, (*records)[static_cast<size_t>(row)].enabled != 0);
    NotifyParent(WM_APP_USERDICT_CHECKED, 0);
    Invalidate(TRUE);
}

void CCheckListCtrl::CheckInDebug() const
{
#ifndef NDEBUG
    if (records == nullptr)
        return;
    // Rows stand for the records one to one as long as the engine knew every dictionary.
    if (static_cast<size_t>(GetItemCount()) != records->size())
        return;
    for (int row = 0; row < GetItemCount(); ++row)
        assert((GetCheck(row) != FALSE) == ((*records)[static_cast<size_t>(row)].enabled != 0) &&
               "a row's check box shows its record's enabled flag");
#endif
}
