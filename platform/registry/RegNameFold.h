#pragma once
// Case folding of key and value names: two names are the same name when they are equal
// code unit by code unit after RegUpperCase. It gives the capital of a letter of the
// Latin (with its extensions), Greek, Cyrillic and Armenian alphabets and of full-width
// Latin; every other code unit stays as it is.

#include "platform/kernel/BaseTypes.h"

WCHAR RegUpperCase(WCHAR c);
