#pragma once
// IPA text in the data sets' 8-bit transcription encoding: the phonetic byte map for the
// sixteen symbols it has, the two stress marks as its apostrophe and comma, and UTF-8 for
// every other character whose bytes the map leaves alone.

#include <map>
#include <string>

// Characters the encoding cannot hold are dropped and counted in dropped.
std::string EncodePhonetic(const std::u16string& ipa, std::map<char16_t, int>& dropped);
