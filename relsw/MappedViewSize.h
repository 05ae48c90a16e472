#pragma once
// The length of a view that MapViewOfFile returned for a whole mapping, which the reader
// needs to keep every read inside the block.

#include "platform/kernel/BaseTypes.h"

// 0 when the address is not the start of a mapped view.
SIZE_T MappedViewSize(LPCVOID view);
