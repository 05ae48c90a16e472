#include "dictengine/language/WeightTable.h"

#include "dictengine/language/CodePages.h"

WeightTable::WeightTable(CodePageId codePage) : codePage_(codePage) { weights_.fill(kUnordered); }

void WeightTable::Give(WCHAR ch, int weight)
{
    const int b = SingleByteOf(codePage_, ch);
    if (b > 0)
        weights_[b] = weight;
}

int WeightTable::Of(WCHAR ch) const
{
    const int b = SingleByteOf(codePage_, ch);
    return b > 0 ? weights_[b] : kUnordered;
}

WeightTable& WeightTable::Symbols() { return Each(u"#$%&()*+/0123456789:<=>@"); }

WeightTable& WeightTable::Each(std::u16string_view chars)
{
    for (WCHAR ch : chars)
        Give(ch, next_++);
    return *this;
}

WeightTable& WeightTable::Order(std::u16string_view groups)
{
    size_t start = 0;
    while (start < groups.size()) {
        size_t end = groups.find(u' ', start);
        if (end == std::u16string_view::npos)
            end = groups.size();
        const std::u16string_view group = groups.substr(start, end - start);
        if (group.size() > 1 && group.front() == u'(') {
            ++next_;   // the free weight of a digraph
        } else if (!group.empty()) {
            for (size_t i = 0; i < group.size(); ++i)
                if (group[i] != u'=' || group.size() == 1)
                    Give(group[i], next_);
            ++next_;
        }
        start = end + 1;
    }
    return *this;
}

WeightTable& WeightTable::Set(WCHAR ch, int weight)
{
    Give(ch, weight);
    return *this;
}
