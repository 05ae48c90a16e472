#pragma once
// The hidden folder of the device root that holds what the processes of the device share
// besides files: lock files of named objects and the clipboard.

#include <string>

// Linux path of the folder (created, readable by the user only, on first use).
std::string DeviceObjectFolder();
