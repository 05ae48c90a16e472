#pragma once
// The folder of the device bus: below the user's runtime directory ($XDG_RUNTIME_DIR, or
// a folder of the user's own in $TMPDIR or /tmp), one per device root, readable by the
// user only. A folder that another user made first, or that others may write to, is
// refused and the bus is off, said once on standard error; one of the user's that others
// may only read or enter is made private.

#include <cstdint>
#include <string>

// The folder (made when missing), or empty when no folder that only the user can open
// can be had.
std::string BusFolderPath();
// Forgets the folder, so that the next call looks at the current device root.
void ForgetBusFolder();
// The path of a process's socket in the folder.
std::string BusSocketPath(const std::string& folder, std::uint32_t processId);
