// The four exports of the keyboard package's set-up hook. The package's keyboards are the
// class ids of the hook's string 1; they register themselves, so the hook writes no
// registration of its own.

#include "installhook/common/SetupHook.h"
#include "installhook/kbd/KeyboardRelease.h"
#include "installhook/kbd/StaleShortcuts.h"

#include "platform/kernel/SystemInfo.h"
#include "platform/kernel/Time.h"
#include "platform/kernel/WideString.h"
#include "platform/user/Dialogs.h"

#include <type_traits>
#include "platform/user/WinUser.h"

namespace {

constexpr UINT kKeyboardIdsId = 1;
constexpr int kKeyboardIdsChars = 256;
constexpr DWORD kRestartWaitMilliseconds = 5000;
constexpr WCHAR kTitle[] = u"Talvarenix Installation";

// Whether the installer reported an earlier installation, within one Install_Init.
bool g_previouslyInstalled = false;

bool IsPalmSizeSystem()
{
    OSVERSIONINFOW version{};
    version.dwOSVersionInfoSize = kOsVersionInfoSize;
    if (!GetVersionExW(&version) || version.dwMajorVersion != 3)
        return false;
    WCHAR platform[64] = {};
    return SystemParametersInfoW(SPI_GETPLATFORMTYPE, sizeof(platform), platform, 0) &&
           WideCompare(platform, u"Palm PC2") == 0;
}

void ReleaseKeyboards(bool remove) { ReleasePackageKeyboards(LoadHookString(kKeyboardIdsId, kKeyboardIdsChars), remove); }

} // namespace

SETUP_HOOK_EXPORT int Install_Init(HWND parent, BOOL, BOOL previouslyInstalled, LPCWSTR installDir)
{
    g_previouslyInstalled = previouslyInstalled == 1;
    if (IsPalmSizeSystem() &&
        HookMessage(parent,
                    u"This program was not designed for PocketPC 2000 devices. Do you wish to continue the "
                    u"installation?",
                    u"Installation", MB_YESNO | MB_ICONEXCLAMATION) == IDNO)
        return kHookCancel;
    if (g_previouslyInstalled && installDir != nullptr)
        DeleteStaleShortcuts(installDir);
    ReleaseKeyboards(false);
    return kHookContinue;
}

SETUP_HOOK_EXPORT int Install_Exit(HWND parent, LPCWSTR, WORD, WORD, WORD, WORD, WORD)
{
    if (parent != nullptr)
        ShowWindow(parent, SW_HIDE);
    if (HookMessage(parent,
                    u"You should restart your device for new settings to take effect. Do you want to restart your "
                    u"device now?",
                    kTitle, MB_YESNO | MB_ICONQUESTION) == IDYES) {
        KernelIoControl(IOCTL_HAL_REBOOT, nullptr, 0, nullptr, 0, nullptr);
        Sleep(kRestartWaitMilliseconds);
    }
    return kHookContinue;
}

SETUP_HOOK_EXPORT int Uninstall_Init(HWND, LPCWSTR)
{
    ShowWaitCursor();
    return kHookContinue;
}

SETUP_HOOK_EXPORT int Uninstall_Exit(HWND parent)
{
    ReleaseKeyboards(true);
    MessageBoxW(parent, u"Uninstallation completed", kTitle, MB_OK | MB_ICONINFORMATION);
    RestoreNormalCursor();
    return kHookContinue;
}

// The exports have exactly the types the installer calls them with.
static_assert(std::is_same_v<decltype(&Install_Init), InstallInitProc>);
static_assert(std::is_same_v<decltype(&Install_Exit), InstallExitProc>);
static_assert(std::is_same_v<decltype(&Uninstall_Init), UninstallInitProc>);
static_assert(std::is_same_v<decltype(&Uninstall_Exit), UninstallExitProc>);
