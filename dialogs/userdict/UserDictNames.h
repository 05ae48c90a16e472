#pragma once
// The names and places of user-dictionary files: the folder "KZ Dictionary" under the My
// Documents folder, a dictionary's file named after it with ".dic", the default
// dictionary's file named after the pair, and the comparisons without regard to case that
// the name checks use.
//
// Threads: user-interface thread.

#include <string>

class CAppSettings;

// The My Documents folder (as the platform reports it) + "\KZ Dictionary".
std::u16string UserDictFolder();
// The fixed folder "\My Documents\KZ Dictionary" that renamed dictionaries move into.
std::u16string FixedUserDictFolder();
// folder + "\" + name + ".dic".
std::u16string UserDictFilePath(const std::u16string& folder, const std::u16string& name);
// The default dictionary's file stem: the two language codes and "_def_dict".
std::u16string DefaultDictStem(const CAppSettings& settings);
bool SameIgnoringCase(const std::u16string& a, const std::u16string& b);
// TRUE when a file of that path, compared without regard to case, exists.
bool FileExistsIgnoringCase(const std::u16string& path);

// What renaming a dictionary's file from oldPath to newPath may do: keep the file where it
// is (the paths differ only in letter case), move it, or nothing at all, because a file
// already lies at the new path (another dictionary's, which must not be taken) or the new
// path would not fit a record.
enum class RenameDecision { KeepPath, Move, Refuse };
RenameDecision DecideRename(const std::u16string& oldPath, const std::u16string& newPath);
