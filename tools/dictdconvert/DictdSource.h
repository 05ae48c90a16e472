#pragma once
// Reading a German-Russian word list in the dictd format: an index of headwords with the
// base64 offset and length of each article in the (dictzip-compressed) text file. An
// article is a headword line ("Haus /haʊ̯s/ <n, neut>": the headword, its transcriptions
// between slashes, part of speech and gender in angle brackets), then lines of Russian
// translations (numbered senses "1. дом, здание", a trailing " 2." opening the next
// sense) and German glosses.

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
// The translations of one line of an article ("1. идти, ходить 2." gives идти and ходить);
// empty for a line without Cyrillic letters (a German gloss).
std::vector<std::string> SplitTranslationLine(const std::string& line);
