#pragma once
// The main dialog's help commands: the pair's help file "kz" + pair code + ".htm" at one of
// its sections, or the page on the related programs in "\windows\", in the help viewer.
// The pair's help files are installed into "\Windows\" with the program.
//
// Threads: user-interface thread; no state.

#include "appcore/settings/AppSettings.h"

enum class HelpTopic {
    Contents,            // "Help" and the shell's help request: "Main_Contents"
    AboutLanguages,      // "Language Information", the file named in "\windows\"
    Awards,              // "Awards"
    RelatedSoftware,     // the related-programs page "kz" + pair code + "-related.htm"
};

// The viewer's argument, without the first "(" and first ")" after its first character.
std::u16string HelpTopicCommandLine(const CAppSettings& settings, HelpTopic topic);
// Starts the help viewer at the topic; nothing is shown when it cannot start.
void OpenHelpTopic(const CAppSettings& settings, HelpTopic topic);
