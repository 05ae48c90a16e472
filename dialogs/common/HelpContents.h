#pragma once
// Help of the dialogs: the pair's help file in the help viewer at its contents, and the
// pieces every help command shares.
//
// Threads: user-interface thread.

#include "appcore/settings/AppSettings.h"

// The text without its first "(" and then its first ")", each only when it stands after the
// first character.
std::u16string WithoutFirstBrackets(std::u16string text);
// Starts "peghelp.exe" with the command line; a viewer that cannot start is not reported.
void StartHelpViewer(std::u16string commandLine);
// "file:kz" + pair code + ".htm#Main_Contents" without its first "(" and first ")".
std::u16string HelpContentsCommandLine(const CAppSettings& settings);
// Starts the help viewer with that command line.
void OpenHelpContents(const CAppSettings& settings);
