#pragma once
// Simple case mapping of one UTF-16 character (the character itself when it has none).

#include "platform/kernel/BaseTypes.h"

WCHAR SimpleUpperCase(WCHAR ch);
WCHAR SimpleLowerCase(WCHAR ch);
