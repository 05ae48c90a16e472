#include "tools/dictbuild/HuffmanCode.h"

#include "tools/dictbuild/DictBuildError.h"

#include <queue>
#include <tuple>

void HuffmanCode::Build()
{
    nodes.clear();
    for (auto& code : codes)
        code.clear();

    // (frequency, order of creation, value): ties go to what was created first, so the
    // same counts always give the same tree.
    using Item = std::tuple<std::uint64_t, unsigned, WORD>;
    std::priority_queue<Item, std::vector<Item>, std::greater<Item>> queue;
    unsigned order = 0;
    for (WORD s = 0; s < 256; ++s)
        if (frequency[s] != 0)
            queue.emplace(frequency[s], order++, s);

    if (queue.size() <= 1) {
        const WORD s = queue.empty() ? 0 : std::get<2>(queue.top());
        nodes.push_back({s, s});
        codes[s] = {0};
        return;
    }
    while (queue.size() > 1) {
        const Item a = queue.top();
        queue.pop();
        const Item b = queue.top();
        queue.pop();
        nodes.push_back({std::get<2>(a), std::get<2>(b)});
        queue.emplace(std::get<0>(a) + std::get<0>(b), order++, static_cast<WORD>(256 + nodes.size() - 1));
    }

    // Codes by a walk from the root: the first child is bit 0, the second bit 1.
    std::vector<std::pair<WORD, std::vector<BYTE>>> stack;
    stack.emplace_back(static_cast<WORD>(256 + nodes.size() - 1), std::vector<BYTE>());
    while (!stack.empty()) {
        auto [value, prefix] = std::move(stack.back());
        stack.pop_back();
        if (value < 256) {
            codes[value] = prefix;
            continue;
        }
        for (BYTE bit = 0; bit < 2; ++bit) {
            std::vector<BYTE> code = prefix;
            code.push_back(bit);
            stack.emplace_back(nodes[value - 256][bit], std::move(code));
        }
    }
}

void HuffmanCode::WriteTree(BitWriter& out) const
{
    out.WriteByte(static_cast<DWORD>(nodes.size() - 1));
    for (const auto& node : nodes) {
        for (WORD child : node) {
            out.WriteBits(child >= 256 ? 1 : 0, 1);
            out.WriteByte(child & 0xFF);
        }
    }
}

void HuffmanCode::Encode(BitWriter& out, WORD symbol) const
{
    const std::vector<BYTE>& code = codes.at(symbol);
    if (code.empty())
        throw DictBuildError("symbol " + std::to_string(symbol) + " has no code");
    for (BYTE bit : code)
        out.WriteBits(bit, 1);
}
