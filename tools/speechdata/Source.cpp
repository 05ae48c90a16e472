#include "tools/speechdata/SpeechData.h"

#include "speech/PhonemeNames.h"

#include <fstream>
#include <sstream>

namespace speechdata {

namespace {

// Decodes one UTF-8 character; returns its length (0 at a broken sequence).
int DecodeUtf8(std::string_view s, size_t i, unsigned& cp)
{
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
        cp = c;
        return 1;
    }
    if ((c & 0xE0) == 0xC0 && i + 1 < s.size()) {
        cp = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(s[i + 1]) & 0x3Fu);
        return 2;
    }
    if ((c & 0xF0) == 0xE0 && i + 2 < s.size()) {
        cp = ((c & 0x0Fu) << 12) | ((static_cast<unsigned char>(s[i + 1]) & 0x3Fu) << 6) |
             (static_cast<unsigned char>(s[i + 2]) & 0x3Fu);
        return 3;
    }
    return 0;
}

constexpr unsigned kCombiningAcute = 0x0301;

// The stressed codes of the Russian vowels а е и о у ы э ю я ё (small, capital).
int RussianStressed(unsigned cp)
{
    static constexpr std::pair<unsigned, int> kSmall[] = {{0x430, 0xB0}, {0x435, 0xB2}, {0x438, 0xB7}, {0x43E, 0xB9},
                                                          {0x443, 0xBE}, {0x44B, 0xC2}, {0x44D, 0xC4}, {0x44E, 0xC6},
                                                          {0x44F, 0xCA}, {0x451, 0xD5}};
    static constexpr std::pair<unsigned, int> kCapital[] = {{0x410, 0xB1}, {0x415, 0xB3}, {0x418, 0xB8}, {0x41E, 0xBA},
                                                            {0x423, 0xBF}, {0x42B, 0xC3}, {0x42D, 0xC5}, {0x42E, 0xC7},
                                                            {0x42F, 0xCB}, {0x401, 0xD4}};
    for (auto [u, code] : kSmall)
        if (u == cp)
            return code;
    for (auto [u, code] : kCapital)
        if (u == cp)
            return code;
    return -1;
}

} // namespace

Language Language::Russian()
{
    return {false, RussianPhonemeNames(), 129, 0, 39, 50};
}

Language Language::German()
{
    return {true, GermanPhonemeNames(), 133, 4, 32, 54};
}

bool Language::ToEngine(std::string_view s, std::string& out) const
{
    out.clear();
    for (size_t i = 0; i < s.size();) {
        if (s[i] == '\\' && i + 3 < s.size() && s[i + 1] == 'x') {
            out += static_cast<char>(std::stoi(std::string(s.substr(i + 2, 2)), nullptr, 16));
            i += 4;
            continue;
        }
        unsigned cp = 0;
        const int n = DecodeUtf8(s, i, cp);
        if (n == 0)
            return false;
        i += static_cast<size_t>(n);
        unsigned next = 0;
        const bool acute = i < s.size() && DecodeUtf8(s, i, next) == 2 && next == kCombiningAcute;
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (!german) {
            if (acute) {
                const int code = RussianStressed(cp);
                if (code < 0)
                    return false;
                out += static_cast<char>(code);
                i += 2;
            } else if (cp >= 0x410 && cp <= 0x42F) {
                out += static_cast<char>(0x80 + cp - 0x410);
            } else if (cp >= 0x430 && cp <= 0x43F) {
                out += static_cast<char>(0xA0 + cp - 0x430);
            } else if (cp >= 0x440 && cp <= 0x44F) {
                out += static_cast<char>(0xE0 + cp - 0x440);
            } else if (cp == 0x451 || cp == 0x401) {
                // ё is always stressed: the front end gives it as the stressed ё.
                out += static_cast<char>(cp == 0x451 ? 0xD5 : 0xD4);
            } else {
                return false;
            }
        } else {
            switch (cp) {
            case 0xE4: out += '\x84'; break;
            case 0xF6: out += '\x94'; break;
            case 0xFC: out += '\x81'; break;
            case 0xDF: out += '\xE1'; break;
            default:
                if (cp >= 0xC0 && cp <= 0xFF)
                    out += static_cast<char>(cp);
                else
                    return false;
            }
        }
    }
    return true;
}

