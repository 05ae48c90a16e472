#pragma once
// The resources that hold data: BITMAP "file", RCDATA and resources of a custom type
// (a file, or BEGIN data END), and TOOLBAR width, height BEGIN BUTTON id | SEPARATOR END.
// In a data block a number is 16 bits, or 32 with the L suffix; "text" gives its UTF-8
// bytes and L"text" its UTF-16 units, neither with a terminator.

#include "tools/qx-rc/Preprocessor.h"
#include "tools/qx-rc/ScriptReader.h"

#include <vector>

std::vector<BYTE> CompileBitmap(ScriptReader& reader, Preprocessor& files, WORD& language);
std::vector<BYTE> CompileData(ScriptReader& reader, Preprocessor& files, WORD& language);
std::vector<BYTE> CompileToolBar(ScriptReader& reader, WORD& language);
