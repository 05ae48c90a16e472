#pragma once
// MENU statements, written as menu templates (platform/resources/ResourceMenuTemplate.h):
//   MENU [options] BEGIN items END, where an item is
//   MENUITEM "text", id [, option...] | MENUITEM SEPARATOR |
//   POPUP "text" [, option...] BEGIN items END
// and the options are CHECKED, GRAYED, HELP, INACTIVE, MENUBARBREAK and MENUBREAK.

#include "tools/qx-rc/ScriptReader.h"

#include <vector>

// After the keyword MENU; LANGUAGE among the options changes language.
std::vector<BYTE> CompileMenu(ScriptReader& reader, WORD& language);
