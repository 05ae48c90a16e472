#pragma once
// Start-menu shortcuts of an earlier installation: on reinstallation every
// "\Windows\Start Menu\Programs\*.lnk" whose bytes hold the install folder's path as
// 8-bit text (code page 1252, letter case as given) is deleted, so that no shortcut
// points at files the new installation no longer has.

#include <string>

// Install folders longer than this are not looked for.
constexpr size_t kMaxShortcutFolderChars = 269;

// Whether the bytes hold the folder's path as 8-bit text.
bool ShortcutNamesFolder(std::string_view bytes, std::u16string_view installFolder);

void DeleteStaleShortcuts(std::u16string_view installFolder);
