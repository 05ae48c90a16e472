#pragma once
// Reading a German-Russian word list in the dictd format: an index of headwords with the
// base64 offset and length of each article in the (dictzip-compressed) text file. An
// article is a headword line ("Haus /haʊ̯s/ <n, neut>": the headword, its transcriptions
// between slashes, part of speech and gender in angle brackets), then its senses. A sense
// is a line of translations ("дом, здание"; numbered "2. банк" from the second sense on)
// followed by one line of German explanation; further explanations of the same
// translations follow, each after a line of its number alone (" 3."), which the
// translation line announces with a trailing number ("банк 2."). Only the translation
// lines are translations: an explanation may quote a Russian word, and may itself begin
// with a number ("4. Fall der Deklination").

#include <string>
#include <vector>

struct DictdArticle {
    std::string headword;                     // UTF-8
    std::vector<std::string> transcriptions;  // UTF-8, without the slashes
    std::string pos;                          // first name in the angle brackets, empty when none
    std::string gender;                       // "masc", "fem", "neut" or empty
    std::vector<std::string> translations;    // UTF-8, in the order of the article
};

// The whole text of a gzip or dictzip file; throws std::runtime_error when it cannot be read.
std::string ReadCompressedText(const std::string& path);
// Offsets and lengths of the articles in index order, the database's own entries left out.
struct DictdIndexEntry {
    std::string word;
    std::size_t offset = 0;
    std::size_t length = 0;
};
std::vector<DictdIndexEntry> ReadDictdIndex(const std::string& path);
// One article from its text.
DictdArticle ParseDictdArticle(const std::string& text);
// The translations of a translation line ("1. идти, ходить 2." gives идти and ходить):
// the sense numbers cut, split at the commas and semicolons outside brackets.
std::vector<std::string> SplitTranslationLine(const std::string& line);
