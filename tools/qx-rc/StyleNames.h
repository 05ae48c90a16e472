#pragma once
// The platform's documented constants that resource scripts name without defining them:
// window, dialog and control styles, extended styles, dialog-result ids, character sets,
// font weights, and the language and sublanguage numbers of LANGUAGE statements.

#include <cstdint>
#include <string>

// False when the name is not one of them.
bool FindStyleName(const std::string& name, std::int64_t& value);
