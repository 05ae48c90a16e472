#pragma once
// The words of the intelligibility measures: one word of letters per headword of the
// shipped data set, each spelling once, in the data set's order; about 1,000 of them
// spread over the set form the recognition vocabulary (ids V0000 ...), and up to 2,000
// others, one between two vocabulary words, the recogniser's training words (T0000 ...).

#include "speech/tests/ShippedSet.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <utility>
#include <vector>

#if defined(QX_GERMAN_RUSSIAN_SOURCE)
namespace intelligibility {

constexpr size_t kVocabulary = 1000;
constexpr size_t kTraining = 2000;

inline bool IsLetter(int side, unsigned char c)
{
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
        return side == 0;
    if (side == 0)
        return c == 0xC4 || c == 0xD6 || c == 0xDC || c == 0xE4 || c == 0xF6 || c == 0xFC || c == 0xDF;
    return c >= 0xC0 || c == 0xA8 || c == 0xB8;
}

// The headword without stress marks, or empty unless it is one word of letters.
inline std::string PlainWord(int side, const std::string& headword)
{
    std::string out;
    for (unsigned char c : headword) {
        if (c == '`' || c == '\'')
            continue;
        if (!IsLetter(side, c))
            return {};
        out += static_cast<char>(c);
    }
    return out.size() >= 3 ? out : std::string();
}

// Windows-1252 (German) or Windows-1251 (Russian) letters as UTF-8.
inline std::string Utf8(int side, const std::string& s)
{
    std::string out;
    for (unsigned char c : s) {
        unsigned code = c;
        if (side == 1 && c >= 0xC0)
            code = 0x410 + (c - 0xC0);
        else if (side == 1 && c == 0xA8)
            code = 0x401;
        else if (side == 1 && c == 0xB8)
            code = 0x451;
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return out;
}

struct Word {
    std::string id;
    std::string headword; // as the data set spells it, with its stress marks
    std::string plain;    // the letters alone
};

struct WordLists {
    std::vector<Word> vocabulary;
    std::vector<Word> training;
};

inline WordLists SelectWords(int side)
{
    std::vector<std::pair<std::string, std::string>> words; // headword, plain word
    std::set<std::string> seen;
    for (const std::string& h : text_test::ShippedHeadwords(side)) {
        const std::string plain = PlainWord(side, h);
        if (!plain.empty() && seen.insert(plain).second)
            words.emplace_back(h, plain);
    }
    const size_t step = std::max<size_t>(1, words.size() / kVocabulary);
    WordLists out;
    for (size_t i = 0; i < words.size(); ++i) {
        char id[16];
        if (i % step == 0 && out.vocabulary.size() < kVocabulary) {
            std::snprintf(id, sizeof id, "V%04zu", out.vocabulary.size());
            out.vocabulary.push_back({id, words[i].first, words[i].second});
        } else if (i % step == step / 2 && out.training.size() < kTraining) {
            std::snprintf(id, sizeof id, "T%04zu", out.training.size());
            out.training.push_back({id, words[i].first, words[i].second});
        }
    }
    return out;
}

} // namespace intelligibility
#endif
