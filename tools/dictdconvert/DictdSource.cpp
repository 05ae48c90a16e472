#include "tools/dictdconvert/DictdSource.h"

#include "tools/dictbuild/TextFields.h"

#include <zlib.h>

#include <fstream>
#include <stdexcept>

std::string ReadCompressedText(const std::string& path)
{
    gzFile file = gzopen(path.c_str(), "rb");
    if (file == nullptr)
        throw std::runtime_error("cannot open " + path);
    std::string text;
    char buffer[1 << 16];
    int n = 0;
    while ((n = gzread(file, buffer, sizeof(buffer))) > 0)
        text.append(buffer, static_cast<std::size_t>(n));
    const bool failed = n < 0;
    gzclose(file);
    if (failed)
        throw std::runtime_error("cannot decompress " + path);
    return text;
}

namespace {

std::size_t DecodeBase64Number(const std::string& s)
{
    static const std::string digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::size_t value = 0;
    for (char c : s) {
        const std::size_t d = digits.find(c);
        if (d == std::string::npos)
            throw std::runtime_error("bad index number " + s);
        value = value * 64 + d;
    }
    return value;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// "1. дом 2." -> "дом": a sense number in front and the next one behind.
std::string StripSenseNumbers(std::string s)
{
    s = TrimBlanks(s);
    std::size_t i = 0;
    while (i < s.size() && IsDigit(s[i]))
        ++i;
    if (i > 0 && i < s.size() && s[i] == '.')
        s = TrimBlanks(s.substr(i + 1));
    if (!s.empty() && s.back() == '.') {
        std::size_t j = s.size() - 1;
        while (j > 0 && IsDigit(s[j - 1]))
            --j;
        if (j < s.size() - 1 && (j == 0 || s[j - 1] == ' '))
            s = TrimBlanks(s.substr(0, j));
    }
    return s;
}

// " 3.": the number of a further explanation, alone on its line.
bool IsSenseNumberLine(const std::string& line)
{
    const std::string s = TrimBlanks(line);
    std::size_t i = 0;
    while (i < s.size() && IsDigit(s[i]))
        ++i;
    return i > 0 && i + 1 == s.size() && s[i] == '.';
}

} // namespace

std::vector<DictdIndexEntry> ReadDictdIndex(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot open " + path);
    std::vector<DictdIndexEntry> entries;
    std::string line;
    while (std::getline(in, line)) {
        const std::size_t a = line.find('\t');
        const std::size_t b = a == std::string::npos ? a : line.find('\t', a + 1);
        if (b == std::string::npos)
            continue;
        DictdIndexEntry e;
        e.word = line.substr(0, a);
        if (e.word.rfind("00database", 0) == 0 || e.word.rfind("00-database", 0) == 0)
            continue;
        e.offset = DecodeBase64Number(line.substr(a + 1, b - a - 1));
        e.length = DecodeBase64Number(TrimBlanks(line.substr(b + 1)));
        entries.push_back(std::move(e));
    }
    return entries;
}

std::vector<std::string> SplitTranslationLine(const std::string& line)
{
    std::vector<std::string> out;
    const std::string s = StripSenseNumbers(line);
    int depth = 0;
    std::string current;
    auto flush = [&] {
        const std::string t = TrimBlanks(current);
        if (!t.empty())
            out.push_back(t);
        current.clear();
    };
    for (char c : s) {
        if (c == '(' || c == '[')
            ++depth;
        else if ((c == ')' || c == ']') && depth > 0)
            --depth;
        if ((c == ',' || c == ';') && depth == 0)
            flush();
        else
            current += c;
    }
    flush();
    return out;
}

DictdArticle ParseDictdArticle(const std::string& text)
{
    DictdArticle article;
    std::size_t end = text.find('\n');
    std::string head = TrimBlanks(text.substr(0, end));
    if (!head.empty() && head.back() == '>') {
        const std::size_t open = head.rfind('<');
        if (open != std::string::npos) {
            const std::string tag = head.substr(open + 1, head.size() - open - 2);
            head = TrimBlanks(head.substr(0, open));
            std::size_t start = 0;
            bool first = true;
            while (start <= tag.size()) {
                std::size_t comma = tag.find(',', start);
                if (comma == std::string::npos)
                    comma = tag.size();
                const std::string name = TrimBlanks(tag.substr(start, comma - start));
                if (name == "masc" || name == "fem" || name == "neut")
                    article.gender = name;
                else if (first && !name.empty())
                    article.pos = name;
                first = false;
                start = comma + 1;
            }
        }
    }
    // Transcriptions stand at the end of the line, each between slashes, the opening one
    // after a blank; the closing one may follow a blank too ("/heɡeˈmoːn /").
    std::vector<std::string> reversed;
    while (head.size() > 2 && head.back() == '/') {
        const std::size_t open = head.rfind(" /", head.size() - 3);
        if (open == std::string::npos)
            break;
        const std::string transcription = TrimBlanks(head.substr(open + 2, head.size() - open - 3));
        if (!transcription.empty())
            reversed.push_back(transcription);
        head = TrimBlanks(head.substr(0, open));
    }
    article.transcriptions.assign(reversed.rbegin(), reversed.rend());
    article.headword = head;

    std::vector<std::string> lines;
    while (end != std::string::npos) {
        const std::size_t next = text.find('\n', end + 1);
        lines.push_back(text.substr(end + 1, next == std::string::npos ? std::string::npos : next - end - 1));
        end = next;
    }
    while (!lines.empty() && TrimBlanks(lines.back()).empty())
        lines.pop_back();
    // Senses: a translation line, its explanation, then " n." and a further explanation
    // as often as they come.
    for (std::size_t i = 0; i < lines.size();) {
        for (std::string& t : SplitTranslationLine(lines[i]))
            article.translations.push_back(std::move(t));
        i += 2;
        while (i < lines.size() && IsSenseNumberLine(lines[i]))
            i += 2;
    }
    return article;
}
