#include "speech/MorphTrie.h"

namespace {

// The node reached from `base` by `ch`, or -1.
int Child(const MorphTables& t, int base, BYTE ch)
{
    const int n = base + t.offsets[ch];
    if (n < 0 || n >= static_cast<int>(t.nodes.size()) || t.nodes[static_cast<size_t>(n)].check != ch)
        return -1;
    return n;
}

} // namespace

int LongestMember(const MorphTables& t, WORD root, const BYTE* text, int length, bool backwards, int& matched)
{
    matched = 0;
    int best = 0;
    int base = root;
    for (int i = 0; i < length; ++i) {
        const BYTE ch = backwards ? text[length - 1 - i] : text[i];
        const int n = Child(t, base, ch);
        if (n < 0)
            break;
        const MorphTrieNode& node = t.nodes[static_cast<size_t>(n)];
        if (node.final != 0) {
            best = node.final;
            matched = i + 1;
        }
        base = node.base;
    }
    return best;
}

int MemberValue(const MorphTables& t, WORD root, const BYTE* text, int length)
{
    int base = root;
    int value = 0;
    for (int i = 0; i < length; ++i) {
        const int n = Child(t, base, text[i]);
        if (n < 0)
            return 0;
        value = t.nodes[static_cast<size_t>(n)].final;
        base = t.nodes[static_cast<size_t>(n)].base;
    }
    return length > 0 ? value : 0;
}
