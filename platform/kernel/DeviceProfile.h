#pragma once
// What the handheld reports about itself: screen, system version, platform type, storage
// cards, network state and where the application folder sits in its file system. It is a
// small text file "device.ini" in the device root ("Key=Value" lines, UTF-8, "#" starts a
// comment); a missing file or key takes the default below. Tests write it per case.

#include "platform/kernel/BaseTypes.h"

#include <string>
#include <vector>

struct DeviceProfile {
    int screenWidth = 240;
    int screenHeight = 320;
    int scale = 0;                      // 0: 2 when the shorter side is at least 480, else 1
    DWORD versionMajor = 5;
    DWORD versionMinor = 1;
    DWORD buildNumber = 1700;
    std::u16string platformType = u"PocketPC";
    std::vector<std::u16string> storageCards; // folder names directly under the device root, in order
    bool online = false;
    std::u16string applicationFolder = u"\\Program Files\\Talvarenix Dictionary"; // no trailing "\"

    // The screen scale: scale when set, else derived from the screen size.
    int EffectiveScale() const;
};

// The profile of the current device root (read again when the file changes).
DeviceProfile LoadDeviceProfile();

// Writes the profile into the current device root; FALSE when the file cannot be written.
BOOL SaveDeviceProfile(const DeviceProfile& profile);

// Linux path of the profile file of the current device root.
std::string DeviceProfilePath();
