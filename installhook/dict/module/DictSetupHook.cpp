// The four exports of the dictionary package's set-up hook. Its font and registry lists
// are the hook's own strings 3 and 7, so that another package reuses this code with
// other lists.

#include "installhook/common/SetupHook.h"
#include "installhook/dict/BootEntries.h"
#include "installhook/dict/FontStep.h"
#include "installhook/dict/PackageConfig.h"
#include "installhook/dict/RegistryList.h"

#include "platform/kernel/Process.h"
#include "platform/kernel/KernelObject.h"
#include "platform/kernel/SystemInfo.h"
#include "platform/registry/Registry.h"
#include "platform/user/Dialogs.h"

#include <type_traits>

namespace {

constexpr UINT kFontListId = 3;
constexpr UINT kRegistryListId = 7;
constexpr int kListBufferChars = 1024;

// Whether the installer reported an earlier installation, from Install_Init to Install_Exit.
bool g_previouslyInstalled = false;

bool IsOldSystem()
{
    OSVERSIONINFOW version{};
    version.dwOSVersionInfoSize = kOsVersionInfoSize;
    return GetVersionExW(&version) && version.dwMajorVersion < 4;
}

std::vector<RegistryListEntry> RegistryList()
{
    return ParseRegistryList(LoadHookString(kRegistryListId, kListBufferChars));
}

void EnsureBrandKey()
{
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, u"Software\\Talvarenix", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                        nullptr) == ERROR_SUCCESS)
        RegCloseKey(key);
}

// The uninstaller removes the companion package that config.ini names, by its name.
void StartCompanionRemoval(std::u16string_view installFolder)
{
    std::u16string productName;
    if (ReadPackageProductName(installFolder, productName) != PackageConfigResult::Read)
        return;
    STARTUPINFOW startup{};
    startup.cb = kStartupInfoSize;
    PROCESS_INFORMATION process{};
    if (CreateProcessW(u"\\Windows\\unload.exe", productName.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                       &startup, &process)) {
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
}

} // namespace

SETUP_HOOK_EXPORT int Install_Init(HWND parent, BOOL, BOOL previouslyInstalled, LPCWSTR)
{
    g_previouslyInstalled = previouslyInstalled != FALSE;
    if (IsOldSystem() &&
        HookMessage(parent,
                    u"This program was not designed for PocketPC 2000,2002 devices. Do you wish to continue the "
                    u"installation?",
                    u"Installation", MB_YESNO | MB_ICONEXCLAMATION) == IDNO)
        return kHookCancel;
    EnsureBrandKey();
    MessageBoxW(parent,
                u"To install the integration module, you should close these applications: Pocket Internet Explorer, "
                u"Pocket File Explorer, Pocket Word, or restart the device.",
                u"Talvarenix Installation", MB_OK | MB_ICONINFORMATION | MB_SETFOREGROUND);
    return kHookContinue;
}

SETUP_HOOK_EXPORT int Install_Exit(HWND, LPCWSTR installDir, WORD, WORD, WORD, WORD, WORD)
{
    if (!g_previouslyInstalled)
        InstallFonts(ParseFontList(LoadHookString(kFontListId, kListBufferChars)));
    WriteRegistryList(RegistryList(), installDir != nullptr ? installDir : u"");
    return kHookContinue;
}

SETUP_HOOK_EXPORT int Uninstall_Init(HWND, LPCWSTR installDir)
{
    const std::u16string_view folder = installDir != nullptr ? installDir : u"";
    StartCompanionRemoval(folder);
    RemoveRebootLaunch(folder);
    ShowWaitCursor();
    RemoveRegistryList(RegistryList());
    return kHookContinue;
}

SETUP_HOOK_EXPORT int Uninstall_Exit(HWND parent)
{
    MessageBoxW(parent, u"Uninstallation completed", u"Talvarenix Dictionary 2008", MB_OK | MB_ICONINFORMATION);
    RestoreNormalCursor();
    return kHookContinue;
}

// The exports have exactly the types the installer calls them with.
static_assert(std::is_same_v<decltype(&Install_Init), InstallInitProc>);
static_assert(std::is_same_v<decltype(&Install_Exit), InstallExitProc>);
static_assert(std::is_same_v<decltype(&Uninstall_Init), UninstallInitProc>);
static_assert(std::is_same_v<decltype(&Uninstall_Exit), UninstallExitProc>);
