#include "platform/user/DeviceBus.h"
#include <atomic>
std::uint32_t AllocateWindowId() { static std::atomic<std::uint32_t> n{0x10000}; return n++; }
void StartDeviceBus() {}
void StopDeviceBus() {}
std::vector<RemoteWindow> FindRemoteWindows(LPCWSTR, LPCWSTR, bool) { return {}; }
bool RemoteWindowOwner(std::uint32_t, std::uint32_t*, std::uint32_t*) { return false; }
LRESULT RemoteSendMessage(std::uint32_t, UINT, WPARAM, LPARAM, bool* d) { *d = false; return 0; }
BOOL RemotePostMessage(std::uint32_t, UINT, WPARAM, LPARAM) { return FALSE; }
void RemoteBroadcast(UINT, WPARAM, LPARAM) {}
BOOL RemoteSetForeground(std::uint32_t) { return FALSE; }
UINT DeviceMessageNumber(const std::u16string&) { static UINT n = 0xC000; return n++; }
void SetDeviceBusAcceptedUserForTesting(std::uint32_t) {}
std::string DeviceBusFolder() { return {}; }
