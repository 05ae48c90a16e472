#pragma once
// The pair state file: the list of the attached user dictionaries, in order and with
// their enabled flags, in the application folder as "QX" + the codes of side 1 and side 2
// + ".ini". Despite the extension it is binary, little-endian: a 32-bit count, then that
// many 516-byte records (a 256-unit UTF-16 path ended by a zero unit, a 32-bit flag).
//
// Reading keeps what a short or damaged file holds: the records read in full before its
// end stay, a path without a zero unit is taken as its 256 units, and records whose file
// no longer exists are dropped (they leave the file at the next write). Writing goes to
// a pending file beside it that replaces the old one in one step only when it is complete
// and flushed, so an interrupted write leaves the previous list in place.
//
// Threads: any; the functions share no state.

#include "dictengine/userdict/UserDictFileSink.h"
#include "platform/kernel/BaseTypes.h"

#include <string>
#include <vector>

constexpr size_t kUserDictPathUnits = 256;
constexpr DWORD kUserDictEntryBytes = 516;

// One attached user dictionary. In memory the path has one unit more than on disk, so
// that a path filling its whole field still ends in a zero unit.
struct UserDictEntry {
    WCHAR path[kUserDictPathUnits + 1] = {};
    DWORD enabled = 0;
};

UserDictEntry MakeUserDictEntry(const std::u16string& path, DWORD enabled);

// The file's handheld path in the application folder (ending in "\") for the pair codes.
std::u16string PairStateFilePath(const std::u16string& appFolder, const std::u16string& code1,
                                 const std::u16string& code2);

// The records of an existing file whose path names an existing file; empty when the
// state file is missing or unreadable.
std::vector<UserDictEntry> ReadPairState(const std::u16string& path);

// The list written in full through the sink (which tests make fail at a chosen step);
// FALSE, with the old file untouched and no pending file left, when a step fails.
BOOL WritePairState(const std::u16string& path, const std::vector<UserDictEntry>& entries, UserDictFileSink& sink);
BOOL WritePairState(const std::u16string& path, const std::vector<UserDictEntry>& entries);
