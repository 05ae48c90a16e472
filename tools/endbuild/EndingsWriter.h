#pragma once
// Builds word-ending tables ("<code>_ends.bin") from a readable source: one ending a line
// in reading order, with what to do about it:
//
//   language <LanguageId>     the table's language (first line that is not a comment)
//   ies|y                     strip "ies" and append "y"
//   ed                        strip "ed"
//   ped&                      strip "ped" after a doubled "p" (stopped -> stop)
//   ing&%bcd%r                strip "ing" when the letter before it is one of b, c, d and
//                             the one before that is r (conditions right to left)
//
// Text is UTF-8; blanks around the fields and "#" comments are dropped. The table stores
// each ending backwards, sorted by its first stored letter in the language's collation
// and then by the following characters' UTF-16 values.

#include "platform/kernel/BaseTypes.h"

#include <istream>
#include <string>
#include <vector>

struct EndingRule {
    std::u16string ending;    // reading order, lower case
    std::u16string action;    // "", "|replacement", "&", "&conditions"
};

struct EndingTableSource {
    DWORD language = 0;
    std::vector<EndingRule> rules;
};

// Throws DictBuildError naming the line of the first fault.
EndingTableSource ParseEndingSource(std::istream& in);
// The stored entries (ending reversed, action appended) in table order.
std::vector<std::u16string> EndingEntries(const EndingTableSource& source);
// The file's bytes.
std::vector<BYTE> BuildEndingTable(const EndingTableSource& source);
