#pragma once
// The class library's tool-bar resource (type RT_TOOLBAR): u16 version 1, u16 button
// width, u16 button height, u16 count, then count u16 command ids, 0 for a separator.

#include "platform/kernel/BaseTypes.h"

#include <cstddef>
#include <vector>

constexpr WORD kToolBarResourceVersion = 1;

struct ToolBarResource {
    WORD width = 0;
    WORD height = 0;
    std::vector<WORD> ids;
};

bool ParseToolBarResource(const BYTE* data, size_t size, ToolBarResource& toolBar);

// The module's tool-bar resource of that name, parsed; false as FindBitmapResource.
bool FindToolBarResource(HMODULE module, LPCWSTR name, ToolBarResource& toolBar);
