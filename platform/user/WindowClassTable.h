#pragma once
// The class table of the window manager (lock held for every call).

#include "platform/user/WindowInternal.h"

#include <memory>

std::shared_ptr<WindowClass> FindClassLocked(LPCWSTR name);
// system: a class of the platform itself, which callers cannot unregister.
ATOM RegisterClassLocked(const WNDCLASSW& wc, bool system);
