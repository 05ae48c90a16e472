// The history check list: its rows from the history's look-up counts, the tap that
// toggles a row's check, and the deletions from the list and the history together.

#include "controls/checklist/CheckListWH.h"

#include "controls/messages/ControlMessages.h"
#include "dictengine/language/RtlText.h"

#include <algorithm>
#include <cassert>
#include <string>

IMPLEMENT_DYNAMIC(CCheckListWH, CCheckListBase)

CCheckListWH::CCheckListWH() = default;

void CCheckListWH::Init(LangBase* s, CAppSettings* a, CDictEngine* e)
{
    strings = s;
    settings = a;
    engine = e;
}

std::u16string CCheckListWH::DisplayText(const std::u16string& entry) const
{
    const BOOL side1 = engine == nullptr || engine->IsDirection1();
    if (settings == nullptr || settings->GetLanguageId(side1) != kHebrew)
        return entry;
    std::u16string shown(entry.rbegin(), entry.rend());
    MirrorBrackets(shown.data());
    shown.push_back(u'\0');
    const int length = StripHebrewPoints(shown.data());
    shown.resize(static_cast<size_t>(length));
    return shown;
}

void CCheckListWH::Fill()
{
    checkedCount = 0;
    SetSelectionMark(-1);
    std::vector<std::pair<std::u16string, DWORD>> entries;
    if (settings != nullptr) {
        const HistoryRates counts = settings->GetHistoryRates();
        entries.assign(counts.begin(), counts.end());
    }
    // The map gives the texts in ascending order; the stable sort keeps it for equal counts.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    pairs.clear();
    rates.clear();
    checkedPairs.clear();
    for (const auto& [text, count] : entries) {
        pairs.push_back(text);
        rates.push_back(count);
    }

    DeleteAllItems();
    for (size_t k = 0; k < pairs.size(); ++k) {
        const int row = InsertItem(static_cast<int>(k), u"");
        const std::string digits = std::to_string(rates[k]);
        SetItemText(row, 1, std::u16string(digits.begin(), digits.end()).c_str());
        SetItemText(row, 2, DisplayText(pairs[k]).c_str());
        SetCheck(row, FALSE);
    }
    CheckInDebug();
}

void CCheckListWH::OnLButtonDown(UINT, CPoint point)
{
    const int row = RowAt(point, nullptr);
    if (row < 0 || static_cast<size_t>(row) >= pairs.size())
        return;
    curRow = row;
    SelectRow(row);
    Default();
    // The whole row is the check box: its check follows the checked entries, not the
    // list control's own handling of the box.
    const std::u16string& pair = pairs[static_cast<size_t>(row)];
    const auto found = std::find(checkedPairs.begin(), checkedPairs.end(), pair);
    if (found == checkedPairs.end()) {
        SetCheck(row, TRUE);
        checkedPairs.push_back(pair);
        ++checkedCount;
    } else {
        SetCheck(row, FALSE);
        checkedPairs.erase(found);
        --checkedCount;
    }
    CheckInDebug();
    NotifyParent(WM_APP_CHECKS_CHANGED, checkedCount);
    Invalidate(TRUE);
}

void CCheckListWH::DeleteCurRow()
{
    if (curRow < 0 || static_cast<size_t>(curRow) >= pairs.size())
        return;
    const std::u16string pair = pairs[static_cast<size_t>(curRow)];
    pairs.erase(pairs.begin() + curRow);
    rates.erase(rates.begin() + curRow);
    if (settings != nullptr)
        settings->RemoveHistoryWord(pair);
    const auto found = std::find(checkedPairs.begin(), checkedPairs.end(), pair);
    if (found != checkedPairs.end()) {
        checkedPairs.erase(found);
        --checkedCount;
    }
    DeleteItem(curRow);
    curRow = -1;
    CheckInDebug();
}

void CCheckListWH::DeleteCheckedRows()
{
    for (const std::u16string& pair : checkedPairs) {
        const auto found = std::find(pairs.begin(), pairs.end(), pair);
        if (found == pairs.end())
            continue;
        const auto row = found - pairs.begin();
        DeleteItem(static_cast<int>(row));
        pairs.erase(found);
        rates.erase(rates.begin() + row);
        if (settings != nullptr)
            settings->RemoveHistoryWord(pair);
    }
    checkedPairs.clear();
    checkedCount = 0;
    SetSelectionMark(-1);
    // Rows below the deleted ones moved up: the last tapped row no longer names its entry.
    curRow = -1;
    CheckInDebug();
}

void CCheckListWH::DeleteAllRows()
{
    DeleteAllItems();
    pairs.clear();
    rates.clear();
    checkedPairs.clear();
    if (settings != nullptr)
        settings->ClearHistory();
    checkedCount = 0;
    SetSelectionMark(-1);
    curRow = -1;
    CheckInDebug();
}

void CCheckListWH::CheckInDebug() const
{
    assert(checkedCount == checkedPairs.size() && "the checked count is the number of checked entries");
    assert(pairs.size() == rates.size() && "one count per entry");
    assert(static_cast<size_t>(GetItemCount()) == pairs.size() && "one row per entry");
    for ([[maybe_unused]] const std::u16string& p : checkedPairs)
        assert(std::find(pairs.begin(), pairs.end(), p) != pairs.end() && "a checked entry is one of the rows");
}
