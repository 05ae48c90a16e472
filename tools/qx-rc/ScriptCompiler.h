#pragma once
// A whole resource script: LANGUAGE statements, which set the language of the resources
// after them, STRINGTABLE statements and resource statements
//   name TYPE ...
// where name is a number or an identifier or string (kept in upper case) and TYPE is
// MENU, DIALOG, DIALOGEX, BITMAP, RCDATA, TOOLBAR, or any other identifier, string or
// number as a custom type whose data comes from a file or a data block. Resources
// without a LANGUAGE are language-neutral (0).

#include "tools/qx-rc/Preprocessor.h"
#include "tools/qx-rc/ResourceScript.h"

#include <vector>

// The resources of the script, in script order, the string-table blocks last. Throws
// ScriptError at the first fault.
std::vector<CompiledResource> CompileScript(const std::vector<Token>& tokens, Preprocessor& files,
                                            const std::string& script);
