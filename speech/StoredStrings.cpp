#include "speech/StoredStrings.h"

#include <cassert>

int strings::CharNameIndex(BYTE ch)
{
    if (ch >= 0x21 && ch <= 0x2F)
        return ch - 0x21;
    if (ch >= 0x3A && ch <= 0x40)
        return 15 + ch - 0x3A;
    if (ch >= 0x5B && ch <= 0x60)
        return 22 + ch - 0x5B;
    if (ch >= 'a' && ch <= 'z')
        return 28 + ch - 'a';
    if (ch >= 'A' && ch <= 'Z')
        return 28 + ch - 'A';
    if (ch >= 0x7B && ch <= 0x7E)
        return 54 + ch - 0x7B;
    if (ch == 0x7F)
        return 58;
    if (ch >= 0x80)
        return 59 + ch - 0x80;
    return -1;
}

bool CompilePhonemeNames(std::string_view source, const std::string_view* names, int nameCount, BYTE wordCode,
                         std::vector<BYTE>& out, std::string& fault)
{
    size_t pos = 0;
    while (pos < source.size()) {
        if (source[pos] == ' ') {
            ++pos;
            continue;
        }
        size_t end = source.find(' ', pos);
        if (end == std::string_view::npos)
            end = source.size();
        std::string_view name = source.substr(pos, end - pos);
        pos = end;
        int code = -1;
        if (name == "$W")
            code = wordCode;
        for (int i = 1; code < 0 && i < nameCount; ++i)
            if (names[i] == name)
                code = i;
        if (code < 0) {
            fault = "unknown phoneme name \"" + std::string(name) + "\" in \"" + std::string(source) + "\"";
            return false;
        }
        out.push_back(static_cast<BYTE>(code));
    }
    return true;
}

StoredStrings::StoredStrings(std::span<const Source> sources, const std::string_view* names, int nameCount,
                             BYTE wordCode)
    : indexed_(strings::kIndexedCount), words_(static_cast<size_t>(Word::Count)), currency_(currency::kCount)
{
    std::vector<bool> seen[3] = {std::vector<bool>(indexed_.size()), std::vector<bool>(words_.size()),
                                 std::vector<bool>(currency_.size())};
    for (const Source& s : sources) {
        Slot* slot = SlotOf(s.table, s.index);
        if (!slot) {
            faults_.push_back("index out of range: " + std::string(s.names));
            continue;
        }
        auto flag = seen[static_cast<int>(s.table)][static_cast<size_t>(s.index)];
        if (flag)
            faults_.push_back("index given twice: " + std::string(s.names));
        flag = true;
        std::vector<BYTE> bytes;
        std::string fault;
        if (!CompilePhonemeNames(s.names, names, nameCount, wordCode, bytes, fault)) {
            faults_.push_back(fault);
            continue;
        }
        if (bytes.size() > 255 || pool_.size() + bytes.size() > 0xFFFF) {
            faults_.push_back("string too long: " + std::string(s.names));
            continue;
        }
        slot->offset = static_cast<WORD>(pool_.size());
        slot->length = static_cast<BYTE>(bytes.size());
        pool_.insert(pool_.end(), bytes.begin(), bytes.end());
    }
}

StoredStrings::StoredStrings(std::span<const BYTE> pool, std::span<const Slot> indexed, std::span<const Slot> words,
                             std::span<const Slot> currency)
    : pool_(pool.begin(), pool.end()), indexed_(indexed.begin(), indexed.end()), words_(words.begin(), words.end()),
      currency_(currency.begin(), currency.end())
{
    indexed_.resize(strings::kIndexedCount);
    words_.resize(static_cast<size_t>(Word::Count));
    currency_.resize(currency::kCount);
    for (const std::vector<Slot>* v : {&indexed_, &words_, &currency_})
        for (const Slot& slot : *v)
            if (slot.offset + slot.length > pool_.size())
                faults_.push_back("a slot outside the pool");
}

StoredStrings::Slot* StoredStrings::SlotOf(Table t, int index)
{
    std::vector<Slot>& v = t == Table::Indexed ? indexed_ : t == Table::Word ? words_ : currency_;
    if (index < 0 || static_cast<size_t>(index) >= v.size())
        return nullptr;
    return &v[static_cast<size_t>(index)];
}

std::span<const BYTE> StoredStrings::Get(Table t, int index) const
{
    const std::vector<Slot>& v = t == Table::Indexed ? indexed_ : t == Table::Word ? words_ : currency_;
    if (index < 0 || static_cast<size_t>(index) >= v.size())
        return {};
    const Slot& s = v[static_cast<size_t>(index)];
    assert(s.offset + s.length <= pool_.size());
    return {pool_.data() + s.offset, s.length};
}
