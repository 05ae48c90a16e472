// The word history of the direction in direct_save: 50 (word, translation) pairs, newest
// first, with a look-up count per word, stored under the pair's key as
// "history<d>_word<i>" ("<count>word") and "history<d>_translate<i>", slot 0 the oldest.

#include "appcore/settings/AppSettings.h"

#include "appcore/settings/RegistryValues.h"
#include "dictengine/language/RtlText.h"
#include "dictengine/language/UnicodeCase.h"

#include <cassert>
#include <string>

namespace {

std::u16string ValueName(const char* kind, BOOL direction1, int slot)
{
    std::string name = std::string("history") + (direction1 ? "1" : "0") + "_" + kind + std::to_string(slot);
    return std::u16string(name.begin(), name.end());
}

std::u16string Decimal(DWORD value)
{
    std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

// The decimal number of the digits at the start of text (0 when there are none); stops
// at the first non-digit and never overflows.
DWORD ParseCount(const std::u16string& text)
{
    DWORD value = 0;
    for (char16_t c : text) {
        if (c < u'0' || c > u'9')
            break;
        DWORD digit = static_cast<DWORD>(c - u'0');
        if (value > (0xFFFFFFFFu - digit) / 10)
            return 0xFFFFFFFFu;
        value = value * 10 + digit;
    }
    return value;
}

} // namespace

void CAppSettings::LoadHistory()
{
    history.assign(kHistorySize, HistoryPair());
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, registryKey.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return;
    for (int i = 0; i < kHistorySize; ++i) {
        std::u16string word = ReadAnyText(key, ValueName("word", direct_save, i).c_str());
        std::u16string translation = ReadAnyText(key, ValueName("translate", direct_save, i).c_str());
        word = DecodeHistoryWord(word);
        InsertHistoryPair(0, HistoryPair(word, translation));
    }
    RegCloseKey(key);
    assert(history.size() == static_cast<size_t>(kHistorySize));
}

void CAppSettings::SaveHistory()
{
    HKEY key = nullptr;
    DWORD disposition = 0;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, registryKey.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                        nullptr, &key, &disposition) != ERROR_SUCCESS)
        return;
    int size = static_cast<int>(history.size());
    for (int i = 0; i < size; ++i) {
        const HistoryPair& pair = history[static_cast<size_t>(size - 1 - i)];
        WriteTextValue(key, ValueName("word", direct_save, i).c_str(), EncodeHistoryWord(pair.first));
        WriteTextValue(key, ValueName("translate", direct_save, i).c_str(), pair.second);
    }
    RegCloseKey(key);
}

void CAppSettings::SetDirection(BOOL direction1)
{
    direct_save = direction1 ? TRUE : FALSE;
    historyRates.clear();
    LoadHistory();
}

std::u16string CAppSettings::EncodeHistoryWord(const std::u16string& word)
{
    if (word.empty())
        return word;
    DWORD count = historyRates[word];
    return u"<" + Decimal(count) + u">" + word;
}

std::u16string CAppSettings::DecodeHistoryWord(const std::u16string& word)
{
    if (word.empty())
        return word;
    size_t open = word.find(u'<');
    size_t close = word.find(u'>');
    if (open == std::u16string::npos || close == std::u16string::npos)
        return word;
    if (close < open) {
        historyRates[word] = 0;
        return word;
    }
    DWORD count = ParseCount(word.substr(open + 1, close - open - 1));
    std::u16string bare = word.substr(0, open) + word.substr(close + 1);
    historyRates[bare] = count;
    return bare;
}

void CAppSettings::AddHistoryPair(const std::u16string& word, const std::u16string& translation)
{
    if (word.empty())
        return;
    bool found = false;
    for (size_t i = 0; i < history.size() && i < static_cast<size_t>(kHistorySize); ++i) {
        if (history[i].first == word) {
            history.erase(history.begin() + static_cast<std::ptrdiff_t>(i));
            history.emplace_back();
            found = true;
            break;
        }
    }
    if (found)
        historyRates[word] += 1;
    else
        historyRates[word] = 1;
    InsertHistoryPair(0, HistoryPair(word, translation));
}

void CAppSettings::InsertHistoryPair(int index, const HistoryPair& pair)
{
    if (index < 0 || static_cast<size_t>(index) > history.size())
        return;
    history.insert(history.begin() + index, pair);
    history.pop_back();
}

std::u16string CAppSettings::GetHistoryWord(int index) const
{
    if (index < 0 || static_cast<size_t>(index) >= history.size())
        return {};
    return history[static_cast<size_t>(index)].first;
}

std::vector<std::u16string> CAppSettings::GetHistoryWordsBeginningWith(const std::u16string& filter) const
{
    const int source = direct_save ? 0 : 1;
    const bool mirror = rtl[source] != 0 && lang[source].id != 13;
    std::u16string lowFilter = filter;
    for (char16_t& c : lowFilter)
        c = SimpleLowerCase(c);
    std::vector<std::u16string> out;
    for (int i = kHistorySize - 1; i >= 0; --i) {
        std::u16string word = GetHistoryWord(i);
        if (word.empty())
            continue;
        if (!lowFilter.empty()) {
            std::u16string compared = word;
            if (mirror)
                ReverseAndMirror(compared.data());
            for (char16_t& c : compared)
                c = SimpleLowerCase(c);
            if (compared.compare(0, lowFilter.size(), lowFilter) != 0)
                continue;
        }
        out.push_back(word);
    }
    return out;
}

int CAppSettings::FindHistoryWord(const std::u16string& word) const
{
    if (word.empty())
        return -1;
    for (int i = static_cast<int>(history.size()) - 1; i >= 0; --i)
        if (history[static_cast<size_t>(i)].first == word)
            return i;
    return -1;
}

void CAppSettings::RemoveHistoryWord(const std::u16string& word)
{
    int index = FindHistoryWord(word);
    if (index < 0)
        return;
    history[static_cast<size_t>(index)] = HistoryPair();
    historyRates.erase(word);
}

void CAppSettings::ClearHistory()
{
    for (HistoryPair& pair : history)
        pair = HistoryPair();
    historyRates.clear();
}
