#pragma once
// The hidden folder of the device root that holds what the processes of the device share
// besides files: the backing files and lock files of named objects, and the clipboard.
// Device paths never reach it (see DevicePath.h).

#include <string>

// The folder's name in the device root.
constexpr const char* kDeviceObjectFolderName = ".kernel-objects";

// Linux path of the folder, created with mode 0700 on first use; empty when the device
// root is refused or the folder is not the user's alone (a link, another owner, or open
// to others).
std::string DeviceObjectFolder();

// The Linux path of a file of the folder; empty when the folder is refused, so that no
// open of the result can land anywhere else.
std::string DeviceObjectFile(const std::string& name);
