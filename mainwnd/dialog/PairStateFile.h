#pragma once
// The pair state file: the list of the attached user dictionaries, in order and with
// their enabled flags, in the application folder as "QX" + the codes of side 1 and side 2
// + ".ini". Despite the extension it is binary, little-endian: a 32-bit count, then that
// many 516-byte records (a 256-unit UTF-16 path ended by a zero unit, a 32-bit flag).
//
// Reading keeps what a short or damaged file holds: the records read in full before its
// end stay, a path without a zero unit (no room left for the ending zero of an entry) is
// dropped, as are records whose file no longer exists (they leave the file at the next write). Writing goes to
// a pending file beside it that replaces the old one in one step only when it is complete
// and flushed, so an interrupted write leaves the previous list in place.
//
// Threads: any; the functions share no state.

#include "controls/checklist/UserDictEntry.h"
#include "dictengine/userdict/UserDictFileSink.h"
#include "platform/kernel/BaseTypes.h"

#include <string>
#include <vector>

// The units of a record's path field on disk.
constexpr size_t kUserDictPathUnits = UserDictEntry::kPathUnits;
constexpr DWORD kUserDictEntryBytes = 516;

// The entry of a path, cut to the units that leave room for the ending zero unit.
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
