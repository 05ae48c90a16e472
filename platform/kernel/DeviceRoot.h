#pragma once
// The folder that stands for the handheld's file system: $QX_DEVICE_ROOT when set, else
// $XDG_DATA_HOME/talvarenix/device (~/.local/share/talvarenix/device). It holds the
// handheld's folders ("\Windows\", "\My Documents\"), the registry database and the
// device profile. The folder is created, readable by the user only, on first use.

#include <string>

// Absolute Linux path of the device root, without a trailing slash (UTF-8).
// Read from the environment on every call, so that a test can point each case at a
// fresh folder.
std::string DeviceRootPath();
