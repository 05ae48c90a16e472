#include "tools/dictbuild/DapWriter.h"

#include "tools/dictbuild/DictBuildError.h"

#include <algorithm>

namespace {

enum Tree : BYTE { CharacterTree, CountTree, PrefixTree, FragmentTree, TreeCount };

constexpr WORD SamePrefix = 223;
constexpr WORD FragmentSymbol = 1;
constexpr std::size_t MaxLength = 255;
constexpr std::size_t MaxFragmentLength = 127;

void CheckText(const std::string& text, const char* what)
{
    if (text.size() > MaxLength)
        throw DictBuildError(std::string(what) + " longer than 255 bytes: " + text.substr(0, 40) + "...");
    for (char c : text)
        if (c == 0 || c == 1)
            throw DictBuildError(std::string(what) + " holds byte 0 or 1: " + text);
}

std::size_t SharedPrefix(const std::string& a, const std::string& b)
{
    const std::size_t n = std::min(a.size(), b.size());
    std::size_t p = 0;
    while (p < n && a[p] == b[p])
        ++p;
    return p;
}

// The longest fragment that starts at text[at], or -1.
int LongestFragment(const std::vector<std::string>& fragments, const std::string& text, std::size_t at)
{
    int best = -1;
    std::size_t bestLength = 1;
    for (std::size_t f = 0; f < fragments.size(); ++f) {
        const std::string& fragment = fragments[f];
        if (fragment.size() > bestLength && text.compare(at, fragment.size(), fragment) == 0) {
            best = static_cast<int>(f);
            bestLength = fragment.size();
        }
    }
    return best;
}

// The text from byte `from` on as character symbols, using the fragments where they fit.
void EncodeSuffix(EncodedEntries& out, const std::string& text, std::size_t from,
                  const std::vector<std::string>& fragments)
{
    struct Symbol {
        int fragment;
        BYTE byte;
    };
    std::vector<Symbol> symbols;
    for (std::size_t at = from; at < text.size();) {
        const int f = LongestFragment(fragments, text, at);
        if (f >= 0) {
            symbols.push_back({f, 0});
            at += fragments[static_cast<std::size_t>(f)].size();
        } else {
            symbols.push_back({-1, static_cast<BYTE>(text[at])});
            ++at;
        }
    }
    out.Symbol(CountTree, static_cast<WORD>(symbols.size()));
    for (const Symbol& s : symbols) {
        if (s.fragment >= 0) {
            out.Symbol(CharacterTree, FragmentSymbol);
            out.Symbol(FragmentTree, static_cast<WORD>(s.fragment));
        } else {
            out.Symbol(CharacterTree, s.byte);
        }
    }
}

EncodedEntries EncodeEntries(const std::vector<std::string>& texts, WORD blockSize,
                             const std::vector<std::string>& fragments)
{
    EncodedEntries entries;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        entries.BeginEntry();
        const std::string& text = texts[i];
        // A block's first entry stands on its own: a reader that jumps there holds
        // whatever it decoded last.
        if (i % blockSize == 0) {
            entries.Symbol(PrefixTree, 0);
            EncodeSuffix(entries, text, 0, fragments);
            continue;
        }
        const std::string& previous = texts[i - 1];
        if (text == previous) {
            entries.Symbol(PrefixTree, SamePrefix);
            continue;
        }
        std::size_t p = SharedPrefix(previous, text);
        if (p == SamePrefix)
            --p;
        entries.Symbol(PrefixTree, static_cast<WORD>(p));
        EncodeSuffix(entries, text, p, fragments);
    }
    return entries;
}

} // namespace

std::vector<BYTE> BuildHeadwordList(const std::vector<std::string>& texts, const DapOptions& options)
{
    if (texts.empty())
        throw DictBuildError("a headword list needs at least one entry");
    if (options.fragments.size() > 256)
        throw DictBuildError("at most 256 fragments");
    std::size_t maxLength = 0;
    for (const std::string& text : texts) {
        CheckText(text, "entry");
        maxLength = std::max(maxLength, text.size());
    }
    for (const std::string& fragment : options.fragments) {
        CheckText(fragment, "fragment");
        if (fragment.size() < 2 || fragment.size() > MaxFragmentLength)
            throw DictBuildError("a fragment holds 2 to 127 bytes: " + fragment);
    }

    const WORD blockSize = ChooseBlockSize(static_cast<DWORD>(texts.size()), options.blockSize);
    const EncodedEntries entries = EncodeEntries(texts, blockSize, options.fragments);

    std::vector<HuffmanCode> codes(TreeCount);
    CountSymbols(entries, codes);
    // The fragments themselves are spelt with the count and character trees.
    for (std::size_t f = 0; f < options.fragments.size(); ++f) {
        codes[CountTree].Count(static_cast<WORD>(options.fragments[f].size()));
        for (char c : options.fragments[f])
            codes[CharacterTree].Count(static_cast<BYTE>(c));
    }
    for (HuffmanCode& code : codes)
        code.Build();

    const bool withFragments = !options.fragments.empty();
    ContainerLayout layout;
    layout.signature = "DAP ";
    layout.flags = withFragments ? 0x02 : 0;
    layout.blockSize = blockSize;
    layout.wideThreshold = options.wideThreshold;
    layout.codes = &codes;
    layout.entries = &entries;
    layout.writeTables = [&](BitWriter& out) {
        out.WriteByte(static_cast<DWORD>(maxLength));
        codes[CharacterTree].WriteTree(out);
        codes[CountTree].WriteTree(out);
        codes[PrefixTree].WriteTree(out);
        if (!withFragments)
            return;
        out.WriteByte(static_cast<DWORD>(options.fragments.size() & 0xFF));
        codes[FragmentTree].WriteTree(out);
        for (const std::string& fragment : options.fragments) {
            codes[CountTree].Encode(out, static_cast<WORD>(fragment.size()));
            for (char c : fragment)
                codes[CharacterTree].Encode(out, static_cast<BYTE>(c));
        }
    };
    return WriteContainer(layout);
}
