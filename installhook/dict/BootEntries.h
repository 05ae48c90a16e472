#pragma once
// The boot-time launch list under HKEY_LOCAL_MACHINE "init": values "Launch<n>" (a
// program the system starts at boot) and "Depend<n>" (what it waits for) of one number n.

#include <string>

// The number n of the last "Launch<n>" string value that starts "<installFolder>\OnReboot.exe"
// (both compared without regard to case), or 0 when there is none.
unsigned FindRebootLaunchNumber(std::u16string_view installFolder);

// Removes the package's boot entry, "Launch<n>" and "Depend<n>", when one is there.
void RemoveRebootLaunch(std::u16string_view installFolder);