bool Language::Phonemes(std::string_view text, std::vector<BYTE>& out, std::string& bad) const
{
    out.clear();
    for (const std::string& f : Fields(text)) {
        int code = -1;
        for (int i = 1; i < nameCount; ++i)
            if (names[i] == f) {
                code = i;
                break;
            }
        if (code < 0) {
            bad = f;
            return false;
        }
        out.push_back(static_cast<BYTE>(code));
    }
    return true;
}

std::vector<std::pair<int, std::string>> ReadLines(const std::string& path, Faults& faults)
{
    std::vector<std::pair<int, std::string>> lines;
    std::ifstream in(path);
    if (!in) {
        faults.Add(path, "cannot be read");
        return lines;
    }
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const size_t first = line.find_first_not_of(" \t");
        // A comment is "#" followed by a blank or nothing; "#[" begins a rule.
        if (first == std::string::npos ||
            (line[first] == '#' && (first + 1 == line.size() || line[first + 1] == ' ' || line[first + 1] == '\t')))
            continue;
        lines.emplace_back(n, line);
    }
    return lines;
}

std::vector<std::string> Fields(std::string_view line)
{
    std::vector<std::string> out;
    std::istringstream in{std::string(line)};
    for (std::string f; in >> f;)
        out.push_back(f);
    return out;
}

namespace {

// The bytes of one class list token: single characters, or "x-y" for a range.
bool TokenBytes(const Language& lang, const std::string& token, std::vector<BYTE>& out)
{
    std::string e;
    if (!lang.ToEngine(token, e))
        return false;
    if (e.size() == 3 && e[1] == '-' && token.size() > 1) {
        for (int c = static_cast<BYTE>(e[0]); c <= static_cast<BYTE>(e[2]); ++c)
            out.push_back(static_cast<BYTE>(c));
        return true;
    }
    for (char c : e)
        out.push_back(static_cast<BYTE>(c));
    return true;
}

} // namespace

CharTables CompileCharTables(const Language& lang, const std::string& path, Faults& faults)
{
    CharTables t;
    for (int c = 0; c < 256; ++c)
        t.lowerCase[static_cast<size_t>(c)] = static_cast<BYTE>(c);
    const std::map<std::string, BYTE> classes = {{"punctuation", charclass::kPunctuation},
                                                 {"digit", charclass::kDigit},
                                                 {"letter", charclass::kLetter},
                                                 {"vowel", charclass::kVowel},
                                                 {"capital", charclass::kCapital}};
    for (const auto& [n, line] : ReadLines(path, faults)) {
        const std::string where = path + ":" + std::to_string(n);
        std::vector<std::string> f = Fields(line);
        std::vector<std::vector<BYTE>> lists;
        for (size_t i = 1; i < f.size(); ++i) {
            std::vector<BYTE> bytes;
            if (!TokenBytes(lang, f[i], bytes)) {
                faults.Add(where, "no engine code for \"" + f[i] + "\"");
                continue;
            }
            lists.push_back(bytes);
        }
        if (auto it = classes.find(f[0]); it != classes.end()) {
            for (const auto& l : lists)
                for (BYTE b : l)
                    t.classes[b] |= it->second;
        } else if (f[0] == "lower") {
            // Pairs of lists of the same length: capitals, then their small letters.
            if (lists.size() != 2 || lists[0].size() != lists[1].size()) {
                faults.Add(where, "lower takes two lists of the same length");
                continue;
            }
            for (size_t i = 0; i < lists[0].size(); ++i)
                t.lowerCase[lists[0][i]] = lists[1][i];
        } else if (f[0] == "number") {
            // A list and the letter number of its first character.
            if (f.size() != 3 || lists.size() < 1) {
                faults.Add(where, "number takes a list and a number");
                continue;
            }
            int next = std::stoi(f[2]);
            const int step = next < 0 ? -1 : 1;
            next = next < 0 ? -next : next;
            for (BYTE b : lists[0]) {
                t.letterIndex[b] = static_cast<BYTE>(next);
                next += step;
            }
        } else {
            faults.Add(where, "unknown line \"" + f[0] + "\"");
        }
    }
    return t;
}

} // namespace speechdata
