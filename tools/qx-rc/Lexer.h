#pragma once
// Splits the lines of a resource script or header into tokens.

#include "tools/qx-rc/Token.h"

#include <string>
#include <vector>

// The line without its comments. A block comment may run on from the previous line
// (inBlockComment) and on into the next one. Comment marks inside strings and character
// literals are text.
std::string StripComments(const std::string& line, bool& inBlockComment, const SourcePosition& position);

// The tokens of a line whose comments are gone.
std::vector<Token> TokeniseLine(const std::string& line, const SourcePosition& position);
