#pragma once
// Help of the dialogs: the pair's help file in the help viewer at its contents.
//
// Threads: user-interface thread.

#include "appcore/settings/AppSettings.h"

// "file:kz" + pair code + ".htm#Main_Contents" without its first "(" and first ")".
std::u16string HelpContentsCommandLine(const CAppSettings& settings);
// Starts "peghelp.exe" with that command line; a viewer that cannot start is not reported.
void OpenHelpContents(const CAppSettings& settings);
