#include "speech/AbbreviationDictionary.h"

#include "speech/StoredStrings.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <memory>

namespace {

struct BuildNode {
    std::map<BYTE, std::unique_ptr<BuildNode>> children;
    int expansion = -1;
    int index = 0;
};

// Appends one decoded byte in the stored form (bytes above 126 as 127, byte - 126).
void Encode(BYTE b, std::vector<BYTE>& out)
{
    if (b >= 127) {
        out.push_back(127);
        out.push_back(static_cast<BYTE>(b - 126));
    } else {
        out.push_back(b);
    }
}

// Compiles an expansion source into decoded bytes; false with `fault` on an error.
bool CompileExpansion(std::string_view source, const AbbreviationDictionary::Names& names, std::vector<BYTE>& out,
                      std::string& fault)
{
    size_t pos = 0;
    while (pos < source.size()) {
        size_t end = source.find(' ', pos);
        if (end == std::string_view::npos)
            end = source.size();
        std::string_view token = source.substr(pos, end - pos);
        pos = end + 1;
        if (token.empty())
            continue;
        if (token.size() > 1 && token[0] == '?') {
            for (char c : token.substr(1))
                out.push_back(static_cast<BYTE>(c));
            continue;
        }
        if (token.size() > 1 && token[0] == '!') {
            // !L,v1,v2
            std::string_view rest = token.substr(1);
            BYTE letter = static_cast<BYTE>(rest[0]);
            int v[2] = {0, 0};
            size_t p = 1;
            for (int i = 0; i < 2 && p < rest.size() && rest[p] == ','; ++i) {
                ++p;
                auto r = std::from_chars(rest.data() + p, rest.data() + rest.size(), v[i]);
                p = static_cast<size_t>(r.ptr - rest.data());
            }
            out.push_back(AbbreviationDictionary::kEmbeddedCommand);
            out.push_back(letter);
            for (int x : v) {
                out.push_back(static_cast<BYTE>(static_cast<WORD>(x) >> 8));
                out.push_back(static_cast<BYTE>(x));
            }
            continue;
        }
        std::vector<BYTE> codes;
        if (!CompilePhonemeNames(token, names.names, names.count, names.wordCode, codes, fault))
            return false;
        out.insert(out.end(), codes.begin(), codes.end());
    }
    return true;
}

} // namespace

AbbreviationDictionary::AbbreviationDictionary(std::span<const Source> sources, std::span<const BYTE, 256> letterIndex,
                                               Names names)
{
    BuildNode root;
    for (const Source& s : sources) {
        BuildNode* n = &root;
        bool ok = true;
        for (const char* k = s.key; *k; ++k) {
            BYTE c = letterIndex[static_cast<BYTE>(*k)];
            if (c == 0 || c >= kEnds) {
                faults_.push_back(std::string("key character without a letter number: ") + s.key);
                ok = false;
                break;
            }
            auto& child = n->children[c];
            if (!child)
                child = std::make_unique<BuildNode>();
            n = child.get();
        }
        if (!ok)
            continue;
        if (n == &root || n->expansion >= 0) {
            faults_.push_back(std::string("empty or repeated key: ") + s.key);
            continue;
        }
        std::vector<BYTE> decoded;
        std::string fault;
        if (!CompileExpansion(s.expansion, names, decoded, fault) || decoded.empty() ||
            decoded.size() > kMaxExpansion) {
            faults_.push_back(fault.empty() ? std::string("bad expansion: ") + s.key : fault);
            continue;
        }
        n->expansion = static_cast<int>(expansions_.size());
        std::vector<BYTE> stored;
        for (BYTE b : decoded)
            Encode(b, stored);
        stored.back() |= kEnds;
        expansions_.insert(expansions_.end(), stored.begin(), stored.end());
    }

    // Places the nodes breadth first: each node's children go at the lowest base at which
    // all their slots are free. No two nodes share a base: a node is found by its letter
    // alone, so a shared base would let one node reach another's children.
    nodes_.assign(1, Node{});
    std::vector<bool> used(1, true);
    std::vector<bool> baseTaken(1, true);
    std::vector<BuildNode*> queue{&root};
    for (size_t q = 0; q < queue.size(); ++q) {
        BuildNode* n = queue[q];
        int base = 0;
        if (!n->children.empty()) {
            for (base = 1;; ++base) {
                if (static_cast<size_t>(base) < baseTaken.size() && baseTaken[static_cast<size_t>(base)])
                    continue;
                bool fits = true;
                for (auto& [c, child] : n->children) {
                    size_t slot = static_cast<size_t>(base + c);
                    if (slot < used.size() && used[slot]) {
                        fits = false;
                        break;
                    }
                }
                if (fits)
                    break;
            }
            if (static_cast<size_t>(base) >= baseTaken.size())
                baseTaken.resize(static_cast<size_t>(base) + 1, false);
            baseTaken[static_cast<size_t>(base)] = true;
            for (auto& [c, child] : n->children) {
                size_t slot = static_cast<size_t>(base + c);
                if (slot >= used.size()) {
                    used.resize(slot + 1, false);
                    nodes_.resize(slot + 1);
                }
                used[slot] = true;
                child->index = static_cast<int>(slot);
                nodes_[slot].check = static_cast<BYTE>(c | (child->expansion >= 0 ? kEnds : 0));
                queue.push_back(child.get());
            }
        }
        if (base > 0x7FFF || leaves_.size() >= 0x7FFF) {
            faults_.emplace_back("dictionary too large for its node layout");
            nodes_.assign(1, Node{});
            leaves_.clear();
            return;
        }
        Node& node = nodes_[static_cast<size_t>(n->index)];
        if (n->expansion >= 0) {
            leaves_.push_back({static_cast<SHORT>(base), static_cast<WORD>(n->expansion)});
            node.base = static_cast<SHORT>(-static_cast<int>(leaves_.size()));
        } else {
            node.base = static_cast<SHORT>(base);
        }
    }
}

SHORT AbbreviationDictionary::BaseOf(int node) const
{
    SHORT b = nodes_[static_cast<size_t>(node)].base;
    if (b < 0)
        return leaves_[static_cast<size_t>(-b - 1)].base;
    return b;
}

int AbbreviationDictionary::Child(int node, BYTE c) const
{
    if (node < 0 || static_cast<size_t>(node) >= nodes_.size() || c == 0)
        return -1;
    int base = BaseOf(node);
    if (base <= 0)
        return -1;
    int child = base + c;
    if (static_cast<size_t>(child) >= nodes_.size())
        return -1;
    if ((nodes_[static_cast<size_t>(child)].check & 0x7F) != c)
        return -1;
    return child;
}

int AbbreviationDictionary::Expansion(int node, BYTE* out) const
{
    SHORT b = nodes_[static_cast<size_t>(node)].base;
    if (b >= 0)
        return 0;
    size_t pos = leaves_[static_cast<size_t>(-b - 1)].expansion;
    int n = 0;
    while (pos < expansions_.size() && n < kMaxExpansion) {
        BYTE r = expansions_[pos++];
        bool last = (r & kEnds) != 0;
        BYTE v = r & 0x7F;
        if (v == 127 && !last && pos < expansions_.size()) {
            r = expansions_[pos++];
            last = (r & kEnds) != 0;
            v = static_cast<BYTE>((r & 0x7F) + 126);
        }
        out[n++] = v;
        if (last)
            break;
    }
    return n;
}
