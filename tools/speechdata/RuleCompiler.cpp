// Rules are written one a line: an optional "@n" rule number, the pattern, "=", and the
// phoneme names of the output (none: the letters are silent). The pattern is the left
// context, the letters the rule consumes in brackets, and the right context, with "_" for
// a blank (a non-letter). The first one or two bracketed letters are the rule's key, the
// rest its focus letters. Without a number, a rule of a two-letter key gets 100 and one of
// a one-letter key 200; within a key the rules are tried by number, then in file order.

#include "tools/speechdata/SpeechData.h"

#include <algorithm>

namespace speechdata {

namespace {

struct SourceRule {
    WORD key;
    int number;
    int order;
    std::string pattern;
    std::vector<BYTE> output;
};

} // namespace

CompiledRules CompileRules(const Language& lang, const std::string& path, Faults& faults)
{
    std::vector<SourceRule> src;
    for (const auto& [n, line] : ReadLines(path, faults)) {
        const std::string where = path + ":" + std::to_string(n);
        std::vector<std::string> f = Fields(line);
        size_t i = 0;
        int number = -1;
        if (!f.empty() && f[0].size() > 1 && f[0][0] == '@') {
            number = std::stoi(f[0].substr(1));
            ++i;
        }
        if (f.size() < i + 2 || f[i + 1] != "=") {
            faults.Add(where, "a rule is: pattern = phonemes");
            continue;
        }
        std::string p;
        if (!lang.ToEngine(f[i], p)) {
            faults.Add(where, "no engine code in \"" + f[i] + "\"");
            continue;
        }
        const size_t open = p.find('['), close = p.find(']');
        if (open == std::string::npos || close == std::string::npos || close <= open + 1) {
            faults.Add(where, "the pattern needs [letters]");
            continue;
        }
        std::string left = p.substr(0, open), focus = p.substr(open + 1, close - open - 1), right = p.substr(close + 1);
        std::replace(left.begin(), left.end(), '_', ' ');
        std::replace(right.begin(), right.end(), '_', ' ');
        const size_t keyLength = focus.size() >= 2 ? 2 : 1;
        SourceRule r;
        r.key = static_cast<WORD>(static_cast<BYTE>(focus[0]) | (keyLength == 2 ? static_cast<BYTE>(focus[1]) << 8 : 0));
        r.number = number >= 0 ? number : keyLength == 2 ? 100 : 200;
        if (r.number > 255) {
            faults.Add(where, "rule numbers are 8 bits");
            continue;
        }
        r.order = static_cast<int>(src.size());
        r.pattern = left + "T" + focus.substr(keyLength) + ")" + right;
        std::string names;
        for (size_t k = i + 2; k < f.size(); ++k)
            names += f[k] + " ";
        std::string bad;
        if (!lang.Phonemes(names, r.output, bad)) {
            faults.Add(where, "unknown phoneme \"" + bad + "\"");
            continue;
        }
        src.push_back(r);
    }

    CompiledRules out;
    std::stable_sort(src.begin(), src.end(), [](const SourceRule& a, const SourceRule& b) {
        if (a.key != b.key)
            return a.key > b.key;
        return a.number != b.number ? a.number < b.number : a.order < b.order;
    });
    // Chains: one key's rules in order; keys of a bucket in descending order.
    std::map<int, std::vector<std::pair<WORD, int>>> buckets;
    for (size_t i = 0; i < src.size(); ++i) {
        Rule r{};
        r.number = static_cast<BYTE>(src[i].number);
        r.next = i + 1 < src.size() && src[i + 1].key == src[i].key ? static_cast<SHORT>(i + 1) : SHORT{-1};
        r.pattern = static_cast<WORD>(out.patterns.size());
        out.patterns.insert(out.patterns.end(), src[i].pattern.begin(), src[i].pattern.end());
        out.patterns.push_back(0);
        r.output = static_cast<WORD>(out.outputs.size());
        out.outputs.insert(out.outputs.end(), src[i].output.begin(), src[i].output.end());
        out.outputs.push_back(0);
        out.rules.push_back(r);
        if (i == 0 || src[i - 1].key != src[i].key)
            buckets[src[i].key % rules::kBuckets].push_back({src[i].key, static_cast<int>(i)});
    }
    // Rules address their patterns and outputs with 16-bit offsets.
    if (out.patterns.size() > 0xFFFF || out.outputs.size() > 0xFFFF || out.rules.size() > 0x7FFF)
        faults.Add(path, "more rules than 16-bit offsets can address");
    for (RuleBucket& b : out.buckets)
        b = {-1, 0};
    for (auto& [bucket, pairs] : buckets) {
        out.buckets[static_cast<size_t>(bucket)] = {static_cast<SHORT>(out.keys.size()), static_cast<BYTE>(pairs.size())};
        for (auto [key, first] : pairs)
            out.keys.push_back({key, static_cast<WORD>(first)});
    }
    return out;
}

} // namespace speechdata
