#pragma once
// The folders the module search and the user dictionaries use: Program Files, My
// Documents, the family's shared folder "\Talvarenix shared\" below Program Files, and the
// search for a shared file in the registry's "sharedPath", the shared folders, the storage
// cards and the application folder.

#include "platform/kernel/BaseTypes.h"

#include <string>
#include <vector>

// The Program Files folder: a leading "\", no trailing one.
void GetProgramFilesFolder(WCHAR* out);
// The My Documents folder of the root volume, without a trailing backslash.
void GetMyDocumentsFolder(WCHAR* out);
// TRUE when a file search for the path finds something.
BOOL FileExists(const WCHAR* path);
// Finds fileName in the shared places in their order and writes its full path into out
// (MAX_PATH characters); FALSE when no candidate exists (out is then meaningless).
BOOL FindSharedFile(WCHAR* out, const WCHAR* keyPath, const WCHAR* fileName);

// The same as texts, for the core's own callers.
std::u16string ProgramFilesFolder();
// The application folder's parent, from the program's own path ("\Program Files" for
// "\Program Files\Talvarenix Dictionary\qx_2008.exe"), without a trailing "\".
std::u16string ApplicationParentFolder();
// The storage cards' folder names in the device's order.
std::vector<std::u16string> StorageCardNames();
