#pragma once
// The folder that stands for the handheld's file system: $QX_DEVICE_ROOT when set, else
// $XDG_DATA_HOME/talvarenix/device, else talvarenix/device under ~/.local/share, where
// "~" is $HOME or, when that is unset, the user's home folder from the user database.
// There is no shared fallback: without a home folder there is no device root.
//
// It holds the handheld's folders ("\Windows\", "\My Documents\"), the registry database
// and the device profile, so it is the user's alone: it is created with mode 0700, an
// existing one that others may read or enter is tightened to 0700, and one that belongs
// to another user or that others may write to is refused (with a message on standard
// error, once per folder and process). What the device keeps inside is then out of
// reach of every other user.

#include <string>

// Files of the platform itself in the device root; device paths never reach them.
constexpr const char* kRegistryFileName = "registry.db";   // with SQLite's "-wal" and "-shm" beside it
constexpr const char* kDeviceProfileFileName = "device.ini";

// Absolute Linux path of the device root, without a trailing slash (UTF-8); empty when
// the root is refused or cannot be made. Read from the environment on every call, so
// that a test can point each case at a fresh folder.
std::string DeviceRootPath();
