#pragma once
// Finding a sibling program's path in the keys its installation writes under
// HKEY_CURRENT_USER "Software\Talvarenix\", and starting it with a word.

#include "platform/kernel/BaseTypes.h"

#include <string>

// Characters of the path buffer, terminator included.
constexpr size_t kProgramPathCapacity = 256;

// RELATED_OK with the path, RELATED_BAD_ARGUMENT for an unknown kind, RELATED_NO_PATH.
// secondLanguage comes back as the product's number for it when a script row matched.
DWORD FindSiblingProgram(DWORD kind, WORD firstLanguage, WORD& secondLanguage, std::u16string& path);

// The command line of a sibling started with a word: the language number in at least
// four digits, a blank and the word, without trailing blanks.
std::u16string SiblingCommandLine(WORD language, LPCWSTR word);

// Starts the program at path with that command line; true when it started.
bool StartSiblingProgram(const std::u16string& path, std::u16string commandLine);
