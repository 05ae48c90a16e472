// The German morphology: sections "[prefixes]", "[suffixes]", "[onsets]", "[codas]" and
// "[never]" list the members of the trie's dictionaries (a cluster may carry ":score",
// default 1); "[suffixlist]" and "[prefixlist]" the strings of the rule context. Suffixes
// are stored reversed, as they are read from a word's end. All dictionaries are packed
// into one node array: every node's children sit at its base plus the offsets of their
// characters, at the first base where all of them are free; a node without children gets
// a base whose children all fall outside the array.

#include "tools/speechdata/SpeechData.h"

#include <algorithm>
#include <deque>
#include <set>

namespace speechdata {

namespace {

constexpr WORD kNoChildren = 0xFFFF;

struct TrieNode {
    std::map<BYTE, int> children;
    int value = 0;
    int packed = -1; // index in the node array (-1: a root)
};

} // namespace

MorphTables CompiledMorph::View() const
{
    return {nodes, offsets, prefixes, suffixes, onsets, codas, neverSplit, suffixViews, prefixViews};
}

CompiledMorph CompileMorph(const Language& lang, const std::string& path, Faults& faults)
{
    CompiledMorph out;
    const std::vector<std::string> trieNames = {"prefixes", "suffixes", "onsets", "codas", "never"};
    std::string section;
    for (const auto& [n, line] : ReadLines(path, faults)) {
        const std::string where = path + ":" + std::to_string(n);
        if (line[0] == '[') {
            section = line.substr(1, line.find(']') - 1);
            if (std::find(trieNames.begin(), trieNames.end(), section) == trieNames.end() && section != "suffixlist" &&
                section != "prefixlist")
                faults.Add(where, "unknown section " + section);
            continue;
        }
        for (const std::string& f : Fields(line)) {
            std::string text = f;
            int score = 1;
            if (const size_t colon = f.find(':'); colon != std::string::npos) {
                text = f.substr(0, colon);
                score = std::stoi(f.substr(colon + 1));
            }
            std::string e;
            if (!lang.ToEngine(text, e) || e.empty() || score < 1 || score > 255) {
                faults.Add(where, "bad member \"" + f + "\"");
                continue;
            }
            if (section == "suffixlist")
                out.suffixList.push_back(e);
            else if (section == "prefixlist")
                out.prefixList.push_back(e);
            else if (section == "suffixes")
                out.members[section].push_back({std::string(e.rbegin(), e.rend()), score});
            else
                out.members[section].push_back({e, score});
        }
    }
    for (const std::string& s : out.suffixList)
        out.suffixViews.emplace_back(s);
    for (const std::string& s : out.prefixList)
        out.prefixViews.emplace_back(s);

    std::set<BYTE> chars;
    for (const auto& [name, list] : out.members)
        for (const auto& [text, score] : list)
            chars.insert(text.begin(), text.end());
    int next = 1;
    for (BYTE c : chars)
        out.offsets[c] = static_cast<BYTE>(next++);

    // One trie per dictionary, then all packed breadth first.
    std::vector<TrieNode> trie;
    std::vector<int> roots;
    for (const std::string& name : trieNames) {
        roots.push_back(static_cast<int>(trie.size()));
        trie.emplace_back();
        for (const auto& [text, score] : out.members[name]) {
            int node = roots.back();
            for (char ch : text) {
                const BYTE c = static_cast<BYTE>(ch);
                auto it = trie[static_cast<size_t>(node)].children.find(c);
                if (it == trie[static_cast<size_t>(node)].children.end()) {
                    trie.emplace_back();
                    const int child = static_cast<int>(trie.size()) - 1;
                    trie[static_cast<size_t>(node)].children[c] = child;
                    node = child;
                } else {
                    node = it->second;
                }
            }
            trie[static_cast<size_t>(node)].value = score;
        }
    }
    // A node's check holds only its character, so two nodes with children must never share
    // a base: the child of one for a character would also answer for the other.
    std::vector<bool> used, baseTaken;
    std::vector<WORD> bases(trie.size(), kNoChildren);
    std::deque<int> queue(roots.begin(), roots.end());
    while (!queue.empty()) {
        const int node = queue.front();
        queue.pop_front();
        const auto& children = trie[static_cast<size_t>(node)].children;
        if (children.empty())
            continue;
        for (int b = 0;; ++b) {
            bool free = static_cast<size_t>(b) >= baseTaken.size() || !baseTaken[static_cast<size_t>(b)];
            for (const auto& [c, child] : children) {
                const size_t at = static_cast<size_t>(b + out.offsets[c]);
                if (at < used.size() && used[at]) {
                    free = false;
                    break;
                }
            }
            if (!free)
                continue;
            bases[static_cast<size_t>(node)] = static_cast<WORD>(b);
            if (static_cast<size_t>(b) >= baseTaken.size())
                baseTaken.resize(static_cast<size_t>(b) + 1, false);
            baseTaken[static_cast<size_t>(b)] = true;
            for (const auto& [c, child] : children) {
                const size_t at = static_cast<size_t>(b + out.offsets[c]);
                if (at >= used.size()) {
                    used.resize(at + 1, false);
                    out.nodes.resize(at + 1, MorphTrieNode{0, 0, kNoChildren});
                }
                used[at] = true;
                trie[static_cast<size_t>(child)].packed = static_cast<int>(at);
                queue.push_back(child);
            }
            break;
        }
    }
    for (size_t i = 0; i < trie.size(); ++i) {
        const int at = trie[i].packed;
        if (at < 0)
            continue;
        MorphTrieNode& node = out.nodes[static_cast<size_t>(at)];
        node.final = static_cast<BYTE>(trie[i].value);
        node.base = bases[i];
    }
    // Check characters: each child's edge character.
    for (const TrieNode& t : trie)
        for (const auto& [c, child] : t.children)
            out.nodes[static_cast<size_t>(trie[static_cast<size_t>(child)].packed)].check = c;
    WORD* rootBases[] = {&out.prefixes, &out.suffixes, &out.onsets, &out.codas, &out.neverSplit};
    for (size_t i = 0; i < roots.size(); ++i)
        *rootBases[i] = bases[static_cast<size_t>(roots[i])];
    if (out.nodes.size() > 0xFFFE)
        faults.Add(path, "the trie outgrows its 16-bit bases");
    return out;
}

} // namespace speechdata
