#pragma once
// DIALOG and DIALOGEX statements, written as dialog templates in the plain and the
// extended layout (platform/resources/ResourceDialogTemplate.h):
//   DIALOG x, y, cx, cy | DIALOGEX x, y, cx, cy [, help id]
//   then STYLE, EXSTYLE, CAPTION, FONT size, "face" [, weight, italic, char set]
//   (the last three with DIALOGEX), MENU, CLASS, LANGUAGE, CHARACTERISTICS, VERSION;
//   then BEGIN controls END.
// Without STYLE a dialog is WS_POPUP | WS_BORDER | WS_SYSMENU; CAPTION adds WS_CAPTION
// and FONT adds DS_SETFONT. The controls are
//   CONTROL text, id, class, style, x, y, cx, cy [, extended style [, help id]]
// and the statements of the table in DialogCompiler.cpp:
//   KIND [text,] id, x, y, cx, cy [, style [, extended style [, help id]]]
// whose style adds to the kind's own; a help id needs DIALOGEX.

#include "tools/qx-rc/ScriptReader.h"

#include <vector>

// After the keyword; LANGUAGE among the options changes language.
std::vector<BYTE> CompileDialog(ScriptReader& reader, bool extended, WORD& language);
